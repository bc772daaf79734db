// SPDX-License-Identifier: MIT
// Prompted input on the scripted host: where prompts, frames and fields land,
// cell by cell, and what the field editor does with each key.
#include "kit/prompted_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "kit/cell_writes.h"
#include "kit/cursor.h"
#include "kit/field_editor.h"
#include "kit/frames.h"
#include "kit/key_reader.h"
#include "kit/window_stack.h"
#include "platform/scan_codes.h"
#include "platform/terminal/scripted_host.h"
#include "support/screen_region.h"
#include "support/started_kit.h"
#include "support/table_case.h"

using namespace platform;
using namespace kit;
using namespace testkit;

namespace {

// Drives the prompt and field-editing calls with scripted keys and mouse events, then checks the
// display cells, cursor, tones and returned values. A script is queued before the call under test,
// because that call reads its keys from the host until one of them ends the input. The fixture's
// hook copies the display each time a key is read, so a test can look at the state between two
// keys as well as at the end. Expected displays are built by hand in a second cell array and
// compared with the real one. Tests that loop over many cases start a fresh kit and host for each,
// so that tones, cells and leftover keys do not carry over.
constexpr uint8_t kPad = 250;
constexpr uint8_t kFieldAttr = 0x70;   // black on light gray
constexpr uint8_t kPromptAttr = 0x0F;  // white on black

// One step of a key script.
struct Step {
  // The kind decides how the other members are read: kTyped uses only text, kExtended takes its
  // scan code from a, and the two mouse kinds use both a and b.
  enum Kind { kTyped, kExtended, kMouseMove, kMouseButtons } kind;
  std::string text;
  int a = 0, b = 0;
};
// One step may carry several characters, so T("abc") stands for three keystrokes and a test that
// counts snapshots must count three.
Step T(std::string text) {
  return {Step::kTyped, std::move(text)};
}
Step X(uint8_t scan) {
  return {Step::kExtended, "", scan};
}
// The amounts are relative and may be negative: Move(-3, 0) goes left, and Move(0, 3) goes down.
Step Move(int dcol, int drow) {
  return {Step::kMouseMove, "", dcol, drow};
}
Step Buttons(bool left, bool right) {
  // The two flags are stored as 0 or 1 in a and b, and Queue turns them back into bools with a
  // comparison against zero.
  return {Step::kMouseButtons, "", left, right};
}
const Step kEnter = T("\r");
const Step kEsc = T("\x1b");
const Step kBackspace = T("\b");

// Adds the steps to the host's script in order and runs nothing itself. It has to come before the
// call that reads the input.
void Queue(ScriptedHost& host, const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    switch (s.kind) {
      case Step::kTyped:
        host.Keys(s.text);
        break;
      case Step::kExtended:
        host.Extended(static_cast<uint8_t>(s.a));
        break;
      case Step::kMouseMove:
        host.MouseBy(s.a, s.b);
        break;
      case Step::kMouseButtons:
        host.MouseButtons(s.a != 0, s.b != 0);
        break;
    }
  }
}

// What the display and the cursor showed when a key had just been read,
// before it was handled.
struct Snapshot {
  // The cells are held by value, so drawing done after the key was read cannot alter an earlier
  // snapshot.
  std::array<ScreenCell, kDisplayCells> cells;
  int col, row;
  uint8_t top, bottom;
};

using Screen = std::array<ScreenCell, kDisplayCells>;
using Shape = std::pair<uint8_t, uint8_t>;  // top and bottom scan line
const Shape kColourUnderline(6, 7);
Shape ShapeOf(const Snapshot& s) {
  return Shape(s.top, s.bottom);
}

// A display built by hand from the layout a test expects.
struct ExpectedScreen {
  Screen cells;
  // Starts as blanks with attribute 7, which is what an untouched display holds. Because whole
  // displays are compared, a stray write anywhere outside the expected layout makes a test fail.
  ExpectedScreen() { cells.fill(ScreenCell{32, 7}); }
  // Columns and rows count from 1 and cells are stored row by row: column 13, row 12 gives 11 * 80
  // + 12 = 892. There is no range check, so the caller must stay within the display.
  void Put(int col, int row, uint8_t ch, uint8_t a) { cells[(row - 1) * 80 + col - 1] = {ch, a}; }
  void Text(int col, int row, uint8_t a, std::string_view s) {
    // Converting each char to uint8_t keeps codes above 127 intact, so a string of pad characters
    // arrives as 250 even where char is signed.
    for (size_t i = 0; i < s.size(); ++i) Put(col + static_cast<int>(i), row, s[i], a);
  }
  // corners top-left, top-right, bottom-left, bottom-right, then horizontal, vertical
  void FramedPanel(int x1, int y1, int x2, int y2, std::array<uint8_t, 6> c, uint8_t a) {
    for (int row = y1; row <= y2; ++row) {
      for (int col = x1; col <= x2; ++col) {
        const bool top = row == y1, bottom = row == y2, left = col == x1, right = col == x2;
        // Cells inside the edges become blanks in the frame's attribute, so the panel is filled
        // and not merely outlined. Any text must therefore be put in after the panel, or it would
        // be wiped out.
        uint8_t ch = 32;
        if ((top || bottom) && !left && !right) ch = c[4];
        if ((left || right) && !top && !bottom) ch = c[5];
        if (top && left) ch = c[0];
        if (top && right) ch = c[1];
        if (bottom && left) ch = c[2];
        if (bottom && right) ch = c[3];
        Put(col, row, ch, a);
      }
    }
  }
};
constexpr std::array<uint8_t, 6> kSingleFrame = {218, 191, 192, 217, 196, 179};
constexpr std::array<uint8_t, 6> kDoubleFrame = {201, 187, 200, 188, 205, 186};
constexpr std::array<uint8_t, 6> kDoubleTopFrame = {213, 184, 212, 190, 205, 179};

