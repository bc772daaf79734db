// SPDX-License-Identifier: MIT
#include "commands/colour_arguments.h"

#include "design/colour_settings.h"

namespace commands {

using namespace design;

namespace {

// Lower case, without the blanks, hyphens and underscores that only space
// a name out.
std::string Folded(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' || c == '-' || c == '_') continue;
    out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

// A decimal number without sign, or nothing.
std::optional<int> Decimal(std::string_view text) {
  // The length limit comes before the arithmetic, so the value stays at 9999 or below and cannot
  // overflow. "0015" gives 15, while "00015" gives nothing.
  if (text.empty() || text.size() > 4) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::optional<uint8_t> ParseColour(std::string_view text) {
  if (const auto number = Decimal(text)) {
    // A number out of range ends here and is not tried as a name.
    if (*number > 15) return std::nullopt;
    return static_cast<uint8_t>(*number);
  }
  const std::string wanted = Folded(text);
  // Text made up only of blanks, hyphens and underscores folds to nothing and names no colour.
  if (wanted.empty()) return std::nullopt;
  // The index is the colour's number, so both tables must list the colours in the same order.
  for (size_t c = 0; c < ColourNames.size(); ++c) {
    if (Folded(ColourNames[c]) == wanted || Folded(kColourTopics[c]) == wanted) {
      return static_cast<uint8_t>(c);
    }
  }
  return std::nullopt;
}

bool ParseStringChoice(std::string_view text, ColouredStringChoice& choice, std::string& error) {
  const size_t colon1 = text.find(':');
  // A missing separator is carried along as npos, since npos + 1 would wrap to 0 and search from
  // the start. The dash is the first one after the row, so in "5:10:light-red" it lies past the
  // second colon and is refused.
  const size_t colon2 = colon1 == std::string_view::npos ? colon1 : text.find(':', colon1 + 1);
  const size_t dash = colon2 == std::string_view::npos ? colon2 : text.find('-', colon1 + 1);
  if (colon2 == std::string_view::npos || dash == std::string_view::npos || dash > colon2) {
    error = "'" + std::string(text) + "' is not ROW:FROM-TO:COLOUR[+blink]";
    return false;
  }
  const auto row = Decimal(text.substr(0, colon1));
  // In "5:10-20:Red" the colons are at 1 and 7 and the dash at 4, so two characters from 2 give 10
  // and two from 5 give 20.
  const auto from = Decimal(text.substr(colon1 + 1, dash - colon1 - 1));
  const auto to = Decimal(text.substr(dash + 1, colon2 - dash - 1));
  if (!row || !from || !to) {
    error = "'" + std::string(text) + "': the row and columns are numbers";
    return false;
  }
  if (*row < 1 || *row > 24) {
    error = "'" + std::string(text) + "': row " + std::to_string(*row) + " is outside rows 1 to 24";
    return false;
  }
  for (int column : {*from, *to}) {
    if (column >= 1 && column <= 80) continue;
    error = "'" + std::string(text) + "': column " + std::to_string(column) +
            " is outside columns 1 to 80";
    return false;
  }
  // Equal columns pass, as a string one column wide.
  if (*to < *from) {
    error = "'" + std::string(text) + "': the string ends before it starts";
    return false;
  }

  std::string_view colour = text.substr(colon2 + 1);
  bool blink = false;
  // Only the last plus is split off: "Red+blink+blink" leaves "Red+blink", which ParseColour
  // refuses.
  if (const size_t plus = colour.rfind('+'); plus != std::string_view::npos) {
    if (Folded(colour.substr(plus + 1)) != "blink") {
      error = "'" + std::string(text) + "': only +blink may follow the colour";
      return false;
    }
    blink = true;
    colour = colour.substr(0, plus);
  }
  const auto number = ParseColour(colour);
  if (!number) {
    error = "'" + std::string(text) + "': unknown colour '" + std::string(colour) + "'";
    return false;
  }
  // Assigned only after every check, so a refusal leaves the caller's choice as it was.
  choice = {*row, *from, *to, *number, blink};
  return true;
}

}  // namespace commands
