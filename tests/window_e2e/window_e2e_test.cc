// SPDX-License-Identifier: MIT
// The program in a window of its own, as a user meets it: its pixels those
// of the PNG picture of the same cells, the PC's keys, the relative mouse,
// the blink, and a close that keeps the design. The expected cells come
// from the same keys on the scripted host.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "designer/program_start.h"
#include "platform/scan_codes.h"
#include "platform/terminal/scripted_host.h"
#include "platform/vga_colours.h"
#include "support/designer_run.h"
#include "support/files.h"
#include "support/poll.h"
#include "support/started_kit.h"
#include "window_e2e/window_session.h"

using namespace platform;
using namespace testkit;

namespace {

using std::chrono::seconds;

// What the designer shows once the scripted keys have run out.
struct Expected {
  CellBuffer cells;
  int cursor_col = 0, cursor_row = 0;
};

Expected DesignerAfter(const std::function<void(ScriptedHost&)>& script) {
  WorkFolder folder;
  ScriptedHost host;
  script(host);
  const RunOutcome outcome = RunUntilEnd(host, [&host] { designer::RunScreenDesigner(host); });
  EXPECT_TRUE(outcome.script_exhausted) << "the scripted run ended before its picture";
  return {host.Cells(), host.CursorCol(), host.CursorRow()};
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string missing = MissingForWindowTests();
    if (!missing.empty()) GTEST_SKIP() << missing;
    server_ = std::make_unique<XServer>();
    if (!server_->Started()) GTEST_SKIP() << "no display: " << server_->Why();
    std::string why;
    ASSERT_TRUE(LoadGlyphFont(DefaultFontPath(), font_, why)) << why;
  }

  // Whatever failed, the program's own account of it.
  void TearDown() override {
    if (HasFailure() && run_ != nullptr) std::cerr << "the program's errors:\n" << run_->Errors();
  }

  WindowRun& Start(const std::vector<std::string>& args) {
    run_ = std::make_unique<WindowRun>(*server_, args, folder_.Path().string());
    EXPECT_TRUE(run_->WaitForWindow()) << run_->WaitWhy() << "\n" << run_->Errors();
    return *run_;
  }

  // Screenshots until one equals the picture of the cells (the cursor's
  // cell left out where given): the window may not have drawn the last key
  // yet. Gives the differing pixels of the last one.
  long WaitForPicture(const Expected& expected, bool skip_cursor = false) {
    long differing = -1;
    PollUntil(
        [&] {
          differing = DifferingPixels(run_->Shot(), expected.cells, font_,
                                      skip_cursor ? expected.cursor_col : 0,
                                      skip_cursor ? expected.cursor_row : 0);
          return differing == 0;
        },
        seconds(15), std::chrono::milliseconds(100));
    return differing;
  }

  // The run's folder, apart from the expected runs' own ones; its state
  // folder (where a design is kept) is the test's WorkFolder's.
  WorkFolder folder_;
  GlyphFont font_;
  std::unique_ptr<XServer> server_;
  std::unique_ptr<WindowRun> run_;
};

TEST_F(WindowTest, TheMainMenuIsThePictureOfItsCells) {
  WindowRun& run = Start({"--window"});
  EXPECT_EQ(run.Title(), "screen-designer");
  const DecodedPng shot = run.Shot();
  ASSERT_TRUE(shot.Ok) << shot.Error;
  // Twice the PC's screen where the display has room, as this one has.
  EXPECT_EQ(shot.Width, 1280u);
  EXPECT_EQ(shot.Height, 800u);
  EXPECT_EQ(WaitForPicture(DesignerAfter([](ScriptedHost&) {})), 0);
}

// The window shown is the one that stays: none is shown and then replaced
// (a renderer that needs a window of another kind), which a user would see
// flash and a screenshot of it would wait for in vain.
TEST_F(WindowTest, OneWindowIsShownAndItStays) {
  ShownWindows shown(*server_);
  WindowRun& run = Start({"--window"});
  ASSERT_EQ(WaitForPicture(DesignerAfter([](ScriptedHost&) {})), 0);
  EXPECT_EQ(shown.Shown(), std::vector<unsigned long>{std::stoul(run.WindowId())});
}