// The first cell where two displays differ, as text for a failure message.
std::string FirstDifference(const Screen& want, const Screen& got) {
  // The index is turned back into a position counted from 1: 892 gives 892 % 80 + 1 = column 13
  // and 892 / 80 + 1 = row 12. Codes are printed as numbers because many of the characters are not
  // plain text.
  for (int i = 0; i < kDisplayCells; ++i) {
    if (!(want[i] == got[i])) {
      return "column " + std::to_string(i % 80 + 1) + ", row " + std::to_string(i / 80 + 1) +
             ": want char " + std::to_string(want[i].Character) + " attr " +
             std::to_string(want[i].Attribute) + ", got char " + std::to_string(got[i].Character) +
             " attr " + std::to_string(got[i].Attribute);
    }
  }
  // An empty string means the displays are equal, so callers compare the result with "" and a
  // failure prints the differing cell.
  return "";
}

std::string Repeat(size_t n, uint8_t ch) {
  return std::string(n, static_cast<char>(ch));
}

class PromptedInputTest : public KitTest {
 protected:
  void SetUp() override {
    // The hook leaves the key it is given unchanged. It runs once per key read, so shots.size() is
    // the number of keys read and shots[i] shows the effect of the first i keys.
    kit.Keys.AfterKeyHook = [this](uint8_t&) {
      Snapshot s{host.Cells(), host.CursorCol(), host.CursorRow(), host.CursorTop(),
                 host.CursorBottom()};
      shots.push_back(s);
    };
  }

  // EditField on a field of `length` at column 10, row 5, kind 1 unless given.
  std::string Edit(std::string_view initial, uint8_t length, const std::vector<Step>& steps,
                   InputKind kind = kAnyText) {
    // The script must be complete before EditField starts, and it needs a key or button that ends
    // the input.
    Queue(host, steps);
    Text255 text = initial;
    // Colours 0 on 7 give 7 * 16 + 0 = 0x70, the value of kFieldAttr.
    EditField(kit, 10, 5, length, 0, 7, kind, text);
    // The text is returned as a std::string, so one EXPECT_EQ can check both what was accepted and
    // what was kept after Esc.
    return text.Str();
  }

  int BeepCount() const {
    for (const auto& tone : host.Tones()) {
      // This is an EXPECT and not an ASSERT because gtest's fatal assertions can only be used in
      // functions that return void.
      EXPECT_EQ(tone, std::make_pair(500, 50)) << "a refused key sounds 500 Hz for 50 ms";
    }
    return static_cast<int>(host.Tones().size());
  }

  // gtest builds a new fixture for each test and each parameter, so this starts empty every time.
  std::vector<Snapshot> shots;
};

// The tests below write these values out as constants in their expected displays, so a changed
// default shows up here under its own name as well as in the layout comparisons.
TEST_F(PromptedInputTest, StartInputUnitSetsTheInputSettings) {
  EXPECT_EQ(kit.Input.PadChar, 250);
  EXPECT_FALSE(kit.Input.InsertAtStart);
  EXPECT_EQ(attr(kit.Input.InputFore, kit.Input.InputBack), kFieldAttr);
  EXPECT_EQ(attr(kit.Input.PromptFore, kit.Input.PromptBack), kPromptAttr);
  EXPECT_EQ(attr(kit.Input.PromptFrameFore, kit.Input.PromptFrameBack), kPromptAttr);
}

// The four questions this system asks, as they first appear and as they stay
// after Esc: the whole display is compared, so nothing else may be touched.
struct LayoutCase {
  const char* name;
  // Chooses the call under test: AskYesNo when true, AskText when false. The field length is
  // passed only to AskText, and first_answer only to AskYesNo.
  bool yes_no;
  uint8_t col, row, field;
  const char* prompt;
  uint8_t frame;
  bool first_answer;
  // expected
  std::optional<std::array<int, 4>> frame_box;  // x1, y1, x2, y2
  std::array<uint8_t, 6> frame_chars;
  // The prompt's row also serves as the field's row, since the field follows the prompt on the
  // same line.
  int prompt_col, prompt_row;
  int field_col;
  // The field's content before any key is handled: pad characters for an empty text, or N or Y for
  // a question that starts with an answer.
  std::string shows_first;
  // gtest finds this overload by argument lookup and prints the case's name in its messages
  // instead of the raw bytes of the struct.
  friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
};

