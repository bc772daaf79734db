// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "edit/editor_events.h"
#include "edit/editor_session.h"
#include "support/files.h"
#include "support/temp_folder.h"

using namespace edit;
using namespace edittest;
using namespace platform;
using testkit::TempFolder;

namespace {

// A single frame from column 3 to 12 on rows 2 to 5, "ab" inside at 5:4.
struct Boxed {
  // The session opens "b.txt" by its bare name, so this folder has to be the working directory
  // first. Being declared first, it is also destroyed last, after the session and the host.
  TempFolder folder{TempFolder::kAsWorkingDirectory};
  ScriptedHost host;
  // A pointer, because the file must be written before the session that opens it can be built.
  std::unique_ptr<EditorSession> s;
  Boxed() {
    // The empty first string is row 1, so the frame's top falls on row 2; two leading blanks put
    // its left side in column 3.
    folder.Write("b.txt", testkit::ScreenFile({"", "  \xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF",
                                               "  \xB3        \xB3", "  \xB3 ab     \xB3",
                                               "  \xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9"}));
    s = std::make_unique<EditorSession>(host, "b.txt");
  }
};

TEST(Rows, InsertAndDeleteMoveTheRowsBelowAndRow24IsNeverLost) {
  ScriptedHost host;
  EditorSession s(host, "");
  GoTo(s, 1, 2);
  Type(s, "two");
  GoTo(s, 1, 3);
  Type(s, "three");
  GoTo(s, 1, 2);
  // Ctrl+R opens a blank row at the cursor: "two" goes from row 2 to 3 and "three" from 3 to 4.
  s.Handle(KeyEvent(CtrlKey('R')));
  EXPECT_EQ(Row(s, 2).substr(0, 3), "   ");
  EXPECT_EQ(Row(s, 3).substr(0, 3), "two");
  EXPECT_EQ(Row(s, 4).substr(0, 5), "three");
  // The first Ctrl+D takes the blank row away again, the second takes "two", which brings "three"
  // up to row 2.
  s.Handle(KeyEvent(CtrlKey('D')));
  s.Handle(KeyEvent(CtrlKey('D')));
  EXPECT_EQ(Row(s, 2).substr(0, 5), "three");
  EXPECT_EQ(Row(s, 24), std::string(80, ' '));
  // Text on row 24: the insert is refused, with a line saying why.
  GoTo(s, 1, 24);
  Type(s, "last");
  GoTo(s, 1, 2);
  // A copy of the whole grid, so the comparison after the refused insert covers all rows and not
  // just the cursor's.
  const DesignGrid before = s.Grid();
  s.Handle(KeyEvent(CtrlKey('R')));
  EXPECT_EQ(s.Grid(), before);
  EXPECT_NE(ShownRow(s, 25).find("Row 24 is not blank"), std::string::npos) << ShownRow(s, 25);
}

TEST(Columns, OpenAndCloseInsideTheFrameWhichStaysWhereItIs) {
  Boxed b;
  EditorSession& s = *b.s;
  GoTo(s, 5, 4);
  s.Handle(KeyEvent(CtrlKey('T')));
  // Columns 3 to 12 of the row. The text moves from column 5 to 6 and one of the blanks before the
  // side is used up, so the side stays in column 12.
  EXPECT_EQ(Row(s, 4).substr(2, 10), "\xB3  ab    \xB3");
  EXPECT_EQ(Row(s, 2).substr(2, 10), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(Row(s, 1), std::string(80, ' '));
  // The first Ctrl+U closes the blank just opened; the second takes the "a" in column 5, and "b"
  // moves into its place.
  s.Handle(KeyEvent(CtrlKey('U')));
  s.Handle(KeyEvent(CtrlKey('U')));
  EXPECT_EQ(Row(s, 4).substr(2, 10), "\xB3 b      \xB3");
  // Text against the frame's side: no column opens.
  GoTo(s, 11, 3);
  // Column 11 is the last one inside the frame, so opening a column at 4 would push the "z" into
  // the side at 12.
  Type(s, "z");
  GoTo(s, 4, 3);
  const DesignGrid before = s.Grid();
  s.Handle(KeyEvent(CtrlKey('T')));
  EXPECT_EQ(s.Grid(), before);
  EXPECT_NE(ShownRow(s, 25).find("Column 11 is not blank"), std::string::npos);
}

TEST(Columns, ABlockOpensAndClosesAtItsLeftEdgeWithinItself) {
  ScriptedHost host;
  EditorSession s(host, "");
  // The blank in column 4 is the room the block needs: it is what the first Ctrl+T uses up.
  Type(s, "abc ef");
  s.Handle(KeyEvent(13));
  Type(s, "ghijkl");
  GoTo(s, 1, 1);
  Press(s, kScanRight, 3, kShift);  // columns 1 to 4 of row 1
  s.Handle(KeyEvent(CtrlKey('T')));
  // Only columns 1 to 4 shift, from "abc " to " abc"; "ef" lies right of the block and stays in
  // columns 5 and 6.
  EXPECT_EQ(Row(s, 1).substr(0, 6), " abcef");
  EXPECT_EQ(Row(s, 2).substr(0, 6), "ghijkl");
  // No new selection is made here, so this also shows that the block outlives the edit.
  s.Handle(KeyEvent(CtrlKey('U')));
  EXPECT_EQ(Row(s, 1).substr(0, 6), "abc ef");
  s.Handle(KeyEvent(CtrlKey('T')));
  s.Handle(KeyEvent(CtrlKey('T')));  // the c at the block's edge: refused
  EXPECT_EQ(Row(s, 1).substr(0, 6), " abcef");
  EXPECT_NE(ShownRow(s, 25).find("Column 4 is not blank"), std::string::npos);
}

TEST(Centre, TheRowsTextBetweenTheFramesSides) {
  Boxed b;
  EditorSession& s = *b.s;
  GoTo(s, 5, 4);
  s.Handle(KeyEvent(CtrlKey('E')));
  // Between the sides lie 8 columns, 4 to 11. Two letters leave 6 blanks, three on each side, so
  // "a" lands in column 7.
  EXPECT_EQ(Row(s, 4).substr(2, 10), "\xB3   ab   \xB3");
  s.Handle(KeyEvent(CtrlKey('Z')));
  EXPECT_EQ(Row(s, 4).substr(2, 10), "\xB3 ab     \xB3");
}

TEST(Typing, InsertingInsideABoxLeavesItsSideWhereItIs) {
  Boxed b;
  EditorSession& s = *b.s;
  GoTo(s, 5, 4);
  Press(s, kScanIns);
  Type(s, "XY");
  EXPECT_EQ(Row(s, 4).substr(2, 10), "\xB3 XYab   \xB3");
  // Insert mode is still on, so each Del pulls the rest of the row left: first "a" goes, then "b",
  // while the side keeps its column.
  Press(s, kScanDel);
  Press(s, kScanDel);
  EXPECT_EQ(Row(s, 4).substr(2, 10), "\xB3 XY     \xB3");
  Type(s, "123456");  // fills up to the side, then refuses
  EXPECT_EQ(Row(s, 4).substr(2, 10), "\xB3 XY12345\xB3");
  EXPECT_GE(s.Beeps(), 1);
  EXPECT_NE(ShownRow(s, 25).find("into the frame"), std::string::npos);
}

TEST(Typing, EnterHomeAndEndGoWhereEditorsGo) {
  ScriptedHost host;
  EditorSession s(host, "");
  GoTo(s, 5, 2);
  Type(s, "Name:");
  s.Handle(KeyEvent(13));
  // Enter goes to the column where the text of the row just left begins, not to column 1.
  EXPECT_EQ(std::pair(s.CursorCol(), s.CursorRow()), std::pair(5, 3));
  Type(s, "Age:");
  s.Handle(KeyEvent(13));
  EXPECT_EQ(s.CursorCol(), 5);
  // "Name:" fills columns 5 to 9, so End stops first at 10 and then at 80. Home goes back by way
  // of the text's start at 5 to column 1, where a further Home changes nothing.
  GoTo(s, 7, 2);
  Press(s, kScanEnd);
  EXPECT_EQ(s.CursorCol(), 10);  // after "Name:"
  Press(s, kScanEnd);
  EXPECT_EQ(s.CursorCol(), 80);
  Press(s, kScanHome);
  EXPECT_EQ(s.CursorCol(), 5);
  Press(s, kScanHome);
  EXPECT_EQ(s.CursorCol(), 1);
  Press(s, kScanHome);
  EXPECT_EQ(s.CursorCol(), 1);
}

TEST(StatusRow, ThePlaceIsRowFirstAndABlockShowsItsSize) {
  ScriptedHost host;
  EditorSession s(host, "");
  GoTo(s, 28, 3);
  EXPECT_NE(ShownRow(s, 25).find("| 3:28 |"), std::string::npos) << ShownRow(s, 25);
  Press(s, kScanRight, 4, kShift);
  Press(s, kScanDown, 2, kShift);
  // Four steps right from column 28 and two down from row 3 end at 5:32. Both ends count in the
  // size: 28 to 32 is 5 columns, 3 to 5 is 3 rows.
  EXPECT_NE(ShownRow(s, 25).find("| 5:32 | 32 | 5x3"), std::string::npos) << ShownRow(s, 25);
}

}  // namespace
