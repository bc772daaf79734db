// SPDX-License-Identifier: MIT
// Repeated characters, blanked and filled rectangles, frames and centred texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/frames.h"
#include "platform/terminal/scripted_host.h"
#include "support/started_kit.h"

using namespace platform;
using namespace kit;
using namespace testkit;

namespace {

// No test here writes this character or this attribute, so a cell that holds both counts as not
// written.
constexpr uint8_t kBackChar = '.';
constexpr uint8_t kBackAttr = 0x5A;

class FrameTest : public KitTest {
 protected:
  FrameTest() { Reset(); }
  void Reset() {
    // The background goes straight into the host, not through the kit's drawing functions, so a
    // fault in those cannot spoil the starting state. Tests that loop over cases call Reset again,
    // or the cells of one case would count against the next.
    for (int cell = 0; cell < kDisplayCells; ++cell)
      host.WriteCell(cell, ScreenCell{kBackChar, kBackAttr});
  }
  bool Untouched(int col, int row) const {
    return host.Cell(col, row) == ScreenCell{kBackChar, kBackAttr};
  }
  // Every cell not listed in `written` (by cell number) still shows the background.
  void ExpectOnlyWritten(const std::vector<bool>& written) const {
    // The vector is indexed by cell number and needs kDisplayCells elements. A failed ASSERT
    // leaves just this helper, so the calling test goes on with its next case.
    for (int cell = 0; cell < kDisplayCells; ++cell)
      if (!written[cell]) {
        ASSERT_EQ(host.Cells()[cell], (ScreenCell{kBackChar, kBackAttr})) << "cell " << cell;
      }
  }
};

// Turns a 1-based column and row into a 0-based cell number without a range check. A column
// outside 1 to 80 runs into a neighbouring row: CellOf(0, 9) and CellOf(80, 8) are both 639.
// Several expected results below rely on that.
int CellOf(int col, int row) {
  return (row - 1) * 80 + (col - 1);
}

TEST(RepeatCharTest, CountsAbove80GiveOneCharacter) {
  struct Case {
    uint8_t count;
    size_t length;
  };
  const std::vector<Case> cases = {{0, 0}, {1, 1}, {79, 79}, {80, 80}, {81, 1}, {200, 1}, {255, 1}};
  for (const Case& c : cases) {
    const std::string text = RepeatChar(c.count, 'x');
    EXPECT_EQ(text, std::string(c.length, 'x')) << int(c.count);
  }
  // A zero character is repeated like any other; std::string compares by length, so the three NUL
  // bytes do count.
  EXPECT_EQ(RepeatChar(3, 0), std::string(3, '\0'));
}

TEST_F(FrameTest, BlankRectClipsOnlyItsRightEdge) {
  struct Case {
    const char* what;
    int16_t x1, y1, x2, y2;
    // Runs are kept as cell numbers because a run may start in a different row from the one asked
    // for. A left edge of -10 taken as an unsigned byte is 246, so with row 4 the blank lands at
    // cell 240 + 245 = 485, which is column 6 of row 7.
    std::vector<std::pair<int, int>> runs;  // blanked cells: first cell, count
  };
  const std::vector<Case> cases = {
      {"a plain rectangle", 3, 2, 6, 3, {{CellOf(3, 2), 4}, {CellOf(3, 3), 4}}},
      {"right edge past 80 stops at 80", 70, 5, 95, 5, {{CellOf(70, 5), 11}}},
      {"rows reversed blank nothing", 3, 6, 6, 5, {}},
      {"a reversed width is one blank", 10, 7, 8, 8, {{CellOf(10, 7), 1}, {CellOf(10, 8), 1}}},
      {"left edge 0 starts in the row above", 0, 9, 3, 9, {{CellOf(80, 8), 4}}},
      {"rows past the screen are skipped", 1, 25, 2, 27, {{CellOf(1, 25), 2}}},
      {"a width over 80 is one blank", -10, 4, 80, 4, {{CellOf(246, 4), 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    // Foreground 15 on background 1 gives the attribute 1 * 16 + 15 = 0x1F checked below.
    BlankRect(kit, c.x1, c.y1, c.x2, c.y2, 15, 1);
    std::vector<bool> written(kDisplayCells, false);
    for (auto [first, count] : c.runs)
      for (int k = 0; k < count; ++k) {
        // Keeps a run that reaches past the last cell from indexing outside the vector and the
        // host's cells.
        if (first + k >= kDisplayCells) continue;
        written[first + k] = true;
        EXPECT_EQ(host.Cells()[first + k], (ScreenCell{' ', 0x1F})) << first + k;
      }
    ExpectOnlyWritten(written);
  }
}

TEST_F(FrameTest, BlankRowWritesTheWholeRow) {
  BlankRow(kit, 7, 0, 3);
  for (int col = 1; col <= 80; ++col) EXPECT_EQ(host.Cell(col, 7), (ScreenCell{' ', 0x30}));
  // These two cells directly follow and precede row 7 in cell order, so a run that is too long or
  // starts too early touches one of them.
  EXPECT_TRUE(Untouched(1, 8));
  EXPECT_TRUE(Untouched(80, 6));
}

// The six characters of each kind: corners TL, TR, BL, BR, horizontal, vertical.
struct FrameKind {
  // Sixteen bits wide, because the table also needs kinds that do not fit in a byte.
  int16_t kind;
  uint8_t tl, tr, bl, br, h, v;
};
// Kinds 0 to 4 have their own sets; any other kind draws all six parts with its low byte. The
// choice is made on the full number: 258 has the low byte 2 but gives character 2, not the double
// frame of kind 2.
const std::vector<FrameKind> kFrameKinds = {
    {0, 32, 32, 32, 32, 32, 32},
    {1, 218, 191, 192, 217, 196, 179},
    {2, 201, 187, 200, 188, 205, 186},
    {3, 214, 183, 211, 189, 196, 186},
    {4, 213, 184, 212, 190, 205, 179},
    {42, 42, 42, 42, 42, 42, 42},
    {256, 0, 0, 0, 0, 0, 0},
    {-1, 255, 255, 255, 255, 255, 255},
    {5, 5, 5, 5, 5, 5, 5},
    {258, 2, 2, 2, 2, 2, 2},
};

TEST_F(FrameTest, DrawFrameDrawsTheBorderOfEachKind) {
  for (const FrameKind& k : kFrameKinds) {
    SCOPED_TRACE(k.kind);
    Reset();
    DrawFrame(kit, 10, 5, 20, 8, 14, 1, k.kind);
    std::vector<bool> written(kDisplayCells, false);
    // Checks a cell and marks it as written in one step, so the cells left unmarked are exactly
    // those ExpectOnlyWritten requires to be background. The attribute 30 is 1 * 16 + 14.
    auto expect = [&](int col, int row, uint8_t ch) {
      written[CellOf(col, row)] = true;
      EXPECT_EQ(host.Cell(col, row), (ScreenCell{ch, 30})) << col << "," << row;
    };
    expect(10, 5, k.tl);
    expect(20, 5, k.tr);
    expect(10, 8, k.bl);
    expect(20, 8, k.br);
    for (int col = 11; col <= 19; ++col) {
      expect(col, 5, k.h);
      expect(col, 8, k.h);
    }
    for (int row = 6; row <= 7; ++row) {
      expect(10, row, k.v);
      expect(20, row, k.v);
    }
    ExpectOnlyWritten(written);  // the inside and the outside are left alone
  }
}

// The smallest frames, where the space between the corners is x2 - x1 - 1 wide: 31 - 30 - 1 = 0
// leaves no horizontal characters. With one column the single horizontal character falls at column
// 51, outside the rectangle asked for.
TEST_F(FrameTest, ThinFrames) {
  struct Case {
    const char* what;
    int16_t x1, y1, x2, y2;
    std::vector<std::pair<std::pair<int, int>, uint8_t>> cells;  // (col, row) -> char
  };
  // Kind 2: 201 187 200 188, horizontal 205, vertical 186.
  const std::vector<Case> cases = {
      {"two rows: no side cells",
       30,
       3,
       33,
       4,
       {{{30, 3}, 201},
        {{31, 3}, 205},
        {{32, 3}, 205},
        {{33, 3}, 187},
        {{30, 4}, 200},
        {{31, 4}, 205},
        {{32, 4}, 205},
        {{33, 4}, 188}}},
      {"two columns: empty horizontal runs",
       30,
       10,
       31,
       12,
       {{{30, 10}, 201},
        {{31, 10}, 187},
        {{30, 11}, 186},
        {{31, 11}, 186},
        {{30, 12}, 200},
        {{31, 12}, 188}}},
      // The run's width comes out as -1, so it is one character; the right
      // corners land on the left ones.
      {"one column: a one-character run and overwritten corners",
       50,
       15,
       50,
       16,
       {{{50, 15}, 187}, {{51, 15}, 205}, {{50, 16}, 188}, {{51, 16}, 205}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    DrawFrame(kit, c.x1, c.y1, c.x2, c.y2, 7, 0, 2);
    std::vector<bool> written(kDisplayCells, false);
    for (auto [pos, ch] : c.cells) {
      written[CellOf(pos.first, pos.second)] = true;
      EXPECT_EQ(host.Cell(pos.first, pos.second), (ScreenCell{ch, 7}))
          << pos.first << "," << pos.second;
    }
    ExpectOnlyWritten(written);
  }
}

TEST_F(FrameTest, FramedPanelBlanksItsInside) {
  // Fills the screen with a visible character first, so the blanks inside the panel must come from
  // DrawFramedPanel and the cells beside it must keep their 'z'.
  FillArea(kit, 1, 1, 80, 25, 2, 0, 'z');
  DrawFramedPanel(kit, 5, 3, 12, 7, 0, 7, 1);
  EXPECT_EQ(host.Cell(5, 3), (ScreenCell{218, 0x70}));
  EXPECT_EQ(host.Cell(12, 7), (ScreenCell{217, 0x70}));
  for (int row = 4; row <= 6; ++row)
    for (int col = 6; col <= 11; ++col) EXPECT_EQ(host.Cell(col, row), (ScreenCell{' ', 0x70}));
  EXPECT_EQ(host.Cell(13, 4), (ScreenCell{'z', 2}));
  EXPECT_EQ(host.Cell(6, 8), (ScreenCell{'z', 2}));
}

// The start column is 40 - length / 2 with the half rounded down: 45 gives 40 - 22 = 18. A length
// of 80 gives column 0, which is the last cell of the row above. A length of 85 is cut to 80
// before the start is worked out, so it lands in the same place.
TEST_F(FrameTest, WriteRowCentredStartsAt40MinusHalfTheLength) {
  struct Case {
    int length;
    int start_cell;  // where the first character lands
    int written;
  };
  const std::vector<Case> cases = {
      {46, CellOf(17, 12), 46}, {40, CellOf(20, 12), 40},
      {45, CellOf(18, 12), 45}, {1, CellOf(40, 12), 1},
      {2, CellOf(39, 12), 2},   {80, CellOf(80, 11), 80},
      {85, CellOf(80, 11), 80}, {0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    Reset();
    std::string text;
    // Neighbouring letters differ, so text that is shifted by a cell or cut at the wrong end does
    // not match.
    for (int k = 0; k < c.length; ++k) text.push_back(static_cast<char>('a' + k % 26));
    WriteRowCentred(kit, 12, 15, 4, text);
    std::vector<bool> written(kDisplayCells, false);
    for (int k = 0; k < c.written; ++k) {
      written[c.start_cell + k] = true;
      EXPECT_EQ(host.Cells()[c.start_cell + k], (ScreenCell{static_cast<uint8_t>(text[k]), 0x4F}));
    }
    ExpectOnlyWritten(written);
  }
}

// The text starts at x1 plus half the spare columns, rounded down: for 1 to 10 and length 3, 7 / 2
// = 3 gives column 4. Text wider than the span starts at x1 and runs on past x2.
TEST_F(FrameTest, WriteCentredSpanPutsTheOddSpareColumnRight) {
  struct Case {
    uint8_t x1, x2;
    int length;
    int start_col;
    int written;
  };
  const std::vector<Case> cases = {
      {1, 10, 4, 4, 4},    // 6 spare: 3 left, 3 right
      {1, 10, 3, 4, 3},    // 7 spare: 3 left, 4 right
      {1, 10, 9, 1, 9},    // 1 spare: it goes right
      {1, 10, 10, 1, 10},  // exactly fills the span
      {1, 10, 12, 1, 12},  // longer than the span: not cut to it
      {21, 60, 0, 40, 0},  // empty text: nothing
      {5, 5, 1, 5, 1},     // a one-column span
      {1, 80, 90, 1, 80},  // cut to 80 first
      {30, 20, 2, 30, 2},  // a reversed span is narrower than any text
  };
  for (const Case& c : cases) {
    // The uint8_t columns are cast to int because a stream would print them as characters.
    SCOPED_TRACE(testing::Message() << int(c.x1) << ".." << int(c.x2) << " len " << c.length);
    Reset();
    std::string text;
    for (int k = 0; k < c.length; ++k) text.push_back(static_cast<char>('A' + k % 26));
    WriteCentredSpan(kit, c.x1, c.x2, 9, 1, 2, text);
    std::vector<bool> written(kDisplayCells, false);
    for (int k = 0; k < c.written; ++k) {
      const int cell = CellOf(c.start_col, 9) + k;
      written[cell] = true;
      EXPECT_EQ(host.Cells()[cell], (ScreenCell{static_cast<uint8_t>(text[k]), 0x21}));
    }
    ExpectOnlyWritten(written);
  }
}

TEST_F(FrameTest, FillAreaCoversTheWholeScreen) {
  // A leftover error code is planted so that the last check proves FillArea clears it.
  kit.Windows.WindowErrorCode = 3;
  FillArea(kit, 1, 1, 80, 25, 1, 0, 219);
  for (int cell = 0; cell < kDisplayCells; ++cell)
    ASSERT_EQ(host.Cells()[cell], (ScreenCell{219, 1}));
  EXPECT_EQ(kit.Windows.WindowErrorCode, 0);
}

// The width limit applies to the characters alone: a count of 100 gives one character, as in
// RepeatChar, while the attributes take the full 100 cells and wrap into the next row.
TEST_F(FrameTest, FillAreaWiderThan80PaintsAllButWritesOneCharacter) {
  FillArea(kit, 1, 3, 100, 4, 0, 6, '#');
  // Attributes: 100 cells from the start of each row, the second run over the first.
  for (int cell = CellOf(1, 3); cell < CellOf(1, 4) + 100; ++cell)
    ASSERT_EQ(host.Cells()[cell].Attribute, 0x60) << cell;
  // The second run starts at cell 240 and ends at 339, which is column 20 of row 5, so column 21
  // is the first cell left alone.
  EXPECT_TRUE(Untouched(21, 5));
  // Characters: one per row, at its left edge.
  EXPECT_EQ(host.Cell(1, 3).Character, '#');
  EXPECT_EQ(host.Cell(1, 4).Character, '#');
  EXPECT_EQ(host.Cell(2, 3).Character, kBackChar);
  EXPECT_EQ(host.Cell(2, 4).Character, kBackChar);
}

TEST_F(FrameTest, FillAreaWithRowsReversedDoesNothing) {
  FillArea(kit, 1, 5, 10, 4, 0, 6, '#');
  // With nothing marked, every cell of the screen has to show the background.
  std::vector<bool> written(kDisplayCells, false);
  ExpectOnlyWritten(written);
}

}  // namespace