class PromptLayoutTest : public PromptedInputTest,
                         public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(PromptLayoutTest, LaysOutFramePromptAndFieldCellByCell) {
  const LayoutCase& c = GetParam();
  // The position and shape set here differ from those used while editing, so the checks at the end
  // can tell a restored cursor from one left in the field.
  PlaceCursor(kit, 7, 3);
  SetCursorShape(kit, 14, 0);

  ExpectedScreen want;
  if (c.frame_box) {
    const auto [x1, y1, x2, y2] = *c.frame_box;
    want.FramedPanel(x1, y1, x2, y2, c.frame_chars, kPromptAttr);
  }
  // Prompt and field go in after the panel, since FramedPanel blanks its inside.
  want.Text(c.prompt_col, c.prompt_row, kPromptAttr, c.prompt);
  want.Text(c.field_col, c.prompt_row, kFieldAttr, c.shows_first);

  // Esc is the only key in the script, so the one snapshot shows the first display and the call
  // then returns with the caller's value unchanged.
  host.Key(27);
  if (c.yes_no) {
    bool answer = c.first_answer;
    AskYesNo(kit, c.col, c.row, c.prompt, c.frame, answer);
    EXPECT_EQ(answer, c.first_answer);
  } else {
    Text80 text;
    AskText(kit, c.col, c.row, c.field, c.prompt, c.frame, text);
    EXPECT_EQ(text, "");
  }

  // Fatal on purpose: with no snapshot, the reads of shots[0] below would be out of range.
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(FirstDifference(want.cells, shots[0].cells), "") << "while editing";
  EXPECT_EQ(shots[0].col, c.field_col);
  EXPECT_EQ(shots[0].row, c.prompt_row);
  EXPECT_EQ(ShapeOf(shots[0]), kColourUnderline) << "overwrite mode shows the underline cursor";

  // The same expected display serves twice, because Esc shows the caller's original value again
  // and the frame and prompt stay where they are.
  EXPECT_EQ(FirstDifference(want.cells, host.Cells()), "") << "after Esc";
  EXPECT_EQ(host.CursorCol(), 7);
  EXPECT_EQ(host.CursorRow(), 3);
  EXPECT_EQ(host.CursorTop(), 14);
  EXPECT_EQ(host.CursorBottom(), 0);
  EXPECT_EQ(BeepCount(), 0);
}

// The expected columns follow from the text lengths. For ScreenFileName the frame starts in column
// 12 and the prompt in 13; its 30 characters put the field at 43, the field's 22 cells end at 64,
// and the right edge stands in 65. Without a frame there is no extra column: the last case starts
// its 36 characters at 21 and the field at 57.
INSTANTIATE_TEST_SUITE_P(
    TheFourQuestions, PromptLayoutTest,
    ::testing::Values(LayoutCase{"ScreenFileName", false, 12, 12, 22,
                                 "Enter Filename of Screen File ", 4, false,
                                 std::array<int, 4>{12, 11, 65, 13}, kDoubleTopFrame, 13, 12, 43,
                                 Repeat(22, kPad)},
                      LayoutCase{"FileToConvert", false, 12, 12, 22, "Enter Filename to Convert ",
                                 4, false, std::array<int, 4>{12, 11, 61, 13}, kDoubleTopFrame, 13,
                                 12, 39, Repeat(22, kPad)},
                      LayoutCase{"Blink", true, 31, 12, 1, "Want it to BLINK ", 1, false,
                                 std::array<int, 4>{31, 11, 50, 13}, kSingleFrame, 32, 12, 49, "N"},
                      LayoutCase{"IndividualColours",
                                 true,
                                 21,
                                 25,
                                 1,
                                 "Want to Edit Individual Text Colors ",
                                 0,
                                 true,
                                 std::nullopt,
                                 {},
                                 21,
                                 25,
                                 57,
                                 "Y"}),
    CaseName());

// ShowPrompt's own placements: the "^" and "_" places, one-character prompts,
// and the corrections of rows and columns that would leave the screen.
struct PlacementCase {
  const char* name;
  // These are the requested column and row; field_col and field_row hold what ShowPrompt hands
  // back through the same arguments.
  uint8_t col, row, frame;
  const char* prompt;
  uint8_t field;
  // expected
  int field_col, field_row;
  std::optional<std::array<int, 4>> frame_box;
  int prompt_col, prompt_row;
  // Differs from prompt where a leading "^" or "_" is taken as a placement mark and not drawn.
  std::string prompt_shown;
  friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
};

class PromptPlacementTest : public PromptedInputTest,
                            public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PromptPlacementTest, PlacesPromptAndField) {
  const PlacementCase& c = GetParam();
  ExpectedScreen want;
  if (c.frame_box) {
    const auto [x1, y1, x2, y2] = *c.frame_box;
    // The framed cases in this suite all pass frame 2, so a single character set is enough here;
    // another frame number would need its own set.
    want.FramedPanel(x1, y1, x2, y2, kDoubleFrame, kPromptAttr);
  }
  want.Text(c.prompt_col, c.prompt_row, kPromptAttr, c.prompt_shown);

  // Working copies, because ShowPrompt overwrites both with the place where the field should
  // start.
  uint8_t col = c.col, row = c.row;
  ShowPrompt(kit, col, row, c.frame, c.prompt, c.field);
  EXPECT_EQ(col, c.field_col);
  EXPECT_EQ(row, c.field_row);
  // ShowPrompt draws no field, so the expected display has none: inside a frame those cells stay
  // blank in the prompt's attribute.
  EXPECT_EQ(FirstDifference(want.cells, host.Cells()), "");
}

