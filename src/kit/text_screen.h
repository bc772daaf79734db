// The screen layer: characters and attributes straight into the display's
// cells, frames, rectangles, reading back, the cursor, and three utilities.
// Texts run on from column 80 into the next row; nothing outside the 2,000
// cells is written. No operation reports an error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kit/kit.h"

namespace kit {

uint8_t attr(uint8_t foreground, uint8_t background);

void FastWrite(Kit& kit, uint8_t col, uint8_t row, uint8_t attribute, std::string_view text);
void WriteAT(Kit& kit, uint8_t col, uint8_t row, uint8_t foreground, uint8_t background,
             std::string_view text);
void WriteCharsOnly(Kit& kit, uint8_t col, uint8_t row, std::string_view text);
void PaintAttrRun(Kit& kit, uint8_t col, uint8_t row, uint8_t attribute, uint16_t count);
void PaintAttrRect(Kit& kit, uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t foreground,
                   uint8_t background);
std::string RepeatChar(uint8_t count, uint8_t ch);
void BlankRect(Kit& kit, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t foreground,
               uint8_t background);
void BlankRow(Kit& kit, uint8_t row, uint8_t foreground, uint8_t background);
void DrawFrame(Kit& kit, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t foreground,
               uint8_t background, int16_t kind);
void DrawFramedPanel(Kit& kit, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t foreground,
                     uint8_t background, int16_t kind);
void WriteRowCentred(Kit& kit, uint8_t row, uint8_t foreground, uint8_t background,
                     std::string_view text);
void WriteCentredSpan(Kit& kit, uint8_t x1, uint8_t x2, uint8_t row, uint8_t foreground,
                      uint8_t background, std::string_view text);
void FillArea(Kit& kit, uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t foreground,
              uint8_t background, uint8_t ch);
uint8_t ReadCharAt(Kit& kit, uint8_t col, uint8_t row);
// text := the characters of columns from_col..to_col of the row, at most 80.
void ReadRowText(Kit& kit, uint8_t from_col, uint8_t to_col, uint8_t row, std::string& text);
void CopyCellsFromScreen(Kit& kit, uint8_t col, uint8_t row, uint16_t count,
                         platform::ScreenCell* buffer);
void CopyCellsToScreen(Kit& kit, const platform::ScreenCell* buffer, uint8_t col, uint8_t row,
                       uint16_t count);

void ClearScreen(Kit& kit);
void MoveCursor(Kit& kit, uint8_t col, uint8_t row);
void PlaceCursor(Kit& kit, uint8_t col, uint8_t row);
void GetCursor(Kit& kit, uint8_t& col, uint8_t& row, uint8_t& top, uint8_t& bottom);
void SetCursorShape(Kit& kit, uint8_t top, uint8_t bottom);
void UseHalfBlockCursor(Kit& kit);
void UseUnderlineCursor(Kit& kit);
void HideCursor(Kit& kit);

bool FileExists(Kit& kit, std::string_view name);
uint8_t FirstCapitalPos(std::string_view text);
uint8_t FirstCapital(std::string_view text);
std::string NumberToText(int32_t value);

// Start-up steps.
void StartScreenWriter(Kit& kit);
// Sets ScreenRows from the display, and the window unit's settings.
void StartWindowUnit(Kit& kit);

}  // namespace kit
