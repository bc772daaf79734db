// SPDX-License-Identifier: MIT
#include "platform/terminal/picture_bound.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace platform;

namespace {

const TerminalLooks kLooks{ColourDepth::Colours256, true};
const WantedCursor kHome{1, 1, 6, 7};

CellBuffer Blank(uint8_t attribute = 7) {
  CellBuffer b;
  b.fill(ScreenCell{32, attribute});
  return b;
}

// A writer showing `start` with the cursor at home, as the picture writer
// leaves it.
ShownPicture ShownAfter(const CellBuffer& start, const TerminalLooks& looks = kLooks) {
  ShownPicture shown;
  UpdatePicture(shown, start, kHome, looks);
  return shown;
}

TEST(PictureBound, ShortestMovesUseEveryCheapWay) {
  struct Case {
    const char* name;
    int col, row, to_col, to_row;
    size_t want;
  };
  const std::vector<Case> cases = {
      {"nowhere", 0, 0, 0, 0, 0},
      {"unknown place: ESC [ 3 ; 5 H", -1, -1, 4, 2, 6},
      {"home: ESC [ H", -1, -1, 0, 0, 3},
      {"one right: ESC [ C", 5, 3, 6, 3, 3},
      {"to a tab stop: one tab", 5, 3, 8, 3, 1},
      {"two tab stops and one right", 1, 3, 17, 3, 5},
      {"two left: two backspaces", 5, 3, 3, 3, 2},
      {"down one: a line feed", 10, 3, 10, 4, 1},
      {"up one: reverse index", 10, 5, 10, 4, 2},
      {"column not known, next row's start: line feed, return", -1, 12, 0, 13, 2},
      {"far: ESC [ 4 ; 3 H", 70, 20, 2, 3, 6},
      {"corner to corner: ESC [ 2 5 ; 8 0 H", 0, 0, 79, 24, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ShortestMoveBytes(c.col, c.row, c.to_col, c.to_row), c.want);
  }
}

TEST(PictureBound, SmallChangesCountGlyphsMovesAndColours) {
  struct Change {
    int col, row;  // from 1
    ScreenCell cell;
  };
  struct Case {
    const char* name;
    std::vector<Change> changes;
    WantedCursor cursor;
    size_t want;
  };
  const std::vector<Case> cases = {
      {"nothing", {}, kHome, 0},
      {"the cursor alone: ESC [ 5 ; 1 0 H", {}, {10, 5, 6, 7}, 7},
      {"hidden: ESC [ ? 2 5 l", {}, {1, 1, 14, 0}, 6},
      {"lower half: ESC [ 1 SP q", {}, {1, 1, 4, 7}, 5},
      // The writer's "\x1b[5;10HA\x1b[H": the bound is met.
      {"one cell, there and back", {{10, 5, {'A', 7}}}, kHome, 11},
      // A glyph of three bytes, ESC [ 3 8 ; 5 ; 2 2 7 ; 4 8 ; 5 ; 1 9 m, and
      // the cursor already after it.
      {"one cell in a new colour", {{1, 1, {219, 0x1E}}}, {2, 1, 6, 7}, 3 + 19},
      // One run first, the other last: whichever comes last, the way back
      // to the cursor is paid (" A", ESC [ 2 5 d, BS, "B", ESC [ d).
      {"a cell here, one on the last row, the cursor back here",
       {{2, 1, {'A', 7}}, {2, 25, {'B', 7}}},
       {3, 1, 6, 7},
       2 + 5 + 1 + 1 + 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShownPicture shown = ShownAfter(Blank());
    CellBuffer want = Blank();
    for (const Change& ch : c.changes) want[(ch.row - 1) * 80 + (ch.col - 1)] = ch.cell;
    EXPECT_EQ(PictureLowerBound(shown, want, c.cursor, kLooks), c.want);
    EXPECT_LE(c.want, UpdatePicture(shown, want, c.cursor, kLooks).size());
  }
}

TEST(PictureBound, BlanksCostAnEraseARowOrOneClear) {
  CellBuffer start = Blank();
  for (int row = 0; row < 25; ++row)
    for (int col = 0; col < 80; ++col) start[row * 80 + col] = ScreenCell{'x', 7};
  ShownPicture shown = ShownAfter(start);
  // Row 3 turned blank: an erase of 3 bytes, and the way there and back.
  CellBuffer one_row = start;
  for (int col = 0; col < 80; ++col) one_row[2 * 80 + col] = ScreenCell{' ', 7};
  EXPECT_EQ(PictureLowerBound(shown, one_row, kHome, kLooks), 2 + 3 + 3);
  // All blank: one clear, nothing to reach.
  EXPECT_EQ(PictureLowerBound(shown, Blank(), kHome, kLooks), 4u);
}

// What an erase leaves to pay: the background it needs, a piece of blanks
// between words priced by its own erase, pieces apart on one row each by
// theirs, and the way to a row that only other changes seem to reach.
TEST(PictureBound, ErasesPayTheirBackgroundAndEachPieceAndTheFirstWayThere) {
  struct Change {
    int from_col, to_col, row;  // from 1
    ScreenCell cell;
  };
  struct Case {
    const char* name;
    std::vector<Change> changes;
    size_t want;
  };
  const std::vector<Case> cases = {
      // LF LF, ESC [ 4 8 ; 5 ; 1 9 m, ESC [ K, ESC [ H.
      {"a row turned blue blanks", {{1, 80, 3, {' ', 0x17}}}, 2 + 10 + 3 + 3},
      // In by ESC [ 3 ; 2 1 H (coming in later, by LF LF and three tabs,
      // leaves the cells before a way of their own), ESC [ 2 0 X, ESC [ H:
      // the writer's bytes.
      {"20 blanks between words", {{21, 40, 3, {' ', 7}}}, 7 + 5 + 3},
      // Three pieces of 4 blanks: one erase over all (ESC [ 2 4 X) and a
      // byte back to each gap at least, LF LF in, 3 bytes on to the second
      // piece (a tab, and an erase from there over the two cells before
      // it, each written again), 4 to the third, ESC [ H.
      {"pieces apart on a row",
       {{1, 4, 3, {' ', 7}}, {11, 14, 3, {' ', 7}}, {21, 24, 3, {' ', 7}}},
       (5 + 2) + 2 + 3 + 4 + 3},
      // ESC [ 2 5 H, A, ESC [ 8 C, B, ESC [ H: the way down is paid once.
      {"two cells on row 25", {{1, 1, 25, {'A', 7}}, {10, 10, 25, {'B', 7}}}, 5 + 1 + 4 + 1 + 3},
  };
  CellBuffer start = Blank();
  for (int i = 0; i < kDisplayCells; ++i) start[i] = ScreenCell{'x', 7};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShownPicture shown = ShownAfter(start);
    CellBuffer want = start;
    for (const Change& ch : c.changes)
      for (int col = ch.from_col; col <= ch.to_col; ++col)
        want[(ch.row - 1) * 80 + col - 1] = ch.cell;
    const size_t bound = PictureLowerBound(shown, want, kHome, kLooks);
    EXPECT_EQ(bound, c.want);
    EXPECT_LE(bound, UpdatePicture(shown, want, kHome, kLooks).size());
  }
}

// The moves the bound counts are those the terminal takes.
TEST(PictureBound, MovesTheTerminalLacksAreNotCounted) {
  TerminalLooks ansi = kLooks;
  ansi.takes_bs = ansi.takes_lf = ansi.takes_ri = ansi.takes_ht = false;
  EXPECT_EQ(ShortestMoveBytes(10, 3, 10, 4, kLooks), 1u);  // LF
  EXPECT_EQ(ShortestMoveBytes(10, 3, 10, 4, ansi), 3u);    // ESC [ B
  EXPECT_EQ(ShortestMoveBytes(10, 5, 10, 4, ansi), 3u);    // ESC [ A
  EXPECT_EQ(ShortestMoveBytes(5, 3, 8, 3, ansi), 4u);      // ESC [ 3 C
  EXPECT_EQ(ShortestMoveBytes(5, 3, 3, 3, ansi), 4u);      // ESC [ 2 D
}

// The bound holds against the picture writer on every update, whatever
// the terminal: were the writer below it, the bound would be wrong.
TEST(PictureBound, TheWriterNeverSendsLess) {
  const std::vector<TerminalLooks> terminals = {
      kLooks,
      {ColourDepth::Colours256, true, false, false, false},
      {ColourDepth::Colours16, true, true, true, true},
      {ColourDepth::Colours8, false, true, true, true},
      {ColourDepth::Mono, false, false, true, true},
      // No BS, LF, RI nor HT, as "ansi".
      {ColourDepth::Colours8, false, false, true, true, true, false, false, false, false, true},
      // Larger than the picture: no clear nor erase to the row's end in colour.
      {ColourDepth::Colours256, true, true, false, true, true, true, true, true, true, true, false},
  };
  constexpr uint8_t kColours[] = {0x07, 0x17, 0x1E, 0x70, 0x87, 0x4F};
  for (const TerminalLooks& looks : terminals) {
    SCOPED_TRACE(static_cast<int>(looks.depth));
    std::mt19937 random(4242);
    ShownPicture shown;
    CellBuffer want = Blank(0x17);
    WantedCursor cursor = kHome;
    for (int round = 0; round < 120; ++round) {
      SCOPED_TRACE(round);
      size_t bound = PictureLowerBound(shown, want, cursor, looks);
      size_t sent = UpdatePicture(shown, want, cursor, looks).size();
      ASSERT_LE(bound, sent);
      // Windows: rectangles of one colour and character, now and then the
      // screen cleared, a few cells here and there.
      for (int k = static_cast<int>(random() % 3); k >= 0; --k) {
        int x = static_cast<int>(random() % 70), y = static_cast<int>(random() % 20);
        int w = 1 + static_cast<int>(random() % 30), h = 1 + static_cast<int>(random() % 8);
        ScreenCell cell{static_cast<uint8_t>(random() % 3 == 0 ? ' ' : 176 + random() % 50),
                        kColours[random() % std::size(kColours)]};
        for (int r = y; r < std::min(25, y + h); ++r)
          for (int c = x; c < std::min(80, x + w); ++c) want[r * 80 + c] = cell;
      }
      for (int k = static_cast<int>(random() % 10); k > 0; --k)
        want[random() % kDisplayCells] = ScreenCell{static_cast<uint8_t>('a' + random() % 26),
                                                    kColours[random() % std::size(kColours)]};
      if (round % 30 == 29) want = Blank(kColours[random() % std::size(kColours)]);
      cursor =
          WantedCursor{1 + static_cast<int>(random() % 80), 1 + static_cast<int>(random() % 25),
                       static_cast<uint8_t>(random() % 2 ? 6 : 4), 7};
    }
  }
}

}  // namespace

namespace {

// A run the cursor stands in: entered there, the cells before it still
// need a way in, here back to the run's start (ESC [ 5 D), not one byte.
TEST(PictureBound, CellsBeforeWhereARunIsEnteredPayTheirWayIn) {
  ShownPicture shown = ShownAfter(Blank());
  shown.Col = 9, shown.Row = 2;  // on row 3, column 10
  CellBuffer want = Blank();
  for (int col = 4; col < 20; ++col) want[2 * 80 + col] = ScreenCell{'x', 7};
  const WantedCursor after{21, 3, 6, 7};  // right after the run
  // The least: the 16 glyphs and the way in, ESC [ 5 D.
  const size_t bound = PictureLowerBound(shown, want, after, kLooks);
  EXPECT_EQ(bound, 16u + 4u);
  ShownPicture writer = shown;
  EXPECT_LE(bound, UpdatePicture(writer, want, after, kLooks).size());
}

}  // namespace