// For an ordinary framed prompt the box is both edges plus prompt plus field. "Ask " with a field
// of 3 at column 5 has edges in 5 and 13, the prompt in 6 to 9 and the field in 10 to 12.
// FramedMovedLeftKeepsEdgeOnScreen needs 1 + 10 + 10 + 1 = 22 columns, so its box runs from 59 to
// 80 and the field starts at 70.
INSTANTIATE_TEST_SUITE_P(
    Places, PromptPlacementTest,
    ::testing::Values(
        // "^": on the top line from the frame's second column; box F + 1 wide
        PlacementCase{"CaretOnTopLine", 10, 5, 2, "^Name", 6, 11, 5,
                      std::array<int, 4>{10, 4, 17, 6}, 11, 4, "Name"},
        // "_": on the bottom line, ending one column left of the right edge
        PlacementCase{"UnderscoreOnBottomLine", 10, 5, 2, "_Name", 6, 11, 5,
                      std::array<int, 4>{10, 4, 17, 6}, 13, 6, "Name"},
        // a prompt longer than the field sets the box width: L + 1
        PlacementCase{"LongTopPrompt", 10, 5, 2, "^Longer name", 3, 11, 5,
                      std::array<int, 4>{10, 4, 22, 6}, 11, 4, "Longer name"},
        PlacementCase{"LoneCaretStaysBesideField", 10, 5, 2, "^", 4, 12, 5,
                      std::array<int, 4>{10, 4, 16, 6}, 11, 5, "^"},
        PlacementCase{"LoneUnderscoreStaysBesideField", 10, 5, 2, "_", 4, 12, 5,
                      std::array<int, 4>{10, 4, 16, 6}, 11, 5, "_"},
        // without a frame "^" is an ordinary character
        PlacementCase{"UnframedCaretIsText", 10, 5, 0, "^Name", 4, 15, 5, std::nullopt, 10, 5,
                      "^Name"},
        PlacementCase{"UnframedOnLastRow", 1, 25, 0, "Ask ", 3, 5, 25, std::nullopt, 1, 25, "Ask "},
        PlacementCase{"UnframedRowZeroGoesToRowTwo", 5, 0, 0, "Ask ", 3, 9, 2, std::nullopt, 5, 2,
                      "Ask "},
        PlacementCase{"UnframedRowPastScreenGoesToRowTwo", 5, 26, 0, "Ask ", 3, 9, 2, std::nullopt,
                      5, 2, "Ask "},
        PlacementCase{"FramedRowOneGoesToRowTwo", 5, 1, 2, "Ask ", 3, 10, 2,
                      std::array<int, 4>{5, 1, 13, 3}, 6, 2, "Ask "},
        PlacementCase{"ColumnZeroGoesToColumnTwo", 0, 5, 0, "Ask ", 3, 6, 5, std::nullopt, 2, 5,
                      "Ask "},
        // too wide: moved left until the box ends in column 80
        PlacementCase{"UnframedMovedLeft", 70, 5, 0, "0123456789", 10, 70, 5, std::nullopt, 60, 5,
                      "0123456789"},
        // framed: moved one column further, so the right edge is column 80
        PlacementCase{"FramedMovedLeftKeepsEdgeOnScreen", 70, 5, 2, "0123456789", 10, 70, 5,
                      std::array<int, 4>{59, 4, 80, 6}, 60, 5, "0123456789"},
        // (X + K - 1 = 80): the right edge would stand in column 81
        PlacementCase{"FramedEdgeInColumn81MovedLeft", 60, 5, 2, "0123456789", 10, 70, 5,
                      std::array<int, 4>{59, 4, 80, 6}, 60, 5, "0123456789"},
        // a box wider than the row starts in column 1 rather than left of it
        PlacementCase{"BoxWiderThanTheRowStartsInColumnOne", 30, 5, 0,
                      "0123456789012345678901234567890123456789012345678901234567890123456789", 20,
                      71, 5, std::nullopt, 1, 5,
                      "0123456789012345678901234567890123456789012345678901234567890123456789"},
        // a frame whose bottom line would fall off the screen is lifted onto it
        PlacementCase{"FramedOnLastRowLifted", 5, 25, 2, "Ask ", 3, 10, 24,
                      std::array<int, 4>{5, 23, 13, 25}, 6, 24, "Ask "}),
    CaseName());

TEST_F(PromptedInputTest, PromptIsCutToEightyCharacters) {
  // The last two characters differ so the test can tell where the cut falls: X is character 80 and
  // stays, Y is character 81 and is dropped.
  const std::string prompt = Repeat(79, 'p') + "XY";  // 81 characters
  uint8_t col = 1, row = 3;
  ShowPrompt(kit, col, row, 0, prompt, 1);
  EXPECT_EQ(host.RowText(3), Repeat(79, 'p') + "X");
  EXPECT_EQ(host.Cell(1, 4).Character, 32) << "nothing ran on into the next row";
}

// Editing a field of 5 at column 10, row 5: what each key sequence returns
// and how many tones it sounds.
struct EditCase {
  const char* name;
  const char* initial;
  // Each script ends with a key or button that finishes the input, otherwise the editor would go
  // on asking for keys.
  std::vector<Step> steps;
  std::string result;
  int beeps;
  friend void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }
};

class EditKeysTest : public PromptedInputTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditKeysTest, ReturnsTheEditedText) {
  const EditCase& c = GetParam();
  EXPECT_EQ(Edit(c.initial, 5, c.steps), c.result);
  EXPECT_EQ(BeepCount(), c.beeps);
  // Together with the result this proves that no earlier key ended the input, since keys left in
  // the script would make it fail.
  EXPECT_TRUE(host.ScriptDone()) << "the input ended before its last key";
}

