// SPDX-License-Identifier: MIT
// The choices of a conversion, made in the colour menus and the string
// picking or given on the command line: colour numbers, and each coloured
// string's row, columns, colour and blinking, in the order picked.
#pragma once

#include <cstdint>
#include <vector>

namespace design {

struct ColouredStringChoice {
  int Row = 1;   // 1 to 24
  int From = 1;  // 1 to 80
  int To = 1;    // From to 80; From - 1 for a piece without text
  uint8_t Colour = 0;
  bool Blink = false;
  bool operator==(const ColouredStringChoice&) const = default;
};

struct ConversionChoices {
  uint8_t ScreenColour = 0;                   // 0 to 7
  uint8_t TextColour = 0;                     // 0 to 15
  std::vector<ColouredStringChoice> Strings;  // at most 40
  bool operator==(const ConversionChoices&) const = default;
};

}  // namespace design
