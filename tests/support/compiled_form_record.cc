// SPDX-License-Identifier: MIT
#include "support/compiled_form_record.h"

#include <cstdio>
#include <sstream>

namespace testkit {

namespace {

// Printable bytes as they are, but for the backslash and the blanks at the
// end (which a line's end would hide); every other byte as \xHH.
std::string Escaped(const std::string& bytes) {
  // One past the last byte that is not a blank, or 0 when there is none. For "ab" with two blanks
  // after it this is 2, so the blanks at 2 and 3 are written as \x20; a text of blanks alone is
  // escaped whole.
  const size_t trailing =
      bytes.find_last_not_of(' ') == std::string::npos ? 0 : bytes.find_last_not_of(' ') + 1;
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<uint8_t>(bytes[i]);
    if (b == '\\') {
      out += "\\\\";
    } else if (b < 32 || b > 126 || (b == ' ' && i >= trailing)) {
      // Room for the backslash, the x, two digits and the closing zero; b is one byte, so it never
      // needs a third digit.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    } else {
      out += static_cast<char>(b);
    }
  }
  return out;
}

// Undoes Escaped. The bytes are cleared first and filled as the text is read, so after a false
// they hold the part before the bad escape.
bool Unescaped(const std::string& text, std::string& bytes) {
  bytes.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      bytes += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '\\') {
      bytes += '\\';
      ++i;
    } else if (i + 3 < text.size() && text[i + 1] == 'x') {
      bytes += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
      // Skips the x and both digits; the loop's own step passes the backslash. Thus \x20 uses four
      // characters and adds one blank.
      i += 3;
    } else {
      // A backslash that ends the text, stands before another letter, or is an x escape with fewer
      // than two characters after it.
      return false;
    }
  }
  return true;
}

}  // namespace

uint64_t ScreenDigest(const platform::CellBuffer& cells) {
  uint64_t digest = 14695981039346656037ull;
  for (const platform::ScreenCell& cell : cells) {
    for (const uint8_t byte : {cell.Character, cell.Attribute}) {
      // The byte is mixed in before the multiplication, which wraps at 64 bits. Order counts:
      // character before attribute, cell after cell. Changing either changes the digests, and
      // those already recorded no longer match.
      digest = (digest ^ byte) * 1099511628211ull;
    }
  }
  return digest;
}

std::string RecordText(const std::vector<RecordedDesign>& designs) {
  std::ostringstream out;
  out << "# What the compiled form program did with the form differential's cases\n"
         "# (tests/pascal/form_differential_test.cc, which checks this record against\n"
         "# a fresh run and writes it again when FORM_CASES_WRITE names a file).\n"
         "# design SCREEN TEXT  STRING-ROW FROM TO COLOUR BLINK; row N TEXT;\n"
         "# case KEYS; result STATUS BEEPS END SCREEN-DIGEST; value LINE.\n";
  for (const RecordedDesign& d : designs) {
    out << "design " << d.screen_colour << ' ' << d.text_colour << ' ' << d.string_row << ' '
        << d.string_from << ' ' << d.string_to << ' ' << d.string_colour << ' '
        << (d.string_blink ? 1 : 0) << '\n';
    for (size_t r = 0; r < d.rows.size(); ++r) {
      const std::string& row = d.rows[r];
      const size_t end = row.find_last_not_of(' ');
      // Blank rows are left out, which loses nothing, since ReadRecord starts each design with 24
      // blank rows. The row number is written with the others so that they return to their places.
      if (end == std::string::npos) continue;
      out << "row " << r + 1 << ' ' << Escaped(row.substr(0, end + 1)) << '\n';
    }
    for (const RecordedRun& c : d.cases) {
      char digest[17];
      // Padded with zeros to 16 digits, as ReadRecord refuses a digest of any other length; the
      // 17th byte is the closing zero.
      std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(c.screen));
      out << "case " << Escaped(c.keys) << '\n'
          << "result " << c.status << ' ' << c.beeps << ' ' << c.end << ' ' << digest << '\n';
      // One value line for each line of the text. ReadRecord adds a line end after each, so a text
      // whose last line has its line end comes back the same.
      std::istringstream values(c.values);
      for (std::string line; std::getline(values, line);) out << "value " << Escaped(line) << '\n';
    }
  }
  return out.str();
}

bool ReadRecord(const std::string& text, std::vector<RecordedDesign>& designs, std::string& error) {
  designs.clear();
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    const size_t space = line.find(' ');
    const std::string word = line.substr(0, space);
    // Only the first space parts the word from the rest, so blanks that lead a row or the keys
    // survive. A run without keys is written as "case " and gives an empty rest here.
    const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    std::istringstream fields(rest);
    bool ok = true;
    if (word == "design") {
      RecordedDesign d;
      int blink = 0;
      fields >> d.screen_colour >> d.text_colour >> d.string_row >> d.string_from >> d.string_to >>
          d.string_colour >> blink;
      d.string_blink = blink != 0;
      d.rows.assign(24, std::string(80, ' '));
      ok = !fields.fail();
      // Added even when its fields did not read, so after a failure designs still holds what came
      // before the bad line and perhaps part of that line.
      designs.push_back(std::move(d));
    } else if (designs.empty()) {
      ok = false;
    } else if (word == "row") {
      size_t row = 0;
      fields >> row;
      const size_t at = rest.find(' ');
      std::string bytes;
      ok = !fields.fail() && row >= 1 && row <= 24 && at != std::string::npos &&
           Unescaped(rest.substr(at + 1), bytes) && bytes.size() <= 80;
      // Replaces as many characters as it puts in, so with at most 80 bytes the row stays 80 wide
      // and keeps its blanks at the end.
      if (ok) designs.back().rows[row - 1].replace(0, bytes.size(), bytes);
    } else if (word == "case") {
      RecordedRun c;
      ok = Unescaped(rest, c.keys);
      // Opens a new run; the result and value lines after it fill the last run of the last design,
      // so their order in the text matters.
      designs.back().cases.push_back(std::move(c));
    } else if (designs.back().cases.empty()) {
      ok = false;
    } else if (word == "result") {
      RecordedRun& c = designs.back().cases.back();
      std::string digest;
      fields >> c.status >> c.beeps >> c.end >> digest;
      ok = !fields.fail() && digest.size() == 16;
      if (ok) c.screen = std::stoull(digest, nullptr, 16);
    } else if (word == "value") {
      std::string bytes;
      ok = Unescaped(rest, bytes);
      designs.back().cases.back().values += bytes + "\n";
    } else {
      ok = false;
    }
    if (!ok) {
      // The number counts comments and empty lines too, so it is the line's place in the text.
      error = "line " + std::to_string(number) + ": " + line;
      return false;
    }
  }
  return true;
}

std::string RecordPath() {
  return std::string(TESTS_SOURCE_DIR) + "/try/compiled_form_record.txt";
}

}  // namespace testkit