// In overwrite mode a full field keeps taking characters in its last place: after "abcde", f
// replaces e and g replaces f, giving "abcdg". In insert mode a full field drops them without a
// tone: X makes "abcd" into "Xabcd" and Y has no room. For the mouse, a movement of 3 counts as
// one step here: from behind "abc" two steps left and one right end on c, so X gives "abX".
INSTANTIATE_TEST_SUITE_P(
    Keys, EditKeysTest,
    ::testing::Values(
        EditCase{"EnterReturnsTypedText", "", {T("ab"), kEnter}, "ab", 0},
        EditCase{"EscKeepsTextPassedIn", "xy", {T("123"), kEsc}, "xy", 0},
        EditCase{"EscKeepsEmptyText", "", {T("abc"), kEsc}, "", 0},
        EditCase{"TypingStartsAfterText", "ab", {T("c"), kEnter}, "abc", 0},
        EditCase{"OverwriteFullFieldReplacesLast", "", {T("abcdefg"), kEnter}, "abcdg", 0},
        EditCase{"FullFieldStartsOnLastCharacter", "abcde", {T("X"), kEnter}, "abcdX", 0},
        EditCase{
            "InsertFullFieldIgnoresSilently", "", {X(kScanIns), T("abcdefg"), kEnter}, "abcde", 0},
        EditCase{"InsertAtStart", "abc", {X(kScanHome), X(kScanIns), T("X"), kEnter}, "Xabc", 0},
        EditCase{"InsertPushesNothingOut",
                 "abcd",
                 {X(kScanHome), X(kScanIns), T("XY"), kEnter},
                 "Xabcd",
                 0},
        EditCase{"InsTwiceIsOverwriteAgain",
                 "abc",
                 {X(kScanHome), X(kScanIns), X(kScanIns), T("X"), kEnter},
                 "Xbc",
                 0},
        EditCase{
            "OverwriteInMiddle", "abc", {X(kScanHome), X(kScanRight), T("X"), kEnter}, "aXc", 0},
        EditCase{"BackspaceRemovesBeforeCursor", "abc", {kBackspace, kEnter}, "ab", 0},
        EditCase{
            "BackspaceAtFirstPositionNothing", "abc", {X(kScanHome), kBackspace, kEnter}, "abc", 0},
        EditCase{"DelRemovesUnderCursor", "abc", {X(kScanHome), X(kScanDel), kEnter}, "bc", 0},
        EditCase{"DelAfterLastNothing", "abc", {X(kScanDel), kEnter}, "abc", 0},
        EditCase{"LeftAtFirstPositionNothing",
                 "abc",
                 {X(kScanHome), X(kScanLeft), T("X"), kEnter},
                 "Xbc",
                 0},
        EditCase{"LeftMovesBack", "abc", {X(kScanLeft), T("X"), kEnter}, "abX", 0},
        EditCase{"RightBeyondTextNothing",
                 "abc",
                 {X(kScanRight), X(kScanRight), T("X"), kEnter},
                 "abcX",
                 0},
        EditCase{"RightStopsAtLastPosition",
                 "abcde",
                 {X(kScanHome), X(kScanRight), X(kScanRight), X(kScanRight), X(kScanRight),
                  X(kScanRight), X(kScanRight), T("X"), kEnter},
                 "abcdX",
                 0},
        EditCase{"EndGoesAfterText", "abc", {X(kScanHome), X(kScanEnd), T("X"), kEnter}, "abcX", 0},
        EditCase{"EndOfFullFieldIsLastPosition",
                 "abcde",
                 {X(kScanHome), X(kScanEnd), T("X"), kEnter},
                 "abcdX",
                 0},
        EditCase{"AltDEmptiesTheField", "abc", {X(kScanAltD), T("Z"), kEnter}, "Z", 0},
        EditCase{"TextLongerThanFieldIsCut", "abcdefg", {kEnter}, "abcde", 0},
        EditCase{
            "RefusedKeysBeep", "ab", {X(kScanF1), X(kScanUp), T("\t"), T("\x7f"), kEnter}, "ab", 4},
        EditCase{"RefusedCharacterAbove126Beeps", "ab", {T("\xe9"), kEnter}, "ab", 1},
        EditCase{
            "MouseUpAndDownDoNothing", "abc", {Move(0, 3), Move(0, -3), T("X"), kEnter}, "abcX", 0},
        EditCase{"MouseLeftAndRightMoveCursor",
                 "abc",
                 {Move(-3, 0), Move(-3, 0), Move(3, 0), T("X"), kEnter},
                 "abX",
                 0},
        EditCase{"LeftButtonAccepts", "", {T("ab"), Buttons(true, false)}, "ab", 0},
        EditCase{"RightButtonGivesUp", "xy", {T("ab"), Buttons(false, true)}, "xy", 0}),
    CaseName());

TEST_F(PromptedInputTest, FieldShowsTextThenPadAndCursorFollowsPosition) {
  Queue(host, {T("ab"), X(kScanHome), X(kScanRight), X(kScanEnd), X(kScanIns), kEnter});
  Text255 text;
  EditField(kit, 10, 5, 5, 0, 7, kAnyText, text);
  // Seven keys are read: a, b, Home, Right, End, Ins and Enter. The column list below has one
  // entry for each, taken before that key acts.
  ASSERT_EQ(shots.size(), 7u);
  const std::vector<int> cursor_cols = {10, 11, 12, 10, 11, 12, 12};
  for (size_t i = 0; i < shots.size(); ++i) {
    EXPECT_EQ(shots[i].col, cursor_cols[i]) << "before key " << i + 1;
    EXPECT_EQ(shots[i].row, 5);
  }
  // Snapshot 2 is taken when Home has been read, so "ab" is already in the field. The region is
  // one column wider on both sides, which catches writes just outside columns 10 to 14.
  EXPECT_EQ(Region(shots[2].cells, 9, 5, 15, 5), " ab··· ") << "nothing either side of the field";
  for (int col = 10; col <= 14; ++col) {
    EXPECT_EQ(shots[2].cells[4 * 80 + col - 1].Attribute, kFieldAttr);
  }
  EXPECT_EQ(Region(host, 10, 5, 14, 5), "ab···") << "result shown at the end";
}

