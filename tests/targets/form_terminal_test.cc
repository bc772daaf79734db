// SPDX-License-Identifier: MIT
// The generated C and Python forms in a real terminal (tmux), as users run
// them: Ctrl-C and every ending signal give the terminal back in its modes,
// a stopped job gives it back and takes it again, a terminal smaller than
// the screen shows what fits, and terminals of 8 colours and none show the
// colours by the designer's rules. The form is the example order form.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "e2e/e2e_support.h"
#include "pascal/pascal_build.h"
#include "support/tmux_session.h"

using namespace testkit;

namespace {

enum class Language { kC, kPython };

// The program in a pane of its own, behind a small sh that notes the
// terminal's modes before and after and the program's exit status.
class FormInTmux {
 public:
  FormInTmux(const std::string& folder, const std::string& command,
             const TmuxSession::Options& options = {})
      : notes_(TempFolder::kAside, "sd-form-notes"),
        session_("cd " + ShellQuote(folder) + " && stty -g > " + Note("before") +
                     "; sh -c 'echo $$ > " + Note("pid") + "; exec " + command +
                     "' >/dev/null; code=$?; stty -g > " + Note("after") + "; echo $code > " +
                     Note("code.part") + "; mv " + Note("code.part") + " " + Note("code") +
                     "; read line",
                 options) {}

  TmuxSession& Pane() { return session_; }
  std::optional<int> WaitForEnd() const {
    const auto until = std::chrono::steady_clock::now() + kWait;
    for (;;) {
      const std::string code = ReadFile(File("code"));
      if (!code.empty()) return std::atoi(code.c_str());
      if (std::chrono::steady_clock::now() >= until) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  int Pid() const { return std::atoi(ReadFile(File("pid")).c_str()); }
  std::string ModesBefore() const { return ReadFile(File("before")); }
  std::string ModesAfter() const { return ReadFile(File("after")); }

 private:
  std::string File(const std::string& name) const { return notes_.Path().string() + "/" + name; }
  // A path without quotes or blanks, which stands as it is in both shells.
  std::string Note(const std::string& name) const { return File(name); }
  TempFolder notes_;
  TmuxSession session_;
};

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
  static FormInTmux* Start(std::unique_ptr<FormInTmux>& run,
                           const TmuxSession::Options& options = {}) {
    run = std::make_unique<FormInTmux>(folder_->Path().string(), Command(), options);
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
  struct Case {
    const char* name;
    int signal;  // 0: Ctrl-C typed
    int code;
  };
  const std::string untouched = UntouchedPaneModes();
  const auto ending = [](const char* name, int sig) { return Case{name, sig, 128 + sig}; };
  for (const Case& c :
       {Case{"Ctrl-C", 0, 255}, Case{"SIGINT", SIGINT, 255}, ending("SIGTERM", SIGTERM),
        ending("SIGHUP", SIGHUP), ending("SIGQUIT", SIGQUIT), ending("SIGUSR1", SIGUSR1),
        ending("SIGALRM", SIGALRM), ending("SIGPIPE", SIGPIPE), ending("SIGXCPU", SIGXCPU),
        ending("SIGRTMIN", SIGRTMIN), ending("SIGRTMAX", SIGRTMAX)}) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<FormInTmux> run;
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
  TmuxSession::Options options;
  options.env = {"PS1=job$ ", "HISTFILE="};
  TmuxSession pane(
      "cd " + ShellQuote(folder_->Path().string()) + " && exec bash --norc --noprofile -i",
      options);
  const auto prompt = [&] {
    return pane.WaitFor(
        [](const std::string& capture) {
          const std::string shown = TrimmedEnd(capture);
          return shown.size() >= 4 && shown.compare(shown.size() - 4, 4, "job$") == 0;
        },
        kWait);
  };
  const auto command = [&](const std::string& line) {
    pane.SendText(line);
    pane.SendKeys({"Enter"});
  };
  ASSERT_TRUE(prompt()) << pane.Capture();
  const std::string untouched = PaneModes(pane);
  command("sh -c 'echo $$ > pid; exec " + Command() + "' >/dev/null");
  ASSERT_TRUE(WaitForForm(pane)) << pane.Capture();
  pane.SendText("Ja");
  ASSERT_TRUE(pane.WaitForText("Customer:   Ja", kWait)) << pane.Capture();
  const int pid = std::atoi(ReadFile(folder_->Path().string() + "/pid").c_str());
  ASSERT_GT(pid, 0);

  ASSERT_EQ(kill(pid, SIGTSTP), 0);
  ASSERT_TRUE(pane.WaitForText("Stopped", kWait)) << pane.Capture();
  ASSERT_TRUE(prompt()) << pane.Capture();
  EXPECT_EQ(PaneModes(pane), untouched);
  command("fg");
  ASSERT_TRUE(pane.WaitForText("Customer:   Ja", kWait)) << pane.Capture();
  pane.SendText("ne");
  ASSERT_TRUE(pane.WaitForText("Customer:   Jane", kWait)) << pane.Capture();
  pane.SendKeys({"F10"});
  ASSERT_TRUE(prompt()) << pane.Capture();
  command("echo \"code=$?\"");
  EXPECT_TRUE(pane.WaitForText("code=0", kWait)) << pane.Capture();
  EXPECT_EQ(PaneModes(pane), untouched);
}

TEST_P(FormTerminal, ASmallerTerminalShowsWhatFitsAndAResizeBringsTheRest) {
  TmuxSession::Options small;
  small.cols = 30;
  small.rows = 5;
  std::unique_ptr<FormInTmux> run;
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
  struct Case {
    const char* term;
    int frame_fg, frame_bg;  // terminal colour indices; -1 the default
    bool frame_bold, frame_reverse;
    int field_bg;
    bool field_reverse;
  };
  for (const Case& c : {Case{"vt100", -1, -1, true, true, -1, true},
                        Case{"xterm-color", 7, 4, true, false, 7, false}}) {
    SCOPED_TRACE(c.term);
    TmuxSession::Options options;
    options.term = c.term;
    std::unique_ptr<FormInTmux> run;
    TmuxSession& pane = Start(run, options)->Pane();
    ASSERT_TRUE(pane.WaitForText("Customer:", kWait)) << pane.Capture();
    const auto rows = ParseStyledCapture(pane.CaptureWithEscapes());
    ASSERT_GE(rows.size(), 6u);
    const StyledCell& frame = rows[1][2];  // the frame's corner
    EXPECT_EQ(frame.glyph, "\u2554");
    EXPECT_EQ(frame.fg, c.frame_fg);
    EXPECT_EQ(frame.bg, c.frame_bg);
    EXPECT_EQ(frame.bold, c.frame_bold);
    EXPECT_EQ(frame.reverse, c.frame_reverse);
    const StyledCell& field = rows[5][17];  // the account, black on light gray
    EXPECT_EQ(field.bg, c.field_bg);
    EXPECT_EQ(field.reverse, c.field_reverse);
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
