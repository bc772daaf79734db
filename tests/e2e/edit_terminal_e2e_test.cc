// SPDX-License-Identifier: MIT
// edit in a real terminal on the events a terminal of today sends: Shift
// and Ctrl with the arrows, a bracketed paste, SGR mouse reports, Ctrl-C as
// copy with the copy on the terminal's clipboard, a break from outside that
// keeps the work; and the terminal's own ways: too small a terminal, a stop
// and the return to the foreground, terminals of 8 colours and none.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/e2e_support.h"
#include "support/files.h"
#include "support/poll.h"

using namespace testkit;

namespace {

// The editor on E.txt, a new file, in the wrapper's work folder.
class EditRun {
 public:
  explicit EditRun(TmuxSession::Options options = {}) : run_(std::move(options), "edit E.txt") {}
  DesignerInTmux& Run() { return run_; }
  TmuxSession& Pane() { return run_.Pane(); }

  // The status row names the file: the editor reads keys.
  bool Started() {
    return WaitForPicture(Pane(), [](const Picture& p) { return p.Shows(25, "E.txt"); });
  }
  bool Shows(const std::function<bool(const Picture&)>& test) {
    return WaitForPicture(Pane(), test);
  }
  // Ctrl-S, and the file as it was saved.
  std::string Saved() {
    Pane().SendKeys({"C-s"});
    if (!Shows([](const Picture& p) { return p.Shows(25, "Saved"); })) return "(not saved)";
    return ReadFile(run_.WorkFile("E.txt"));
  }

