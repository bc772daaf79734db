// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pictures/picture_render.h"

using namespace platform;

namespace {

// Checks the escape sequences and text that AnsiPicture makes from a buffer of cells. Blank fills
// the whole buffer with spaces, a test then changes some cells, Depth sets the colour depth, and
// Lines cuts the result into rows to compare. One test pins the exact bytes of row 1 for several
// depths; the other pins the number of rows and that each row sets and resets its own colours.
CellBuffer Blank(uint8_t attribute = 7) {
  CellBuffer cells;
  cells.fill(ScreenCell{32, attribute});
  return cells;
}

// A line feed at the very end adds no empty entry, so 24 ended rows give 24 lines, not 25.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  if (start != text.size()) lines.push_back(text.substr(start));  // an unended last line
  return lines;
}

TerminalLooks Depth(ColourDepth depth) {
  TerminalLooks looks;
  looks.depth = depth;
  return looks;
}

TEST(AnsiPicture, FirstLinesAreGolden) {
  struct Case {
    const char* name;
    ColourDepth depth;
    std::vector<std::pair<int, ScreenCell>> cells;  // of row 1, the rest blank in 7
    uint8_t rest = 7;                               // the attribute of row 1's other cells
    std::string want;                               // row 1 without its line feed
  };
  // Padding for what the listed cells leave of 80 columns: two cells leave 78, four leave 76.
  const std::string sp76(76, ' '), sp78(78, ' '), sp79(79, ' ');
  const std::vector<Case> cases = {
      {"colour changes only where the colour changes",
       ColourDepth::Colours16,
       {{0, {'H', 0x1E}}, {1, {'i', 0x1E}}},
       7,
       // From a bright colour back to a plain one the intensity goes off
       // too (22, here within the shorter reset), as the Linux console needs.
       "\x1b[0;93;44mHi\x1b[0;37;40m" + sp78 + "\x1b[0m"},
      {"code page 437 glyphs as the terminal host writes them: 0 blank, 255 no-break space",
       ColourDepth::Colours256,
       {{0, {0, 0x1F}}, {1, {201, 0x1F}}, {2, {1, 0x1F}}, {3, {255, 0x1F}}},
       0x1F,
       "\x1b[0;38;5;231;48;5;19m \xE2\x95\x94\xE2\x98\xBA\xC2\xA0" + sp76 + "\x1b[0m"},
      {"blink is the terminal's blink, and stops where the blink bit does",
       ColourDepth::Colours256,
       {{0, {'A', 0xCF}}},
       0x4F,
       "\x1b[0;5;38;5;231;48;5;124mA\x1b[25m" + sp79 + "\x1b[0m"},
      {"monochrome: a background is reverse video",
       ColourDepth::Mono,
       {{0, {'X', 0x70}}},
       7,
       "\x1b[0;7mX\x1b[0m" + sp79 + "\x1b[0m"},
      {"eight colours",
       ColourDepth::Colours8,
       {{0, {'B', 0x02}}},
       7,
       "\x1b[0;32;40mB\x1b[37m" + sp79 + "\x1b[0m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CellBuffer cells = Blank();
    // The rest goes in first, as the listed cells must keep their own attributes.
    for (int i = 0; i < kDisplayColumns; ++i) cells[i].Attribute = c.rest;
    for (const auto& [i, cell] : c.cells) cells[i] = cell;
    std::vector<std::string> lines = Lines(AnsiPicture(cells, 24, Depth(c.depth)));
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[0], c.want);
  }
}

TEST(AnsiPicture, EachRowIsALineThatStartsAndEndsInTheTerminalsOwnColours) {
  CellBuffer cells = Blank(0x1E);
  // Cells count from 0, so this is the first one after 24 full rows. The picture of 24 rows must
  // end before it.
  cells[24 * kDisplayColumns] = {'Z', 0x1E};  // row 25
  for (int rows : {24, 25}) {
    SCOPED_TRACE(rows);
    const std::string picture = AnsiPicture(cells, rows, TerminalLooks{});
    // Stops here on an empty picture, for which back() would be undefined.
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(picture.back(), '\n');
    std::vector<std::string> lines = Lines(picture);
    ASSERT_EQ(lines.size(), static_cast<size_t>(rows));
    // Every line on its own: the same full colour set-up, no carry-over.
    const std::string blank_row = "\x1b[0;38;5;227;48;5;19m" + std::string(80, ' ') + "\x1b[0m";
    for (int r = 0; r < 24; ++r) EXPECT_EQ(lines[r], blank_row) << "row " << r + 1;
    if (rows == 25) {
      EXPECT_EQ(lines[24], "\x1b[0;38;5;227;48;5;19mZ" + std::string(79, ' ') + "\x1b[0m");
    }
  }
}

}  // namespace
