// SPDX-License-Identifier: MIT
// Whole runs in which nothing the user made may be lost: an old file that
// the save would change beyond what the editor showed is kept as NAME~
// first; the file a conversion converts is kept when the output is that
// very file; a break keeps nothing (the user asked for it); and an existing
// file in a folder that cannot be listed is loaded, not taken for a new one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "designer/program_start.h"
#include "kit/key_reader.h"
#include "platform/terminal/scripted_host.h"
#include "support/designer_run.h"
#include "support/monkey_script.h"
#include "support/ordinary_user.h"

using namespace platform;
using namespace kit;
using namespace designer;
using namespace design;
using namespace testkit;

namespace fs = std::filesystem;

namespace {

// Runs the designer from a key script inside a work folder, then compares the files left there
// with what stood before. Each case begins with an old file built by the two helpers here or by
// hand, and the script types over its first cell, so a Z followed by the old bytes shows that the
// old rows were loaded and saved. The tests about owners and permissions start as root, arrange
// the folder, and run the script in a child as the ordinary user, which hands back one string of
// exit code and output. They skip themselves when not run as root.
std::string SavedScreen(const std::vector<std::string>& rows) {
  std::string bytes;
  // The file gets 24 rows whatever is passed: missing rows come out blank, and a row past the 24th
  // would be dropped.
  for (size_t k = 0; k < 24; ++k) bytes += Padded(k < rows.size() ? rows[k] : "") + "\r\n";
  return bytes;
}

// Builds files that break the saved shape in one chosen way: 30 rows of 20 have too many lines,
// while 24 rows of 100 have the right number but are too long.
std::string Lines(const std::string& end, int count, size_t width) {
  std::string bytes;
  for (int k = 1; k <= count; ++k) bytes += Padded("line " + std::to_string(k), width) + end;
  return bytes;
}

TEST(OldFilesKept, AFileTheEditorCannotShowWholeIsKeptBeforeTheSave) {
  const std::string screen = SavedScreen({"Old screen", "Name: [XXXXXXXX"});
  struct Case {
    const char* what;
    std::string bytes;  // of notes.txt before the run
  };
  // Each entry differs from what the editor itself would write, so a save would lose something.
  // For bytes after a 26 the screen in front is whole, and only the tail is at stake.
  const Case cases[] = {
      {"lines ended by line feeds alone", "cmake_minimum_required(VERSION 3.20)\nproject(x)\n"},
      {"more than 24 lines", Lines("\r\n", 30, 20)},
      {"lines longer than 80", Lines("\r\n", 24, 100)},
      {"bytes after an end-of-file mark", screen + "\x1A" + "more notes\r\n"},
      {"a 26 inside a line of the right length",
       [&] {
         std::string s = screen;
         // Overwrites the c of "screen" in place, so every row keeps its length and the byte's
         // value alone sets this file apart from a saved one.
         s[5] = '\x1A';
         return s;
       }()},
      {"short lines", "flask==3.0\r\nrequests\r\n"},
      {"lines ended by 13 alone", std::string("one\rtwo\r")},
      {"an empty file", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedHost host;
    EditScript(host, "notes", "Z");
    const DesignerRun run = RunDesigner(host, {{"notes.txt", c.bytes}});
    ASSERT_TRUE(run.outcome.ended);
    EXPECT_EQ(run.outcome.exit_code, 0);
    EXPECT_EQ(run.outcome.standard_output, "The old notes.txt was kept as notes.txt~.\n");
    // The assertion has to come before at(), which throws when the name is absent and would hide
    // which file was missing.
    ASSERT_TRUE(run.files.count("notes.txt~"));
    EXPECT_EQ(run.files.at("notes.txt~"), c.bytes) << "the old file, byte for byte";
    ASSERT_TRUE(run.files.count("notes.txt"));
    EXPECT_EQ(ScreenFileProblems(run.files.at("notes.txt")), "");
    EXPECT_EQ(run.files.at("notes.txt")[0], 'Z');
    EXPECT_EQ(run.files.size(), 3u);  // and notes.PAS
  }
}

TEST(OldFilesKept, AFileTheEditorWroteGetsNoBackup) {
  const std::string screen = SavedScreen({"Old screen", "Name: [XXXXXXXX"});
  // Every byte but 13 and 26 may stand in a row of a saved file.
  std::string odd = SavedScreen({std::string("\n\x1B\x7F\xFF\0tab\t", 9)});
  // The odd row is built with an explicit length of 9 because it holds a zero byte; without the
  // length the string would end after four bytes.
  for (const std::string& bytes : {screen, odd}) {
    ScriptedHost host;
    EditScript(host, "FORM", "Z");
    const DesignerRun run = RunDesigner(host, {{"FORM.txt", bytes}});
    ASSERT_TRUE(run.outcome.ended);
    EXPECT_EQ(run.outcome.exit_code, 0);
    EXPECT_EQ(run.outcome.standard_output, "");
    EXPECT_FALSE(run.files.count("FORM.txt~"));
    // Only the first byte may change. In the odd file the Z replaces the line feed, and the
    // escape, 127, 255, zero and tab after it must come through the load and the save unaltered.
    EXPECT_EQ(run.files.at("FORM.txt"), "Z" + bytes.substr(1));
  }
}

TEST(OldFilesKept, AnOlderBackupIsReplacedAndKeepsTheFilesPermissions) {
  const std::string old = "my notes\n";
  ScriptedHost host;
  EditScript(host, "notes", "Z");
  // This folder outlives the first run, because the second one has to find the saved file and its
  // backup still in place.
  WorkFolder folder;
  folder.Write("notes.txt", old);
  // Set before the run, so that the mode of the backup can be traced to the old file and not to
  // the default for new files.
  chmod((fs::path(folder.Path()) / "notes.txt").c_str(), 0600);
  const RunOutcome outcome = RunUntilEnd(host, [&host] { RunScreenDesigner(host); });
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(folder.Read("notes.txt~"), old);
  struct stat st {};
  ASSERT_EQ(stat((fs::path(folder.Path()) / "notes.txt~").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "a private file's backup is private too";

  // Edited again: the backup now holds what the first run saved.
  const std::string saved = folder.Read("notes.txt");
  // The extra line takes the saved file out of the editor's own shape. Without it the second run
  // would have no reason to make a backup, and the first one would stay.
  folder.Write("notes.txt", saved + "appended\n");
  ScriptedHost again;
  EditScript(again, "notes", "Z");
  const RunOutcome second = RunUntilEnd(again, [&again] { RunScreenDesigner(again); });
  EXPECT_EQ(second.exit_code, 0);
  EXPECT_EQ(folder.Read("notes.txt~"), saved + "appended\n");
}

TEST(OldFilesKept, ConvertingAFileIntoItselfKeepsItFirst) {
  const std::string screen = SavedScreen({"Form", "Age: ~99"});
  ScriptedHost host;
  // The name given already ends in .PAS, so input and output are the same file and writing the
  // source would destroy the only copy of the screen.
  ConvertScript(host, "a.PAS");
  const DesignerRun run = RunDesigner(host, {{"a.PAS", screen}});
  ASSERT_TRUE(run.outcome.ended);
  EXPECT_EQ(run.outcome.exit_code, 0);
  EXPECT_EQ(run.outcome.standard_output, "The old a.PAS was kept as a.PAS~.\n");
  ASSERT_TRUE(run.files.count("a.PAS~"));
  EXPECT_EQ(run.files.at("a.PAS~"), screen);
  EXPECT_EQ(SourceProblems(run.files.at("a.PAS"), 1), "");
}

TEST(OldFilesKept, ConvertingIntoAnotherFileKeepsNoBackup) {
  const std::string screen = SavedScreen({"Form", "Age: ~99"});
  ScriptedHost host;
  ConvertScript(host, "a.txt");
  // Here an old a.PAS does exist, but it is not what is being converted: the screen lives on in
  // a.txt, so replacing the output needs neither a backup nor a message.
  const DesignerRun run = RunDesigner(host, {{"a.txt", screen}, {"a.PAS", "old output\r\n"}});
  EXPECT_EQ(run.outcome.exit_code, 0);
  EXPECT_EQ(run.outcome.standard_output, "");
  EXPECT_FALSE(run.files.count("a.PAS~"));
}

TEST(BreakInTheEditor, KeepsNothing) {
  ScriptedHost host;
  Press(host, kKeyF1);
  host.Keys("FORM");
  Press(host, kKeyEnter);
  host.Keys("xDraft");
  // The break comes while the draft is typed and before any key that saves, so neither the screen
  // file, nor the source, nor a copy in the state folder may appear.
  host.Break();
  WorkFolder folder;
  const RunOutcome outcome = RunUntilEnd(host, [&host] { RunScreenDesigner(host); });
  EXPECT_EQ(outcome.exit_code, 255);
  EXPECT_EQ(outcome.standard_output, "^C\n");
  EXPECT_TRUE(folder.Files().empty());
  EXPECT_TRUE(folder.KeptFiles().empty());
}

// Runs the edit script on `name` as the ordinary user in the current folder;
// gives the exit code and standard output.
std::string RunAsUser(const std::string& name) {
  // The host and its script are made inside the child, and the result returns as text: a clean run
  // with nothing to report gives "0:".
  const ChildOutcome child = RunAsOrdinaryUser([&] {
    ScriptedHost host;
    EditScript(host, name, "Z");
    const RunOutcome outcome = RunUntilEnd(host, [&host] { RunScreenDesigner(host); });
    return std::to_string(outcome.exit_code) + ":" + outcome.standard_output;
  });
  // Callers test for the leading "skip" and skip their test, so a machine where the user cannot be
  // switched is not counted as a failure. A child that died gives "died", which matches no
  // expected result.
  if (!child.skip.empty()) return "skip " + child.skip;
  return child.died ? "died" : child.text;
}

TEST(ExistingFiles, InAFolderThatCannotBeListedAreLoadedNotTakenForNew) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give the folders away";
  const std::string screen = SavedScreen({"Old screen", "Name: [XXXXXXXX"});
  struct Case {
    const char* what;
    mode_t mode;
    uid_t owner;
  };
  // In the 0711 folder the user can open a name he knows but can neither list nor create; in the
  // 0300 one he can create but not list. A lookup that relied on a listing would miss OLD.txt in
  // both.
  const Case cases[] = {{"another user's 0711 folder", 0711, 0},
                        {"the user's own 0300 folder", 0300, kOrdinaryUser}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkFolder folder;
    // The ordinary user must be able to pass through the outer folder to reach the locked one.
    chmod(folder.Path().c_str(), 0755);
    const fs::path locked = fs::path(folder.Path()) / "locked";
    fs::create_directory(locked);
    // The user's own files, which the run may write in place.
    for (const char* file : {"OLD.txt", "OLD.PAS"}) {
      // The "x" is no valid source, so the check of OLD.PAS at the end passes only if the run
      // really rewrote it.
      folder.Write(std::string("locked/") + file, file == std::string("OLD.txt") ? screen : "x");
      chown((locked / file).c_str(), kOrdinaryUser, kOrdinaryUser);
    }
    chown(locked.c_str(), c.owner, c.owner);
    chmod(locked.c_str(), c.mode);
    const std::string result = RunAsUser("locked/OLD");
    if (result.rfind("skip", 0) == 0) GTEST_SKIP() << result;
    // Exit code 0 and no message: OLD.txt has the editor's own shape, so no backup is due.
    EXPECT_EQ(result, "0:");
    chmod(locked.c_str(), 0700);
    // The old rows were loaded and saved again under the one typed.
    EXPECT_EQ(folder.Read("locked/OLD.txt"), "Z" + screen.substr(1));
    EXPECT_EQ(SourceProblems(folder.Read("locked/OLD.PAS"), 1), "");
  }
}

// What stands at a name, links not followed, and what a file there holds.
std::string Standing(const fs::path& path) {
  // lstat describes the link itself; stat would follow it and report a planted link as the file it
  // points to.
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return "nothing";
  if (S_ISLNK(st.st_mode)) return "link to " + fs::read_symlink(path).string();
  if (S_ISDIR(st.st_mode)) return "folder";
  // Answered before the file is read, since opening a FIFO that has no writer would block the
  // test.
  if (S_ISFIFO(st.st_mode)) return "fifo";
  // The mode is printed in decimal, so 0666 appears as 438.
  return "file of " + std::to_string(st.st_uid) + " mode " + std::to_string(st.st_mode & 0777) +
         ": " + ReadFile(path);
}

TEST(OldFilesKept, ABackupIsANewFileBesideOrAsideAndNeverStopsTheSave) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to set up other users' files";
  const std::string old = "my notes\n";
  const uid_t user = kOrdinaryUser;
  // One thing that already stands at the backup's name, or a folder that allows no new name, with
  // the place where the backup must then go.
  struct Case {
    const char* what;
    std::function<void(const fs::path& dir)> arrange;  // done as root, notes.txt is there
    bool beside;                                       // else the state folder keeps it
    std::vector<const char*> untouched;                // names that must stay as they were
  };
  const Case cases[] = {
      {"a link to another file of the user",
       [](const fs::path& d) {
         WriteFile(d / "bashrc", "precious\n");
         fs::create_symlink("bashrc", d / "notes.txt~");
       },
       true,
       {"bashrc"}},
      {"a dangling link",
       [](const fs::path& d) { fs::create_symlink("planted", d / "notes.txt~"); },
       true,
       {"planted"}},
      {"a second name of another file",
       [user](const fs::path& d) {
         WriteFile(d / "other", "other file\n");
         // Owned by the user, so nothing but the program's own care keeps it from writing through
         // the shared name into the other file.
         chown((d / "other").c_str(), user, user);
         fs::create_hard_link(d / "other", d / "notes.txt~");
       },
       true,
       {"other"}},
      {"a read-only backup of the user's",
       [user](const fs::path& d) {
         WriteFile(d / "notes.txt~", "older\n");
         chown((d / "notes.txt~").c_str(), user, user);
         // Opening this file for writing would fail, but the folder is writable, so it can still
         // be replaced by a new one.
         chmod((d / "notes.txt~").c_str(), 0444);
       },
       true,
       {}},
      {"a folder",
       [](const fs::path& d) { fs::create_directory(d / "notes.txt~"); },
       false,
       {"notes.txt~"}},
      {"a FIFO",
       [](const fs::path& d) { mkfifo((d / "notes.txt~").c_str(), 0666); },
       false,
       {"notes.txt~"}},
      {"another user's writable file",
       [](const fs::path& d) {
         WriteFile(d / "notes.txt~", "theirs\n");
         // The user could write into this file, yet it belongs to root: it must stay as it is, and
         // the backup goes to the state folder.
         chmod((d / "notes.txt~").c_str(), 0666);
       },
       false,
       {"notes.txt~"}},
      {"a folder the user cannot write",
       [](const fs::path& d) {
         // The run also writes notes.PAS and could not create it in a 0755 folder of root's, so a
         // writable one is put there first. That leaves the backup as the one file that cannot be
         // made.
         WriteFile(d / "notes.PAS", "old output\n");
         chmod((d / "notes.PAS").c_str(), 0666);
         chmod(d.c_str(), 0755);
       },
       false,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkFolder folder;
    const fs::path dir = folder.Path();
    folder.Write("notes.txt", old);
    chmod((dir / "notes.txt").c_str(), 0666);
    // Opened to everyone before arrange() runs, so that a case can tighten the folder again.
    chmod(dir.c_str(), 0777);
    c.arrange(dir);
    std::map<std::string, std::string> before;
    // Taken after arrange() and before the run. For the dangling link, "planted" is recorded as
    // "nothing" and must still be nothing afterwards, or the save wrote through the link.
    for (const char* name : c.untouched) before[name] = Standing(dir / name);

    const std::string result = RunAsUser("notes");
    if (result.rfind("skip", 0) == 0) GTEST_SKIP() << result;
    chmod(dir.c_str(), 0777);
    EXPECT_EQ(folder.Read("notes.txt")[0], 'Z') << "the save went on";
    for (const auto& [name, standing] : before)
      EXPECT_EQ(Standing(dir / name), standing) << name << " was written through or replaced";
    const auto aside = folder.KeptFiles();
    if (c.beside) {
      EXPECT_EQ(result, "0:The old notes.txt was kept as notes.txt~.\n");
      // The backup belongs to the user who ran the program, although root owns notes.txt, and it
      // has the 0666 given to notes.txt above.
      EXPECT_EQ(Standing(dir / "notes.txt~"), "file of 65534 mode 438: " + old);
      EXPECT_EQ(fs::hard_link_count(dir / "notes.txt~"), 1u) << "a new file";
      EXPECT_TRUE(aside.empty());
      continue;
    }
    ASSERT_EQ(aside.size(), 1u) << result;
    const auto& [kept, bytes] = *aside.begin();
    // The name carries eight digits, six digits and a closing tilde.
    EXPECT_TRUE(std::regex_match(kept, std::regex("notes\\.txt-[0-9]{8}-[0-9]{6}~"))) << kept;
    EXPECT_EQ(bytes, old);
    EXPECT_EQ(result,
              "0:The old notes.txt was kept as " + folder.KeptDesigns() + "/" + kept + ".\n");
    struct stat st {};
    EXPECT_EQ(stat((fs::path(folder.KeptDesigns()) / kept).c_str(), &st), 0);
    // Unlike a backup beside the file, this copy does not take over the 0666 of notes.txt.
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "a copy aside is private";
  }
}

TEST(OldFilesKept, ABreakDuringTheBackupOfALargeFileWaitsForTheSave) {
  // Tens of megabytes, so a copy that looked at the input would see the break.
  std::string old(20u << 20, 'o');
  // Gives 262144 lines of 79 letters and a line feed. With no 13 in them they are not the editor's
  // shape, so the save has to copy all 20 MiB first.
  for (size_t at = 79; at < old.size(); at += 80) old[at] = '\n';
  ScriptedHost host;
  Press(host, kKeyF1);
  host.Keys("big");
  Press(host, kKeyEnter);
  host.Keys("xZ");
  Press(host, kKeyF10);
  // Queued behind F10 and ahead of the two Enters. The run must still end as a break, with 255,
  // but not before the backup and the new file are complete.
  host.Break();
  Press(host, kKeyEnter, 2);
  WorkFolder folder;
  folder.Write("big.txt", old);
  const RunOutcome outcome = RunUntilEnd(host, [&host] { RunScreenDesigner(host); });
  EXPECT_EQ(outcome.exit_code, 255);
  EXPECT_EQ(outcome.standard_output, "^C\nThe old big.txt was kept as big.txt~.\n");
  const std::string saved = folder.Read("big.txt");
  EXPECT_EQ(ScreenFileProblems(saved), "");
  EXPECT_EQ(saved.substr(0, 1), "Z");
  // Compared with == inside EXPECT_TRUE so that a failure does not print two strings of 20 MiB.
  EXPECT_TRUE(folder.Read("big.txt~") == old) << "the backup is not the old file";
}

}  // namespace
