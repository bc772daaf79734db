// SPDX-License-Identifier: MIT
// Texts, characters and attributes placed straight into the display's cells,
// and cells read back. A text runs on from column 80 into the next row;
// nothing outside the 2,000 cells is written. No operation reports an error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kit/kit.h"
#include "platform/display.h"

namespace kit {

// A column, row or count cut to the 8 bits the cell writers take, as the
// callers' wider sums are meant to be: a negative width arrives as a large
// count.
inline uint8_t Byte(int value) {
  return static_cast<uint8_t>(value);
}
// One character as a text to write.
inline std::string OneChar(uint8_t ch) {
  return std::string(1, static_cast<char>(ch));
}

// The attribute byte of a foreground and a background colour.
uint8_t attr(uint8_t foreground, uint8_t background);

void FastWrite(Kit& kit, uint8_t col, uint8_t row, uint8_t attribute, std::string_view text);
void WriteAT(Kit& kit, uint8_t col, uint8_t row, uint8_t foreground, uint8_t background,
             std::string_view text);
void WriteCharsOnly(Kit& kit, uint8_t col, uint8_t row, std::string_view text);
void PaintAttrRun(Kit& kit, uint8_t col, uint8_t row, uint8_t attribute, uint16_t count);
void PaintAttrRect(Kit& kit, uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t foreground,
                   uint8_t background);
uint8_t ReadCharAt(Kit& kit, uint8_t col, uint8_t row);
// text := the characters of columns from_col..to_col of the row, at most 80.
void ReadRowText(Kit& kit, uint8_t from_col, uint8_t to_col, uint8_t row, std::string& text);
void CopyCellsFromScreen(Kit& kit, uint8_t col, uint8_t row, uint16_t count,
                         platform::ScreenCell* buffer);
void CopyCellsToScreen(Kit& kit, const platform::ScreenCell* buffer, uint8_t col, uint8_t row,
                       uint16_t count);

}  // namespace kit