TEST_F(PromptedInputTest, EscShowsCallersTextCutToTheField) {
  Queue(host, {T("zz"), kEsc});
  Text255 text = "abcdefgh";
  EditField(kit, 10, 5, 5, 0, 7, kAnyText, text);
  // The caller's variable keeps all eight characters; only the display is cut to the five cells of
  // the field.
  EXPECT_EQ(text, "abcdefgh");
  EXPECT_EQ(Region(host, 10, 5, 15, 5), "abcde ");
}

TEST_F(PromptedInputTest, HiddenInputShowsCharacter15) {
  EXPECT_EQ(Edit("", 4, {T("ab"), kEnter}, kHiddenText), "ab");
  ASSERT_EQ(shots.size(), 3u);
  // The snapshot before Enter and the final display both show the mask, one mark per character,
  // while the returned text holds the real characters.
  EXPECT_EQ(Region(shots[2].cells, 10, 5, 13, 5), "☼☼··");
  EXPECT_EQ(Region(host, 10, 5, 13, 5), "☼☼··");
}

TEST_F(PromptedInputTest, HiddenInputCountsAsKindOne) {
  // The sample mixes letters, signs, a point, a blank and a digit, which the narrower kinds would
  // refuse in part.
  EXPECT_EQ(Edit("", 8, {T("a+B.~ 1"), kEnter}, kHiddenText), "a+B.~ 1");
  EXPECT_EQ(BeepCount(), 0);
}

TEST_F(PromptedInputTest, FieldIsMovedOntoTheScreen) {
  struct Case {
    uint8_t col, row, length;
    int want_col, want_row;
  };
  // Columns 0 and 81 go to column 1, and rows 0 and 26 go to row 1. A field of 5 at column 78
  // would end in 82, so it moves to 76 and fills 76 to 80. The last case fits exactly in the
  // bottom right corner and stays.
  const std::vector<Case> cases = {
      {0, 5, 3, 1, 5},   {81, 5, 3, 1, 5},   {78, 5, 5, 76, 5},
      {10, 0, 3, 10, 1}, {10, 26, 3, 10, 1}, {80, 25, 1, 80, 25},
  };
  for (const Case& c : cases) {
    // A fresh display for each case matters for the count below: pad characters left by an earlier
    // field in the same row would be counted too.
    StartedKit started;
    ScriptedHost& h = started.host;
    Kit& k = started.kit;
    h.Key(13);
    Text255 text;
    EditField(k, c.col, c.row, c.length, 0, 7, kAnyText, text);
    const std::string row = h.RowText(c.want_row);
    EXPECT_EQ(Region(h, c.want_col, c.want_row, c.want_col + c.length - 1, c.want_row),
              Glyphs(Repeat(c.length, kPad)))
        << "field at " << int(c.col) << "," << int(c.row);
    // The region check shows that the field is where it belongs; this count shows that the row has
    // no pad characters anywhere else.
    EXPECT_EQ(std::count(row.begin(), row.end(), static_cast<char>(kPad)), c.length);
  }
}

// A field longer than the row starts in column 1, not left of it, and runs
// on into the next row by the placing rule.
TEST_F(PromptedInputTest, FieldLongerThanTheRowStartsInColumnOne) {
  host.Key(13);
  Text255 text;
  // 85 cells from column 1 fill the 80 of row 5 and the first 5 of row 6; the blank after them
  // proves that the field stops there.
  EditField(kit, 10, 5, 85, 0, 7, kAnyText, text);
  EXPECT_EQ(host.RowText(5), Repeat(80, kPad));
  EXPECT_EQ(host.RowText(6).substr(0, 6), Repeat(5, kPad) + " ");
}

struct ShapeCase {
  bool mono;
  uint8_t overwrite_top, overwrite_bottom, insert_top, insert_bottom;
};

TEST_F(PromptedInputTest, CursorShapesFollowTheModeAndComeBack) {
  for (const ShapeCase& c : {ShapeCase{false, 6, 7, 4, 7}, ShapeCase{true, 12, 13, 8, 13}}) {
    for (bool insert_at_start : {false, true}) {
      // The display type is set through a callback on the new host, since each round of the loop
      // builds its own host and kit.
      StartedKit started([&](ScriptedHost& fresh) { fresh.SetMonochrome(c.mono); });
      ScriptedHost& h = started.host;
      Kit& k = started.kit;
      k.Input.InsertAtStart = insert_at_start;
      std::vector<std::pair<uint8_t, uint8_t>> shapes;
      // This hook belongs to the local kit, so it records the shapes here and the fixture's shots
      // stay empty.
      k.Keys.AfterKeyHook = [&](uint8_t&) { shapes.emplace_back(h.CursorTop(), h.CursorBottom()); };
      PlaceCursor(k, 3, 20);
      SetCursorShape(k, 1, 2);
      // Ins twice and then Enter gives three readings: the starting mode, the other mode, and the
      // starting mode again.
      h.Extended(kScanIns).Extended(kScanIns).Key(13);
      Text255 text;
      EditField(k, 10, 5, 5, 0, 7, kAnyText, text);

      const std::pair<uint8_t, uint8_t> over{c.overwrite_top, c.overwrite_bottom};
      const std::pair<uint8_t, uint8_t> ins{c.insert_top, c.insert_bottom};
      const auto first = insert_at_start ? ins : over;
      const auto second = insert_at_start ? over : ins;
      ASSERT_EQ(shapes.size(), 3u);
      EXPECT_EQ(shapes[0], first) << "mono " << c.mono << " insert " << insert_at_start;
      EXPECT_EQ(shapes[1], second);
      EXPECT_EQ(shapes[2], first);
      // Position and shape must be the ones set before the call, whichever mode the input ended
      // in.
      EXPECT_EQ(h.CursorCol(), 3);
      EXPECT_EQ(h.CursorRow(), 20);
      EXPECT_EQ(h.CursorTop(), 1);
      EXPECT_EQ(h.CursorBottom(), 2);
      EXPECT_EQ(k.Input.InsertAtStart, insert_at_start) << "Ins changes this call only";
    }
  }
}

