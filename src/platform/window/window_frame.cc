// SPDX-License-Identifier: MIT
#include "platform/window/window_frame.h"

#include <algorithm>

namespace platform {

CursorLines CursorScanLines(uint8_t top, uint8_t bottom) {
  // Bit 5 of the first line hides the cursor on the PC, and so does a first
  // line below the last.
  if ((top & 0x20) != 0 || top > bottom) return {};
  if (bottom < 8) return {true, top * 2, bottom * 2 + 1};
  // Lines past the cell are cut to its last one: 14-20 gives 14-15.
  return {true, std::min<int>(top, kGlyphHeight - 1), std::min<int>(bottom, kGlyphHeight - 1)};
}

// Even phases are on, odd ones off: at 300 ms the text is in phase 1 (off), the cursor in phase 2
// (on).
FramePhase PhaseAt(uint32_t milliseconds) {
  return {(milliseconds / kTextBlinkPhaseMs) % 2 == 0,
          (milliseconds / kCursorBlinkPhaseMs) % 2 == 0};
}

bool AnyBlinking(const CellBuffer& cells) {
  return std::any_of(cells.begin(), cells.end(),
                     [](const ScreenCell& cell) { return (cell.Attribute & 0x80) != 0; });
}

namespace {

// `cell` counts from 0 along the rows; `first` and `last` are both filled.
void FillLines(std::vector<uint8_t>& pixels, int cell, int first, int last, uint8_t colour) {
  const int left = (cell % kDisplayColumns) * kGlyphWidth;
  const int top = (cell / kDisplayColumns) * kGlyphHeight;
  for (int y = first; y <= last; ++y) {
    auto row = pixels.begin() + static_cast<std::ptrdiff_t>(top + y) * kPictureWidth + left;
    std::fill(row, row + kGlyphWidth, colour);
  }
}

}  // namespace

std::vector<uint8_t> FramePixels(const Display& display, FramePhase phase, const GlyphFont& font) {
  const CellBuffer& cells = display.Cells();
  std::vector<uint8_t> pixels = PicturePixels(cells, font);
  if (!phase.TextBlinkOn) {
    for (int i = 0; i < kDisplayCells; ++i) {
      const uint8_t attribute = cells[i].Attribute;
      // Bits 4-6 hold the background; filling the whole cell with it hides the glyph.
      if (attribute & 0x80) FillLines(pixels, i, 0, kGlyphHeight - 1, (attribute >> 4) & 7);
    }
  }
  const CursorLines lines = CursorScanLines(display.CursorTop(), display.CursorBottom());
  const int col = display.CursorCol(), row = display.CursorRow();
  // The cursor's position counts from 1; outside the screen it would index past the cells.
  const bool inside = col >= 1 && col <= kDisplayColumns && row >= 1 && row <= kDisplayRows;
  // Drawn after the blanking, so the cursor still shows on a blinked-off cell.
  if (phase.CursorBlinkOn && lines.Shown && inside) {
    const int cell = (row - 1) * kDisplayColumns + col - 1;
    FillLines(pixels, cell, lines.First, lines.Last, cells[cell].Attribute & 15);
  }
  return pixels;
}

int FittingScale(int width, int height) {
  // Division rounds down: 1300 x 700 gives min(2, 1) = 1. A smaller area gives 0, raised to 1.
  return std::max(1, std::min(width / kPictureWidth, height / kPictureHeight));
}

}  // namespace platform
