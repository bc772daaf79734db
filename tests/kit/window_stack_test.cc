// SPDX-License-Identifier: MIT
#include "kit/window_stack.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "kit/key_reader.h"
#include "kit/kit.h"
#include "platform/terminal/scripted_host.h"
#include "support/started_kit.h"

using namespace platform;
using namespace kit;
using namespace testkit;

namespace {

// The solid block of code page 437. It fills the whole cell, so a shadow shows in its foreground
// colour.
constexpr uint8_t kBlock = 219;

// Packs a colour pair without calling the kit, so the expected values do not depend on the code
// under test. Both arguments must be 0 to 15: Attr(15, 1) is 31.
constexpr uint8_t Attr(int fore, int back) {
  return static_cast<uint8_t>(back << 4 | fore);
}

using Picture = std::array<ScreenCell, kDisplayCells>;

// Starts each test from a patterned screen and a known cursor, so that whatever a window fails to
// put back can be seen.
class WindowStackTest : public KitTest {
 protected:
  void SetUp() override {
    // Every cell different from its neighbours, so a cell put back in the
    // wrong place shows.
    for (int cell = 0; cell < kDisplayCells; ++cell) {
      // The character repeats every 90 cells and the attribute every 256, so a pair would first
      // recur after 11520 cells and the 2000 on the screen are all different. The characters run
      // from 33 to 122, so the pattern holds no blank, no line-drawing character and no shadow
      // block.
      host.WriteCell(cell, ScreenCell{static_cast<uint8_t>('!' + cell % 90),
                                      static_cast<uint8_t>(cell * 7 % 256)});
    }
    // Several tests expect exactly this position and shape after closing, so changing them here
    // means changing those tests.
    host.SetCursorPos(44, 3);
    host.SetCursorShape(1, 6);
  }