// Which characters each kind admits: every character 32 to 126 is typed alone
// into an empty field; an admitted one is kept, a refused one beeps.
TEST_F(PromptedInputTest, EachKindAdmitsItsCharacters) {
  // 126 - 32 + 1 = 95 characters. With the nine kinds below, the loops run 855 inputs, each on its
  // own kit.
  const std::string all = [] {
    std::string s;
    for (int c = 32; c <= 126; ++c) s.push_back(static_cast<char>(c));
    return s;
  }();
  const std::string digits = "0123456789";
  const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const std::string lower = "abcdefghijklmnopqrstuvwxyz";
  struct KindCase {
    InputKind kind;
    std::string admitted;
    // Says whether small letters come back as capitals. Admitted characters are listed as typed,
    // so kYesNo lists both cases and still returns only N or Y.
    bool upper_cases;
  };
  // Signs count as admitted here because each character is typed into an empty field, where a sign
  // stands first. Their refusal in later places is tested in SignsAndDecimalPointOnlyWhereAllowed.
  const std::vector<KindCase> kinds = {
      {kAnyText, all, false},           {kUpperText, all, true},
      {kYesNo, "NYny", true},           {kLetters, upper + lower + " ", false},
      {kInteger, digits + "+-", false}, {kSignedInteger, digits + "+-", false},
      {kReal, digits + "+-.", false},   {kDigits, digits, false},
      {kHiddenText, all, false},
  };
  for (const KindCase& k : kinds) {
    for (char ch : all) {
      StartedKit started;
      ScriptedHost& h = started.host;
      Kit& kt = started.kit;
      h.Key(static_cast<uint8_t>(ch)).Key(13);
      Text255 text;
      EditField(kt, 10, 5, 3, 0, 7, k.kind, text);
      const bool admitted = k.admitted.find(ch) != std::string::npos;
      std::string want;
      if (admitted) {
        // Only a to z are shifted: 'a' is 97, and 97 - 97 + 65 gives 'A'. Digits and punctuation
        // pass unchanged even for the kinds that use capitals.
        want.push_back(k.upper_cases && ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
      }
      EXPECT_EQ(text.Str(), want) << "kind " << int(k.kind) << " char " << ch;
      // Text and tones are checked together, so a character that is dropped silently fails, and so
      // does one that is kept with a beep.
      EXPECT_EQ(h.Tones().size(), admitted ? 0u : 1u) << "kind " << int(k.kind) << " char " << ch;
    }
  }
}

TEST_F(PromptedInputTest, SignsAndDecimalPointOnlyWhereAllowed) {
  struct Case {
    InputKind kind;
    std::vector<Step> steps;
    std::string result;
    int beeps;
  };
  // "-12+3-" keeps its leading sign and refuses the two later ones, giving "-123" and two beeps.
  // In the "1.5" case two steps left reach the point, Del leaves "15", and a new point is accepted
  // because none remains, so the rule looks at the current text and not at what was typed before.
  // Typing a sign over the first digit also counts as first place.
  const std::vector<Case> cases = {
      {kInteger, {T("-12+3-"), kEnter}, "-123", 2},
      {kSignedInteger, {T("1"), X(kScanHome), T("+"), kEnter}, "+", 0},
      {kSignedInteger, {T("12"), X(kScanHome), X(kScanIns), T("-"), kEnter}, "-12", 0},
      {kReal, {T("+1.5.2"), kEnter}, "+1.52", 1},
      {kReal, {T(".5"), kEnter}, ".5", 0},
      {kReal,
       {T("1.5"), X(kScanLeft), X(kScanLeft), X(kScanDel), X(kScanIns), T("."), kEnter},
       "1.5",
       0},
      {kDigits, {T("-1.2"), kEnter}, "12", 2},
      {kLetters, {T("ab C1-d"), kEnter}, "ab Cd", 2},
      {kUpperText, {T("a1z~"), kEnter}, "A1Z~", 0},
  };
  for (const Case& c : cases) {
    StartedKit started;
    ScriptedHost& h = started.host;
    Kit& k = started.kit;
    Queue(h, c.steps);
    Text255 text;
    EditField(k, 10, 5, 8, 0, 7, c.kind, text);
    EXPECT_EQ(text.Str(), c.result) << "kind " << int(c.kind);
    EXPECT_EQ(static_cast<int>(h.Tones().size()), c.beeps) << "kind " << int(c.kind);
  }
}

TEST_F(PromptedInputTest, FileNameTypedIntoFullPromptComesBackAsTyped) {
  host.Keys("My screen-1.v2");
  host.Key(13);
  Text80 name;
  AskText(kit, 12, 12, 22, "Enter Filename of Screen File ", 4, name);
  EXPECT_EQ(name, "My screen-1.v2");
  // The field covers columns 43 to 64: 14 characters of the name followed by 8 pad characters.
  EXPECT_EQ(Region(host, 43, 12, 64, 12), "My screen-1.v2········");
}

TEST_F(PromptedInputTest, TwentyThirdCharacterOfFileName) {
  const std::string typed = "abcdefghijklmnopqrstuvw";  // 23 characters
  struct Case {
    bool insert;
    std::string result;
  };
  // The field holds 22 characters, so w is one too many. Overwrite mode puts it in place of v,
  // insert mode drops it and keeps v; neither gives a tone.
  for (const Case& c :
       {Case{false, "abcdefghijklmnopqrstuw"}, Case{true, "abcdefghijklmnopqrstuv"}}) {
    StartedKit started;
    ScriptedHost& h = started.host;
    Kit& k = started.kit;
    if (c.insert) h.Extended(kScanIns);
    h.Keys(typed).Key(13);
    Text80 name;
    AskText(k, 12, 12, 22, "Enter Filename of Screen File ", 4, name);
    EXPECT_EQ(name.Str(), c.result) << "insert " << c.insert;
    EXPECT_TRUE(h.Tones().empty());
  }
}

// AskYesNo on the blink question: each script, the answer it gives and what
// the field shows afterwards.
struct YesNoCase {
  const char* name;
  bool initial;
  std::vector<Step> steps;
  bool answer;
  int beeps;
  // The character left in the field, which can differ from the answer: an emptied field shows the
  // pad character while the answer is no.
  uint8_t shown;
  friend void PrintTo(const YesNoCase& c, std::ostream* os) { *os << c.name; }
};

class YesNoTest : public PromptedInputTest, public ::testing::WithParamInterface<YesNoCase> {};

TEST_P(YesNoTest, Answers) {
  const YesNoCase& c = GetParam();
  Queue(host, c.steps);
  bool answer = c.initial;
  AskYesNo(kit, 31, 12, "Want it to BLINK ", 1, answer);
  EXPECT_EQ(answer, c.answer);
  EXPECT_EQ(BeepCount(), c.beeps);
  // Scripts that end in y or n contain no Enter, so the letter itself must finish the question.
  EXPECT_TRUE(host.ScriptDone()) << "the answer came before the script's last key";
  // Column 49 is the frame's column 31, plus one for the edge, plus the 17 characters of the
  // prompt.
  EXPECT_EQ(host.Cell(49, 12).Character, c.shown);
}

// EscKeepsYes first empties the field with Alt-D, so it shows that Esc brings back both the answer
// and the displayed Y. In OtherKeysBeep the digit, the blank and the two other letters each give a
// tone and leave N in place for Enter to accept.
INSTANTIATE_TEST_SUITE_P(
    Answers, YesNoTest,
    ::testing::Values(YesNoCase{"UpperYAtOnce", false, {T("Y")}, true, 0, 'Y'},
                      YesNoCase{"LowerYAtOnce", false, {T("y")}, true, 0, 'Y'},
                      YesNoCase{"UpperNAtOnce", true, {T("N")}, false, 0, 'N'},
                      YesNoCase{"LowerNAtOnce", true, {T("n")}, false, 0, 'N'},
                      YesNoCase{"EnterKeepsYes", true, {kEnter}, true, 0, 'Y'},
                      YesNoCase{"EnterKeepsNo", false, {kEnter}, false, 0, 'N'},
                      YesNoCase{"EscKeepsYes", true, {X(kScanAltD), kEsc}, true, 0, 'Y'},
                      YesNoCase{"EscKeepsNo", false, {kEsc}, false, 0, 'N'},
                      YesNoCase{"DelThenEnterIsNo", true, {X(kScanDel), kEnter}, false, 0, kPad},
                      YesNoCase{"OtherKeysBeep", false, {T("1 Ax"), kEnter}, false, 4, 'N'},
                      YesNoCase{"InsDoesNothing", false, {X(kScanIns), T("y")}, true, 0, 'Y'}),
    CaseName());

TEST_F(PromptedInputTest, YesNoOverwritesEvenWhenInsertIsTheDefault) {
  // The field opens already holding N and is one character long, so typing can change it only by
  // overwriting.
  kit.Input.InsertAtStart = true;
  host.Key('y');
  bool answer = false;
  AskYesNo(kit, 31, 12, "Want it to BLINK ", 1, answer);
  EXPECT_TRUE(answer) << "a full one-character field in insert mode would keep N";
  EXPECT_TRUE(kit.Input.InsertAtStart) << "the setting is put back";
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(ShapeOf(shots[0]), kColourUnderline);
}

TEST_F(PromptedInputTest, YesNoInsStaysInOverwriteShape) {
  host.Extended(kScanIns).Key(13);
  bool answer = true;
  AskYesNo(kit, 31, 12, "Want it to BLINK ", 1, answer);
  ASSERT_EQ(shots.size(), 2u);
  // The second snapshot is taken when Enter has been read, after Ins was handled, so it would show
  // the insert shape if Ins had switched the mode.
  EXPECT_EQ(ShapeOf(shots[1]), kColourUnderline);
  EXPECT_TRUE(answer);
}

TEST_F(PromptedInputTest, NothingUnderThePromptIsSavedOrRestored) {
  // Fills the whole display with a character that the prompt does not use, so cells that were
  // drawn over, restored or left alone can be told apart.
  FillArea(kit, 1, 1, 80, 25, 1, 0, 219);
  host.Key(27);
  Text80 name;
  AskText(kit, 12, 12, 22, "Enter Filename to Convert ", 4, name);
  EXPECT_EQ(host.Cell(12, 11).Character, 213) << "the frame stays after the call";
  EXPECT_EQ(host.Cell(11, 12).Character, 219) << "cells around the frame are untouched";
  // The prompt's 26 characters put the frame's right edge in column 61, so columns 11 and 62 are
  // the nearest cells outside it.
  EXPECT_EQ(host.Cell(62, 12).Character, 219);
}

}  // namespace
