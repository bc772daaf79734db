// SPDX-License-Identifier: MIT
#include "designer/screen_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designer/designer.h"
#include "designer/line_drawing_pen.h"
#include "kit/key_reader.h"
#include "kit/kit.h"
#include "platform/scan_codes.h"
#include "platform/terminal/scripted_host.h"
#include "support/designer_run.h"
#include "support/screen_region.h"

using namespace platform;
using namespace kit;
using namespace testkit;

namespace {

const std::string kStatusText =
    "F1 Draw   F2 Edit Text   F10 Exit  FIELD MARKERS - [=S, |=R, \\=I, ~=B, ]=W, {=L";
constexpr uint8_t kYellowOnBlue = 30;
constexpr uint8_t kBlinkingWhiteOnRed = 207;

// The editor run in a folder of its own, the kit started as the program
// starts it; the name is typed at the prompt and taken with Enter.
class ScreenEditorTest : public DesignerTest {
 protected:
  ScriptedHost& Name(std::string_view typed) { return host.Keys(typed).Key('\r'); }
  void Arrows(uint8_t scan, int count) {
    for (int i = 0; i < count; ++i) host.Extended(scan);
  }
  // Runs to the end of the script and stops there, inside a mode, so that
  // the display and the cursor can be seen as the user sees them.
  void RunUntilScriptEnds() { EXPECT_THROW(EditScreen(d), ScriptExhausted); }
  // Runs to the save on F10.
  std::string EditAndSave(const char* file) {
    host.Extended(kScanF10);
    EditScreen(d);
    EXPECT_TRUE(host.ScriptDone());
    return folder_.Read(file);
  }