  // Takes a column and row counted from 1. Column 0 would silently read the last cell of the row
  // above, so callers must keep to the screen.
  ScreenCell At(const Picture& p, int col, int row) { return p[(row - 1) * 80 + (col - 1)]; }
};

// Reports at most ten cells, so a wholly wrong screen does not flood the output with 2000
// failures.
void ExpectSame(const Picture& actual, const Picture& expected) {
  int shown = 0;
  for (int cell = 0; cell < kDisplayCells && shown < 10; ++cell) {
    if (actual[cell] == expected[cell]) continue;
    ADD_FAILURE() << "cell (" << cell % 80 + 1 << "," << cell / 80 + 1 << ") differs";
    ++shown;
  }
}

// A shadowed window saves its shadow's column and row too, and the cursor;
// it draws the panel and the shadow; closing puts everything back.
TEST_F(WindowStackTest, OpenSavesAndDrawsCloseRestores) {
  // A copy of the screen, not a view of it, so it keeps the old cells while windows are drawn.
  const Picture before = host.Cells();
  OpenWindow(kit, 10, 5, 30, 12, 15, 1, 7);
  // ASSERT rather than EXPECT, because back() below must not be called on an empty stack.
  ASSERT_EQ(kit.Windows.WindowCount(), 1);
  ASSERT_EQ(kit.Windows.WindowStack.size(), 1u);
  EXPECT_EQ(kit.Windows.WindowErrorCode, 0);
  // Refers to the entry on the stack, so it must not be used once CloseWindow has taken that entry
  // off.
  const SavedWindow& saved = *kit.Windows.WindowStack.back();
  // The window is (10, 5) to (30, 12). The shadow adds one column on the left and one row at the
  // bottom, which makes 22 x 9 = 198 cells.
  EXPECT_EQ(saved.Left, 9);
  EXPECT_EQ(saved.Top, 5);
  EXPECT_EQ(saved.Right, 30);
  EXPECT_EQ(saved.Bottom, 13);
  ASSERT_EQ(saved.Cells.size(), 22u * 9u);
  for (int row = 5; row <= 13; ++row) {
    for (int col = 9; col <= 30; ++col) {
      // The cells are stored row by row from the top left: (10, 6) is at 1 * 22 + 1 = 23.
      ASSERT_EQ(saved.Cells[(row - 5) * 22 + (col - 9)], At(before, col, row)) << col << "," << row;
    }
  }
  EXPECT_EQ(saved.CursorCol, 44);
  EXPECT_EQ(saved.CursorRow, 3);
  EXPECT_EQ(saved.CursorTop, 1);
  EXPECT_EQ(saved.CursorBottom, 6);

  // Kind 2 (style 7 - 5) in the window's colours, blank inside.
  const uint8_t a = Attr(15, 1);
  // The double-line frame of code page 437: four corners, then one cell each of the top edge, the
  // left edge and the inside.
  EXPECT_EQ(host.Cell(10, 5), (ScreenCell{201, a}));
  EXPECT_EQ(host.Cell(30, 5), (ScreenCell{187, a}));
  EXPECT_EQ(host.Cell(10, 12), (ScreenCell{200, a}));
  EXPECT_EQ(host.Cell(30, 12), (ScreenCell{188, a}));
  EXPECT_EQ(host.Cell(20, 5), (ScreenCell{205, a}));
  EXPECT_EQ(host.Cell(10, 8), (ScreenCell{186, a}));
  EXPECT_EQ(host.Cell(20, 8), (ScreenCell{' ', a}));
  // The shadow: column 9 from row 6 to 13, row 13 from column 9 to 28.
  const ScreenCell shadow{kBlock, Attr(8, 0)};
  for (int row = 6; row <= 13; ++row) EXPECT_EQ(host.Cell(9, row), shadow) << row;
  for (int col = 10; col <= 28; ++col) EXPECT_EQ(host.Cell(col, 13), shadow) << col;
  // This corner and (29, 13) lie in the saved area but outside the shadow, so they must keep their
  // old contents; (31, 8) lies outside both.
  EXPECT_EQ(host.Cell(9, 5), At(before, 9, 5));
  EXPECT_EQ(host.Cell(29, 13), At(before, 29, 13));
  EXPECT_EQ(host.Cell(31, 8), At(before, 31, 8));

  // Position and shape are changed while the window is open, so that closing has something to
  // restore.
  host.SetCursorPos(1, 1);
  host.SetCursorShape(14, 0);
  CloseWindow(kit);
  ExpectSame(host.Cells(), before);
  EXPECT_EQ(host.CursorCol(), 44);
  EXPECT_EQ(host.CursorRow(), 3);
  EXPECT_EQ(host.CursorTop(), 1);
  EXPECT_EQ(host.CursorBottom(), 6);
  EXPECT_EQ(kit.Windows.WindowCount(), 0);
  EXPECT_TRUE(kit.Windows.WindowStack.empty());
}

// The frame kind and the shadow by style; a shadowed style at column 1 has
// no room for its shadow and keeps its frame kind.
TEST_F(WindowStackTest, FrameAndShadowByStyle) {
  struct Case {
    uint8_t style;
    int16_t x1;
    uint8_t corner;
    bool shadow;
  };
  // Styles 0 to 4 are frame kinds without a shadow; 5 to 9 are the same kinds with one, so 8 is
  // kind 3 with corner 214. At column 1 style 8 still gives 214 but no shadow. Style 42 is itself
  // the frame character.
  const std::vector<Case> cases = {
      {0, 10, ' ', false}, {1, 10, 218, false}, {2, 10, 201, false}, {4, 10, 213, false},
      {5, 10, ' ', true},  {6, 10, 218, true},  {8, 10, 214, true},  {9, 10, 213, true},
      {8, 1, 214, false},  {6, 1, 218, false},  {42, 10, 42, false},
  };
  const ScreenCell shadow{kBlock, Attr(8, 0)};
  for (const Case& c : cases) {
    SCOPED_TRACE("style " + std::to_string(c.style) + " at " + std::to_string(c.x1));
    // Taken anew for each case, so each window is compared with the screen it was opened on.
    const Picture before = host.Cells();
    const int16_t x2 = static_cast<int16_t>(c.x1 + 15);
    OpenWindow(kit, c.x1, 6, x2, 10, 14, 4, c.style);
    EXPECT_EQ(host.Cell(c.x1, 6), (ScreenCell{c.corner, Attr(14, 4)}));
    EXPECT_EQ(host.Cell(c.x1 + 1, 8), (ScreenCell{' ', Attr(14, 4)}));
    const SavedWindow& saved = *kit.Windows.WindowStack.back();
    // The saved area grows by a column and a row just when a shadow is drawn; otherwise it is the
    // window itself.
    EXPECT_EQ(saved.Left, c.shadow ? c.x1 - 1 : c.x1);
    EXPECT_EQ(saved.Bottom, c.shadow ? 11 : 10);
    if (c.shadow) {
      // The side shadow starts one row below the window's top, and the bottom shadow lies one row
      // below its last.
      EXPECT_EQ(host.Cell(c.x1 - 1, 7), shadow);
      EXPECT_EQ(host.Cell(c.x1, 11), shadow);
    } else {
      EXPECT_EQ(host.Cell(c.x1, 11), At(before, c.x1, 11));
      // At column 1 there is no column to the left, and At would return column 80 of row 6
      // instead.
      if (c.x1 > 1) {
        EXPECT_EQ(host.Cell(c.x1 - 1, 7), At(before, c.x1 - 1, 7));
      }
    }
    CloseWindow(kit);
    ExpectSame(host.Cells(), before);
  }
}

TEST_F(WindowStackTest, ShadowFollowsTheShadowColour) {
  // Has to be set before the window opens, since the shadow is drawn then. Both the side and the
  // bottom part are checked.
  kit.Windows.ShadowColour = 5;
  OpenWindow(kit, 10, 6, 20, 9, 7, 0, 8);
  EXPECT_EQ(host.Cell(9, 8), (ScreenCell{kBlock, Attr(5, 0)}));
  EXPECT_EQ(host.Cell(12, 10), (ScreenCell{kBlock, Attr(5, 0)}));
}

// A shadow below the last row falls off the screen; nothing breaks and the
// screen still comes back.
TEST_F(WindowStackTest, ShadowBelowTheLastRow) {
  const Picture before = host.Cells();
  OpenWindow(kit, 10, 20, 30, 25, 7, 1, 8);
  // The window ends on row 25, so the bottom shadow would be on row 26, but the side shadow still
  // reaches the last row.
  EXPECT_EQ(host.Cell(9, 25), (ScreenCell{kBlock, Attr(8, 0)}));
  CloseWindow(kit);
  ExpectSame(host.Cells(), before);
}

// Windows close in the reverse order of opening, each restoring what was
// under it when it opened.
TEST_F(WindowStackTest, NestedWindowsCloseInReverseOrder) {
  const Picture original = host.Cells();
  host.SetCursorPos(5, 5);
  OpenWindow(kit, 5, 5, 40, 15, 7, 1, 8);
  const Picture with_first = host.Cells();
  // Position and shape now differ from those the first window saved, so each close can be matched
  // with its own window.
  host.SetCursorPos(6, 6);
  host.SetCursorShape(3, 4);
  // Overlaps the first window in columns 20 to 40 and rows 10 to 15, so restoring the wrong area
  // would leave pieces behind.
  OpenWindow(kit, 20, 10, 60, 20, 7, 4, 2);
  EXPECT_EQ(kit.Windows.WindowCount(), 2);
  CloseWindow(kit);
  ExpectSame(host.Cells(), with_first);
  EXPECT_EQ(host.CursorCol(), 6);
  EXPECT_EQ(host.CursorTop(), 3);
  CloseWindow(kit);
  ExpectSame(host.Cells(), original);
  EXPECT_EQ(host.CursorCol(), 5);
  EXPECT_EQ(host.CursorTop(), 1);
}

// The eleventh window is drawn but not saved; the next close restores the
// tenth window's area and leaves the eleventh's picture.
TEST_F(WindowStackTest, EleventhWindowIsNotSaved) {
  Picture before_tenth{};
  for (int k = 1; k <= 10; ++k) {
    // The screen with nine windows on it, which is what closing the tenth must bring back.
    if (k == 10) before_tenth = host.Cells();
    // Each window sits two columns right of and one row below the last; the tenth covers (20, 10)
    // to (32, 14).
    OpenWindow(kit, static_cast<int16_t>(2 * k), static_cast<int16_t>(k),
               static_cast<int16_t>(2 * k + 12), static_cast<int16_t>(k + 4), 7,
               static_cast<uint8_t>(k % 8), 1);
    ASSERT_EQ(kit.Windows.WindowErrorCode, 0) << k;
  }
  ASSERT_EQ(kit.Windows.WindowCount(), 10);
  // Touches none of the first ten, so restoring the tenth's area cannot disturb it. Style 2 has no
  // shadow, so its picture is exactly the rectangle tested below.
  OpenWindow(kit, 60, 18, 70, 22, 14, 2, 2);
  // The code for "Max Windows Exceeded". The stack stays at ten entries.
  EXPECT_EQ(kit.Windows.WindowErrorCode, 2);
  EXPECT_EQ(kit.Windows.WindowCount(), 10);
  EXPECT_EQ(kit.Windows.WindowStack.size(), 10u);
  const Picture with_eleventh = host.Cells();
  EXPECT_EQ(host.Cell(60, 18), (ScreenCell{201, Attr(14, 2)}));

  CloseWindow(kit);
  EXPECT_EQ(kit.Windows.WindowErrorCode, 0);
  EXPECT_EQ(kit.Windows.WindowCount(), 9);
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      const bool eleventh = col >= 60 && col <= 70 && row >= 18 && row <= 22;
      ASSERT_EQ(host.Cell(col, row),
                eleventh ? At(with_eleventh, col, row) : At(before_tenth, col, row))
          << col << "," << row;
    }
  }
}

