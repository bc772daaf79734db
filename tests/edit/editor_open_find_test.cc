// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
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

// Exercises the prompts for saving under a name, opening, going to a place and finding text. A
// command key opens the prompt, typed characters or a paste fill it, and Enter carries it out or
// leaves a message in row 25. The tests then look at the cursor, the grid, the session's name and
// the files, above all to see that a refused entry leaves the work as it was.
void Prompted(EditorSession& s, uint8_t key, std::string_view typed) {
  s.Handle(KeyEvent(key));
  Type(s, typed);
  s.Handle(KeyEvent(13));
}

TEST(Names, WithoutAnExtensionANameGetsTxt) {
  const std::pair<const char*, const char*> cases[] = {
      {"form", "form.txt"},     {"form.txt", "form.txt"},
      {"FORM.SCR", "FORM.SCR"}, {"dir.d/form", "dir.d/form.txt"},
      {"./form", "./form.txt"},
  };
  // Only the last part of the path decides: the dot in "dir.d" or "./" is no extension, so those
  // names still get .txt.
  for (const auto& [typed, named] : cases) EXPECT_EQ(WithTxt(typed), named) << typed;
}

TEST(SaveAs, F12SavesUnderANameTypedOverTheOldOne) {
  TempFolder folder(TempFolder::kAsWorkingDirectory);
  folder.Write("a.txt", testkit::ScreenFile({"one"}));
  ScriptedHost host;
  EditorSession s(host, "a.txt");
  Type(s, "X");
  Press(s, kScanF12);
  ASSERT_EQ(s.CurrentPanel(), Panel::kNamePrompt);
  EXPECT_EQ(ShownRow(s, 25).substr(0, 14), "Save as: a.txt");
  // The prompt opens holding the present name; five backspaces clear the five characters of
  // "a.txt".
  for (int i = 0; i < 5; ++i) s.Handle(KeyEvent(8));
  Type(s, "b");
  s.Handle(KeyEvent(13));
  EXPECT_EQ(s.Name(), "b.txt");
  EXPECT_FALSE(s.Changed());
  EXPECT_EQ(folder.Read("b.txt"), testkit::ScreenFile({"Xne"}));
  // Saving under another name leaves the file first opened untouched, without the X.
  EXPECT_EQ(folder.Read("a.txt"), testkit::ScreenFile({"one"}));
}

TEST(Open, AsksToSaveFirstThenOpensAndStartsAFreshHistory) {
  TempFolder folder(TempFolder::kAsWorkingDirectory);
  folder.Write("a.txt", testkit::ScreenFile({"one"}));
  folder.Write("b.txt", testkit::ScreenFile({"two"}));
  ScriptedHost host;
  EditorSession s(host, "a.txt");
  Type(s, "X");
  s.Handle(KeyEvent(CtrlKey('O')));
  ASSERT_EQ(s.CurrentPanel(), Panel::kQuestion);
  s.Handle(KeyEvent(27));  // Esc: nothing happens
  EXPECT_EQ(s.CurrentPanel(), Panel::kNone);
  s.Handle(KeyEvent(CtrlKey('O')));
  s.Handle(KeyEvent('y'));  // saved, then the name is asked
  // The save goes to the old name before the new one is asked for, so the work is on disk whatever
  // is typed next.
  EXPECT_EQ(folder.Read("a.txt"), testkit::ScreenFile({"Xne"}));
  ASSERT_EQ(s.CurrentPanel(), Panel::kPrompt);
  Type(s, "b");
  s.Handle(KeyEvent(13));
  EXPECT_EQ(s.Name(), "b.txt");
  EXPECT_EQ(Row(s, 1).substr(0, 3), "two");
  EXPECT_FALSE(s.Changed());
  const int beeps = s.Beeps();
  s.Handle(KeyEvent(CtrlKey('Z')));  // nothing of a.txt to undo
  // The refused undo shows as exactly one more beep.
  EXPECT_EQ(s.Beeps(), beeps + 1);
  // N opens without saving.
  Type(s, "Y");
  s.Handle(KeyEvent(CtrlKey('O')));
  s.Handle(KeyEvent('n'));
  const int before = s.Beeps();
  s.Handle(KeyEvent(13));  // nothing typed: Enter is refused
  EXPECT_EQ(s.Beeps(), before + 1);
  Type(s, "a.txt");
  s.Handle(KeyEvent(13));
  // This is a.txt as saved by the earlier Y answer, while the "Y" typed into b.txt was dropped by
  // N.
  EXPECT_EQ(Row(s, 1).substr(0, 3), "Xne");
  EXPECT_EQ(folder.Read("b.txt"), testkit::ScreenFile({"two"}));
}

TEST(Open, ANameThatCannotBeOpenedSaysWhyAndKeepsTheWork) {
  TempFolder folder(TempFolder::kAsWorkingDirectory);
  // The folder has the name that "dir" becomes once .txt is added, so opening it must fail.
  std::filesystem::create_directory(folder.Path() / "dir.txt");
  ScriptedHost host;
  EditorSession s(host, "");
  Type(s, "work");
  s.Handle(KeyEvent(CtrlKey('O')));
  s.Handle(KeyEvent('n'));
  Type(s, "dir");
  s.Handle(KeyEvent(13));
  EXPECT_NE(ShownRow(s, 25).find("Cannot open dir.txt"), std::string::npos) << ShownRow(s, 25);
  // N only agrees to lose the work if another design opens; after a failure the grid and its
  // unsaved state remain.
  EXPECT_EQ(Row(s, 1).substr(0, 4), "work");
  EXPECT_TRUE(s.Changed());
  // A name not there yet is a new design under that name.
  s.Handle(KeyEvent(CtrlKey('O')));
  s.Handle(KeyEvent('n'));
  Type(s, "new");
  s.Handle(KeyEvent(13));
  EXPECT_EQ(s.Name(), "new.txt");
  EXPECT_EQ(Row(s, 1), std::string(80, ' '));
}

