// SPDX-License-Identifier: MIT
// The generated C and Python forms in a real terminal (tmux), as users run
// them: Ctrl-C and every ending signal give the terminal back in its modes,
// a stopped job gives it back and takes it again, a terminal smaller than
// the screen shows what fits, and terminals of 8 colours and none show the
// colours by the designer's rules. The form is the example order form.
#include <gtest/gtest.h>
#include <signal.h>

#include <memory>
#include <optional>
#include <string>

#include "e2e/e2e_support.h"
#include "e2e/program_in_tmux.h"
#include "pascal/pascal_build.h"
#include "support/tmux_session.h"

using namespace testkit;

namespace {

enum class Language { kC, kPython };

class FormTerminal : public testing::TestWithParam<Language> {
 protected:
  static void SetUpTestSuite() {
    folder_ = std::make_unique<TempFolder>();
    const std::string q = ShellQuote(folder_->Path().string());
    const std::string convert = ShellQuote(SCREEN_DESIGNER_BINARY) + " convert " +
                                ShellQuote(std::string(PASCAL_UNITS_DIR) + "/demo/ORDER.txt") +
                                " --screen-colour Blue --text-colour White --string " +
                                "3:30-43:Yellow --string 11:6-8:LightRed+blink";
    const CommandResult c = RunCommand(
        "cd " + q + " && " + convert + " --to c -o ORDER.c && " + convert +
        " --to python -o ORDER.py && cp " + ShellQuote(std::string(PYTHON_RUNTIME_DIR)) +
        "/screenform.py . && gcc -std=c11 -Wall -Wextra -Werror -pedantic -DSCREENFORM_MAIN -I" +
        ShellQuote(C_RUNTIME_DIR) + " ORDER.c " + ShellQuote(C_RUNTIME_DIR) +
        "/screenform.c -o order $(pkg-config --cflags --libs ncursesw)");
    ASSERT_EQ(c.status, 0) << c.output;
  }
  static void TearDownTestSuite() { folder_.reset(); }

  static std::string Command() {
    return GetParam() == Language::kC ? "./order" : "python3 ORDER.py";
  }
  static ProgramInTmux* Start(std::unique_ptr<ProgramInTmux>& run,
                              const TmuxSession::Options& options = {}) {
    run = std::make_unique<ProgramInTmux>(Command() + " >/dev/null", options,
                                          folder_->Path().string());
    return run.get();
  }
  static bool WaitForForm(TmuxSession& pane) {
    return pane.WaitForText("Customer:", kWait) && pane.WaitFor([&](const std::string&) {
      return pane.Tmux({"display-message", "-p", "-t", "main", "#{cursor_x},#{cursor_y}"}) ==
             "17,4\n";
    });
  }

  static inline std::unique_ptr<TempFolder> folder_;
};

TEST_P(FormTerminal, CtrlCAndSignalsGiveTheTerminalBack) {
  const std::string untouched = UntouchedPaneModes();
  for (const Ending& c :
       {Ending{"Ctrl-C", 0, 255}, Ending{"SIGINT", SIGINT, 255}, EndingBy("SIGTERM", SIGTERM),
        EndingBy("SIGHUP", SIGHUP), EndingBy("SIGQUIT", SIGQUIT), EndingBy("SIGUSR1", SIGUSR1),
        EndingBy("SIGALRM", SIGALRM), EndingBy("SIGPIPE", SIGPIPE), EndingBy("SIGXCPU", SIGXCPU),
        EndingBy("SIGRTMIN", SIGRTMIN), EndingBy("SIGRTMAX", SIGRTMAX)}) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<ProgramInTmux> run;
    TmuxSession& pane = Start(run)->Pane();
    ASSERT_TRUE(WaitForForm(pane)) << pane.Capture();
    pane.SendText("Ja");
    ASSERT_TRUE(pane.WaitForText("Customer:   Ja", kWait)) << pane.Capture();
    if (c.signal != 0) {
      kill(run->Pid(), c.signal);
    } else {
      pane.SendKeys({"C-c"});
    }
    const std::optional<int> code = run->WaitForEnd();
    ASSERT_TRUE(code.has_value()) << pane.Capture();
    EXPECT_EQ(*code, c.code);
    EXPECT_EQ(run->ModesAfter(), run->ModesBefore());
    EXPECT_EQ(PaneModes(pane), untouched);
  }
}

