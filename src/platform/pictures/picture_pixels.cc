// SPDX-License-Identifier: MIT
// The cells in the font's glyphs, a colour number a pixel: what the PNG
// picture, the window and the web page show. Needs no image library.
#include <vector>

#include "platform/pictures/picture_render.h"

namespace platform {

namespace {

constexpr int kCellWidth = kGlyphWidth, kCellHeight = kGlyphHeight;
constexpr int kWidth = kPictureWidth, kHeight = kPictureHeight;

}  // namespace

std::vector<uint8_t> PicturePixels(const CellBuffer& cells, const GlyphFont& font) {
  std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight);
  for (int i = 0; i < kDisplayCells; ++i) {
    const ScreenCell& cell = cells[i];
    const auto& glyph = font.Glyphs[cell.Character];
    const uint8_t fg = cell.Attribute & 15, bg = (cell.Attribute >> 4) & 7;
    const int left = (i % kDisplayColumns) * kCellWidth;
    const int top = (i / kDisplayColumns) * kCellHeight;
    for (int y = 0; y < kCellHeight; ++y) {
      uint8_t* out = &pixels[static_cast<size_t>(top + y) * kWidth + left];
      for (int x = 0; x < kCellWidth; ++x) out[x] = (glyph[y] & (0x80 >> x)) ? fg : bg;
    }
  }
  return pixels;
}

}  // namespace platform