  TempFolder folder_{TempFolder::kAsWorkingDirectory};
};

TEST_F(ScreenEditorTest, TenAtOnceSavesTheNamedFile) {
  struct Case {
    const char* why;
    const char* existing;  // contents of the file before, or null
    std::vector<uint8_t> name_keys;
    const char* file;
    std::vector<std::string> rows;
  };
  const std::vector<Case> cases = {
      {"a loaded file comes back at 24 by 80",
       "Name: [XXXXX\r\n\r\n  Total \xCD\xCD\r\n",
       {'S', 'C', 'R', 'E', 'E', 'N', 13},
       "SCREEN.txt",
       {"Name: [XXXXX", "", "  Total \xCD\xCD"}},
      {"a new name gives 24 rows of spaces", nullptr, {'n', 'e', 'w', 13}, "new.txt", {}},
      {"a name with its extension gets another",
       nullptr,
       {'A', '.', 't', 'x', 't', 13},
       "A.txt.txt",
       {}},
      {"Esc at the prompt gives the bare extension", nullptr, {'Q', 27}, ".txt", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    if (c.existing) folder_.Write(c.file, c.existing);
    for (uint8_t key : c.name_keys) host.Key(key);
    EXPECT_EQ(EditAndSave(c.file), ScreenFile(c.rows));
    EXPECT_EQ(d.FileName, std::string_view(c.file));
  }
}

TEST_F(ScreenEditorTest, LoadedRowsAreWhiteOnBlackAndCursorStartsTopLeft) {
  folder_.Write("S.txt", "abc\r\n\r\nxyz\r\n");
  d.Editor.Col = 30;  // a cursor from before does not carry into a new run
  d.Editor.Row = 9;
  Name("S");
  RunUntilScriptEnds();
  EXPECT_EQ(Region(host, 1, 1, 4, 3),
            "abc \n"
            "    \n"
            "xyz ");
  EXPECT_EQ(host.Cell(1, 1).Attribute, 15);
  EXPECT_EQ(host.Cell(3, 3).Attribute, 15);
  EXPECT_EQ(host.RowText(12).find("Enter Filename"), std::string::npos) << "the prompt is gone";
  ExpectCursorAt(1, 1);
}

TEST_F(ScreenEditorTest, StatusRowMarksTheActiveModeAndIsNeverSaved) {
  struct Case {
    const char* why;
    std::vector<uint8_t> scans;  // extended keys after the name
    int active_label_col;        // 0: neither
  };
  const std::vector<Case> cases = {
      {"before a mode starts", {}, 0},
      {"the pen", {kScanF1}, 1},
      {"text typing", {kScanF2}, 11},
      {"typing after the pen", {kScanF1, kScanF2}, 11},
      {"the pen after typing", {kScanF2, kScanF1}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Name("ROW");
    for (uint8_t scan : c.scans) host.Extended(scan);
    RunUntilScriptEnds();
    EXPECT_EQ(Region(host, 1, 25, 79, 25), kStatusText);
    for (int col = 1; col <= 79; ++col) {
      const bool in_active =
          c.active_label_col && col >= c.active_label_col && col <= c.active_label_col + 1;
      ASSERT_EQ(host.Cell(col, 25).Attribute, in_active ? kBlinkingWhiteOnRed : kYellowOnBlue)
          << "column " << col;
    }
    // Column 80 is left as the cleared screen had it.
    EXPECT_EQ(host.Cell(80, 25), (ScreenCell{32, 7}));
  }
  Name("ROW").Extended(kScanF2).Keys("typed");
  EXPECT_EQ(EditAndSave("ROW.txt"), ScreenFile({"typed"}));
}

TEST_F(ScreenEditorTest, FirstKeyOtherThanAModeStartsTypingUntyped) {
  Name("T").Keys("Xab");
  const std::string saved = EditAndSave("T.txt");
  EXPECT_EQ(saved, ScreenFile({"ab"}));
  EXPECT_EQ(host.Cell(1, 1).Attribute, kYellowOnBlue);
  EXPECT_EQ(host.Cell(11, 25).Attribute, kBlinkingWhiteOnRed);
}

TEST_F(ScreenEditorTest, ModeKeyOfTheActiveModeDoesNothing) {
  Name("M").Extended(kScanF2).Key('a').Extended(kScanF2).Key('b');
  host.Extended(kScanF1).Extended(kScanRight).Extended(kScanF1).Extended(kScanRight);
  const std::string saved = EditAndSave("M.txt");
  EXPECT_EQ(saved, ScreenFile({"ab\xCD\xCD"}));
  ExpectCursorAt(5, 1);
}

TEST_F(ScreenEditorTest, ArrowsStopAtTheEdgesWhileTyping) {
  Name("E").Key('x');
  Arrows(kScanLeft, 1);
  Arrows(kScanUp, 1);
  host.Key('1');
  Arrows(kScanRight, 100);
  host.Key('2');
  Arrows(kScanLeft, 1);  // the typed 2 held the column at 80
  Arrows(kScanDown, 30);
  host.Key('3');
  Arrows(kScanLeft, 100);
  host.Key('4');
  RunUntilScriptEnds();
  EXPECT_EQ(At(1, 1), '1');
  EXPECT_EQ(At(80, 1), '2');
  EXPECT_EQ(At(79, 24), '3');
  EXPECT_EQ(At(1, 24), '4');
  ExpectCursorAt(2, 24);
}

TEST_F(ScreenEditorTest, TypingAtColumn80HoldsTheColumn) {
  Name("C").Extended(kScanF2);
  Arrows(kScanRight, 78);
  Arrows(kScanDown, 23);
  host.Keys("abcd");
  RunUntilScriptEnds();
  EXPECT_EQ(Region(host, 79, 24, 80, 24), "ad");
  ExpectCursorAt(80, 24);
  EXPECT_EQ(Region(host, 1, 25, 79, 25), kStatusText) << "nothing typed reaches row 25";
  EXPECT_EQ(host.Cell(80, 25), (ScreenCell{32, 7}));
  EXPECT_EQ(host.Cell(1, 1), (ScreenCell{32, 7}));
  EXPECT_EQ(host.DroppedWrites(), 0);

  // Going on as the editor does: the pen starts from column 80 of that row.
  host.Extended(kScanF1).Extended(kScanUp).Extended(kScanF10);
  ASSERT_EQ(TypeText(d), kKeyF1);
  DrawLines(d);
  EXPECT_EQ(At(80, 24), 186);
  ExpectCursorAt(80, 23);
}

TEST_F(ScreenEditorTest, CursorCarriesOverBetweenModes) {
  Name("K").Extended(kScanF1);
  Arrows(kScanRight, 3);
  Arrows(kScanDown, 2);
  host.Extended(kScanF2).Key('Q');
  Arrows(kScanRight, 2);
  host.Extended(kScanF1).Extended(kScanDown);
  const std::string saved = EditAndSave("K.txt");
  EXPECT_EQ(At(4, 3), 'Q') << "typing starts where the pen stopped";
  EXPECT_EQ(At(7, 3), 186) << "the pen starts where typing stopped";
  EXPECT_EQ(saved.substr(0, 82), ScreenFile({"\xCD\xCD\xCD\xBB"}).substr(0, 82));
  ExpectCursorAt(7, 4);
}

TEST_F(ScreenEditorTest, TypingReplacesFrameCharacters) {
  folder_.Write("F.txt", "\xC9\xCD\xCD\xBB\r\n\xBA  \xBA\r\n");
  Name("F").Extended(kScanF2).Key('A');
  Arrows(kScanDown, 1);
  Arrows(kScanLeft, 1);
  host.Key(' ');
  Arrows(kScanRight, 2);
  host.Key(' ');
  // A pen stroke, then a space typed back over it.
  host.Extended(kScanF1).Extended(kScanRight).Extended(kScanF2).Extended(kScanLeft).Key(' ');
  const std::string saved = EditAndSave("F.txt");
  EXPECT_EQ(saved, ScreenFile({"A\xCD\xCD\xBB"}));
  EXPECT_EQ(host.Cell(1, 1).Attribute, kYellowOnBlue);
  EXPECT_EQ(host.Cell(2, 1).Attribute, 15);
}

// The name prompt follows the mouse without a button held; the editor asks
// for the buttons alone, so that a pointer crossing the window on its way
// elsewhere types nothing into the design.
TEST_F(ScreenEditorTest, OnlyThePromptAsksForMotionWithoutAButton) {
  std::vector<bool> wanted;
  kit.Keys.AfterKeyHook = [&](uint8_t&) { wanted.push_back(host.MouseMotionWanted()); };
  Name("M").Extended(kScanF2).Key('a').Extended(kScanF1).Extended(kScanRight);
  EditAndSave("M.txt");
  EXPECT_EQ(wanted, (std::vector<bool>{true, true, false, false, false, false, false}));
}

TEST_F(ScreenEditorTest, TypableCodesAreWrittenAsTheirCharacters) {
  Name("P").Extended(kScanF2);
  host.Key(32).Key('~').Key(127).Key(128).Key(178);
  host.Extended(kScanAltB).Extended(kScanAltN).Extended(kScanAltM);
  host.MouseBy(0, 5);  // the pointer moved down: 129
  const std::string saved = EditAndSave("P.txt");
  EXPECT_EQ(saved.substr(0, 10), std::string(" ~\x7F\x80\xB2\xB0\xB1\xB2\x81 "));
  for (int col = 1; col <= 9; ++col) EXPECT_EQ(host.Cell(col, 1).Attribute, kYellowOnBlue);
}

TEST_F(ScreenEditorTest, KeysOutsideTheTypableCodesAreIgnored) {
  Name("I").Extended(kScanF2);
  Arrows(kScanRight, 4);
  Arrows(kScanDown, 4);
  RunUntilScriptEnds();
  const auto before = host.Cells();

  host.Keys("\b\r\x1b\t\x1f").Key(179).Key(219).Key(255);
  host.Extended(kScanHome).Extended(kScanF2).Extended(kScanIns).Extended(kScanDel);
  EXPECT_THROW(TypeText(d), ScriptExhausted);
  EXPECT_EQ(host.Cells(), before);
  ExpectCursorAt(5, 5);
}

}  // namespace
