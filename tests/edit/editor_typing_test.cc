// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "edit/editor_events.h"
#include "edit/editor_session.h"
#include "platform/terminal/scripted_host.h"

using namespace edit;
using namespace edittest;
using namespace platform;

namespace {

// Row() gives all 80 columns, so an expected text must be filled with blanks before the two can be
// equal.
std::string Padded(std::string text) {
  text.resize(80, ' ');
  return text;
}

// One case of the table below: a row, a cursor column and some keys, with the row and cursor they
// must lead to.
struct TypingCase {
  const char* name;
  bool insert;
  const char* start;  // row 1 before
  int col;            // the cursor's column
  const char* keys;   // typed; '\b' Backspace, '\x7f' Del
  const char* after;  // row 1 after
  int cursor;         // the cursor's column after
};

class TypingTest : public ::testing::TestWithParam<TypingCase> {};

TEST_P(TypingTest, ChangesTheRowAsItShould) {
  const TypingCase& c = GetParam();
  ScriptedHost host;
  EditorSession s(host, "");
  Type(s, c.start);
  // Typing left the cursor after the text. Home brings it to column 1 as long as the start text
  // begins there, and col - 1 steps right then reach the case's column.
  Press(s, kScanHome);
  Press(s, kScanRight, c.col - 1);
  // Pressed only after the start text is typed, so that text is laid down in overwrite mode in
  // both kinds of case.
  if (c.insert) Press(s, kScanIns);
  for (const char* k = c.keys; *k; ++k) {
    if (*k == '\x7f') {
      Press(s, kScanDel);
    } else {
      s.Handle(KeyEvent(static_cast<uint8_t>(*k)));
    }
  }
  EXPECT_EQ(Row(s, 1), Padded(c.after));
  EXPECT_EQ(s.CursorCol(), c.cursor);
}

// The pairs differ by mode. With the cursor on column 3 of "abcdef", Backspace blanks the "b" when
// overwriting, giving "a cdef", but when inserting it closes the gap, giving "acdef". Del does the
// same to the "c" under the cursor, which does not move.
const TypingCase kTypingCases[] = {
    {"Overwrites", false, "abcdef", 2, "XY", "aXYdef", 4},
    {"Inserts", true, "abcdef", 2, "XY", "aXYbcdef", 4},
    {"BackspaceBlanksBefore", false, "abcdef", 3, "\b", "a cdef", 2},
    {"BackspaceInInsertPullsTheRowLeft", true, "abcdef", 3, "\b", "acdef", 2},
    {"DelBlanksUnder", false, "abcdef", 3, "\x7f", "ab def", 3},
    {"DelInInsertPullsTheRowLeft", true, "abcdef", 3, "\x7f", "abdef", 3},
    {"BackspaceAtTheFirstColumnDoesNothing", false, "abc", 1, "\b", "abc", 1},
};
// The case's name becomes part of the test's name, so names must be unique and made of letters and
// digits, without blanks.
INSTANTIATE_TEST_SUITE_P(Keys, TypingTest, ::testing::ValuesIn(kTypingCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(Typing, InsertRefusesToPushACharacterOffTheRow) {
  ScriptedHost host;
  EditorSession s(host, "");
  Press(s, kScanEnd);
  Type(s, "z");  // column 80
  Press(s, kScanHome);
  Press(s, kScanIns);
  Type(s, "a");
  // Inserting at column 1 would shift the row right and lose the "z" in column 80, so the key is
  // refused with one beep and nothing moves.
  EXPECT_EQ(s.Grid().Char(80, 1), 'z');
  EXPECT_EQ(s.Grid().Char(1, 1), ' ');
  EXPECT_EQ(s.Beeps(), 1);
  // A blank at column 80 may go.
  s.Handle(KeyEvent(CtrlKey('Z')));
  Press(s, kScanEnd);
  // Ins is a switch: this press goes back to overwriting, so the blank is put on column 80 itself,
  // and the next press turns inserting on again for the "a".
  Press(s, kScanIns);
  Type(s, " ");
  Press(s, kScanHome);
  Press(s, kScanIns);
  Type(s, "a");
  EXPECT_EQ(s.Grid().Char(1, 1), 'a');
}

TEST(Typing, MovesAsTheKeysSay) {
  ScriptedHost host;
  EditorSession s(host, "");
  Press(s, kScanDown, 3);
  Press(s, kScanRight, 5);
  EXPECT_EQ(std::pair(s.CursorCol(), s.CursorRow()), std::pair(6, 4));
  Press(s, kScanPgDn);
  // Row 24 is the last row of the design; row 25 belongs to the status row, so the cursor cannot
  // go there.
  EXPECT_EQ(s.CursorRow(), 24);
  Press(s, kScanDown);  // no further than the design
  EXPECT_EQ(s.CursorRow(), 24);
  Press(s, kScanPgUp);
  Press(s, kScanEnd);
  // Row 1 is blank, so End has no text to stop after and goes straight to column 80; Enter then
  // finds no indent to keep and goes to column 1.
  EXPECT_EQ(std::pair(s.CursorCol(), s.CursorRow()), std::pair(80, 1));
  s.Handle(KeyEvent(13));
  EXPECT_EQ(std::pair(s.CursorCol(), s.CursorRow()), std::pair(1, 2));
}

TEST(Typing, ThePasteTypesRowByRowAndMarksWhatTheCodePageLacks) {
  ScriptedHost host;
  EditorSession s(host, "");
  // The paste starts in column 3, and its second row must start there too, not in column 1. The 13
  // 10 between them counts as one row end.
  Press(s, kScanRight, 2);
  s.Handle(PasteEvent("Näme: ╔═╗\r\nx€y"));
  EXPECT_EQ(Row(s, 1).substr(0, 12), std::string("  N\x84me: \xC9\xCD\xBB "));
  // The euro sign has no place in code page 437, so a question mark is typed for it and the status
  // row mentions it.
  EXPECT_EQ(Row(s, 2).substr(0, 5), "  x?y");
  EXPECT_NE(s.StatusText().find("?"), std::string::npos);
  // The frame pasted is lines the pens join: a stroke down from its corner.
  EXPECT_EQ(s.Grid().ArmsAt(10, 1), (Arms{kNoArm, kNoArm, kDouble, kDouble}));
}

// A paste past the host's limit comes refused: nothing of it is typed, and
// the status row says why.
TEST(Typing, ARefusedPasteTypesNothingAndSaysSo) {
  ScriptedHost host;
  EditorSession s(host, "");
  platform::InputEvent refused = PasteEvent("");
  // The refusal travels as this flag, not in the text: without it the event would be a plain empty
  // paste.
  refused.paste_refused = true;
  s.Handle(refused);
  EXPECT_EQ(Row(s, 1), std::string(80, ' '));
  EXPECT_NE(s.StatusText().find("longer than 1 MiB: nothing was pasted"), std::string::npos)
      << s.StatusText();
  s.Handle(PasteEvent("ok"));
  // The text lands in column 1, so the refused paste did not move the cursor and does not block
  // the next one.
  EXPECT_EQ(Row(s, 1).substr(0, 3), "ok ");
}

TEST(Pens, ABoxDrawnInOneGoIsClosedAndTheEraserOpensIt) {
  ScriptedHost host;
  EditorSession s(host, "");
  Press(s, kScanDown, 2);
  Press(s, kScanRight, 2);
  // From here the double pen draws with each arrow. The cursor is at 3:3, and the four runs go
  // round columns 3 to 7 and rows 3 to 5 back to it; the last step up gives the first corner its
  // arm down.
  Press(s, kScanF4);
  Press(s, kScanRight, 4);
  Press(s, kScanDown, 2);
  Press(s, kScanLeft, 4);
  Press(s, kScanUp, 2);
  EXPECT_EQ(Row(s, 3).substr(2, 5), "\xC9\xCD\xCD\xCD\xBB");
  EXPECT_EQ(Row(s, 4).substr(2, 5), "\xBA   \xBA");
  EXPECT_EQ(Row(s, 5).substr(2, 5), "\xC8\xCD\xCD\xCD\xBC");
  // A single line through the middle makes mixed tees at both sides.
  Press(s, kScanDown);
  // The step down before this was still made with the double pen, over a side that is double
  // already, so it changed nothing.
  Press(s, kScanF3);
  Press(s, kScanRight, 4);
  EXPECT_EQ(Row(s, 4).substr(2, 5), "\xC7\xC4\xC4\xC4\xB6");
  // The eraser takes the line back; the sides follow.
  Press(s, kScanF5);
  Press(s, kScanLeft, 4);
  EXPECT_EQ(Row(s, 4).substr(2, 5), "\xBA   \xBA");
  // Shift+arrows select without drawing.
  Press(s, kScanF3);
  Press(s, kScanRight, 2, kShift);
  EXPECT_EQ(Row(s, 4).substr(2, 5), "\xBA   \xBA");
}

TEST(Pens, ALineExtendsAFrameLoadedFromItsCharacters) {
  ScriptedHost host;
  EditorSession s(host, "");
  s.Handle(PasteEvent("\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90"));  // ┌─┐
  // Home and Right come before the pen is taken up, so they only move the cursor, to the middle of
  // the frame's top.
  Press(s, kScanHome);
  Press(s, kScanRight);
  Press(s, kScanF3);
  Press(s, kScanDown);
  EXPECT_EQ(Row(s, 1).substr(0, 3), "\xDA\xC2\xBF");  // ┌┬┐
  // This cell got only an arm up from the stroke, and a lone arm is shown as the whole line.
  EXPECT_EQ(s.Grid().Char(2, 2), 0xB3);
}

TEST(Mouse, AClickMovesADragSelectsOrDrawsTheWheelDoesNothing) {
  ScriptedHost host;
  EditorSession s(host, "");
  using A = MouseReport::Action;
  s.Handle(MouseEvent(A::Press, 10, 5));
  s.Handle(MouseEvent(A::Release, 10, 5));
  EXPECT_EQ(std::pair(s.CursorCol(), s.CursorRow()), std::pair(10, 5));
  EXPECT_FALSE(s.Selection());
  s.Handle(MouseEvent(A::Press, 2, 2));
  s.Handle(MouseEvent(A::Motion, 6, 4));
  s.Handle(MouseEvent(A::Release, 6, 4));
  ASSERT_TRUE(s.Selection());
  EXPECT_EQ(s.Selection()->Width(), 5);
  EXPECT_EQ(s.Selection()->Height(), 3);
  // Cells are counted from 0 along the rows: 80 skips row 1 and 1 skips column 1, which gives
  // column 2 of row 2, the block's first corner.
  EXPECT_EQ(s.Cells()[80 + 1].Attribute, 0x70);  // shown in reverse
  s.Handle(MouseEvent(A::Wheel, 30, 20));
  EXPECT_EQ(std::pair(s.CursorCol(), s.CursorRow()), std::pair(6, 4));
  Press(s, kScanF2);
  Press(s, kScanF3);  // with a selection: its frame
  EXPECT_EQ(Row(s, 2).substr(1, 5), "\xDA\xC4\xC4\xC4\xBF");
  // With the pen on, a drag draws instead of selecting. The motion jumps from column 20 to 23, yet
  // the cells between are drawn too.
  s.Handle(MouseEvent(A::Press, 20, 10));
  s.Handle(MouseEvent(A::Motion, 23, 10));
  EXPECT_EQ(Row(s, 10).substr(19, 4), "\xC4\xC4\xC4\xC4");
}

}  // namespace