TEST_F(WindowTest, TheEditorAfterTypingIsThePictureOfItsCells) {
  WindowRun& run = Start({"--window"});
  run.Keys({"F1"});
  run.Type("w1");
  run.Keys({"Return", "F2"});  // the editor's first key chooses the mode
  run.Type("Hello, window");
  const Expected expected = DesignerAfter([](ScriptedHost& host) {
    Press(host, kit::kKeyF1);
    host.Keys("w1");
    Press(host, kit::kKeyEnter);
    Press(host, kit::kKeyF2);
    host.Keys("Hello, window");
  });
  // The cursor blinks in its cell; every other pixel is the picture's.
  EXPECT_EQ(WaitForPicture(expected, true), 0);
  EXPECT_EQ(run.CurrentTitle(), "screen-designer - w1.txt");
}

// The keys a test sends are the ones it sent: a press let go late, as a
// loaded machine lets one go, is still one key, not the X server's repeats
// of it (a name typed twice over, a menu chosen twice).
TEST_F(WindowTest, AKeyLetGoLateIsOnePress) {
  WindowRun& run = Start({"--window"});
  run.Keys({"F1"});
  run.Hold("x", std::chrono::milliseconds(1500));
  const Expected expected = DesignerAfter([](ScriptedHost& host) {
    Press(host, kit::kKeyF1);
    host.Keys("x");
  });
  EXPECT_EQ(WaitForPicture(expected, true), 0);
}

TEST_F(WindowTest, AColourMenuIsThePictureOfItsCells) {
  WindowRun& run = Start({"--window"});
  run.Keys({"F1"});
  run.Type("c1");
  run.Keys({"Return", "F2"});
  run.Type("Hi");
  run.Keys({"F10", "F2", "Up"});
  const Expected expected = DesignerAfter([](ScriptedHost& host) {
    Press(host, kit::kKeyF1);
    host.Keys("c1");
    Press(host, kit::kKeyEnter);
    Press(host, kit::kKeyF2);
    host.Keys("Hi");
    Press(host, kit::kKeyF10);
    Press(host, kit::kKeyF2);
    Press(host, kit::kKeyUp);
  });
  EXPECT_EQ(WaitForPicture(expected, true), 0);
}

TEST_F(WindowTest, AltLettersTypeShadesAndCtrlBackspaceTheHouse) {
  WindowRun& run = Start({"--window"});
  run.Keys({"F1"});
  run.Type("k1");
  run.Keys({"Return", "F2", "alt+b", "alt+n", "alt+m", "ctrl+BackSpace", "ctrl+h", "BackSpace"});
  run.Type("x");
  const Expected expected = DesignerAfter([](ScriptedHost& host) {
    Press(host, kit::kKeyF1);
    host.Keys("k1");
    Press(host, kit::kKeyEnter);
    Press(host, kit::kKeyF2);
    host.Extended(kScanAltB).Extended(kScanAltN).Extended(kScanAltM);
    host.Key(127).Key(8).Key(8).Keys("x");
  });
  // ░ ▒ ▓ ⌂, then x: Ctrl-H and Backspace do nothing.
  const std::string typed = {static_cast<char>(expected.cells[0].Character),
                             static_cast<char>(expected.cells[1].Character),
                             static_cast<char>(expected.cells[2].Character),
                             static_cast<char>(expected.cells[3].Character),
                             static_cast<char>(expected.cells[4].Character)};
  ASSERT_EQ(typed, "\xb0\xb1\xb2\x7fx");
  EXPECT_EQ(WaitForPicture(expected, true), 0);
}

