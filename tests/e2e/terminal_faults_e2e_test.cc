// SPDX-License-Identifier: MIT
// The real program against what a terminal and the system can do to it:
// the terminal shrunk below 80 x 25 and enlarged again while a menu, a
// prompt or the editor shows; the signals that end a process, and the
// terminal closed, while editing. The picture comes back, the terminal's
// modes are as before, and what was saved is not damaged.
#include <gtest/gtest.h>
#include <signal.h>

#include <ostream>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "support/poll.h"
#include "support/table_case.h"

using namespace testkit;

namespace {

// The state the run is brought into before the terminal is resized.
enum class Showing { Menu, Prompt, Editor };

struct ResizeCase {
  const char* name;
  Showing showing;
  std::string mark;  // text of that picture, away from its last row and column
};

void PrintTo(const ResizeCase& c, std::ostream* os) {
  *os << c.name;
}

class ResizeE2e : public testing::TestWithParam<ResizeCase> {};

bool BringInto(DesignerInTmux& run, Showing showing) {
  if (!run.WaitForMainMenu()) return false;
  if (showing == Showing::Menu) return true;
  run.Press("Enter");
  run.Type("AB");
  if (!run.WaitForText("AB" + Repeat("·", 20))) return false;
  if (showing == Showing::Prompt) return true;
  run.Press("Enter");
  run.Press("F1");
  run.Press("Right", 5);
  return WaitForPicture(run.Pane(), [](const Picture& p) {
    return p.Glyphs(1, 1, 6) == Repeat("═", 5) + " " && p.At(1, 25).blink;
  });
}

TEST_P(ResizeE2e, PictureComesBackWhole) {
  const ResizeCase& c = GetParam();
  DesignerInTmux run;
  ASSERT_TRUE(BringInto(run, c.showing)) << run.Pane().Capture();
  const std::string before = run.Pane().CaptureWithEscapes();
  ASSERT_NE(before.find(c.mark), std::string::npos) << before;

  struct Size {
    int cols, rows;
  };
  for (Size small : {Size{60, 20}, Size{79, 25}, Size{80, 24}}) {
    SCOPED_TRACE(std::to_string(small.cols) + " x " + std::to_string(small.rows));
    run.Pane().Resize(small.cols, small.rows);
    // Nothing of the picture is drawn into a terminal too small for it.
    EXPECT_TRUE(run.Pane().WaitFor(
        [&](const std::string& s) {
          return s.find(c.mark) == std::string::npos && s.find_first_not_of(" \n") != s.npos;
        },
        kWait))
        << run.Pane().Capture();
    run.Pane().Resize(80, 25);
    EXPECT_TRUE(run.Pane().WaitFor(
        [&](const std::string&) { return run.Pane().CaptureWithEscapes() == before; }, kWait))
        << run.Pane().Capture();
    ASSERT_FALSE(run.WaitForEnd(std::chrono::milliseconds(0)).has_value()) << "the program ended";
  }

  // The run goes on where it was.
  switch (c.showing) {
    case Showing::Menu:
      run.Press("Down");
      EXPECT_TRUE(WaitForPicture(run.Pane(), [](const Picture& p) {
        return p.Glyphs(11, 13, 3) == "►F2" && p.Glyphs(11, 12, 3) == " F1";
      })) << run.Pane().Capture();
      run.Press("F3");
      EXPECT_EQ(run.WaitForEnd(), std::optional<int>(0));
      break;
    case Showing::Prompt:
      run.Type("C");
      EXPECT_TRUE(run.WaitForText("ABC" + Repeat("·", 19))) << run.Pane().Capture();
      run.Press("Enter");
      run.Press("F10");
      ASSERT_TRUE(run.WaitForText("FOR SCREEN")) << run.Pane().Capture();
      EXPECT_EQ(ReadFile(run.WorkFile("ABC.txt")),
                CrLfLines(std::vector<std::string>(24, std::string(80, ' '))));
      break;
    case Showing::Editor: {
      run.Press("Right", 5);
      run.Press("F10");
      ASSERT_TRUE(run.WaitForText("FOR SCREEN")) << run.Pane().Capture();
      std::vector<std::string> rows(24, std::string(80, ' '));
      rows[0].replace(0, 10, std::string(10, '\xCD'));
      EXPECT_EQ(ReadFile(run.WorkFile("AB.txt")), CrLfLines(rows));
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(States, ResizeE2e,
                         testing::Values(ResizeCase{"Menu", Showing::Menu, "Editor and Converter"},
                                         ResizeCase{"Prompt", Showing::Prompt,
                                                    "Enter Filename of Screen File"},
                                         ResizeCase{"Editor", Showing::Editor, "═════"}),
                         CaseName());

// --- ended while editing -------------------------------------------------------

// A saved screen: a frame with a label and a field marker in it.
std::string KeptScreen() {
  std::vector<std::string> rows(24, std::string(80, ' '));
  rows[4].replace(9, 12, "\xC9" + std::string(10, '\xCD') + "\xBB");
  rows[5].replace(9, 12,
                  "\xBA"
                  "Id: [XXXX \xBA");
  rows[6].replace(9, 12, "\xC8" + std::string(10, '\xCD') + "\xBC");
  return CrLfLines(rows);
}

// The kept screen loaded into the editor and a first stroke drawn over it,
// not yet saved.
bool EditKeptScreen(DesignerInTmux& run) {
  if (!run.WaitForMainMenu()) return false;
  WriteFile(run.WorkFile("KEEP.txt"), KeptScreen());
  run.Press("Enter");
  if (!run.WaitForText("Enter Filename of Screen File")) return false;
  run.Type("KEEP");
  run.Press("Enter");
  if (!run.WaitForText("║Id: [XXXX ║")) return false;
  run.Press("F1");
  run.Press("Right", 3);
  return WaitForPicture(run.Pane(),
                        [](const Picture& p) { return p.Glyphs(1, 1, 3) == Repeat("═", 3); });
}

struct SignalCase {
  const char* name;
  int signal;
};

void PrintTo(const SignalCase& c, std::ostream* os) {
  *os << c.name;
}

class EndedBySignalE2e : public testing::TestWithParam<SignalCase> {};

TEST_P(EndedBySignalE2e, TerminalIsPutBackAndTheSavedFileIsUntouched) {
  const SignalCase& c = GetParam();
  const std::string untouched = UntouchedPaneModes();
  DesignerInTmux run;
  ASSERT_TRUE(EditKeptScreen(run)) << run.Pane().Capture();
  int pid = run.ProgramPid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, c.signal), 0);

  std::optional<int> code = run.WaitForEnd();
  ASSERT_TRUE(code.has_value()) << run.Pane().Capture();
  EXPECT_EQ(*code, 128 + c.signal);
  EXPECT_EQ(run.ModesAfter(), run.ModesBefore());
  EXPECT_EQ(PaneModes(run.Pane()), untouched);
  EXPECT_EQ(ReadFile(run.WorkFile("KEEP.txt")), KeptScreen());
  EXPECT_EQ(Entries(run.Work()), std::vector<std::string>{"KEEP.txt"});
  // The last picture stays on the terminal.
  EXPECT_NE(run.Pane().Capture().find("║Id: [XXXX ║"), std::string::npos) << run.Pane().Capture();
}

INSTANTIATE_TEST_SUITE_P(
    Signals, EndedBySignalE2e,
    testing::Values(SignalCase{"Term", SIGTERM}, SignalCase{"Hangup", SIGHUP},
                    SignalCase{"Quit", SIGQUIT}, SignalCase{"SegmentationFault", SIGSEGV},
                    SignalCase{"BusError", SIGBUS}, SignalCase{"Abort", SIGABRT},
                    SignalCase{"FloatingPoint", SIGFPE}, SignalCase{"IllegalInstruction", SIGILL},
                    SignalCase{"User1", SIGUSR1}, SignalCase{"User2", SIGUSR2},
                    SignalCase{"Alarm", SIGALRM}, SignalCase{"BrokenPipe", SIGPIPE},
                    SignalCase{"VirtualAlarm", SIGVTALRM}, SignalCase{"Profiling", SIGPROF},
                    SignalCase{"CpuLimit", SIGXCPU}, SignalCase{"BadSystemCall", SIGSYS},
                    SignalCase{"Trap", SIGTRAP}),
    CaseName());

TEST(TerminalClosedE2e, ProgramEndsAndTheSavedFileIsUntouched) {
  DesignerInTmux run;
  ASSERT_TRUE(EditKeptScreen(run)) << run.Pane().Capture();
  int pid = run.ProgramPid();
  ASSERT_GT(pid, 0);
  run.Pane().Tmux({"kill-pane", "-t", "main"});

  PollUntil([pid] { return ProcessGone(pid); }, kWait);
  EXPECT_TRUE(ProcessGone(pid)) << "the program outlived its terminal";
  EXPECT_EQ(ReadFile(run.WorkFile("KEEP.txt")), KeptScreen());
  EXPECT_EQ(Entries(run.Work()), std::vector<std::string>{"KEEP.txt"});
}

}  // namespace
