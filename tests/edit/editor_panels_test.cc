// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "design/design_conversion.h"
#include "edit/design_grid.h"
#include "edit/editor_events.h"
#include "edit/editor_session.h"
#include "support/files.h"
#include "support/temp_folder.h"

using namespace edit;
using namespace edittest;
using namespace platform;
using testkit::TempFolder;

namespace {

// Checks what the session draws around the design: the status row, the help, the character picker,
// the fields list, the colour choice for conversion and the running form. Function keys open each
// panel, and arrows, Enter, Esc, typing or the mouse work it. The tests read the shown cells for
// the panel and the grid or the files for its lasting effect, since closing a panel should bring
// the design back.
TEST(StatusRow, ShowsNameModePlaceCharacterFieldAndLint) {
  TempFolder folder(TempFolder::kAsWorkingDirectory);
  folder.Write("s.txt", testkit::ScreenFile({"Name: [XXXX", "", "[a] in a label"}));
  ScriptedHost host;
  EditorSession s(host, "s.txt");
  Press(s, kScanRight, 8);
  const std::string status = ShownRow(s, 25);
  EXPECT_EQ(status.substr(0, 5), "s.txt");
  // Eight steps right from column 1 reach column 9, the second X of the field; 88 is the code of
  // X.
  EXPECT_NE(status.find("| Type | 1:9 | 88 | S XXXX | lint "), std::string::npos) << status;
  // Cell 24 * 80 is the first of row 25; 0x70 is black on light grey.
  EXPECT_EQ(s.Cells()[24 * 80].Attribute, 0x70);
  Press(s, kScanIns);
  Press(s, kScanF4);
  EXPECT_NE(ShownRow(s, 25).find("Double pen"), std::string::npos);
}

TEST(Panels, HelpListsTheKeysAndAnyKeyGoesBack) {
  ScriptedHost host;
  EditorSession s(host, "");
  Press(s, kScanF1);
  std::string shown;
  for (int row = 1; row <= 24; ++row) shown += ShownRow(s, row);
  for (const auto& [keys, what] : EditorKeyHelp()) {
    EXPECT_NE(shown.find(keys), std::string::npos) << keys;
  }
  for (const char* key : {"Ctrl-Z", "Ctrl-S", "Ctrl-Q", "F6", "F9"}) {
    EXPECT_NE(shown.find(key), std::string::npos) << key;
  }
  Type(s, "q");
  EXPECT_EQ(s.CurrentPanel(), Panel::kNone);
  EXPECT_EQ(s.Grid().Char(1, 1), ' ');  // the key only closed the help
}

TEST(Panels, ThePickerChoosesAnyOfThe256ByArrowsOrMouse) {
  ScriptedHost host;
  EditorSession s(host, "");
  Press(s, kScanF6);
  // All 256 codes show in the table.
  const CellBuffer& cells = s.Cells();
  for (int code = 0; code < 256; ++code) {
    // Each code takes three columns with its character in the middle one, 16 codes to a row.
    const int col = kPickerLeft + (code % 16) * 3 + 1, row = kPickerTop + code / 16;
    ASSERT_EQ(cells[static_cast<size_t>((row - 1) * 80 + col - 1)].Character, code);
  }
  // From the blank (32): down 9 rows and right 1 is 32 + 144 + 1 = 177.
  Press(s, kScanDown, 9);
  Press(s, kScanRight);
  s.Handle(KeyEvent(13));
  EXPECT_EQ(s.Grid().Char(1, 1), 177);
  Press(s, kScanF6);
  // Code 17 is one row down and one cell, three columns, right of code 0. The press chooses by
  // itself, with no Enter.
  s.Handle(MouseEvent(MouseReport::Action::Press, kPickerLeft + 1 + 3, kPickerTop + 1));  // 17
  // Placing the first character moved the cursor on, so this one lands in column 2.
  EXPECT_EQ(s.Grid().Char(2, 1), 17);
  EXPECT_EQ(s.CurrentPanel(), Panel::kNone);
}

TEST(Panels, TheFieldsListGoesToTheFieldChosen) {
  TempFolder folder(TempFolder::kAsWorkingDirectory);
  folder.Write("f.txt", testkit::ScreenFile({"Name: [XXXX", "", "   Age: |99"}));
  ScriptedHost host;
  EditorSession s(host, "f.txt");
  Press(s, kScanF7);
  EXPECT_NE(ShownRow(s, 3).find(" 1  S   XXXX"), std::string::npos) << ShownRow(s, 3);
  EXPECT_NE(ShownRow(s, 4).find(" 2  R   99"), std::string::npos) << ShownRow(s, 4);
  Press(s, kScanDown);
  s.Handle(KeyEvent(13));
  // Three blanks and "Age: " fill eight columns, so the marker is in column 9.
  EXPECT_EQ(std::pair(s.CursorCol(), s.CursorRow()), std::pair(9, 3));
}

TEST(Panels, F8WritesTheSourceConvertWritesForTheColoursChosen) {
  TempFolder folder(TempFolder::kAsWorkingDirectory);
  folder.Write("c.txt", testkit::ScreenFile({"Name: [XXXX"}));
  ScriptedHost host;
  EditorSession s(host, "c.txt");
  Press(s, kScanF8);
  EXPECT_NE(s.StatusText().find("Screen colour: Blue"), std::string::npos);
  Press(s, kScanDown);  // Green
  s.Handle(KeyEvent(13));
  Press(s, kScanUp);  // text: Light Magenta
  s.Handle(KeyEvent(13));
  ASSERT_EQ(s.ConvertedName(), "c.PAS");
  // Green is 2, one below Blue in the list; Light Magenta is 13, one above the yellow, 14, that
  // the text list starts on.
  const design::ConversionChoices choices{2, 13, {}};
  EXPECT_EQ(folder.Read("c.PAS"),
            design::SourceFileBytes(design::ConvertDesign(
                design::ScreenImageFromBytes(testkit::ScreenFile({"Name: [XXXX"})), choices)));
  // A second F8 takes the colours of the existing source, as --like does.
  Type(s, "T");
  Press(s, kScanF8);
  EXPECT_EQ(s.CurrentPanel(), Panel::kNone);
  // The expected source is made from the grid, with the "T" just typed, and not from c.txt as
  // first written.
  EXPECT_EQ(folder.Read("c.PAS"),
            design::SourceFileBytes(design::ConvertDesign(
                design::ScreenImageFromBytes(design::SavedSheetBytes(s.Grid().sheet)), choices)));
}

TEST(Panels, F9RunsTheFormAndEscComesBack) {
  TempFolder folder(TempFolder::kAsWorkingDirectory);
  folder.Write("r.txt", testkit::ScreenFile({"Name: [XXXX"}));
  ScriptedHost host;
  EditorSession s(host, "r.txt");
  Press(s, kScanF9);
  ASSERT_EQ(s.CurrentPanel(), Panel::kForm);
  EXPECT_EQ(s.Cells()[0].Attribute, 0x1E);  // yellow on blue until colours are chosen
  Type(s, "Jo");
  // The marker in column 7 is shown as a blank and the field starts in column 8.
  EXPECT_EQ(ShownRow(s, 1).substr(0, 11), "Name:  Jo  ");
  // Index 7 is column 8, the field's first place; two letters typed there put the cursor in column
  // 10.
  EXPECT_EQ(s.Cells()[7].Attribute, 0x30);  // the field being filled
  EXPECT_EQ(s.CursorCol(), 10);
  s.Handle(KeyEvent(27));
  EXPECT_EQ(s.CurrentPanel(), Panel::kNone);
  EXPECT_EQ(ShownRow(s, 1).substr(0, 11), "Name: [XXXX");
  // What was typed into the form never reaches the design, so there is nothing to save.
  EXPECT_FALSE(s.Changed());
}

}  // namespace