TEST_F(WindowTest, RelativeMotionMovesTheMenusHighlightAndAClickChooses) {
  WindowRun& run = Start({"--window"});
  ASSERT_EQ(WaitForPicture(DesignerAfter([](ScriptedHost&) {})), 0);
  // Three cells down at twice the scale: the pointer leaves the menu's
  // centre and the highlight goes down one topic.
  run.MoveBy(0, 3 * 16 * 2);
  EXPECT_EQ(WaitForPicture(DesignerAfter([](ScriptedHost& host) { Press(host, kit::kKeyDown); })),
            0);
  run.Click(1);
  const Expected chosen = DesignerAfter([](ScriptedHost& host) {
    Press(host, kit::kKeyDown);
    Press(host, kit::kKeyEnter);
  });
  EXPECT_EQ(WaitForPicture(chosen, true), 0);
}

TEST_F(WindowTest, ABlinkingCellAlternatesAndTryFillsItsForm) {
  folder_.Write("blink.txt", std::string("Name: [XXXXXXXX   Age: \\99\r\n"));
  WindowRun& run = Start({"try", "--window", "blink.txt", "--screen-colour", "blue",
                          "--text-colour", "yellow", "--string", "1:1-5:lightred+blink"});
  // A pixel of the N's foreground: light red in one phase, blue in the other.
  bool on = false, off = false;
  PollUntil(
      [&] {
        const DecodedPng shot = run.Shot();
        if (!shot.Ok) return false;
        bool lit = false;
        for (int y = 0; y < 32; ++y)
          for (int x = 0; x < 16; ++x) lit = lit || shot.At(x, y) == VgaColour(12);
        (lit ? on : off) = true;
        return on && off;
      },
      seconds(15), std::chrono::milliseconds(60));
  EXPECT_TRUE(on);
  EXPECT_TRUE(off);
  // The form's name follows once the form has started.
  PollUntil([&run] { return run.CurrentTitle() == "screen-designer - blink.txt"; }, seconds(15));
  EXPECT_EQ(run.CurrentTitle(), "screen-designer - blink.txt");
  // A letter in the number field is refused with a tone; the form goes on.
  run.Type("Jane");
  run.Keys({"Tab", "x", "4", "2", "F10"});
  int status = 0;
  ASSERT_TRUE(run.WaitForEnd(status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << run.Errors();
  EXPECT_NE(run.Output().find("'Jane'"), std::string::npos) << run.Output();
  EXPECT_NE(run.Output().find("= 42"), std::string::npos) << run.Output();
}

// The ways a window's run ends from outside: each keeps the design being
// edited and ends by its signal (a closed window, a lost display, as a
// closed terminal does, by the hang-up).
enum class From { kCloseAsked, kSignal, kServerKilled, kClientKilled, kWindowDestroyed };
struct Ending {
  const char* name;
  From from;
  int sent;      // the signal sent, for kSignal
  int ended_by;  // the signal the program ends by
};
class WindowEnding : public WindowTest, public ::testing::WithParamInterface<Ending> {
 protected:
  bool EndFromOutside(WindowRun& run) {
    switch (GetParam().from) {
      case From::kCloseAsked:
        return run.AskToClose();
      case From::kSignal:
        return run.Signal(GetParam().sent);
      case From::kServerKilled:
        server_->Kill();
        return true;
      case From::kClientKilled:
        return run.KillClient();
      case From::kWindowDestroyed:
        return run.DestroyWindow();
    }
    return false;
  }
};

TEST_P(WindowEnding, KeepsTheDesignBeingEdited) {
  WindowRun& run = Start({"--window"});
  run.Keys({"F1"});
  run.Type("kept");
  run.Keys({"Return", "F2"});
  run.Type("Keep me");
  ASSERT_EQ(WaitForPicture(DesignerAfter([](ScriptedHost& host) {
                             Press(host, kit::kKeyF1);
                             host.Keys("kept");
                             Press(host, kit::kKeyEnter);
                             Press(host, kit::kKeyF2);
                             host.Keys("Keep me");
                           }),
                           true),
            0)
      << run.Errors();
  ASSERT_TRUE(EndFromOutside(run));
  int status = 0;
  ASSERT_TRUE(run.WaitForEnd(status)) << run.Errors();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam().ended_by)
      << status << " " << run.Errors();
  EXPECT_NE(run.Output().find("The design was kept in " + folder_.KeptDesigns()), std::string::npos)
      << run.Output();
  const std::map<std::string, std::string> kept = folder_.KeptFiles();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept.begin()->second.substr(0, 7), "Keep me") << kept.begin()->second.substr(0, 20);
}