// A window needing more cells than can be had is drawn but not pushed.
TEST_F(WindowStackTest, WindowWithoutMemory) {
  struct Case {
    size_t limit;
    int16_t code;
    int count;
  };
  // Columns 10 to 30 and rows 5 to 12: 21 x 8 = 168 cells.
  const std::vector<Case> cases = {{167, 3, 0}, {168, 0, 1}, {0, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    kit.Windows.MemoryLimitCells = c.limit;
    // Style 1 has no shadow, so the 168 cells are all that must be saved: a limit of 168 is just
    // enough and 167 is one short.
    OpenWindow(kit, 10, 5, 30, 12, 7, 1, 1);
    EXPECT_EQ(kit.Windows.WindowErrorCode, c.code);
    EXPECT_EQ(kit.Windows.WindowCount(), c.count);
    EXPECT_EQ(kit.Windows.WindowStack.size(), static_cast<size_t>(c.count));
    EXPECT_EQ(host.Cell(10, 5), (ScreenCell{218, Attr(7, 1)}));
    // Takes off the window that did fit, so that each case starts with an empty stack and the
    // counts can be given as plain totals.
    CloseWindow(kit);
  }
}

TEST_F(WindowStackTest, CloseOnAnEmptyStackDoesNothing) {
  const Picture before = host.Cells();
  // A leftover code, to show that closing clears it even when there is no window to close.
  kit.Windows.WindowErrorCode = 9;
  CloseWindow(kit);
  EXPECT_EQ(kit.Windows.WindowErrorCode, 0);
  EXPECT_EQ(kit.Windows.WindowCount(), 0);
  ExpectSame(host.Cells(), before);
  EXPECT_EQ(host.CursorCol(), 44);
  EXPECT_EQ(host.CursorRow(), 3);
  EXPECT_EQ(host.CursorTop(), 1);
  EXPECT_EQ(host.CursorBottom(), 6);
}

TEST_F(WindowStackTest, OpenClearsTheLastErrorCode) {
  kit.Windows.WindowErrorCode = 7;
  OpenWindow(kit, 10, 5, 20, 8, 7, 1, 1);
  EXPECT_EQ(kit.Windows.WindowErrorCode, 0);
}

// With fatal errors on, each error writes its message line, waits five
// seconds and ends the program with exit code 11.
TEST_F(WindowStackTest, FatalWindowErrors) {
  struct Case {
    const char* why;
    int windows_first;
    size_t limit;
    std::string line;
  };
  // Ten windows fill the stack under a generous limit, so the next one fails on the count. In the
  // other case the stack is empty, but the window needs 11 x 4 = 44 cells and 4 are allowed.
  const std::vector<Case> cases = {
      {"stack full", 10, 1 << 20, "Fatal Error (WinKit -- Max Windows Exceeded\n"},
      {"no memory", 0, 4, "Fatal Error (WinKit -- Insufficient memory to create screen\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A fresh kit and host for each case, so output and pauses from one do not show up in the
    // next.
    StartedKit started;
    ScriptedHost& fresh = started.host;
    Kit& k = started.kit;
    for (int n = 0; n < c.windows_first; ++n) OpenWindow(k, 1, 1, 3, 3, 7, 0, 1);
    // Set after the first windows are open, so neither the limit nor the fatal setting can affect
    // them.
    k.Windows.MemoryLimitCells = c.limit;
    k.Windows.FatalWindowErrors = true;
    try {
      OpenWindow(k, 10, 5, 20, 8, 7, 1, 1);
      // Reached when OpenWindow returns normally. The end of the program arrives here as an
      // exception, so the test itself can go on.
      ADD_FAILURE() << "the program went on";
    } catch (const ProgramEnded& end) {
      EXPECT_EQ(end.exit_code, 11);
    }
    EXPECT_EQ(fresh.StandardOutput(), c.line);
    EXPECT_EQ(fresh.Pauses(), std::vector<int>{5000});
    // Shown during the pause (nothing is written after it), on the last
    // row in light gray on black, the rest of the row blank.
    std::string shown = c.line.substr(0, c.line.size() - 1);
    // The text without its line break, padded with blanks to the full 80 columns to compare with
    // the whole row.
    shown.resize(80, ' ');
    EXPECT_EQ(fresh.RowText(25), shown);
    for (int col = 1; col <= 80; ++col) EXPECT_EQ(fresh.Cell(col, 25).Attribute, 7) << col;
  }
}

TEST_F(WindowStackTest, ErrorIsOnlyRecordedWhenNotFatal) {
  // Calls the error routine directly, with fatal errors left off: the code is stored, but there is
  // no message and no pause.
  WindowError(kit, 3);
  EXPECT_EQ(kit.Windows.WindowErrorCode, 3);
  EXPECT_TRUE(host.StandardOutput().empty());
  EXPECT_TRUE(host.Pauses().empty());
}

TEST(WindowErrorTextTest, TextsByCode) {
  struct Case {
    uint8_t code;
    const char* text;
  };
  // Code 12 is a gap inside the range 1 to 13 and gets the same fallback text as 0 and the codes
  // above 13.
  const std::vector<Case> cases = {
      {1, "Max screens exceeded"},
      {2, "Max Windows Exceeded"},
      {3, "Insufficient memory to create screen"},
      {4, "Screen not saved cannot activate."},
      {5, "Screen has not been created - cannot activate"},
      {6, "Screen has not been created - cannot dispose"},
      {7, "Screen has not been created - cannot restore"},
      {8, "Screen does not exist cannot clear"},
      {9, "Insufficient memory for Screen Copy/Move"},
      {10, "Visible screen must be active for Window operations"},
      {11, "Visible screen must be active for Message operations"},
      {13, "Can only save 25 screen lines - check CONST SavedLines"},
      {0, "?) -- Utterly confused"},
      {12, "?) -- Utterly confused"},
      {14, "?) -- Utterly confused"},
      {255, "?) -- Utterly confused"},
  };
  // Compares the characters of the two texts; EXPECT_EQ would compare the pointers.
  for (const Case& c : cases) EXPECT_STREQ(WindowErrorText(c.code), c.text) << int(c.code);
}

}  // namespace
