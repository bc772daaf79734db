// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "designer/screen_file.h"
#include "edit/design_file.h"
#include "edit/editor_events.h"
#include "edit/editor_session.h"
#include "kit/cell_writes.h"
#include "kit/kit.h"
#include "platform/terminal/scripted_host.h"
#include "support/child_run.h"
#include "support/designer_run.h"
#include "support/files.h"
#include "support/stat_fault.h"
#include "support/temp_folder.h"

using namespace edit;
using namespace edittest;
using namespace platform;
using testkit::TempFolder;

namespace {

// Drives an editor session with key events against files in a temporary folder and checks the
// bytes left on disk. Each test opens a session on a path, types, saves with Ctrl-S or Ctrl-Q, and
// compares the file with the screen file it expects. The tests of changes on disk step in between
// the opening and the save, because a session must first have read the file for a later change to
// count. The last test passes files between the editor and the designer in both directions.
struct WholeCase {
  const char* name;
  std::string bytes;
  bool whole;
};

TEST(DesignFile, TellsTheFilesTheGridCannotShowWhole) {
  // Two cases below append to this complete screen file, so what they add falls after its 24 rows.
  const std::string saved = testkit::ScreenFile({"Name: [XXXX"});
  const WholeCase cases[] = {
      {"saved", saved, true},
      {"short lines", "ab\r\ncd\r\n", true},
      {"lone carriage returns", "ab\rcd\r", true},
      {"a 25th line", saved + "x\r\n", false},
      {"an empty 25th line", saved + "\r\n", false},
      {"a line of 81", std::string(81, 'x') + "\r\n", false},
      {"line feeds alone", "ab\ncd\n", false},
      {"an end-of-file mark", "ab\r\n\x1A", false},
  };
  for (const WholeCase& c : cases) {
    // The function gets at most one byte more than a saved sheet holds, and the full size beside
    // it. A longer file must therefore be told by its size, not by bytes past the prefix.
    EXPECT_EQ(design::SheetHoldsAll(c.bytes.substr(0, design::kSavedSheetSize + 1), c.bytes.size()),
              c.whole)
        << c.name;
  }
  // Being shown whole and being a saved sheet are separate questions: the short lines pass the
  // first check above but are not in the form a save writes.
  EXPECT_TRUE(design::IsSavedSheet(saved));
  EXPECT_FALSE(design::IsSavedSheet("ab\r\ncd\r\n"));
}

TEST(DesignFile, ANewNameStartsBlankAndTheSaveWritesTheScreenFile) {
  TempFolder folder;
  ScriptedHost host;
  EditorSession s(host, folder / "new.txt");
  // A path with no file behind it is no error: the session starts with 80 blanks in the row.
  EXPECT_EQ(Row(s, 1), std::string(80, ' '));
  Type(s, "Name: [XXXX");
  EXPECT_TRUE(s.Changed());
  s.Handle(KeyEvent(CtrlKey('S')));
  EXPECT_FALSE(s.Changed());
  EXPECT_FALSE(s.Finished());  // saving goes on editing
  EXPECT_EQ(folder.Read("new.txt"), testkit::ScreenFile({"Name: [XXXX"}));
  // No file was there before the save, so there is no old content to keep under the ~ name.
  EXPECT_FALSE(folder.Exists("new.txt~"));
  // Undo after the save: changed again.
  s.Handle(KeyEvent(CtrlKey('Z')));
  // The undo takes the grid away from what the save wrote, so the flag must compare with the saved
  // state and not merely be cleared by a save.
  EXPECT_TRUE(s.Changed());
  EXPECT_NE(s.StatusText().find("new.txt*"), std::string::npos);
}

TEST(DesignFile, AFileNotShownWholeWarnsAndItsFirstSaveKeepsTheOld) {
  TempFolder folder;
  // Two things here keep the grid from showing the file whole: line feeds without carriage
  // returns, and a line of 100 characters where a row has 80.
  const std::string old = "line one\nline two\n" + std::string(100, 'x') + "\r\n";
  folder.Write("old.txt", old);
  ScriptedHost host;
  EditorSession s(host, folder / "old.txt");
  // The warning names the backup at opening, before any key has been pressed.
  EXPECT_NE(s.StatusText().find("old.txt~"), std::string::npos) << s.StatusText();
  s.Handle(KeyEvent(CtrlKey('S')));
  EXPECT_EQ(folder.Read("old.txt~"), old);
  Type(s, "z");
  s.Handle(KeyEvent(CtrlKey('S')));
  // A copy made at every save would replace the user's original with the editor's own first save.
  EXPECT_EQ(folder.Read("old.txt~"), old);  // the second save keeps no copy of the first
  EXPECT_TRUE(design::IsSavedSheet(folder.Read("old.txt")));
}

// The first look at the old file failing (an injected I/O error) stops
// the save with the report, the old file as it was and no backup needed
// (the run's keeper, not set here, keeps the design).
TEST(DesignFile, AnOldFileThatCannotBeLookedAtStopsTheSave) {
  TempFolder folder, rescue;
  const std::string old = "notes, not a screen file\n";
  folder.Write("notes.txt", old);
  ScriptedHost host;
  EditorSession s(host, folder / "notes.txt");
  Type(s, "new");
  // The session has read the file before this point, so the failing look is the one Ctrl-S makes.
  // The environment and the fault are set inside the child's function, which keeps them from the
  // other tests.
  const testkit::ChildResult child = testkit::RunForAnswer([&] {
    setenv("XDG_STATE_HOME", rescue.Path().c_str(), 1);
    setenv("TMPDIR", rescue.Path().c_str(), 1);
    // Where the fault cannot be set up, the answer begins with "skip" and the check after the run
    // turns it into a skipped test instead of a failure.
    if (std::string why = testkit::FailStatsFollowingLinks(EIO); !why.empty())
      return "skip: " + why;
    const testkit::RunOutcome outcome =
        testkit::RunUntilEnd(host, [&] { s.Handle(KeyEvent(CtrlKey('S'))); });
    return std::string(outcome.ended ? "ended " : "went on ") + std::to_string(outcome.exit_code) +
           "\n" + outcome.standard_output;
  });
  ASSERT_EQ(child.ExitCode(), 0) << child.err;
  if (child.answer.rfind("skip", 0) == 0) GTEST_SKIP() << child.answer;
  // Searching backwards from position 0 tests only how the answer starts. The run must have ended
  // with code 100, and whatever follows "at " is left open.
  EXPECT_EQ(child.answer.rfind("ended 100\nRuntime error 100 at ", 0), 0u) << child.answer;
  // Comparing the whole folder also rules out a ~ copy or a half-written file beside the old one.
  EXPECT_EQ(folder.Files(), (std::map<std::string, std::string>{{"notes.txt", old}}));
  EXPECT_TRUE(rescue.Files().empty());
}

// Another program's change to the file since the editor read it (a save
// of its own, a file renamed over it, the file removed or made) is noticed
// at Ctrl-S by its size, time and inode, and the save asks first.
struct DiskChange {
  const char* what;
  // Runs after the session has opened d.txt and taken some typing, and before Ctrl-S.
  std::function<void(const TempFolder&)> change;
};

std::vector<DiskChange> DiskChanges() {
  const std::string theirs = testkit::ScreenFile({"theirs"});
  return {
      {"rewritten, longer", [](const TempFolder& f) { f.Write("d.txt", "their notes, longer\n"); }},
      {"the same size, a new time",
       [theirs](const TempFolder& f) {
         f.Write("d.txt", theirs);
         // A fixed time long past makes the modification time differ even when both writes fall
         // within one tick of the file system's clock.
         const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
         utimensat(AT_FDCWD, (f / "d.txt").c_str(), times, 0);
       }},
      {"renamed over, the same size and time",
       [theirs](const TempFolder& f) {
         struct stat before {};
         stat((f / "d.txt").c_str(), &before);
         f.Write("new.tmp", theirs);
         // With size and times carried over from the old file, the inode is what is left to tell
         // them apart. The two files exist together until the rename, so their inodes must differ.
         const timespec times[2] = {before.st_atim, before.st_mtim};
         utimensat(AT_FDCWD, (f / "new.tmp").c_str(), times, 0);
         std::rename((f / "new.tmp").c_str(), (f / "d.txt").c_str());
       }},
      {"removed", [](const TempFolder& f) { std::remove((f / "d.txt").c_str()); }},
  };
}

TEST(DesignFile, AFileChangedOnDiskIsNotOverwrittenWithoutAsking) {
  for (const DiskChange& c : DiskChanges()) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    folder.Write("d.txt", testkit::ScreenFile({"ours at first"}));
    ScriptedHost host;
    EditorSession s(host, folder / "d.txt");
    Type(s, "mine");
    c.change(folder);
    const std::string after_change = folder.Read("d.txt");
    s.Handle(KeyEvent(CtrlKey('S')));
    EXPECT_EQ(s.StatusText(), "changed on disk: O overwrite / R reload / Esc cancel");
    EXPECT_EQ(ShownRow(s, 25).substr(0, 52),
              "changed on disk: O overwrite / R reload / Esc cancel");
    // Asking alone must write nothing, so the other program's content is still there while the
    // question is open.
    EXPECT_EQ(folder.Read("d.txt"), after_change);
    s.Handle(KeyEvent(27));  // cancel: nothing written, the changes still unsaved
    EXPECT_EQ(s.CurrentPanel(), Panel::kNone);
    EXPECT_TRUE(s.Changed());
    EXPECT_EQ(folder.Read("d.txt"), after_change);
    s.Handle(KeyEvent(CtrlKey('S')));  // asks again
    EXPECT_EQ(s.StatusText(), "changed on disk: O overwrite / R reload / Esc cancel");
    s.Handle(KeyEvent('o'));
    EXPECT_FALSE(s.Changed());
    // The typing replaces characters in place: "mine" covers "ours" and leaves " at first", 13
    // characters and then 4 blanks.
    EXPECT_EQ(Row(s, 1).substr(0, 17), "mine at first    ");
    EXPECT_EQ(folder.Read("d.txt"), testkit::ScreenFile({"mine at first"}));
    // What is on disk now is the editor's own: the next save asks nothing.
    Type(s, "!");
    // The cursor stood at column 5 after "mine", so "!" takes the place of the blank there.
    s.Handle(KeyEvent(CtrlKey('S')));
    EXPECT_EQ(s.CurrentPanel(), Panel::kNone);
    EXPECT_EQ(folder.Read("d.txt"), testkit::ScreenFile({"mine!at first"}));
  }
}