INSTANTIATE_TEST_SUITE_P(Endings, WindowEnding,
                         ::testing::Values(Ending{"WindowClosed", From::kCloseAsked, 0, SIGHUP},
                                           Ending{"Terminate", From::kSignal, SIGTERM, SIGTERM},
                                           Ending{"HangUp", From::kSignal, SIGHUP, SIGHUP},
                                           Ending{"ServerKilled", From::kServerKilled, 0, SIGHUP},
                                           Ending{"ClientKilled", From::kClientKilled, 0, SIGHUP},
                                           Ending{"WindowDestroyed", From::kWindowDestroyed, 0,
                                                  SIGHUP}),
                         [](const auto& ending) { return std::string(ending.param.name); });

TEST_F(WindowTest, CtrlCIsTheBreak) {
  WindowRun& run = Start({"--window"});
  ASSERT_EQ(WaitForPicture(DesignerAfter([](ScriptedHost&) {})), 0);
  run.Keys({"ctrl+c"});
  int status = 0;
  ASSERT_TRUE(run.WaitForEnd(status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 255) << status;
  EXPECT_EQ(run.Output(), "^C\n");
}

// Runs `--window` with the environment `env` (env's own arguments) and
// expects one line that says no window opens, and exit 2. Bounded, as the
// fault it guards against was a window that never showed.
void SaysNoWindowInOneLine(const std::string& env) {
  TempFolder folder(TempFolder::kAside, "window-no-display");
  const std::string command = "cd '" + folder.Path().string() +
                              "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                              // SDL's libraries keep memory to the end (see WindowRun).
                              "LSAN_OPTIONS=detect_leaks=0 " + env + " timeout -k 5 30 " +
                              SCREEN_DESIGNER_BINARY + " --window </dev/null >out.txt 2>err.txt";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status << " with " << env;
  const std::string errors = folder.Read("err.txt");
  EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
  EXPECT_NE(errors.find("no display"), std::string::npos) << errors;
  EXPECT_TRUE(folder.Read("out.txt").empty());
}

TEST(WindowWithoutDisplay, SaysSoInOneLine) {
  SaysNoWindowInOneLine("");
}

// A display named where no server answers, for X, Wayland or both: SDL
// would go on to a driver that shows nothing. The number is far above
// those the tests' own servers take (the lowest free), so that none starts
// there meanwhile.
TEST(WindowWithoutDisplay, ADisplayWhereNoServerAnswersSaysSoInOneLine) {
  const std::string missing = MissingForWindowTests();
  if (!missing.empty()) GTEST_SKIP() << missing;
  int number = 4321;
  while (access(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), F_OK) == 0 ||
         access(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), F_OK) == 0)
    ++number;
  const std::string display = ":" + std::to_string(number);
  TempFolder runtime(TempFolder::kAside, "window-runtime");
  const std::string wayland =
      "XDG_RUNTIME_DIR=" + runtime.Path().string() + " WAYLAND_DISPLAY=none";
  for (const std::string& env :
       {"DISPLAY=" + display, wayland, "DISPLAY=" + display + " " + wayland,
        "DISPLAY=" + display + " SDL_VIDEODRIVER=offscreen",
        // Without its folder Wayland's library would add a line of its own.
        std::string("WAYLAND_DISPLAY=none"), "DISPLAY=" + display + " WAYLAND_DISPLAY=none"})
    SaysNoWindowInOneLine(env);
}

}  // namespace
