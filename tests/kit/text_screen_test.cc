// SPDX-License-Identifier: MIT
// Writing texts, characters and attributes into cells, and reading them back.
#include "kit/text_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/cell_writes.h"
#include "kit/cursor.h"
#include "platform/terminal/scripted_host.h"
#include "support/screen_region.h"
#include "support/started_kit.h"

using namespace platform;
using namespace kit;
using namespace testkit;

namespace {

// No text written in these tests contains a '.' and no attribute they use is 0x5A, so a cell that
// still holds this pair has not been written to.
constexpr uint8_t kBackChar = '.';
constexpr uint8_t kBackAttr = 0x5A;

// A text whose characters differ from each other and from the background.
std::string Numbered(int length) {
  std::string text;
  // The letters repeat every 26, which does not divide 80, so a text shifted by a whole row shows:
  // index 80 gives 80 % 26 = 2, a 'C', where index 0 gives 'A'.
  for (int k = 0; k < length; ++k) text.push_back(static_cast<char>('A' + k % 26));
  return text;
}

// Turns a column and row counted from 1 into a cell index counted from 0, row by row: (1, 1) is 0
// and (80, 25) is 24 * 80 + 79 = 1999. Nothing is clamped.
int CellOf(int col, int row) {
  return (row - 1) * 80 + (col - 1);
}

// Gives each test a screen filled with the background pair, so a test can check both what was
// written and what was left alone.
class ScreenTest : public KitTest {
 protected:
  // The base class is built before this body runs, so its host is ready to take the cells.
  ScreenTest() {
    for (int cell = 0; cell < kDisplayCells; ++cell)
      host.WriteCell(cell, ScreenCell{kBackChar, kBackAttr});
  }
  ScreenCell At(int cell) const { return host.Cells()[cell]; }
  // Compares both halves of the cell, so a stray write of just a character or just an attribute
  // counts as a touch.
  bool Untouched(int cell) const { return At(cell) == ScreenCell{kBackChar, kBackAttr}; }
};

TEST(AttrTest, JoinsForegroundAndBackgroundBitwise) {
  struct Case {
    uint8_t fore, back, expected;
  };
  // The expected byte is back << 4 | fore, cut to eight bits. 143 on 4 gives 0x40 | 0x8F = 207.
  // Background 17 gives 0x110, which loses its top bit, and with foreground 1 leaves 17. The pair
  // 16, 1 tells OR from addition: 16 | 16 stays 16, where a sum would give 32.
  const std::vector<Case> cases = {
      {14, 1, 30}, {15, 0, 15},   {0, 7, 112},   {143, 4, 207}, {142, 1, 158},
      {16, 0, 16}, {15, 9, 159},  {0, 16, 0},    {1, 17, 17},   {7, 255, 247},
      {16, 1, 16}, {127, 0, 127}, {255, 0, 255}, {3, 3, 51},
  };
  // A uint8_t would be streamed as a character, so the values are widened to print as numbers.
  for (const Case& c : cases)
    EXPECT_EQ(attr(c.fore, c.back), c.expected) << int(c.fore) << "," << int(c.back);
}

// Where a text lands: one run of cells from (col, row), skipping what lies
// off the screen. `first_cell`/`first_k` say where the visible part starts.
TEST_F(ScreenTest, FastWriteFollowsThePlacingRule) {
  struct Case {
    const char* what;
    uint8_t col, row;
    int length;
    int first_cell;  // the cell of the first visible character
    int first_k;     // its index in the text
    int visible;     // how many characters are visible
  };
  // The start is (row - 1) * 80 + (col - 1), even when that lies off the screen. Column 0 of row 5
  // is 320 - 1 = 319, the last cell of row 4. Row 0 starts at -80, so characters 0 to 79 are lost
  // and character 80 lands on cell 0, leaving 20 of 100 visible.
  const std::vector<Case> cases = {
      {"inside a row", 5, 2, 7, CellOf(5, 2), 0, 7},
      {"past column 80 into the next row", 75, 3, 10, CellOf(75, 3), 0, 10},
      {"at the last cell", 80, 25, 3, CellOf(80, 25), 0, 1},
      {"column 0 is the row above", 0, 5, 2, CellOf(80, 4), 0, 2},
      {"row 0 reaches row 1 after 80 cells", 1, 0, 100, 0, 80, 20},
      {"row 26 is off the screen", 1, 26, 5, 0, 0, 0},
      {"255 columns, 255 rows", 255, 255, 40, 0, 0, 0},
      {"the whole screen from the top", 1, 1, 255, 0, 0, 255},
      {"a text longer than 255 is cut", 1, 1, 300, 0, 0, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one host, so the last case's text has to be wiped before the next one is
    // judged.
    for (int cell = 0; cell < kDisplayCells; ++cell)
      host.WriteCell(cell, ScreenCell{kBackChar, kBackAttr});
    // A position away from the home corner, checked again below: writing a text must not move the
    // cursor.
    host.SetCursorPos(7, 9);
    const std::string text = Numbered(c.length);
    FastWrite(kit, c.col, c.row, 0x1E, text);
    for (int cell = 0; cell < kDisplayCells; ++cell) {
      // Meaningful just inside the visible run. For the row 0 case cell 0 gives k = 80 and cell 19
      // gives k = 99; elsewhere it may be negative and is not used.
      const int k = cell - c.first_cell + c.first_k;
      if (cell >= c.first_cell && cell < c.first_cell + c.visible) {
        ASSERT_EQ(At(cell), (ScreenCell{static_cast<uint8_t>(text[k]), 0x1E})) << cell;
      } else {
        ASSERT_TRUE(Untouched(cell)) << cell;
      }
    }
    // Must hold for the cases that reach off the screen too, so the clipping has to happen before
    // the host is called.
    EXPECT_EQ(host.DroppedWrites(), 0);
    EXPECT_EQ(host.CursorCol(), 7);
    EXPECT_EQ(host.CursorRow(), 9);
  }
}

TEST_F(ScreenTest, WriteATCutsTo80WhileFastWriteWritesAll) {
  const std::string text = Numbered(85);
  // Foreground and background come as two arguments here, 14 and 1, and must arrive in the cell as
  // 1 << 4 | 14 = 30.
  WriteAT(kit, 1, 10, 14, 1, text);
  EXPECT_EQ(host.RowText(10), text.substr(0, 80));
  // The 81st character would land here if the text were not cut.
  EXPECT_TRUE(Untouched(CellOf(1, 11)));
  EXPECT_EQ(host.Cell(80, 10).Attribute, 30);

  FastWrite(kit, 1, 12, 7, text);
  EXPECT_EQ(host.RowText(12), text.substr(0, 80));
  // Characters 80 to 84, "CDEFG", run on into row 13; the sixth cell must still be background.
  EXPECT_EQ(Region(host, 1, 13, 6, 13), text.substr(80, 5) + ".");
}

TEST_F(ScreenTest, EmptyTextsWriteNothing) {
  FastWrite(kit, 1, 1, 7, "");
  WriteAT(kit, 1, 1, 7, 0, "");
  WriteCharsOnly(kit, 1, 1, "");
  for (int cell = 0; cell < kDisplayCells; ++cell) ASSERT_TRUE(Untouched(cell));
}

TEST_F(ScreenTest, CharacterOnlyAndAttributeOnlyWritesKeepTheOtherHalf) {
  // Starts three cells before the end of row 1, so 'w', 'x' and 'y' fill the row and 'z' goes to
  // column 1 of row 2.
  WriteCharsOnly(kit, 78, 1, "wxyz");
  EXPECT_EQ(host.Cell(78, 1), (ScreenCell{'w', kBackAttr}));
  EXPECT_EQ(host.Cell(80, 1), (ScreenCell{'y', kBackAttr}));
  EXPECT_EQ(host.Cell(1, 2), (ScreenCell{'z', kBackAttr}));
  EXPECT_TRUE(Untouched(CellOf(2, 2)));
  // Before the first cell: only the part on the screen is written.
  WriteCharsOnly(kit, 0, 1, "ab");
  EXPECT_EQ(host.Cell(1, 1), (ScreenCell{'b', kBackAttr}));
  EXPECT_TRUE(Untouched(CellOf(2, 1)));
  EXPECT_EQ(host.DroppedWrites(), 0);

  // Three cells: (79, 3), (80, 3) and (1, 4). The cells on both sides of the run are checked as
  // well.
  PaintAttrRun(kit, 79, 3, 0x4F, 3);
  EXPECT_EQ(host.Cell(79, 3), (ScreenCell{kBackChar, 0x4F}));
  EXPECT_EQ(host.Cell(1, 4), (ScreenCell{kBackChar, 0x4F}));
  EXPECT_TRUE(Untouched(CellOf(78, 3)));
  EXPECT_TRUE(Untouched(CellOf(2, 4)));

  PaintAttrRun(kit, 10, 6, 0x4F, 0);
  EXPECT_TRUE(Untouched(CellOf(10, 6)));

  // A run past the last cell stops there; a long run covers the screen.
  PaintAttrRun(kit, 79, 25, 0x21, 5);
  // The run starts at cell 1998, so two of its five cells exist.
  EXPECT_EQ(host.Cell(80, 25).Attribute, 0x21);
  // The largest unsigned 16-bit count, far above the 2000 cells of the screen.
  PaintAttrRun(kit, 1, 1, 0x33, 65535);
  for (int cell = 0; cell < kDisplayCells; ++cell) ASSERT_EQ(At(cell).Attribute, 0x33);
  EXPECT_EQ(host.DroppedWrites(), 0);
}

TEST_F(ScreenTest, PaintAttrRectTakesItsWidthModulo256) {
  struct Case {
    const char* what;
    uint8_t x1, y1, x2, y2;
    std::vector<std::pair<int, int>> runs;  // painted cells: first cell, count
  };
  // The width is x2 - x1 + 1 modulo 256. Columns 10 to 8 give -1, which becomes 255, and that run
  // goes on through the following rows from (10, 7) to (24, 10). Columns 10 to 9 give 0 and paint
  // nothing. Reversed rows do not wrap like this.
  const std::vector<Case> cases = {
      {"a plain rectangle", 3, 2, 5, 4, {{CellOf(3, 2), 3}, {CellOf(3, 3), 3}, {CellOf(3, 4), 3}}},
      {"rows reversed paint nothing", 3, 4, 5, 2, {}},
      {"one column short of empty is 255 cells", 10, 7, 8, 7, {{CellOf(10, 7), 255}}},
      {"a reversed width of one is empty", 10, 7, 9, 7, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int cell = 0; cell < kDisplayCells; ++cell)
      host.WriteCell(cell, ScreenCell{kBackChar, kBackAttr});
    PaintAttrRect(kit, c.x1, c.y1, c.x2, c.y2, 2, 4);
    // Spreads the runs into one flag per cell, so the loop below checks the painted and the
    // unpainted cells alike.
    std::vector<bool> painted(kDisplayCells, false);
    for (auto [first, count] : c.runs)
      for (int k = 0; k < count; ++k) painted[first + k] = true;
    // Foreground 2 on background 4 is 0x42. The character must survive. The braces around 0x42
    // keep the conditional a uint8_t, since an int would not be allowed to narrow inside the
    // cell's braces.
    for (int cell = 0; cell < kDisplayCells; ++cell)
      ASSERT_EQ(At(cell), (ScreenCell{kBackChar, painted[cell] ? uint8_t{0x42} : kBackAttr}))
          << cell;
  }
}

TEST_F(ScreenTest, ReadingBackCharacters) {
  FastWrite(kit, 1, 8, 0x70, Numbered(80));
  FastWrite(kit, 1, 9, 0x70, "0123");
  EXPECT_EQ(ReadCharAt(kit, 3, 8), 'C');
  EXPECT_EQ(ReadCharAt(kit, 0, 9), Numbered(80)[79]);  // column 0: the row above's last cell
  EXPECT_EQ(ReadCharAt(kit, 1, 26), ' ');              // off the screen reads as a space
  EXPECT_EQ(ReadCharAt(kit, 200, 25), ' ');

  struct Case {
    const char* what;
    uint8_t from, to, row;
    std::string expected;
  };
  // Both ends are included, so 4 to 6 reads three characters. Columns 78 to 82 take "ZAB" from the
  // end of row 8 and "01" from the start of row 9. Columns 1 to 90 would be 90 characters and are
  // cut to 80.
  const std::vector<Case> cases = {
      {"the whole row", 1, 80, 8, Numbered(80)},
      {"part of a row", 4, 6, 8, "DEF"},
      {"reversed is empty", 5, 3, 8, ""},
      {"one column", 7, 7, 8, "G"},
      {"past column 80 runs into the next row", 78, 82, 8, Numbered(80).substr(77) + "01"},
      {"no more than 80 characters", 1, 90, 8, Numbered(80)},
      {"off the screen reads spaces", 1, 3, 26, "   "},
  };
  for (const Case& c : cases) {
    // Filled beforehand so that the reversed case shows the old text being replaced, not kept.
    std::string text = "left over";
    ReadRowText(kit, c.from, c.to, c.row, text);
    EXPECT_EQ(text, c.expected) << c.what;
  }
}

TEST_F(ScreenTest, CopyingCellsOffAndBackOntoTheScreen) {
  // Crosses a row end: 'a' and 'b' close row 4, 'c' and 'd' open row 5. The copy must follow the
  // cells in the same way.
  FastWrite(kit, 79, 4, 0x17, "abcd");
  std::vector<ScreenCell> buffer(4);
  CopyCellsFromScreen(kit, 79, 4, 4, buffer.data());
  EXPECT_EQ(buffer[0], (ScreenCell{'a', 0x17}));
  EXPECT_EQ(buffer[3], (ScreenCell{'d', 0x17}));

  CopyCellsToScreen(kit, buffer.data(), 1, 20, 4);
  EXPECT_EQ(Region(host, 1, 20, 5, 20), "abcd.");
  EXPECT_EQ(host.Cell(4, 20).Attribute, 0x17);

  // Only the cells on the screen are written back.
  CopyCellsToScreen(kit, buffer.data(), 79, 25, 4);
  EXPECT_EQ(host.Cell(79, 25), (ScreenCell{'a', 0x17}));
  EXPECT_EQ(host.Cell(80, 25), (ScreenCell{'b', 0x17}));
  EXPECT_EQ(host.DroppedWrites(), 0);

  CopyCellsToScreen(kit, buffer.data(), 5, 5, 0);
  EXPECT_TRUE(Untouched(CellOf(5, 5)));
}

TEST_F(ScreenTest, ClearScreenBlanksInTheStartupAttributeAndHomesTheCursor) {
  host.SetStartupAttribute(0x9E);  // the blink bit is dropped
  // Moved away from the corner first, so that the homing can be seen.
  host.SetCursorPos(30, 12);
  ClearScreen(kit);
  // 0x9E without its top bit, 0x80, is 0x1E.
  for (int cell = 0; cell < kDisplayCells; ++cell) ASSERT_EQ(At(cell), (ScreenCell{' ', 0x1E}));
  EXPECT_EQ(host.CursorCol(), 1);
  EXPECT_EQ(host.CursorRow(), 1);
}

TEST(StartupTest, DisplayFactsFillTheSettings) {
  for (bool mono : {false, true}) {
    ScriptedHost host;
    host.SetMonochrome(mono);
    // The kit is built on the host, so the host is declared first and outlives it.
    Kit kit(host);
    // Deliberately different from the values expected after the start, to show that starting
    // resets them.
    kit.Windows.WindowErrorCode = 5;
    kit.Windows.FatalWindowErrors = true;
    StartScreenWriter(kit);
    StartWindowUnit(kit);
    EXPECT_EQ(kit.Screen.MonoDisplay, mono);
    EXPECT_FALSE(kit.Screen.RetraceWait);
    EXPECT_EQ(kit.Screen.ScreenRows, 25);
    EXPECT_EQ(kit.Windows.WindowErrorCode, 0);
    EXPECT_FALSE(kit.Windows.FatalWindowErrors);
    // The shadow colour that the window tests expect when they set none themselves.
    EXPECT_EQ(kit.Windows.ShadowColour, 8);
  }
}

}  // namespace