// The form as a job of an interactive shell: stopped, sent on in the
// background, brought back, it shows itself whole and takes keys again.
TEST_P(FormTerminal, AStopBackgroundAndForegroundGiveTheTerminalBackAndTakeItAgain) {
  JobShell shell(folder_->Path().string());
  TmuxSession& pane = shell.Pane();
  ASSERT_TRUE(shell.PromptWaits()) << pane.Capture();
  const std::string untouched = PaneModes(pane);
  shell.Start(Command() + " >/dev/null");
  ASSERT_TRUE(WaitForForm(pane)) << pane.Capture();
  pane.SendText("Ja");
  ASSERT_TRUE(pane.WaitForText("Customer:   Ja", kWait)) << pane.Capture();
  const int pid = shell.Pid();
  ASSERT_GT(pid, 0);

  ASSERT_EQ(kill(pid, SIGTSTP), 0);
  ASSERT_TRUE(pane.WaitForText("Stopped", kWait)) << pane.Capture();
  ASSERT_TRUE(shell.PromptWaits()) << pane.Capture();
  EXPECT_EQ(PaneModes(pane), untouched);
  shell.Command("fg");
  ASSERT_TRUE(pane.WaitForText("Customer:   Ja", kWait)) << pane.Capture();
  pane.SendText("ne");
  ASSERT_TRUE(pane.WaitForText("Customer:   Jane", kWait)) << pane.Capture();
  pane.SendKeys({"F10"});
  ASSERT_TRUE(shell.PromptWaits()) << pane.Capture();
  shell.Command("echo \"code=$?\"");
  EXPECT_TRUE(pane.WaitForText("code=0", kWait)) << pane.Capture();
  EXPECT_EQ(PaneModes(pane), untouched);
}

TEST_P(FormTerminal, ASmallerTerminalShowsWhatFitsAndAResizeBringsTheRest) {
  TmuxSession::Options small;
  small.cols = 30;
  small.rows = 5;
  std::unique_ptr<ProgramInTmux> run;
  TmuxSession& pane = Start(run, small)->Pane();
  const std::string top = "  \u2554" + Repeat("\u2550", 27);
  ASSERT_TRUE(pane.WaitFor([&](const std::string&) { return pane.Row(2) == top; }, kWait))
      << pane.Capture();
  // Nothing ran past the edges: no row scrolled, no column wrapped.
  EXPECT_EQ(TrimmedEnd(pane.Row(1)), "");
  EXPECT_EQ(TrimmedEnd(pane.Row(5)), "  \u2551  Customer:");
  pane.Resize(80, 25);
  ASSERT_TRUE(pane.WaitForText("F10 Save   Esc Quit", kWait)) << pane.Capture();
  pane.SendText("Ann");
  ASSERT_TRUE(pane.WaitForText("Customer:   Ann", kWait)) << pane.Capture();
  pane.SendKeys({"F10"});
  EXPECT_EQ(run->WaitForEnd(), 0) << pane.Capture();
  EXPECT_EQ(run->ModesAfter(), run->ModesBefore());
}

// White on blue and black on light gray (the fields) on a terminal of 8
// colours: bright as bold; on one of none (vt100): bold, and a coloured
// background as reverse video.
TEST_P(FormTerminal, PaintsInTheColoursTheTerminalTakesAsTheDesignerDoes) {
  for (const TerminalColours& c : {TerminalColours{"vt100", -1, -1, true, true, -1, true},
                                   TerminalColours{"xterm-color", 7, 4, true, false, 7, false}}) {
    SCOPED_TRACE(c.term);
    TmuxSession::Options options;
    options.term = c.term;
    std::unique_ptr<ProgramInTmux> run;
    TmuxSession& pane = Start(run, options)->Pane();
    ASSERT_TRUE(pane.WaitForText("Customer:", kWait)) << pane.Capture();
    const auto rows = ParseStyledCapture(pane.CaptureWithEscapes());
    ASSERT_GE(rows.size(), 6u);
    // The frame's corner, and the account, black on light gray.
    ExpectColours(rows[1][2], rows[5][17], c);
    pane.SendKeys({"F10"});
    EXPECT_EQ(run->WaitForEnd(), 0) << pane.Capture();
    EXPECT_EQ(run->ModesAfter(), run->ModesBefore());
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, FormTerminal, testing::Values(Language::kC, Language::kPython),
                         [](const testing::TestParamInfo<Language>& language) {
                           return language.param == Language::kC ? std::string("C")
                                                                 : std::string("Python");
                         });

}  // namespace
