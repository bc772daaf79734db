// SPDX-License-Identifier: MIT
#include "support/form_cases.h"

#include <algorithm>
#include <cstdlib>

namespace testkit {

namespace {

const std::vector<std::string> kKeys = {"\t",      "\x1b[Z",   "\x1b[A",      "\x1b[B",  "\x1b[C",
                                        "\x1b[D",  "\x1b[H",   "\x1b[F",      "\x1b[3~", "\x7f",
                                        "\b",      "\r",       "\n",          "\x1bOB",  "\x1b[1~",
                                        "\x1b[4~", "\xc3\xa9", "\xe2\x95\x90"};

// A picture of 1 to 10 characters: places, and characters standing for
// themselves.
std::string RandomPicture(std::mt19937& random, char marker) {
  const bool text = marker == '[';
  // Repeated characters weight the draw: 7 of 11 are X for the text marker, 7 of 12 are 9 for the
  // others.
  const std::string pool = text ? "XXXXXXX9-/." : "9999999#.-,/";
  std::uniform_int_distribution<int> length(1, 10);
  std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
  std::string picture;
  for (int n = length(random); n > 0; --n) picture += pool[pick(random)];
  return picture;
}

}  // namespace

uint32_t FormSeed() {
  const char* given = std::getenv("FORM_SEED");
  // Without FORM_SEED the seed is fixed, so runs repeat; a value that does not start with a number
  // gives seed 0.
  return given != nullptr ? static_cast<uint32_t>(std::strtoul(given, nullptr, 10)) : 20240611u;
}

std::vector<std::string> RandomFormDesign(std::mt19937& random) {
  std::vector<std::string> rows(24, std::string(80, ' '));
  const std::string markers = "[|\\~]{";
  std::uniform_int_distribution<int> count(1, 7), col(1, 50);
  std::uniform_int_distribution<size_t> marker(0, markers.size() - 1);
  std::vector<int> free_rows(24);
  for (int r = 0; r < 24; ++r) free_rows[static_cast<size_t>(r)] = r;
  // Taking the first n of the shuffled rows gives each item a row of its own, so none overwrites
  // another; n is at most 7 of the 24.
  std::shuffle(free_rows.begin(), free_rows.end(), random);
  for (int k = 0, n = count(random); k < n; ++k) {
    const char m = markers[marker(random)];
    const std::string piece = "Item" + std::to_string(k) + ": " + m + RandomPicture(random, m);
    // The longest piece is 18 characters: "Item6: " is 7, the marker 1, the picture 10. From the
    // last start, index 50, it ends before index 68, so the row stays 80 wide.
    rows[static_cast<size_t>(free_rows[static_cast<size_t>(k)])].replace(
        static_cast<size_t>(col(random)), piece.size(), piece);
  }
  return rows;
}

std::vector<std::string> EveryKindDesign() {
  std::vector<std::string> rows(24, std::string(80, ' '));
  const std::vector<std::string> labels = {
      "Name:  [XXXXXXXXXX", "Count: \\9999",        "Price: |9999.99", "Age:   ~999",
      "Stock: ]99999",      "Total: {#99999999999", "Code:  [XX-99",   "Rate:  |99999",
  };
  // The eight labels take indexes 2 to 9, the third to the tenth row, and start at index 4.
  for (size_t k = 0; k < labels.size(); ++k) rows[k + 2].replace(4, labels[k].size(), labels[k]);
  return rows;
}

std::string RandomFormKeys(std::mt19937& random) {
  std::uniform_int_distribution<int> length(0, 40), kind(0, 99);
  std::uniform_int_distribution<size_t> special(0, kKeys.size() - 1);
  const std::string typed = "0123456789+-.abcXYZ ";
  std::uniform_int_distribution<size_t> character(0, typed.size() - 1);
  std::string keys;
  for (int n = length(random); n > 0; --n) {
    // Of 100 values, 0 to 54 type a character, 55 to 97 send an entry of kKeys, and 98 and 99 each
    // send one key that may end the form early.
    const int k = kind(random);
    if (k < 55) {
      keys += typed[character(random)];
    } else if (k < 98) {
      // Entries go in whole, so a sequence of several bytes is not cut short here.
      keys += kKeys[special(random)];
    } else {
      keys += k == 98 ? "\x1b[21~" : "\x03";  // F10, Ctrl-C
    }
  }
  // The 100 values split evenly by 4: a quarter of the runs end with F10, a quarter with Esc, and
  // half just stop.
  switch (kind(random) % 4) {
    case 0:
      return keys + "\x1b[21~";
    case 1:
      return keys + "\x1b";
    default:
      return keys;  // the input ends
  }
}

std::string ShownKeys(const std::string& keys) {
  std::string out;
  for (const char c : keys) {
    const auto b = static_cast<uint8_t>(c);
    // The number is decimal, so byte 27 shows as \x27. A backslash is not doubled, so this is for
    // reading and cannot be turned back reliably.
    out += b >= 32 && b < 127 ? std::string(1, c) : "\\x" + std::to_string(b);
  }
  return out;
}

}  // namespace testkit