TEST(DesignFile, ReloadTakesTheFileOnDiskAndUndoBringsBackTheEdits) {
  TempFolder folder;
  folder.Write("d.txt", testkit::ScreenFile({"ours"}));
  ScriptedHost host;
  EditorSession s(host, folder / "d.txt");
  Type(s, "mine");
  folder.Write("d.txt", testkit::ScreenFile({"their version"}));
  s.Handle(KeyEvent(CtrlKey('S')));
  // The reload replaces the grid but goes into the history as a step, which is what lets Ctrl-Z
  // bring the typing back.
  s.Handle(KeyEvent('R'));
  EXPECT_EQ(s.CurrentPanel(), Panel::kNone);
  EXPECT_EQ(Row(s, 1).substr(0, 13), "their version");
  EXPECT_FALSE(s.Changed());
  EXPECT_EQ(folder.Read("d.txt"), testkit::ScreenFile({"their version"}));
  s.Handle(KeyEvent(CtrlKey('Z')));
  // One undo goes back over the reload only, to "mine" and not to the "ours" first read.
  EXPECT_EQ(Row(s, 1).substr(0, 4), "mine");
  // The reloaded file is what the editor knows now: saving asks nothing.
  s.Handle(KeyEvent(CtrlKey('S')));
  EXPECT_EQ(s.CurrentPanel(), Panel::kNone);
  EXPECT_EQ(folder.Read("d.txt"), testkit::ScreenFile({"mine"}));
}