 private:
  DesignerInTmux run_;
};

bool RowStarts(const Picture& p, int row, std::string_view text) {
  return p.Glyphs(1, row, static_cast<int>(SplitGlyphs(text).size())) == text;
}

// Through tmux's own key names, which it sends as xterm does: Shift with
// an arrow widens a selection, Ctrl with an arrow moves the block.
TEST(EditTerminalE2e, ShiftArrowsSelectAndCtrlArrowsMoveTheBlock) {
  EditRun edit;
  ASSERT_TRUE(edit.Started()) << edit.Pane().Capture();
  edit.Pane().SendText("AB");
  edit.Pane().SendKeys({"Home", "S-Right", "C-Right", "C-Right", "C-Down"});
  ASSERT_TRUE(edit.Shows([](const Picture& p) {
    return RowStarts(p, 1, "    ") && RowStarts(p, 2, "  AB ");
  })) << edit.Pane().Capture();
  // Still selected after the move: both cells in the selection's colours.
  const Picture p = edit.Run().Now();
  EXPECT_EQ(p.Back(3, 2), 7);
  EXPECT_EQ(p.Back(4, 2), 7);
  EXPECT_NE(p.Back(5, 2), 7);
  EXPECT_EQ(edit.Saved(), ScreenFile({"", "  AB"}));
}

// Ctrl-C is copy here: the run goes on, the copy goes to the terminal's
// clipboard as OSC 52, and it pastes again with Ctrl-V.
TEST(EditTerminalE2e, CtrlCCopiesToTheClipboardAndDoesNotEnd) {
  EditRun edit;
  ASSERT_TRUE(edit.Started()) << edit.Pane().Capture();
  const std::string record = edit.Pane().Folder() + "/output";
  edit.Pane().RecordOutput(record);
  edit.Pane().SendText("AB");
  edit.Pane().SendKeys({"Home", "S-Right", "C-c", "Down", "Home", "C-v"});
  ASSERT_TRUE(edit.Shows([](const Picture& p) { return RowStarts(p, 2, "AB"); }))
      << edit.Pane().Capture();
  // "AB" in base64 between the clipboard's markers.
  EXPECT_TRUE(PollUntil(
      [&] { return ReadFile(record).find("\x1b]52;c;QUI=\a") != std::string::npos; }, kWait));
  EXPECT_EQ(edit.Saved(), ScreenFile({"AB", "AB"}));
  edit.Pane().SendKeys({"C-q"});
  EXPECT_EQ(edit.Run().WaitForEnd(), std::optional<int>(0));
  EXPECT_EQ(edit.Run().ModesAfter(), edit.Run().ModesBefore());
}

// A paste the terminal brackets comes whole: each line starts below the
// one before at the cursor's column (typed, Enter would go to column 1),
// and its UTF-8 becomes code page 437.
TEST(EditTerminalE2e, BracketedPasteComesWholeAtTheCursor) {
  EditRun edit;
  ASSERT_TRUE(edit.Started()) << edit.Pane().Capture();
  edit.Pane().SendKeys({"Right", "Right", "Right", "Right"});
  ASSERT_TRUE(edit.Shows([](const Picture&) { return true; }));
  edit.Pane().Tmux({"set-buffer", "-b", "p", "Hi \xe2\x95\x94\nthere"});
  // The cursor has come to column 5.
  ASSERT_TRUE(PollUntil(
      [&] {
        return edit.Pane().Tmux({"display-message", "-p", "-t", "main", "#{cursor_x}"}) == "4\n";
      },
      kWait));
  edit.Pane().Tmux({"paste-buffer", "-p", "-b", "p", "-t", "main"});
  ASSERT_TRUE(edit.Shows([](const Picture& p) {
    return RowStarts(p, 1, "    Hi ╔") && RowStarts(p, 2, "    there");
  })) << edit.Pane().Capture();
  EXPECT_EQ(edit.Saved(), ScreenFile({"    Hi \xC9", "    there"}));
}

// A paste of thousands of bytes comes in many reads: it comes whole all the
// same, its first lines where they belong, and Ctrl-Q and y in its tail
// are text, not keys (nothing saved, the editor goes on).
TEST(EditTerminalE2e, ALongPasteComesWholeAndItsControlsAreNoKeys) {
  EditRun edit;
  ASSERT_TRUE(edit.Started()) << edit.Pane().Capture();
  std::string text;
  for (int line = 0; line < 100; ++line) {
    std::string row = "line " + std::string(line < 10 ? "0" : "") + std::to_string(line) + " ";
    row.resize(83, static_cast<char>('a' + line % 26));
    text += row + "\n";
  }
  text += "\x11y";  // 8,402 bytes
  edit.Pane().Tmux({"set-buffer", "-b", "p", text});
  edit.Pane().Tmux({"paste-buffer", "-p", "-b", "p", "-t", "main"});
  ASSERT_TRUE(edit.Shows([](const Picture& p) {
    return RowStarts(p, 1, "line 00 aaa") && RowStarts(p, 2, "line 01 bbb") &&
           RowStarts(p, 24, "line 23 xxx");
  })) << edit.Pane().Capture();
  EXPECT_TRUE(edit.Shows([](const Picture& p) { return p.Shows(25, "E.txt"); }));
  EXPECT_FALSE(Exists(edit.Run().WorkFile("E.txt")));
}

// urxvt's Shift and Ctrl arrows are its own sequences (ESC [ c, ESC O c),
// named by its description's kRIT and kRIT5: the Shift selects there too.
TEST(EditTerminalE2e, ShiftArrowsSelectUnderRxvtUnicode) {
  TmuxSession::Options options;
  options.term = "rxvt-unicode";
  EditRun edit(options);
  ASSERT_TRUE(edit.Started()) << edit.Pane().Capture();
  edit.Pane().SendText("AB");
  // Home, Shift+Right, Ctrl+Right twice, Ctrl+Down, as urxvt sends them.
  edit.Pane().SendBytes("\x1b[7~\x1b[c\x1bOc\x1bOc\x1bOb");
  ASSERT_TRUE(edit.Shows([](const Picture& p) {
    return RowStarts(p, 1, "    ") && RowStarts(p, 2, "  AB ");
  })) << edit.Pane().Capture();
  EXPECT_EQ(edit.Saved(), ScreenFile({"", "  AB"}));
}

// SGR mouse reports: with a pen, a drag draws where the pointer goes; in
// typing, a click puts the cursor where the next character goes.
TEST(EditTerminalE2e, MouseDragDrawsAndAClickPlacesTheCursor) {
  EditRun edit;
  ASSERT_TRUE(edit.Started()) << edit.Pane().Capture();
  edit.Pane().SendKeys({"F3"});
  ASSERT_TRUE(edit.Shows([](const Picture&) { return true; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  edit.Pane().SendBytes("\x1b[<0;10;5M\x1b[<32;12;5M\x1b[<32;14;5M\x1b[<32;14;7M\x1b[<0;14;7m");
  ASSERT_TRUE(edit.Shows([](const Picture& p) {
    return p.Glyphs(10, 5, 5) == "────┐" && p.Glyphs(14, 6, 1) == "│" && p.Glyphs(14, 7, 1) == "│";
  })) << edit.Pane().Capture();
  edit.Pane().SendKeys({"F2"});
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  edit.Pane().SendBytes("\x1b[<0;30;9M\x1b[<0;30;9m");
  edit.Pane().SendText("q");
  ASSERT_TRUE(edit.Shows([](const Picture& p) { return p.Glyphs(30, 9, 1) == "q"; }))
      << edit.Pane().Capture();
  std::vector<std::string> rows(9, "");
  rows[4] = std::string(9, ' ') + "\xC4\xC4\xC4\xC4\xBF";
  rows[5] = std::string(13, ' ') + "\xB3";
  rows[6] = std::string(13, ' ') + "\xB3";
  rows[8] = std::string(29, ' ') + "q";
  EXPECT_EQ(edit.Saved(), ScreenFile(rows));
}

// A break sent from outside (kill -INT) ends the run as a terminate signal
// does: the terminal given back and the unsaved design kept.
TEST(EditTerminalE2e, BreakFromOutsideKeepsTheUnsavedDesign) {
  EditRun edit;
  ASSERT_TRUE(edit.Started()) << edit.Pane().Capture();
  edit.Pane().SendText("keep me");
  ASSERT_TRUE(edit.Shows([](const Picture& p) { return RowStarts(p, 1, "keep me"); }));
  const int pid = edit.Run().ProgramPid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGINT), 0);
  EXPECT_EQ(edit.Run().WaitForEnd(), std::optional<int>(128 + SIGINT));
  EXPECT_EQ(edit.Run().ModesAfter(), edit.Run().ModesBefore());
  EXPECT_FALSE(Exists(edit.Run().WorkFile("E.txt")));
  const std::string kept = edit.Run().KeptDesigns();
  const std::vector<std::string> names = Exists(kept) ? Entries(kept) : std::vector<std::string>{};
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(ReadFile(kept + "/" + names[0]), ScreenFile({"keep me"}));
}

// Every other signal that ends the editor keeps the unsaved design too:
// a quit from outside, the user signals, an alarm, a broken pipe.
TEST(EditTerminalE2e, EveryEndingSignalKeepsTheUnsavedDesign) {
  for (const int sig : {SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE}) {
    SCOPED_TRACE(strsignal(sig));
    EditRun edit;
    ASSERT_TRUE(edit.Started()) << edit.Pane().Capture();
    edit.Pane().SendText("keep me");
    ASSERT_TRUE(edit.Shows([](const Picture& p) { return RowStarts(p, 1, "keep me"); }));
    const int pid = edit.Run().ProgramPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, sig), 0);
    EXPECT_EQ(edit.Run().WaitForEnd(), std::optional<int>(128 + sig));
    EXPECT_EQ(edit.Run().ModesAfter(), edit.Run().ModesBefore());
    EXPECT_FALSE(Exists(edit.Run().WorkFile("E.txt")));
    const std::string kept = edit.Run().KeptDesigns();
    const std::vector<std::string> names =
        Exists(kept) ? Entries(kept) : std::vector<std::string>{};
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(ReadFile(kept + "/" + names[0]), ScreenFile({"keep me"}));
  }
}