TEST(GoTo, TakesRowAndColumnAndRefusesPlacesOutsideTheDesign) {
  ScriptedHost host;
  EditorSession s(host, "");
  // The prompt takes row then column, while the pairs compared here hold column then row.
  Prompted(s, CtrlKey('G'), "3:28");
  EXPECT_EQ(std::pair(s.CursorCol(), s.CursorRow()), std::pair(28, 3));
  Prompted(s, CtrlKey('G'), "7");
  // A row alone keeps the column, here 28 from the jump before.
  EXPECT_EQ(std::pair(s.CursorCol(), s.CursorRow()), std::pair(28, 7));
  const std::pair<const char*, const char*> refused[] = {
      {"25:1", "Row 25 is outside"}, {"3:81", "Column 81 is outside"}, {"row", "Type a row"}};
  for (const auto& [typed, says] : refused) {
    Prompted(s, CtrlKey('G'), typed);
    EXPECT_NE(ShownRow(s, 25).find(says), std::string::npos) << typed << ShownRow(s, 25);
    // "3:81" has a good row and a bad column, and must not move the cursor even to row 3.
    EXPECT_EQ(std::pair(s.CursorCol(), s.CursorRow()), std::pair(28, 7));
  }
}

TEST(Find, APasteTypesItsFirstLineIntoThePrompt) {
  ScriptedHost host;
  EditorSession s(host, "");
  s.Handle(PasteEvent("x Näme y"));  // the design holds code page 437
  s.Handle(KeyEvent(CtrlKey('F')));
  s.Handle(PasteEvent("Näme\nmore"));
  // The pasted UTF-8 letter becomes the single byte 0x84 of code page 437, the form the design
  // holds, so the search can match it.
  EXPECT_EQ(ShownRow(s, 25).substr(0, 10), "Find: N\x84me");
  s.Handle(KeyEvent(13));
  EXPECT_EQ(std::pair(s.CursorCol(), s.CursorRow()), std::pair(3, 1));
  EXPECT_EQ(Row(s, 2), std::string(80, ' '));  // nothing pasted into the design
}

TEST(Find, GoesToTheNextAndRoundFromTheTop) {
  ScriptedHost host;
  EditorSession s(host, "");
  Type(s, "ab ab");
  Prompted(s, CtrlKey('G'), "5:3");
  Type(s, "ab");
  Press(s, kScanPgUp);
  Press(s, kScanHome, 2);
  Prompted(s, CtrlKey('F'), "ab");
  // The search starts after the cursor: from 1:1 it passes the match it stands on and stops at the
  // second "ab", in column 4.
  EXPECT_EQ(std::pair(s.CursorCol(), s.CursorRow()), std::pair(4, 1));
  s.Handle(KeyEvent(CtrlKey('L')));
  // Ctrl-L repeats the last search without a prompt and goes on to row 5.
  EXPECT_EQ(std::pair(s.CursorCol(), s.CursorRow()), std::pair(3, 5));
  s.Handle(KeyEvent(CtrlKey('L')));
  EXPECT_EQ(std::pair(s.CursorCol(), s.CursorRow()), std::pair(1, 1));
  EXPECT_NE(ShownRow(s, 25).find("Found at 1:1, from the top."), std::string::npos);
  Prompted(s, CtrlKey('F'), "zz");  // the prompt holds "ab": it becomes "abzz"
  EXPECT_NE(ShownRow(s, 25).find("Not found: abzz"), std::string::npos) << ShownRow(s, 25);
  EXPECT_EQ(std::pair(s.CursorCol(), s.CursorRow()), std::pair(1, 1));
}

}  // namespace

namespace {

TEST(SaveAs, ANameThatCannotBeSavedSaysWhyAndKeepsTheWork) {
  TempFolder folder(TempFolder::kAsWorkingDirectory);
  std::filesystem::create_directory(folder.Path() / "box.txt");
  ScriptedHost host;
  EditorSession s(host, "");
  Type(s, "work");
  const std::pair<const char*, const char*> refused[] = {
      {"nowhere/form", "Cannot save as nowhere/form.txt: no folder nowhere."},
      {"box", "Cannot save as box.txt: a folder."},
  };
  for (const auto& [typed, says] : refused) {
    // Quitting leads through the save question to the name prompt, so a refused name must also
    // call off the quit.
    s.Handle(KeyEvent(CtrlKey('Q')));
    s.Handle(KeyEvent('y'));  // no name yet: it is asked
    Type(s, typed);
    s.Handle(KeyEvent(13));
    EXPECT_NE(ShownRow(s, 25).find(says), std::string::npos) << ShownRow(s, 25);
    EXPECT_FALSE(s.Finished());
    // The name stays empty and the work unsaved, which the next case needs to be asked both
    // questions again.
    EXPECT_EQ(s.Name(), "");
    EXPECT_TRUE(s.Changed());
  }
  // The one entry is the folder box.txt made above: neither refusal left a file behind.
  EXPECT_EQ(folder.Entries().size(), 1u);
}

}  // namespace