TEST(DesignFile, ANewFileMadeMeanwhileByAnotherProgramIsAskedAbout) {
  TempFolder folder;
  ScriptedHost host;
  EditorSession s(host, folder / "d.txt");
  Type(s, "mine");
  folder.Write("d.txt", "theirs\n");
  s.Handle(KeyEvent(CtrlKey('Q')));
  s.Handle(KeyEvent('y'));  // save and quit: the question comes first
  // Answering Y starts a save, which meets the unexpected file. The quit waits behind this second
  // question and is carried out once O has been answered.
  EXPECT_EQ(s.StatusText(), "changed on disk: O overwrite / R reload / Esc cancel");
  EXPECT_FALSE(s.Finished());
  s.Handle(KeyEvent('o'));
  EXPECT_TRUE(s.Finished());
  EXPECT_EQ(folder.Read("d.txt"), testkit::ScreenFile({"mine"}));
  EXPECT_EQ(folder.Read("d.txt~"), "theirs\n");  // a file the grid never showed is kept
}

TEST(DesignFile, QuitAsksWhenThereAreUnsavedChanges) {
  TempFolder folder;
  folder.Write("d.txt", testkit::ScreenFile({"old"}));
  struct QuitCase {
    const char* name;
    uint8_t answer;
    bool finished;
    // Both words have three letters, so "new" covers "old" completely.
    const char* row;  // row 1 of the file afterwards
  };
  const QuitCase cases[] = {
      {"yes saves and quits", 'y', true, "new"},
      {"no quits without saving", 'N', true, "old"},
      {"Esc goes back", 27, false, "old"},
  };
  for (const QuitCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case saves "new", so every case needs the old file put back.
    folder.Write("d.txt", testkit::ScreenFile({"old"}));
    ScriptedHost host;
    EditorSession s(host, folder / "d.txt");
    Type(s, "new");
    s.Handle(KeyEvent(CtrlKey('Q')));
    EXPECT_EQ(s.StatusText(), "Save changes? Y/N/Esc");
    EXPECT_EQ(ShownRow(s, 25).substr(0, 21), "Save changes? Y/N/Esc");
    s.Handle(KeyEvent(c.answer));
    EXPECT_EQ(s.Finished(), c.finished);
    EXPECT_EQ(s.ExitCode(), 0);
    EXPECT_EQ(folder.Read("d.txt"), testkit::ScreenFile({c.row}));
  }
  ScriptedHost host;
  EditorSession unchanged(host, folder / "d.txt");
  // Nothing was typed in this session, so Ctrl-Q finishes at once with no question.
  unchanged.Handle(KeyEvent(CtrlKey('Q')));
  EXPECT_TRUE(unchanged.Finished());
}

