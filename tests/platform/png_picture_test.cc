// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pictures/picture_render.h"
#include "platform/vga_colours.h"
#include "support/png_decode.h"

using namespace platform;
using namespace testkit;

namespace {

// A font of two glyphs: 'A' as a real font has it, and the full block.
GlyphFont TestFont() {
  GlyphFont font;
  font.Glyphs['A'] = {0x00, 0x00, 0x00, 0x00, 0x18, 0x24, 0x24, 0x42,
                      0x42, 0x7E, 0x42, 0x42, 0x42, 0x42, 0x00, 0x00};
  font.Glyphs[219].fill(0xFF);
  return font;
}

constexpr uint32_t kBlue = 0x0000AA, kYellow = 0xFFFF55, kRed = 0xAA0000, kWhite = 0xFFFFFF,
                   kLightGray = 0xAAAAAA, kBlack = 0x000000, kLightCyan = 0x55FFFF;

TEST(PngPicture, IsA640By400PaletteImageOfTheVgaColours) {
  CellBuffer cells;
  cells.fill(ScreenCell{32, 7});
  const std::string file = PngPicture(cells, TestFont());
  ASSERT_GT(file.size(), 33u);
  EXPECT_EQ(file.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // The header chunk: 640 x 400, 4 bits a pixel, colour type 3 (palette).
  EXPECT_EQ(file.substr(12, 4), "IHDR");
  EXPECT_EQ(file.substr(16, 8), std::string("\0\0\x02\x80\0\0\x01\x90", 8));
  EXPECT_EQ(file[24], 4);
  EXPECT_EQ(file[25], 3);
  // The palette is the 16 VGA colours in colour number order.
  const size_t plte = file.find("PLTE");
  ASSERT_NE(plte, std::string::npos);
  EXPECT_EQ(file.substr(plte - 4, 4), std::string("\0\0\0\x30", 4));
  for (int c = 0; c < 16; ++c) {
    const uint32_t rgb = VgaColour(c);
    EXPECT_EQ(file.substr(plte + 4 + 3 * c, 3),
              std::string({static_cast<char>(rgb >> 16), static_cast<char>(rgb >> 8),
                           static_cast<char>(rgb)}))
        << c;
  }
  DecodedPng d = DecodePng(file);
  ASSERT_TRUE(d.Ok) << d.Error;
  EXPECT_EQ(d.Width, 640u);
  EXPECT_EQ(d.Height, 400u);
  EXPECT_EQ(d.At(0, 0), kBlack);
  EXPECT_EQ(d.At(639, 399), kBlack);
}

TEST(PngPicture, CellsShowTheirGlyphInTheirColours) {
  CellBuffer cells;
  cells.fill(ScreenCell{32, 7});
  auto cell = [&](int col, int row) -> ScreenCell& { return cells[(row - 1) * 80 + col - 1]; };
  cell(3, 2) = {'A', 0x1E};    // yellow on blue
  cell(4, 2) = {'A', 0x9E};    // the same, blinking: drawn steadily
  cell(80, 25) = {219, 0x4B};  // a light cyan full block on red, the last cell
  cell(1, 25) = {' ', 0xF0};   // blink bit and light gray background: the background stays gray
  cell(2, 25) = {'A', 0x4F};   // white on red
  DecodedPng d = DecodePng(PngPicture(cells, TestFont()));
  ASSERT_TRUE(d.Ok) << d.Error;

  // Cell (3, 2) spans x 16..23, y 16..31. Glyph row 4 is 00011000, row 9 01111110.
  for (int cell_x : {16, 24}) {
    SCOPED_TRACE(cell_x);
    EXPECT_EQ(d.At(cell_x + 0, 16 + 4), kBlue);
    EXPECT_EQ(d.At(cell_x + 2, 16 + 4), kBlue);
    EXPECT_EQ(d.At(cell_x + 3, 16 + 4), kYellow);
    EXPECT_EQ(d.At(cell_x + 4, 16 + 4), kYellow);
    EXPECT_EQ(d.At(cell_x + 5, 16 + 4), kBlue);
    EXPECT_EQ(d.At(cell_x + 0, 16 + 9), kBlue);
    EXPECT_EQ(d.At(cell_x + 1, 16 + 9), kYellow);
    EXPECT_EQ(d.At(cell_x + 6, 16 + 9), kYellow);
    EXPECT_EQ(d.At(cell_x + 7, 16 + 9), kBlue);
    EXPECT_EQ(d.At(cell_x + 3, 16 + 0), kBlue);   // the empty top rows
    EXPECT_EQ(d.At(cell_x + 1, 16 + 15), kBlue);  // and bottom rows
  }
  // The neighbours are untouched: light gray on black blanks.
  EXPECT_EQ(d.At(15, 16 + 9), kBlack);
  EXPECT_EQ(d.At(32, 16 + 9), kBlack);
  // A full block is all foreground, to the image's last pixel.
  EXPECT_EQ(d.At(632, 384), kLightCyan);
  EXPECT_EQ(d.At(639, 399), kLightCyan);
  EXPECT_EQ(d.At(631, 399), kBlack);
  EXPECT_EQ(d.At(0, 384), kLightGray);
  EXPECT_EQ(d.At(7, 399), kLightGray);
  EXPECT_EQ(d.At(8 + 1, 384 + 9), kWhite);
  EXPECT_EQ(d.At(8 + 0, 384 + 9), kRed);
}

}  // namespace
