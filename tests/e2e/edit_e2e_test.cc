// SPDX-License-Identifier: MIT
// edit in a real terminal: typing, a pen stroke and the save through tmux's
// keys, the quit question, the terminal given back.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "e2e/e2e_support.h"
#include "support/files.h"
#include "support/temp_folder.h"

using namespace testkit;

namespace {

TEST(EditE2e, TypesDrawsSavesAndQuitsInTheTerminal) {
  const std::string untouched = UntouchedPaneModes();
  TempFolder folder;
  const std::string design = folder / "E.txt";
  // Two layers of quoting: the inner ShellQuote calls protect the program and file paths inside
  // the script, the outer one makes the whole script a single argument of sh -c. The script writes
  // the editor's exit code to "code"; the read after it keeps the pane alive, so its modes can
  // still be read at the end.
  TmuxSession pane("sh -c " +
                   ShellQuote(ShellQuote(SCREEN_DESIGNER_BINARY) + " edit " + ShellQuote(design) +
                              "; echo $? > " + ShellQuote(folder / "code")) +
                   "; read line");
  ASSERT_TRUE(WaitForPicture(pane, [](const Picture& p) { return p.Shows(25, "E.txt"); }))
      << pane.Capture();
  pane.SendText("Name: [XXXX");
  // Enter puts the cursor at 1:2. The pen then runs right over columns 1 to 3 and turns down, so
  // column 3 gets the corner on row 2 and the upright on row 3.
  pane.SendKeys({"Enter", "F4", "Right", "Right", "Down"});
  ASSERT_TRUE(WaitForPicture(pane, [](const Picture& p) {
    return p.Glyphs(1, 2, 3) == "══╗" && p.Glyphs(3, 3, 1) == "║";
  })) << pane.Capture();
  pane.SendKeys({"C-s"});
  ASSERT_TRUE(WaitForPicture(pane, [](const Picture& p) { return p.Shows(25, "Saved"); }))
      << pane.Capture();
  pane.SendKeys({"F2", "Left"});
  pane.SendText("z");
  pane.SendKeys({"C-q"});
  ASSERT_TRUE(WaitForPicture(pane, [](const Picture& p) { return p.Shows(25, "Save changes?"); }))
      << pane.Capture();
  pane.SendText("n");
  // The shell's redirection creates "code" before echo fills it, so the loop waits for content,
  // not for the file to exist.
  const auto until = std::chrono::steady_clock::now() + kWait;
  while (ReadFile(folder / "code").empty() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(ReadFile(folder / "code"), "0\n");
  // The file holds code page 437 bytes: CD is ═, BB is ╗ and BA is ║. The "z" typed after the save
  // must be missing, because "n" turned the second save down.
  std::vector<std::string> rows(24, "");
  rows[0] = "Name: [XXXX";
  rows[1] = "\xCD\xCD\xBB";
  rows[2] = "  \xBA";
  EXPECT_EQ(ReadFile(design), ScreenFile(rows));
  EXPECT_EQ(PaneModes(pane), untouched);
}

}  // namespace