// A save that kept the old file says so below the last picture too, once
// the terminal is given back.
TEST(EditTerminalE2e, TheBackupIsNamedWhenTheEditorEnds) {
  // The file is made by the shell before the program starts (the command
  // substitution prints nothing), so that the editor opens it.
  DesignerInTmux run({}, "edit \"$(printf 'notes, not a screen file\\n' >NOTES.txt)NOTES.txt\"");
  ASSERT_TRUE(WaitForPicture(run.Pane(), [](const Picture& p) { return p.Shows(25, "NOTES.txt"); }))
      << run.Pane().Capture();
  run.Pane().SendKeys({"C-s"});
  ASSERT_TRUE(WaitForPicture(run.Pane(), [](const Picture& p) { return p.Shows(25, "Saved"); }));
  run.Pane().SendKeys({"C-q"});
  EXPECT_EQ(run.WaitForEnd(), std::optional<int>(0));
  EXPECT_TRUE(run.WaitForText("The old NOTES.txt was kept as NOTES.txt~.")) << run.Pane().Capture();
  EXPECT_EQ(ReadFile(run.WorkFile("NOTES.txt~")), "notes, not a screen file\n");
}

// A file name that holds a title sequence and a bell: the line that names
// the rescue file after a hang-up shows them as glyphs, and the terminal's
// title stays its own.
TEST(EditTerminalE2e, AHostileNameInTheRescueLineDoesNotSteerTheTerminal) {
  DesignerInTmux run({}, "edit \"$(printf '\\033]0;owned\\007T.txt')\"");
  ASSERT_TRUE(WaitForPicture(run.Pane(), [](const Picture& p) { return p.Shows(25, "T.txt"); }))
      << run.Pane().Capture();
  const std::string title = run.Pane().Tmux({"display-message", "-p", "#{pane_title}"});
  run.Pane().SendText("keep me");
  ASSERT_TRUE(
      WaitForPicture(run.Pane(), [](const Picture& p) { return RowStarts(p, 1, "keep me"); }));
  ASSERT_GT(run.ProgramPid(), 0);
  ASSERT_EQ(kill(run.ProgramPid(), SIGHUP), 0);
  EXPECT_EQ(run.WaitForEnd(), std::optional<int>(128 + SIGHUP));
  EXPECT_TRUE(run.WaitForText("\xE2\x86\x90]0;owned\xE2\x80\xA2T-")) << run.Pane().Capture();
  EXPECT_EQ(run.Pane().Tmux({"display-message", "-p", "#{pane_title}"}), title);
  EXPECT_EQ(run.Pane().Tmux({"display-message", "-p", "#{pane_title}"}).find("owned"),
            std::string::npos);
}

