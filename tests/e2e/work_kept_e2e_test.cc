// SPDX-License-Identifier: MIT
// The real program in a real terminal, where the user's work is at stake:
// a hang-up, a terminate signal or a closed terminal while editing keeps the
// design in the state folder; a break keeps nothing; a stop from the shell
// gives the terminal back and the job's return takes it again and shows the
// whole picture; a file-size limit fails the save as a write, with the
// design kept; a break during the load of a huge file ends the run at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "e2e/e2e_support.h"

using namespace testkit;

namespace {

// A saved screen: a frame with a label and a field marker in it.
std::vector<std::string> KeptRows() {
  std::vector<std::string> rows(24, std::string(80, ' '));
  rows[4].replace(9, 12, "\xC9" + std::string(10, '\xCD') + "\xBB");
  rows[5].replace(9, 12,
                  "\xBA"
                  "Id: [XXXX \xBA");
  rows[6].replace(9, 12, "\xC8" + std::string(10, '\xCD') + "\xBC");
  return rows;
}

// The kept screen as it stands after the first strokes: `strokes` cells of
// double line from column 1 of row 1.
std::string EditedScreen(int strokes) {
  std::vector<std::string> rows = KeptRows();
  rows[0].replace(0, static_cast<size_t>(strokes), std::string(strokes, '\xCD'));
  return CrLfLines(rows);
}

// The kept screen loaded into the editor and three strokes drawn over it,
// not saved.
bool EditKeptScreen(DesignerInTmux& run) {
  if (!run.WaitForMainMenu()) return false;
  WriteFile(run.WorkFile("KEEP.txt"), CrLfLines(KeptRows()));
  run.Press("Enter");
  if (!run.WaitForText("Enter Filename of Screen File")) return false;
  run.Type("KEEP");
  run.Press("Enter");
  if (!run.WaitForText("║Id: [XXXX ║")) return false;
  run.Press("F1");
  run.Press("Right", 3);
  return WaitForPicture(run.Pane(),
                        [](const Picture& p) { return p.Glyphs(1, 1, 4) == Repeat("═", 3) + " "; });
}

// The designs kept in the folder, by name.
std::vector<std::string> KeptNames(const std::string& folder) {
  return Exists(folder) ? Entries(folder) : std::vector<std::string>{};
}

enum class Ending { kTerminate, kHangUp, kTerminalClosed };

struct EndingCase {
  const char* name;
  Ending ending;
};

void PrintTo(const EndingCase& c, std::ostream* os) {
  *os << c.name;
}

class KeptOnEndingE2e : public testing::TestWithParam<EndingCase> {};

TEST_P(KeptOnEndingE2e, TheDesignOnTheDisplayIsKept) {
  const EndingCase& c = GetParam();
  DesignerInTmux run;
  ASSERT_TRUE(EditKeptScreen(run)) << run.Pane().Capture();
  const int pid = run.ProgramPid();
  ASSERT_GT(pid, 0);
  switch (c.ending) {
    case Ending::kTerminate:
      ASSERT_EQ(kill(pid, SIGTERM), 0);
      break;
    case Ending::kHangUp:
      ASSERT_EQ(kill(pid, SIGHUP), 0);
      break;
    case Ending::kTerminalClosed:
      run.Pane().Tmux({"kill-pane", "-t", "main"});
      break;
  }
  auto until = std::chrono::steady_clock::now() + kWait;
  while (!ProcessGone(pid) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(ProcessGone(pid)) << "the program did not end";

  const std::vector<std::string> kept = KeptNames(run.KeptDesigns());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(std::regex_match(kept[0], std::regex("KEEP-[0-9]{8}-[0-9]{6}\\.txt"))) << kept[0];
  // What the display showed, strokes and all; the file itself is untouched.
  EXPECT_EQ(ReadFile(run.KeptDesigns() + "/" + kept[0]), EditedScreen(3));
  EXPECT_EQ(ReadFile(run.WorkFile("KEEP.txt")), CrLfLines(KeptRows()));
  EXPECT_EQ(Entries(run.Work()), std::vector<std::string>{"KEEP.txt"});
  if (c.ending == Ending::kTerminalClosed) return;
  const int signal = c.ending == Ending::kTerminate ? SIGTERM : SIGHUP;
  EXPECT_EQ(run.WaitForEnd(), std::optional<int>(128 + signal));
  EXPECT_EQ(run.ModesAfter(), run.ModesBefore());
  // Below the last picture the terminal tells where the design went (the
  // line is longer than the pane is wide).
  EXPECT_TRUE(run.WaitForText("The design was kept in " + run.KeptDesigns().substr(0, 40)))
      << run.Pane().Capture();
}

INSTANTIATE_TEST_SUITE_P(Endings, KeptOnEndingE2e,
                         testing::Values(EndingCase{"Terminate", Ending::kTerminate},
                                         EndingCase{"HangUp", Ending::kHangUp},
                                         EndingCase{"TerminalClosed", Ending::kTerminalClosed}),
                         [](const testing::TestParamInfo<EndingCase>& param_info) {
                           return std::string(param_info.param.name);
                         });

TEST(KeptOnEndingE2e, ABreakOrAQuitKeepsNothing) {
  for (const char* how : {"break", "quit"}) {
    SCOPED_TRACE(how);
    DesignerInTmux run;
    ASSERT_TRUE(EditKeptScreen(run)) << run.Pane().Capture();
    if (how == std::string("break")) {
      run.Press("C-c");
      EXPECT_EQ(run.WaitForEnd(), std::optional<int>(255));
    } else {
      ASSERT_EQ(kill(run.ProgramPid(), SIGQUIT), 0);
      EXPECT_EQ(run.WaitForEnd(), std::optional<int>(128 + SIGQUIT));
    }
    EXPECT_TRUE(KeptNames(run.KeptDesigns()).empty());
    EXPECT_EQ(ReadFile(run.WorkFile("KEEP.txt")), CrLfLines(KeptRows()));
  }
}

TEST(FileSizeLimitE2e, TheSaveFailsAsAWriteAndTheDesignIsKept) {
  DesignerInTmux run;
  ASSERT_TRUE(EditKeptScreen(run)) << run.Pane().Capture();
  const int pid = run.ProgramPid();
  // Files of this process may grow to 1,000 bytes, less than a screen file.
  rlimit limit{};
  ASSERT_EQ(prlimit(pid, RLIMIT_FSIZE, nullptr, &limit), 0);
  limit.rlim_cur = 1000;
  ASSERT_EQ(prlimit(pid, RLIMIT_FSIZE, &limit, nullptr), 0);
  run.Press("F10");
  EXPECT_EQ(run.WaitForEnd(), std::optional<int>(101));
  EXPECT_EQ(run.ModesAfter(), run.ModesBefore());
  EXPECT_TRUE(run.WaitForText("Runtime error 101 at ")) << run.Pane().Capture();
  const std::vector<std::string> kept = KeptNames(run.KeptDesigns());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(ReadFile(run.KeptDesigns() + "/" + kept[0]), EditedScreen(3));
  EXPECT_TRUE(run.WaitForText("The design was kept in " + run.KeptDesigns().substr(0, 40)))
      << run.Pane().Capture();
  // The old file as it was, and no temporary left beside it.
  EXPECT_EQ(ReadFile(run.WorkFile("KEEP.txt")), CrLfLines(KeptRows()));
  EXPECT_EQ(Entries(run.Work()), std::vector<std::string>{"KEEP.txt"});
}

TEST(LongLoadE2e, ABreakDuringTheLoadOfAHugeSparseFileEndsTheRun) {
  DesignerInTmux run;
  ASSERT_TRUE(run.WaitForMainMenu());
  const std::string big = run.WorkFile("BIG.txt");
  WriteFile(big, "x");
  if (truncate(big.c_str(), off_t{64} << 30) != 0) GTEST_SKIP() << "no sparse file here";
  run.Press("Enter");
  ASSERT_TRUE(run.WaitForText("Enter Filename of Screen File"));
  run.Type("BIG");
  run.Press("Enter");
  run.Press("C-c");
  EXPECT_EQ(run.WaitForEnd(), std::optional<int>(255));
  EXPECT_TRUE(run.WaitForText("^C")) << run.Pane().Capture();
  EXPECT_EQ(run.ModesAfter(), run.ModesBefore());
}

// --- a stop from the shell and the job's return -------------------------------

// An interactive shell in the pane, with job control, as a user has it.
class ShellPane {
 public:
  ShellPane()
      : session_("exec bash --norc --noprofile -i",
                 TmuxSession::Options{.env = {"PS1=job$ ", "HISTFILE="}}) {
    std::filesystem::create_directory(session_.Folder() + "/work");
  }
  TmuxSession& Pane() { return session_; }
  std::string Work() const { return session_.Folder() + "/work"; }

  bool StartDesigner() {
    if (!session_.WaitForText("job$ ", kWait)) return false;
    session_.SendText(
        "cd work && XDG_STATE_HOME=\"$PWD/../state\" sh -c 'echo $$ > ../pid; exec \"$0\"' " +
        ShellQuote(SCREEN_DESIGNER_BINARY));
    session_.SendKey("Enter");
    return WaitForPicture(session_, MainMenuShown);
  }
  int Pid() const { return std::atoi(ReadFile(session_.Folder() + "/pid").c_str()); }

 private:
  TmuxSession session_;
};

// The process's state letter from /proc: T when stopped.
char ProcessState(int pid) {
  std::string line = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  const size_t close = line.rfind(')');
  return close == std::string::npos || close + 2 >= line.size() ? '?' : line[close + 2];
}

// Whether the process's group is the foreground of its terminal (from
// /proc: the process group, then the terminal's foreground group).
bool InForeground(int pid) {
  std::string line = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream fields(line.substr(close + 1));
  std::string state, ppid, pgrp, session, tty, tpgid;
  fields >> state >> ppid >> pgrp >> session >> tty >> tpgid;
  return !pgrp.empty() && pgrp == tpgid;
}

struct StopCase {
  const char* name;
  int signal;
};

void PrintTo(const StopCase& c, std::ostream* os) {
  *os << c.name;
}

// The editor on a new screen JOB with three strokes of double line drawn,
// as the job of the shell; the pane's picture with its colours then.
std::string EditInJob(ShellPane& shell) {
  if (!shell.StartDesigner()) return "";
  TmuxSession& pane = shell.Pane();
  pane.SendKey("Enter");
  if (!pane.WaitForText("Enter Filename of Screen File", kWait)) return "";
  pane.SendText("JOB");
  pane.SendKey("Enter");
  pane.SendKey("F1");
  for (int i = 0; i < 3; ++i) pane.SendKey("Right");
  if (!WaitForPicture(pane, [](const Picture& p) {
        return p.Glyphs(1, 1, 4) == Repeat("═", 3) + " " && p.At(1, 25).blink;
      }))
    return "";
  return pane.CaptureWithEscapes();
}

// Back in the foreground: the whole picture again, the shell's lines gone,
// and the keys act as before: two more strokes, then the save.
void ExpectTheJobGoesOn(ShellPane& shell, const std::string& before) {
  TmuxSession& pane = shell.Pane();
  EXPECT_TRUE(
      pane.WaitFor([&](const std::string&) { return pane.CaptureWithEscapes() == before; }, kWait))
      << pane.Capture();
  pane.SendKey("Right");
  pane.SendKey("Right");
  ASSERT_TRUE(WaitForPicture(pane, [](const Picture& p) {
    return p.Glyphs(1, 1, 6) == Repeat("═", 5) + " ";
  })) << pane.Capture();
  pane.SendKey("F10");
  ASSERT_TRUE(pane.WaitForText("FOR SCREEN", kWait)) << pane.Capture();
  std::vector<std::string> rows(24, std::string(80, ' '));
  rows[0].replace(0, 5, std::string(5, '\xCD'));
  EXPECT_EQ(ReadFile(shell.Work() + "/JOB.txt"), CrLfLines(rows));
}

// The shell has the terminal as it was: no mouse reports, the cursor shown.
void ExpectTheShellHasItsTerminal(const TmuxSession& pane) {
  const std::string modes = PaneModes(pane);
  EXPECT_NE(modes.find("mouse 000000"), std::string::npos) << modes;
  EXPECT_NE(modes.find("cursor 1"), std::string::npos) << modes;
}

// The shell waits for a command: its prompt is the last line in sight.
bool WaitForPrompt(const TmuxSession& pane) {
  return pane.WaitFor(
      [](const std::string& capture) {
        const std::string shown = TrimmedEnd(capture);
        return shown.size() >= 4 && shown.compare(shown.size() - 4, 4, "job$") == 0;
      },
      kWait);
}

void SendCommand(TmuxSession& pane, std::string_view command) {
  pane.SendText(command);
  pane.SendKey("Enter");
}

class StopE2e : public testing::TestWithParam<StopCase> {};

TEST_P(StopE2e, GivesTheTerminalBackAndTakesItAgainWithTheWholePicture) {
  ShellPane shell;
  const std::string before = EditInJob(shell);
  TmuxSession& pane = shell.Pane();
  ASSERT_NE(before, "") << pane.Capture();
  const int pid = shell.Pid();
  ASSERT_GT(pid, 0);

  ASSERT_EQ(kill(pid, GetParam().signal), 0);
  ASSERT_TRUE(pane.WaitForText("Stopped", kWait)) << pane.Capture();
  EXPECT_EQ(ProcessState(pid), 'T');
  ExpectTheShellHasItsTerminal(pane);

  SendCommand(pane, "fg");
  ExpectTheJobGoesOn(shell, before);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopE2e,
                         testing::Values(StopCase{"TerminalStop", SIGTSTP},
                                         StopCase{"TerminalInput", SIGTTIN},
                                         StopCase{"TerminalOutput", SIGTTOU}),
                         [](const testing::TestParamInfo<StopCase>& param_info) {
                           return std::string(param_info.param.name);
                         });

// Whatever way the job went between the shell's foreground and background,
// it leaves the terminal to the shell and takes it again, whole, once it is
// the foreground job.
TEST(JobControlE2e, BackgroundAndForegroundAgainTakeTheTerminalWithTheWholePicture) {
  ShellPane shell;
  const std::string before = EditInJob(shell);
  TmuxSession& pane = shell.Pane();
  ASSERT_NE(before, "") << pane.Capture();
  const int pid = shell.Pid();
  ASSERT_GT(pid, 0);

  ASSERT_EQ(kill(pid, SIGTSTP), 0);
  ASSERT_TRUE(pane.WaitForText("Stopped", kWait)) << pane.Capture();
  SendCommand(pane, "bg");
  // Running in the background, it leaves the terminal alone.
  ASSERT_TRUE(pane.WaitFor([&](const std::string&) { return ProcessState(pid) != 'T'; }, kWait));
  ASSERT_TRUE(WaitForPrompt(pane)) << pane.Capture();
  ExpectTheShellHasItsTerminal(pane);

  SendCommand(pane, "fg");
  ExpectTheJobGoesOn(shell, before);
}

TEST(JobControlE2e, ABurstOfStopsAndContinuesLeavesTheJobToTakeTheTerminalAgain) {
  ShellPane shell;
  const std::string before = EditInJob(shell);
  TmuxSession& pane = shell.Pane();
  ASSERT_NE(before, "") << pane.Capture();
  const int pid = shell.Pid();
  ASSERT_GT(pid, 0);

  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(kill(pid, SIGTSTP), 0);
    ASSERT_EQ(kill(pid, SIGCONT), 0);
  }
  // The last word was a continue: the job runs, either still in the
  // foreground with its picture or, if the shell saw it stop and took the
  // terminal, in the background at the shell's prompt.
  bool foreground = false;
  ASSERT_TRUE(pane.WaitFor(
      [&](const std::string& capture) {
        if (ProcessState(pid) == 'T') return false;
        foreground = InForeground(pid);
        if (foreground) return pane.CaptureWithEscapes() == before;
        const std::string shown = TrimmedEnd(capture);
        return shown.size() >= 4 && shown.compare(shown.size() - 4, 4, "job$") == 0;
      },
      kWait))
      << pane.Capture();
  if (!foreground) {
    ExpectTheShellHasItsTerminal(pane);
    SendCommand(pane, "fg");
  }
  ExpectTheJobGoesOn(shell, before);
}

}  // namespace
