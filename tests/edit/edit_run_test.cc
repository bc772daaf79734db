// SPDX-License-Identifier: MIT
#include "edit/edit_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "edit/editor_session.h"
#include "platform/scan_codes.h"
#include "platform/terminal/scripted_device.h"
#include "platform/terminal/scripted_host.h"
#include "support/files.h"
#include "support/temp_folder.h"

using namespace platform;

namespace {

// A whole run on the host: its key codes through the seam, the cells shown,
// the file saved and the exit code.
TEST(EditRun, TypesSavesAndQuitsThroughTheHost) {
  testkit::TempFolder folder;
  ScriptedHost host;
  host.Keys("Hi").Extended(kScanDown).Extended(kScanF4).Extended(kScanRight).Key(19);
  host.Keys("!").Key(17).Key('n');
  EXPECT_EQ(edit::RunEditor(host, folder / "run.txt"), 0);
  EXPECT_TRUE(host.ScriptDone());
  EXPECT_EQ(folder.Read("run.txt"), testkit::ScreenFile({"Hi", "  \xCD\xCD"}));
  EXPECT_EQ(host.RowText(1), std::string(80, ' '));  // the screen cleared at the end
}

TEST(EditRun, AnEndingWithUnsavedChangesKeepsARescueFile) {
  testkit::TempFolder folder, state;
  setenv("XDG_STATE_HOME", state.Path().c_str(), 1);
  ScriptedHost host;
  host.Keys("lost?");
  EXPECT_THROW(edit::RunEditor(host, folder / "w.txt"), ScriptExhausted);
  EXPECT_EQ(host.KeepWork(), "");  // no keeper outlives the run
  edit::EditorSession session(host, folder / "w.txt");
  EXPECT_EQ(edit::KeepDesign(session), "");  // nothing unsaved: nothing kept
  for (const char c : std::string("lost?")) {
    InputEvent key;
    key.kind = InputEvent::Kind::Key;
    key.key = Ordinary(static_cast<uint8_t>(c));
    session.Handle(key);
  }
  const std::string note = edit::KeepDesign(session);
  unsetenv("XDG_STATE_HOME");
  EXPECT_NE(note.find("The design was kept in"), std::string::npos) << note;
  std::vector<std::filesystem::path> kept;
  for (const auto& entry : std::filesystem::directory_iterator(state.Path() / "screen-designer"))
    kept.push_back(entry.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_NE(note.find(kept[0].string()), std::string::npos);
  EXPECT_EQ(testkit::ReadFile(kept[0]), testkit::ScreenFile({"lost?"}));
}

// The status row as it stood at each wait for a key: what the run showed
// before it waited.
class WaitWatcher : public ScriptedDevice {
 public:
  explicit WaitWatcher(std::vector<std::string>& shown) : shown_(shown) {}
  InputEvent WaitForInput(int timeout_ms) override {
    if (timeout_ms != 0) {
      std::string row;
      for (int cell = 24 * 80; cell < 25 * 80; ++cell)
        row += static_cast<char>(ReadCell(cell).Character);
      shown_.push_back(row);
    }
    return ScriptedDevice::WaitForInput(timeout_ms);
  }

 private:
  std::vector<std::string>& shown_;
};

// Keys that have come already are all taken before the next picture: one
// picture for the batch, the one after its last key.
TEST(EditRun, KeysAlreadyWaitingMakeOnePicture) {
  testkit::TempFolder folder;
  std::vector<std::string> shown;
  ScriptedHost host(std::make_unique<WaitWatcher>(shown));
  host.Keys("Hello");
  EXPECT_THROW(edit::RunEditor(host, folder / "b.txt"), ScriptExhausted);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[0].find("A new file."), std::string::npos) << shown[0];
  EXPECT_NE(shown[1].find("| 1:6 |"), std::string::npos) << shown[1];
}

// A save that kept the old file names the backup on the status row and
// again when the editor ends, below the last picture.
TEST(EditRun, TheBackupIsNamedAtTheEndToo) {
  testkit::TempFolder folder;
  const std::string old = "notes, not a screen file\n";
  folder.Write("notes.txt", old);
  ScriptedHost host;
  host.Keys("new").Key(19).Key(17);
  EXPECT_EQ(edit::RunEditor(host, folder / "notes.txt"), 0);
  EXPECT_TRUE(host.ScriptDone());
  EXPECT_EQ(folder.Read("notes.txt~"), old);
  EXPECT_EQ(host.StandardOutput(), "The old " + (folder / "notes.txt") + " was kept as " +
                                       (folder / "notes.txt~") + ".\n");
}

// A name that would steer the terminal is told as the display shows it:
// its control bytes as their glyphs, the note one line.
TEST(EditRun, TheRescueNoteShowsAHostileNameSafely) {
  testkit::TempFolder folder, state;
  setenv("XDG_STATE_HOME", state.Path().c_str(), 1);
  ScriptedHost host;
  edit::EditorSession session(host, folder / "\x1B]0;owned\x07\n.txt");
  InputEvent key;
  key.kind = InputEvent::Kind::Key;
  key.key = Ordinary('x');
  session.Handle(key);
  const std::string note = edit::KeepDesign(session);
  unsetenv("XDG_STATE_HOME");
  EXPECT_NE(note.find("\xE2\x86\x90]0;owned\xE2\x80\xA2\xE2\x97\x99-"), std::string::npos) << note;
  ASSERT_FALSE(note.empty());
  EXPECT_EQ(note.find('\n'), note.size() - 1) << note;
  for (const char c : note) {
    if (c != '\n') {
      EXPECT_FALSE(static_cast<uint8_t>(c) < 0x20) << note;
    }
  }
}

}  // namespace