TEST(DesignFile, WithoutANameTheFirstSaveAsksForOne) {
  // The name typed below has no folder, so the test must run inside the temporary one.
  TempFolder folder(TempFolder::kAsWorkingDirectory);
  ScriptedHost host;
  EditorSession s(host, "");
  Type(s, "hi");
  s.Handle(KeyEvent(CtrlKey('Q')));
  s.Handle(KeyEvent('y'));
  EXPECT_EQ(s.CurrentPanel(), Panel::kNamePrompt);
  Type(s, "form.txt");
  EXPECT_EQ(ShownRow(s, 25).substr(0, 17), "Save as: form.txt");
  s.Handle(KeyEvent(13));
  // The quit asked for before the name prompt is still carried out after the save.
  EXPECT_TRUE(s.Finished());
  EXPECT_EQ(folder.Read("form.txt"), testkit::ScreenFile({"hi"}));
}

// What the editor saves the designer loads, and the reverse, cell for cell.
TEST(DesignFile, TheDesignerAndTheEditorReadEachOthersFiles) {
  TempFolder folder;
  ScriptedHost host;
  {
    EditorSession s(host, folder / "e.txt");
    s.Handle(PasteEvent("╔══╗ Name: [XXXXXXXX\n║é ║ Age: |99\n╚══╝ ░▒▓█"));
    s.Handle(KeyEvent(CtrlKey('S')));
    // The designer draws on a host of its own, so its rows come from the file and not from the
    // editor's screen.
    ScriptedHost shown;
    kit::Kit kit(shown);
    designer::ShowScreenFile(kit, folder / "e.txt");
    for (int row = 1; row <= 24; ++row) EXPECT_EQ(shown.RowText(row), Row(s, row)) << row;
  }
  ScriptedHost drawn;
  kit::Kit kit(drawn);
  kit::WriteAT(kit, 3, 2, 15, 0, "\xC9\xCD\xBB ~1234 \\99");
  // Text in row 24 shows that the design's last row survives the trip.
  kit::WriteAT(kit, 1, 24, 15, 0, "last row");
  designer::SaveScreenFile(kit, folder / "d.txt");
  EditorSession s(host, folder / "d.txt");
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(Row(s, row), drawn.RowText(row)) << row;
  // The bytes start at column 3, so column 4 holds 0xCD, the double horizontal line of code page
  // 437: two arms double, two absent. Loading must give characters their arms, not just their
  // codes.
  EXPECT_EQ(s.Grid().ArmsAt(4, 2), (Arms{kNoArm, kNoArm, kDouble, kDouble}));
}

}  // namespace