// Too small a terminal: keys typed under the notice change nothing, and
// once the terminal is big enough again the editor takes keys as before.
TEST(EditTerminalE2e, KeysUnderTheSizeNoticeChangeNothing) {
  EditRun edit;
  ASSERT_TRUE(edit.Started()) << edit.Pane().Capture();
  edit.Pane().SendText("a");
  ASSERT_TRUE(edit.Shows([](const Picture& p) { return RowStarts(p, 1, "a"); }));
  edit.Pane().Resize(60, 25);
  ASSERT_TRUE(edit.Pane().WaitForText("this one is 60 x 25", kWait)) << edit.Pane().Capture();
  edit.Pane().SendText("xyz");
  edit.Pane().SendKeys({"C-s", "Down", "F4", "Right"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  edit.Pane().Resize(80, 25);
  ASSERT_TRUE(edit.Started()) << edit.Pane().Capture();
  EXPECT_FALSE(Exists(edit.Run().WorkFile("E.txt")));
  edit.Pane().SendText("b");
  ASSERT_TRUE(edit.Shows([](const Picture& p) { return RowStarts(p, 1, "ab"); }))
      << edit.Pane().Capture();
  EXPECT_EQ(edit.Run().Now().Glyphs(1, 1, 6), "ab    ");
  EXPECT_EQ(edit.Saved(), ScreenFile({"ab"}));
}

// The selection and the status row stand apart from the design on every
// kind of terminal: by colour where there are colours, reversed where
// there are none; and what is typed shows as typed.
TEST(EditTerminalE2e, ReadableOnTerminalsOfFewColoursAndNone) {
  for (const char* term : {"xterm-256color", "xterm", "vt100"}) {
    SCOPED_TRACE(term);
    TmuxSession::Options options;
    options.term = term;
    EditRun edit(options);
    ASSERT_TRUE(edit.Started()) << edit.Pane().Capture();
    edit.Pane().SendText("Hi there");
    edit.Pane().SendKeys({"Home", "S-Right", "S-Right"});
    ASSERT_TRUE(edit.Shows([](const Picture& p) {
      // The status row names the cursor's place once the selection is drawn.
      return RowStarts(p, 1, "Hi there") && p.Shows(25, "E.txt* | Type | 1:3 |");
    })) << edit.Pane().Capture();
    const Picture p = edit.Run().Now();
    auto looks = [&](int col, int row) {
      const StyledCell& c = p.At(col, row);
      return std::to_string(c.fg) + "/" + std::to_string(c.bg) + (c.reverse ? "r" : "");
    };
    const std::string plain = looks(5, 1);
    EXPECT_NE(looks(1, 1), plain) << "the selection";
    EXPECT_EQ(looks(2, 1), looks(1, 1));
    EXPECT_NE(looks(1, 25), plain) << "the status row";
    EXPECT_EQ(p.At(1, 1).glyph, "H");
  }
}

// --- a stop from the shell and the return -------------------------------------

// The process's state letter from /proc: T when stopped.
char ProcessState(int pid) {
  const std::string line = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  const size_t close = line.rfind(')');
  return close == std::string::npos || close + 2 >= line.size() ? '?' : line[close + 2];
}

// A stop (Ctrl-Z's signal) gives the shell its terminal; fg takes it back
// with the whole picture, and the keys go on where they were.
TEST(EditTerminalE2e, StopGivesTheTerminalBackAndFgTakesItWhole) {
  TmuxSession pane("exec bash --norc --noprofile -i",
                   TmuxSession::Options{.env = {"PS1=job$ ", "HISTFILE="}});
  ASSERT_TRUE(pane.WaitForText("job$ ", kWait)) << pane.Capture();
  pane.SendText("XDG_STATE_HOME=\"$PWD/state\" sh -c 'echo $$ > pid; exec \"$0\" edit E.txt' " +
                ShellQuote(SCREEN_DESIGNER_BINARY));
  pane.SendKey("Enter");
  ASSERT_TRUE(WaitForPicture(pane, [](const Picture& p) { return p.Shows(25, "E.txt"); }))
      << pane.Capture();
  pane.SendText("AB");
  pane.SendKeys({"Home", "S-Right"});
  ASSERT_TRUE(WaitForPicture(pane, [](const Picture& p) {
    return RowStarts(p, 1, "AB") && p.Back(2, 1) == 7 && p.Back(3, 1) != 7;
  })) << pane.Capture();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const std::string before = pane.CaptureWithEscapes();
  const int pid = std::atoi(ReadFile(pane.Folder() + "/pid").c_str());
  ASSERT_GT(pid, 0);

  ASSERT_EQ(kill(pid, SIGTSTP), 0);
  ASSERT_TRUE(pane.WaitForText("Stopped", kWait)) << pane.Capture();
  EXPECT_EQ(ProcessState(pid), 'T');
  const std::string modes = PaneModes(pane);
  EXPECT_NE(modes.find("mouse 000000"), std::string::npos) << modes;
  EXPECT_NE(modes.find("cursor 1"), std::string::npos) << modes;

  pane.SendText("fg");
  pane.SendKey("Enter");
  EXPECT_TRUE(PollUntil([&] { return pane.CaptureWithEscapes() == before; }, kWait))
      << pane.Capture();
  pane.SendKeys({"C-Right"});
  ASSERT_TRUE(WaitForPicture(pane, [](const Picture& p) { return RowStarts(p, 1, " AB"); }))
      << pane.Capture();
  pane.SendKeys({"C-s"});
  ASSERT_TRUE(WaitForPicture(pane, [](const Picture& p) { return p.Shows(25, "Saved"); }))
      << pane.Capture();
  EXPECT_EQ(ReadFile(pane.Folder() + "/E.txt"), ScreenFile({" AB"}));
  pane.SendKeys({"C-q"});
  EXPECT_TRUE(pane.WaitForText("job$ ", kWait)) << pane.Capture();
}

}  // namespace
