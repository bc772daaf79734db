// SPDX-License-Identifier: MIT
// Rectangles, frames, rows and centred texts, all built from runs of cells.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kit/kit.h"

namespace kit {

// `count` times the character; a count above 80 gives it once.
std::string RepeatChar(uint8_t count, uint8_t ch);
void BlankRect(Kit& kit, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t foreground,
               uint8_t background);
void BlankRow(Kit& kit, uint8_t row, uint8_t foreground, uint8_t background);
// DrawFrame's kinds; any other kind draws its own number as every character
// of the frame.
enum FrameKind : int16_t {
  kBlankFrame = 0,
  kSingleFrame = 1,       // single lines
  kDoubleFrame = 2,       // double lines
  kDoubleSidesFrame = 3,  // double sides, single top and bottom
  kDoubleTopFrame = 4,    // single sides, double top and bottom
};

void DrawFrame(Kit& kit, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t foreground,
               uint8_t background, int16_t kind);
void DrawFramedPanel(Kit& kit, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t foreground,
                     uint8_t background, int16_t kind);
void WriteRowCentred(Kit& kit, uint8_t row, uint8_t foreground, uint8_t background,
                     std::string_view text);
void WriteCentredSpan(Kit& kit, uint8_t x1, uint8_t x2, uint8_t row, uint8_t foreground,
                      uint8_t background, std::string_view text);
// It also sets WindowErrorCode to 0.
void FillArea(Kit& kit, uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t foreground,
              uint8_t background, uint8_t ch);

}  // namespace kit
