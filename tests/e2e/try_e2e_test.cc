// SPDX-License-Identifier: MIT
// try in a real terminal: the form painted as its program paints it, filled
// by keys typed into tmux, the terminal given back and the values printed
// when F10 ends it; Ctrl-C ends it with 255.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/e2e_support.h"
#include "support/files.h"
#include "support/temp_folder.h"

using namespace testkit;

namespace {

enum : int { kBlack = 0, kBlue = 1, kCyan = 3, kLightGray = 7, kYellow = 14 };

class TryInTmux {
 public:
  TryInTmux()
      : design_(Write()),
        session_("sh -c " +
                 ShellQuote(ShellQuote(SCREEN_DESIGNER_BINARY) + " try " + ShellQuote(design_) +
                            " --screen-colour blue --text-colour yellow > " +
                            ShellQuote(folder_ / "values") + "; echo $? > " +
                            ShellQuote(folder_ / "code.part") + "; mv " +
                            ShellQuote(folder_ / "code.part") + " " +
                            ShellQuote(folder_ / "code")) +
                 "; read line") {}

  TmuxSession& Pane() { return session_; }
  std::optional<int> WaitForEnd() const {
    const auto until = std::chrono::steady_clock::now() + kWait;
    while (std::chrono::steady_clock::now() < until) {
      const std::string code = ReadFile(folder_ / "code");
      if (!code.empty()) return std::atoi(code.c_str());
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
  }
  std::string Values() const { return ReadFile(folder_ / "values"); }

 private:
  std::string Write() {
    std::vector<std::string> rows(24, std::string(80, ' '));
    // A label after each field, so that the field's blanks are not the
    // row's last cells: an erase there would show, but a capture trims it.
    rows[1].replace(2, 22, "Name:  [XXXXXXXX  name");
    rows[2].replace(2, 21, "Qty:   \\999       qty");
    WriteFile(folder_ / "FORM.txt", CrLfLines(rows));
    return folder_ / "FORM.txt";
  }
  TempFolder folder_;
  std::string design_;
  TmuxSession session_;
};

std::pair<int, int> CursorOf(const TmuxSession& s) {
  std::string at = s.Tmux({"display-message", "-p", "-t", "main", "#{cursor_x} #{cursor_y}"});
  int x = -1, y = -1;
  std::istringstream(at) >> x >> y;
  return {x + 1, y + 1};
}

TEST(TryE2e, TheFormIsFilledInTheTerminalAndItsValuesPrinted) {
  const std::string untouched = UntouchedPaneModes();
  TryInTmux run;
  TmuxSession& pane = run.Pane();
  ASSERT_TRUE(WaitForPicture(pane, [](const Picture& p) { return p.Shows(2, "Name:"); }))
      << pane.Capture();
  Picture p = TakePicture(pane);
  EXPECT_EQ(CellsDiffer(p, 3, 2, "Name:", kYellow, kBlue), "");
  EXPECT_EQ(CellsDiffer(p, 11, 2, std::string(8, ' '), kBlack, kCyan), "");
  EXPECT_EQ(CellsDiffer(p, 11, 3, std::string(3, ' '), kBlack, kLightGray), "");

  pane.SendText("Jane Doe");
  ASSERT_TRUE(pane.WaitFor([&](const std::string&) {
    return CursorOf(pane) == std::make_pair(18, 2);  // on the full field's last place
  })) << CursorOf(pane).first;
  pane.SendKeys({"Tab"});
  pane.SendText("4x2");
  ASSERT_TRUE(WaitForPicture(pane, [](const Picture& q) { return q.Glyphs(11, 3, 3) == "42 "; }))
      << pane.Capture();
  p = TakePicture(pane);
  EXPECT_EQ(CellsDiffer(p, 11, 2, "Jane Doe", kBlack, kLightGray), "");
  EXPECT_EQ(CellsDiffer(p, 11, 3, "42 ", kBlack, kCyan), "");
  pane.SendKeys({"F10"});
  ASSERT_EQ(run.WaitForEnd(), 0) << pane.Capture();
  EXPECT_EQ(run.Values(), "items[1].s = 'Jane Doe'\nitems[2].i = 42\n");
  EXPECT_EQ(PaneModes(pane), untouched);
}

TEST(TryE2e, CtrlCEndsWith255AndGivesTheTerminalBack) {
  const std::string untouched = UntouchedPaneModes();
  TryInTmux run;
  TmuxSession& pane = run.Pane();
  ASSERT_TRUE(WaitForPicture(pane, [](const Picture& p) { return p.Shows(2, "Name:"); }))
      << pane.Capture();
  pane.SendText("Ja");
  pane.SendKeys({"C-c"});
  ASSERT_EQ(run.WaitForEnd(), 255) << pane.Capture();
  // The break is echoed where the program writes it; no values follow.
  EXPECT_EQ(run.Values(), "^C\n");
  EXPECT_EQ(PaneModes(pane), untouched);
}

}  // namespace
