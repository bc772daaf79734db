// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "edit/editor_events.h"
#include "edit/editor_session.h"
#include "support/temp_folder.h"

using namespace edit;
using namespace edittest;
using namespace platform;

namespace {

// "abc" / "def" at columns 2 to 4 of rows 2 and 3, selected.
void TwoRowsSelected(EditorSession& s) {
  Press(s, kScanDown);
  Press(s, kScanRight);
  Type(s, "abc");
  s.Handle(KeyEvent(13));  // under the "a"
  Type(s, "def");
  Press(s, kScanLeft);
  Press(s, kScanUp, 1, kShift);
  Press(s, kScanLeft, 2, kShift);
}

TEST(Blocks, CopyPastesAtTheCursorClippedAtTheEdges) {
  ScriptedHost host;
  EditorSession s(host, "");
  TwoRowsSelected(s);
  ASSERT_TRUE(s.Selection());
  s.Handle(KeyEvent(CtrlKey('C')));
  EXPECT_EQ(s.TakeClipboardText(), "abc\ndef");
  Press(s, kScanPgDn);
  Press(s, kScanEnd);
  Press(s, kScanLeft);  // column 79, row 24
  s.Handle(KeyEvent(CtrlKey('V')));
  // Offset 78 is column 79, so only two columns are left: "c" falls off the right edge and the
  // "def" row below row 24.
  EXPECT_EQ(Row(s, 24).substr(78), "ab");
  EXPECT_EQ(Row(s, 2).substr(1, 3), "abc");  // the copy stays
}

TEST(Blocks, CutDelAndACharacterBlankOrFillTheSelection) {
  ScriptedHost host;
  EditorSession s(host, "");
  TwoRowsSelected(s);
  Type(s, "#");
  EXPECT_EQ(Row(s, 2).substr(1, 3), "###");
  EXPECT_EQ(Row(s, 3).substr(1, 3), "###");
  Press(s, kScanDel);
  EXPECT_EQ(Row(s, 2).substr(0, 5), "     ");
  s.Handle(KeyEvent(CtrlKey('Z')));
  s.Handle(KeyEvent(CtrlKey('Z')));
  EXPECT_EQ(Row(s, 3).substr(1, 3), "def");
  Press(s, kScanDown);
  Press(s, kScanRight);
  Press(s, kScanRight, 1, kShift);
  s.Handle(KeyEvent(CtrlKey('X')));
  EXPECT_EQ(Row(s, 3).substr(1, 3), "d  ");
  Press(s, kScanHome, 2);  // the "d", then column 1
  s.Handle(KeyEvent(CtrlKey('V')));
  EXPECT_EQ(Row(s, 3).substr(0, 4), "ef  ");  // over the "d" left behind
}

TEST(Blocks, CtrlArrowsMoveTheBlockAndBlankWhatItUncovers) {
  ScriptedHost host;
  EditorSession s(host, "");
  TwoRowsSelected(s);
  Press(s, kScanRight, 1, kCtrl);
  Press(s, kScanDown, 1, kCtrl);
  EXPECT_EQ(Row(s, 2).substr(0, 6), "      ");
  EXPECT_EQ(Row(s, 3).substr(0, 6), "  abc ");
  EXPECT_EQ(Row(s, 4).substr(0, 6), "  def ");
  // The PC's own Ctrl+Left code moves it too; the selection goes along.
  s.Handle(ScanEvent(115));
  EXPECT_EQ(Row(s, 4).substr(0, 6), " def  ");
  ASSERT_TRUE(s.Selection());
  EXPECT_EQ(s.Selection()->left, 2);
  // Nothing is pushed off the design.
  Press(s, kScanLeft, 1, kCtrl);
  // The first step left reaches column 1; this one is refused with the single beep counted below.
  Press(s, kScanLeft, 1, kCtrl);
  EXPECT_EQ(Row(s, 4).substr(0, 6), "def   ");
  EXPECT_EQ(s.Beeps(), 1);
}

// Any actions, then as many undos as there were changes: the design it
// started with; as many redos: the end again.
TEST(Undo, AnySequenceUndoesToTheStartAndRedoesToTheEnd) {
  const std::vector<InputEvent> actions = {
      KeyEvent('x'),
      KeyEvent('y'),
      ScanEvent(kScanRight),
      ScanEvent(kScanDown),
      ScanEvent(kScanLeft),
      ScanEvent(kScanUp),
      ScanEvent(kScanIns),
      ScanEvent(kScanDel),
      KeyEvent(8),
      ScanEvent(kScanF3),
      ScanEvent(kScanF4),
      ScanEvent(kScanF5),
      ScanEvent(kScanF2),
      ScanEvent(kScanRight, kShift),
      ScanEvent(kScanDown, kShift),
      ScanEvent(kScanRight, kCtrl),
      KeyEvent(CtrlKey('C')),
      KeyEvent(CtrlKey('X')),
      KeyEvent(CtrlKey('V')),
      PasteEvent("ab\ncd"),
      KeyEvent(13),
      ScanEvent(kScanHome),
  };
  testkit::TempFolder folder;
  folder.Write("start.txt", "start \xDA\xC4\xC4\xBF\r\n      \xC0\xC4\xC4\xD9\r\n");
  for (uint32_t seed = 1; seed <= 150; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    ScriptedHost host;
    EditorSession s(host, folder / "start.txt");
    const DesignGrid start = s.Grid();
    // Shows that the file was really loaded; with a blank start the comparisons below would prove
    // less.
    ASSERT_EQ(Row(s, 2).substr(0, 10), "      \xC0\xC4\xC4\xD9");
    const int count = 40;
    // Taking the raw generator output modulo the list size repeats the same actions for a seed on
    // every platform, so a reported seed can be replayed.
    for (int i = 0; i < count; ++i) s.Handle(actions[random() % actions.size()]);
    const DesignGrid end = s.Grid();
    // An action adds at most one step, and cursor moves or joined typing add none, so 40 undos are
    // enough and the surplus ones must do no harm.
    for (int i = 0; i < count; ++i) s.Handle(KeyEvent(CtrlKey('Z')));
    EXPECT_EQ(s.Grid(), start);
    EXPECT_FALSE(s.Changed());
    for (int i = 0; i < count; ++i) s.Handle(KeyEvent(CtrlKey('Y')));
    EXPECT_EQ(s.Grid(), end);
  }
}

TEST(Undo, ARunOfTypedCharactersIsOneStepAndEveryOtherChangeOne) {
  ScriptedHost host;
  EditorSession s(host, "");
  Type(s, "abc");
  // Splits the typing into two runs, leaving three steps: "abc", the Del and "de".
  Press(s, kScanDel);
  Type(s, "de");
  s.Handle(KeyEvent(CtrlKey('Z')));
  EXPECT_EQ(Row(s, 1).substr(0, 6), "abc   ");
  s.Handle(KeyEvent(CtrlKey('Z')));
  EXPECT_EQ(Row(s, 1).substr(0, 6), "abc   ");  // the Del of a blank: a step all the same
  s.Handle(KeyEvent(CtrlKey('Z')));
  EXPECT_EQ(Row(s, 1).substr(0, 6), "      ");
  EXPECT_EQ(s.CursorCol(), 1);  // back where the run began
  s.Handle(KeyEvent(CtrlKey('Z')));
  EXPECT_EQ(s.Beeps(), 1);  // nothing more to undo
}

}  // namespace
