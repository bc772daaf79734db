// SPDX-License-Identifier: MIT
// A generated program run as a user runs it: the designer converts a screen
// file with a text, an integer and a real field and a blinking string in
// tmux, Free Pascal compiles the source with the shipped units, and the
// program runs in a terminal of its own. Its picture is checked cell by cell
// against the design in its colours, the fields are filled by keys, and a
// test-only twin of the program (the same source with a report of the items
// values added) shows what the form stored.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/e2e_support.h"
#include "pascal/pascal_build.h"
#include "platform/cp437.h"

using namespace platform;
using namespace testkit;

namespace {

enum : int {
  kBlack = 0,
  kBlue = 1,
  kCyan = 3,
  kLightGray = 7,
  kLightRed = 12,
  kYellow = 14,
};

// The design: a frame, labels, three field markers and their pictures.
std::vector<std::string> Design() {
  std::vector<std::string> rows(24, std::string(80, ' '));
  auto put = [&](int col, int row, const std::string& bytes) {
    rows[row - 1].replace(col - 1, bytes.size(), bytes);
  };
  put(5, 2, "\xC9" + std::string(34, '\xCD') + "\xBB");
  for (int row = 3; row <= 7; ++row) put(5, row, "\xBA"), put(40, row, "\xBA");
  put(5, 8, "\xC8" + std::string(34, '\xCD') + "\xBC");
  put(8, 3, "ORDER  \xB1 \xE1\x9B");
  put(8, 4, "Name:  [XXXXXXXXXXXXXXX");
  put(8, 5, "Qty:   \\9999");
  put(8, 6, "Price: |9999.99");
  put(8, 7, "F10 Save  Esc Quit");
  return rows;
}

struct FieldPlace {
  int col, row, width;
};
const FieldPlace kName{16, 4, 15}, kQty{16, 5, 4}, kPrice{16, 6, 7};

// The designer in tmux converts the design: screen Blue, text Yellow, and
// "ORDER" in light red, blinking.
std::string ConvertInTheDesigner(const std::vector<std::string>& design) {
  DesignerInTmux run;
  if (!run.WaitForMainMenu()) return "no main menu:\n" + run.Pane().Capture();
  WriteFile(run.WorkFile("FORM.txt"), CrLfLines(design));
  run.Press("F2");
  if (!run.WaitForText("Enter Filename to Convert")) return "no prompt";
  run.Type("FORM.txt");
  run.Press("Enter");
  if (!run.WaitForText("FOR SCREEN")) return "no screen colour menu";
  run.Press("Down");
  run.Press("Enter");
  if (!run.WaitForText("FOR TEXT")) return "no text colour menu";
  run.Type("O");
  if (!run.WaitForText("Want to Edit Individual Text Colors Y")) return "no question";
  run.Press("Enter");
  if (!run.WaitForText("Move Cursor to Start of String")) return "no start message";
  run.Press("Down", 2);
  run.Press("Right", 7);
  run.Press("Enter");
  if (!run.WaitForText("Move Cursor to END of String")) return "no end message";
  run.Press("Right", 4);
  run.Press("Enter");
  if (!run.WaitForText("FOR TEXT")) return "no string colour menu";
  run.Type("M");
  if (!run.WaitForText("Want it to BLINK N")) return "no blink question";
  run.Type("y");
  if (!run.WaitForText("F-10 to EXIT")) return "no F-10 message";
  run.Press("F10");
  std::optional<int> code = run.WaitForEnd();
  if (code != 0) return "the designer did not end with 0:\n" + run.Pane().Capture();
  return ReadFile(run.WorkFile("FORM.PAS"));
}

// The same program, reporting the items values into the file named by its
// first argument when the input has ended.
std::string TwinOf(const std::string& source) {
  std::string twin = source;
  const std::string main = "{++++++++++++++MAIN PROGRAM+++++++++++++++}\r\n";
  const std::string input = "  Process_input(1);\r\n";
  size_t at = twin.find(main);
  if (at == std::string::npos) return "";
  twin.insert(at, "{$I report_items.inc}\r\n");
  at = twin.find(input);
  if (at == std::string::npos) return "";
  twin.insert(at + input.size(), "  Report_Items;\r\n");
  return twin;
}

// The program in a pane of its own, behind a small sh that notes the
// terminal's modes before and after and the program's exit status.
class ProgramInTmux {
 public:
  explicit ProgramInTmux(const std::string& program, const std::string& args = "",
                         const TmuxSession::Options& options = {})
      : session_("stty -g > stty-before; sh -c 'echo $$ > pid; exec \"$0\" \"$@\"' " +
                     ShellQuote(program) + " " + args +
                     "; code=$?; stty -g > stty-after; echo $code > code.part; mv code.part code; "
                     "read line",
                 options) {}

  TmuxSession& Pane() { return session_; }
  std::string File(const std::string& name) const { return session_.Folder() + "/" + name; }
  std::optional<int> WaitForEnd() const {
    auto until = std::chrono::steady_clock::now() + kWait;
    for (;;) {
      std::string code = ReadFile(File("code"));
      if (!code.empty()) return std::atoi(code.c_str());
      if (std::chrono::steady_clock::now() >= until) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  int Pid() const { return std::atoi(ReadFile(File("pid")).c_str()); }
  std::string ModesBefore() const { return ReadFile(File("stty-before")); }
  std::string ModesAfter() const { return ReadFile(File("stty-after")); }

 private:
  TmuxSession session_;
};

// An interactive shell in a pane of its own, whose jobs are stopped, sent
// on and brought back as a user does it; its prompt is "job$".
class JobShell {
 public:
  JobShell()
      : pane_("exec bash --norc --noprofile -i",
              TmuxSession::Options{.env = {"PS1=job$ ", "HISTFILE="}}) {}

  TmuxSession& Pane() { return pane_; }
  void Command(const std::string& line) {
    pane_.SendText(line);
    pane_.SendKeys({"Enter"});
  }
  bool PromptWaits() {
    return pane_.WaitFor(
        [](const std::string& capture) {
          const std::string shown = TrimmedEnd(capture);
          return shown.size() >= 4 && shown.compare(shown.size() - 4, 4, "job$") == 0;
        },
        kWait);
  }
  // Runs `program` (quoted already, with its arguments) as a job, its
  // process id noted for Pid.
  void Start(const std::string& program) {
    Command("sh -c 'echo $$ > pid; exec \"$0\" \"$@\"' " + program);
  }
  int Pid() const { return std::atoi(ReadFile(pane_.Folder() + "/pid").c_str()); }

 private:
  TmuxSession pane_;
};

std::pair<int, int> CursorOf(const TmuxSession& s) {
  std::string at = s.Tmux({"display-message", "-p", "-t", "main", "#{cursor_x} #{cursor_y}"});
  int x = -1, y = -1;
  std::istringstream(at) >> x >> y;
  return {x + 1, y + 1};
}

bool WaitForCursor(const TmuxSession& s, int col, int row) {
  return s.WaitFor([&](const std::string&) { return CursorOf(s) == std::make_pair(col, row); },
                   kWait);
}

bool Shows(const Picture& p, const FieldPlace& f, const std::string& text) {
  std::string padded = text;
  padded.resize(f.width, ' ');
  return p.Glyphs(f.col, f.row, f.width) == padded;
}

// The cells of a field: what it shows, black on its background.
std::string FieldWrong(const Picture& p, const FieldPlace& f, const std::string& text, int back) {
  std::string padded = text;
  padded.resize(f.width, ' ');
  return CellsDiffer(p, f.col, f.row, padded, kBlack, back);
}

class GeneratedProgram : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!HaveFreePascal()) return;
    folder_ = std::make_unique<TempFolder>();
    const std::string source = ConvertInTheDesigner(Design());
    ASSERT_EQ(source.substr(0, 9), "Uses fast") << source;
    WriteFile((*folder_ / "FORM.PAS"), source);
    WriteFile((*folder_ / "FORMTEST.PAS"), TwinOf(source));
    WriteFile((*folder_ / "screen_probe.pas"),
              ReadFile(TestProgramsFolder() + "/screen_probe.pas"));
    ASSERT_EQ(CompileUnits(folder_->Path()).status, 0);
    for (const char* name : {"FORM.PAS", "FORMTEST.PAS", "screen_probe.pas"}) {
      const CommandResult c = CompileProgram((*folder_ / name), folder_->Path());
      ASSERT_EQ(c.status, 0) << c.output;
      EXPECT_EQ(WarningLines(c.output), std::vector<std::string>{}) << c.output;
    }
  }
  static void TearDownTestSuite() { folder_.reset(); }

  void SetUp() override {
    if (!HaveFreePascal()) GTEST_FAIL() << "Free Pascal (fpc) is not on PATH: install fp-compiler";
    ASSERT_TRUE(folder_ && std::filesystem::exists((*folder_ / "FORM")));
  }

  static std::string Program(const std::string& name) { return (*folder_ / name); }

  // The keys of a user filling the form: a name, Tab, a quantity with a
  // letter among its digits, Enter, a price; back Up to the quantity and
  // Left from its first place to the name, then F10.
  static void FillTheForm(ProgramInTmux& run) {
    TmuxSession& pane = run.Pane();
    pane.SendText("Jane Doe");
    pane.SendKeys({"Tab"});
    pane.SendText("4x2");
    pane.SendKeys({"Enter"});
    pane.SendText("12.5");
    ASSERT_TRUE(WaitForPicture(pane, [](const Picture& p) { return Shows(p, kPrice, "  12.5"); }))
        << pane.Capture();
    pane.SendKeys({"Up"});
    ASSERT_TRUE(WaitForCursor(pane, kQty.col, kQty.row));
    pane.SendKeys({"Left"});
    ASSERT_TRUE(WaitForCursor(pane, kName.col, kName.row));
  }

  static inline std::unique_ptr<TempFolder> folder_;
};

TEST_F(GeneratedProgram, PaintsTheDesignInItsColoursAndTakesTheTypedValues) {
  const std::string untouched = UntouchedPaneModes();
  ProgramInTmux run(Program("FORM"));
  TmuxSession& pane = run.Pane();
  ASSERT_TRUE(WaitForPicture(pane, [](const Picture& p) { return p.Shows(4, "Name:"); }))
      << pane.Capture();
  ASSERT_TRUE(WaitForCursor(pane, kName.col, kName.row));

  // Every cell of rows 1 to 24: the design's characters with the markers
  // and pictures blanked, yellow on blue; "ORDER" light red on blue,
  // blinking; the fields black on light gray, the first one, where the
  // cursor is, on cyan. Row 25 was never painted: blank on black.
  const Picture p = TakePicture(pane);
  const std::vector<std::string> design = Design();
  for (int row = 1; row <= 24; ++row) {
    for (int col = 1; col <= 80; ++col) {
      const auto in = [&](const FieldPlace& f) {
        return row == f.row && col >= f.col - 1 && col < f.col + f.width;
      };
      const bool marker = (in(kName) || in(kQty) || in(kPrice));
      std::string glyph = Cp437GlyphUtf8(static_cast<uint8_t>(design[row - 1][col - 1]));
      if (marker) glyph = (row == kPrice.row && col == kPrice.col + 4) ? "." : " ";
      int fore = kYellow, back = kBlue;
      bool blink = false;
      if (marker && col >= kName.col) fore = kBlack, back = row == kName.row ? kCyan : kLightGray;
      if (row == 3 && col >= 8 && col <= 12) fore = kLightRed, blink = true;
      EXPECT_EQ(CellsDiffer(p, col, row, glyph, fore, back), "");
      EXPECT_EQ(p.At(col, row).blink, blink) << "column " << col << ", row " << row;
    }
  }
  EXPECT_EQ(CellsDiffer(p, 1, 25, std::string(80, ' '), kAnyColour, kBlack), "");

  FillTheForm(run);
  const Picture filled = TakePicture(pane);
  EXPECT_EQ(FieldWrong(filled, kName, "Jane Doe", kCyan), "");
  EXPECT_EQ(FieldWrong(filled, kQty, "42", kLightGray), "");
  EXPECT_EQ(FieldWrong(filled, kPrice, "  12.5", kLightGray), "");

  pane.SendKeys({"F10"});
  std::optional<int> code = run.WaitForEnd();
  ASSERT_TRUE(code.has_value()) << pane.Capture();
  EXPECT_EQ(*code, 0);
  EXPECT_EQ(run.ModesAfter(), run.ModesBefore());
  EXPECT_EQ(PaneModes(pane), untouched);
}

TEST_F(GeneratedProgram, TheTwinReportsWhatTheFormStored) {
  ProgramInTmux run(Program("FORMTEST"), "items.out");
  TmuxSession& pane = run.Pane();
  ASSERT_TRUE(WaitForCursor(pane, kName.col, kName.row)) << pane.Capture();
  pane.RecordOutput(run.File("terminal.out"));
  FillTheForm(run);
  pane.SendKeys({"F10"});
  ASSERT_EQ(run.WaitForEnd(), 0) << pane.Capture();
  EXPECT_EQ(ReadFile(run.File("items.out")),
            "1 s=[Jane Doe] r=0.000000 i=0 b=0 w=0 l=0\n"
            "2 s=[] r=0.000000 i=42 b=0 w=0 l=0\n"
            "3 s=[] r=12.500000 i=0 b=0 w=0 l=0\n"
            "end=324\n");
  // One beep: the letter typed into the quantity.
  const std::string sent = ReadFile(run.File("terminal.out"));
  EXPECT_EQ(std::count(sent.begin(), sent.end(), '\a'), 1);
}

TEST_F(GeneratedProgram, AFullFieldKeepsTheCursorOnItsLastPlace) {
  ProgramInTmux run(Program("FORM"));
  TmuxSession& pane = run.Pane();
  ASSERT_TRUE(WaitForCursor(pane, kName.col, kName.row)) << pane.Capture();
  // The name's fifteen places filled, and one character more (refused).
  pane.SendText("ABCDEFGHIJKLMNOP");
  ASSERT_TRUE(WaitForPicture(pane, [](const Picture& q) {
    return Shows(q, kName, "ABCDEFGHIJKLMNO");
  })) << pane.Capture();
  EXPECT_TRUE(WaitForCursor(pane, kName.col + kName.width - 1, kName.row))
      << "the cursor is at " << CursorOf(pane).first << "," << CursorOf(pane).second;
  // Backspace takes the last character and the cursor stays there.
  pane.SendKeys({"BSpace"});
  ASSERT_TRUE(WaitForPicture(pane, [](const Picture& q) {
    return Shows(q, kName, "ABCDEFGHIJKLMN");
  })) << pane.Capture();
  EXPECT_TRUE(WaitForCursor(pane, kName.col + kName.width - 1, kName.row));
  pane.SendKeys({"F10"});
  EXPECT_EQ(run.WaitForEnd(), 0) << pane.Capture();
}

TEST_F(GeneratedProgram, CtrlCAndSignalsGiveTheTerminalBack) {
  struct Case {
    const char* name;
    int signal;  // 0: Ctrl-C typed
    int code;
  };
  const std::string untouched = UntouchedPaneModes();
  const auto ending = [](const char* name, int sig) { return Case{name, sig, 128 + sig}; };
  for (const Case& c : {Case{"Ctrl-C", 0, 255},
                        Case{"SIGINT", SIGINT, 255},
                        ending("SIGTERM", SIGTERM),
                        ending("SIGHUP", SIGHUP),
                        ending("SIGQUIT", SIGQUIT),
                        ending("SIGUSR1", SIGUSR1),
                        ending("SIGUSR2", SIGUSR2),
                        ending("SIGALRM", SIGALRM),
                        ending("SIGPIPE", SIGPIPE),
                        ending("SIGABRT", SIGABRT),
                        ending("SIGXCPU", SIGXCPU),
                        ending("SIGXFSZ", SIGXFSZ),
                        ending("SIGVTALRM", SIGVTALRM),
                        ending("SIGPROF", SIGPROF),
                        ending("SIGIO", SIGIO),
                        ending("SIGPWR", SIGPWR),
                        ending("SIGSYS", SIGSYS),
                        ending("SIGTRAP", SIGTRAP),
                        ending("SIGSTKFLT", SIGSTKFLT),
                        ending("SIGRTMIN", SIGRTMIN),
                        ending("SIGRTMIN+5", SIGRTMIN + 5),
                        ending("SIGRTMAX", SIGRTMAX)}) {
    SCOPED_TRACE(c.name);
    ProgramInTmux run(Program("FORM"));
    TmuxSession& pane = run.Pane();
    ASSERT_TRUE(WaitForCursor(pane, kName.col, kName.row)) << pane.Capture();
    pane.SendText("Ja");
    ASSERT_TRUE(WaitForPicture(pane, [](const Picture& q) { return Shows(q, kName, "Ja"); }));
    if (c.signal != 0) {
      kill(run.Pid(), c.signal);
    } else {
      pane.SendKeys({"C-c"});
    }
    std::optional<int> code = run.WaitForEnd();
    ASSERT_TRUE(code.has_value()) << pane.Capture();
    EXPECT_EQ(*code, c.code);
    EXPECT_EQ(run.ModesAfter(), run.ModesBefore());
    EXPECT_EQ(PaneModes(pane), untouched);
    // A break is echoed under the form, which stays in sight.
    if (c.code == 255) {
      EXPECT_TRUE(pane.WaitForText("^C"));
    }
    EXPECT_TRUE(pane.WaitForText("Price:"));
  }
}

// The form as a job of an interactive shell: stopped, sent on in the
// background, brought back, it shows itself whole and takes keys again.
TEST_F(GeneratedProgram, AStopBackgroundAndForegroundGiveTheTerminalBackAndTakeItAgain) {
  JobShell shell;
  TmuxSession& pane = shell.Pane();
  ASSERT_TRUE(shell.PromptWaits()) << pane.Capture();
  const std::string untouched = PaneModes(pane);
  shell.Start(ShellQuote(Program("FORM")));
  ASSERT_TRUE(WaitForCursor(pane, kName.col, kName.row)) << pane.Capture();
  pane.SendText("Ja");
  ASSERT_TRUE(WaitForPicture(pane, [](const Picture& q) { return Shows(q, kName, "Ja"); }));
  const std::string form = pane.CaptureWithEscapes();
  const int pid = shell.Pid();
  ASSERT_GT(pid, 0);

  ASSERT_EQ(kill(pid, SIGTSTP), 0);
  ASSERT_TRUE(pane.WaitForText("Stopped", kWait)) << pane.Capture();
  ASSERT_TRUE(shell.PromptWaits()) << pane.Capture();
  // Wrapping, colours and cursor as the shell had them.
  EXPECT_EQ(PaneModes(pane), untouched);
  shell.Command("bg");
  ASSERT_TRUE(shell.PromptWaits()) << pane.Capture();
  EXPECT_EQ(PaneModes(pane), untouched);
  shell.Command("fg");
  EXPECT_TRUE(
      pane.WaitFor([&](const std::string&) { return pane.CaptureWithEscapes() == form; }, kWait))
      << pane.Capture();
  pane.SendText("ne");
  ASSERT_TRUE(WaitForPicture(pane, [](const Picture& q) { return Shows(q, kName, "Jane"); }))
      << pane.Capture();
  pane.SendKeys({"F10"});
  ASSERT_TRUE(shell.PromptWaits()) << pane.Capture();
  shell.Command("echo \"code=$?\"");
  EXPECT_TRUE(pane.WaitForText("code=0", kWait)) << pane.Capture();
  EXPECT_EQ(PaneModes(pane), untouched);
}

// A stop stops the program whatever its stack held before: the probe fills
// its stack with ones, where the stop's handler later looks whether a
// continue waits.
TEST_F(GeneratedProgram, AStopStopsTheProgramWhateverItsStackHeld) {
  JobShell shell;
  TmuxSession& pane = shell.Pane();
  ASSERT_TRUE(shell.PromptWaits()) << pane.Capture();
  shell.Start(ShellQuote(Program("screen_probe")) + " 30");
  ASSERT_TRUE(WaitForCursor(pane, 1, 2)) << pane.Capture();
  ASSERT_EQ(kill(shell.Pid(), SIGTSTP), 0);
  ASSERT_TRUE(pane.WaitForText("Stopped", kWait)) << pane.Capture();
  ASSERT_TRUE(shell.PromptWaits()) << pane.Capture();
  shell.Command("fg");
  ASSERT_TRUE(WaitForCursor(pane, 1, 2)) << pane.Capture();
  pane.SendText("q");
  ASSERT_TRUE(shell.PromptWaits()) << pane.Capture();
  shell.Command("echo \"code=$?\"");
  EXPECT_TRUE(pane.WaitForText("code=0", kWait)) << pane.Capture();
}

// The colours follow the designer's rules for the terminal named: a vt100
// has no colours (reverse video for a coloured background, bold for bright
// text), the Linux console takes the bright foregrounds 90-97.
TEST_F(GeneratedProgram, PaintsInTheColoursTheTerminalTakesAsTheDesignerDoes) {
  struct Case {
    const char* term;
    int frame_fg, frame_bg;  // terminal colour indices; -1 the default
    bool frame_bold, frame_reverse;
    int field_bg;
    bool field_reverse;
  };
  for (const Case& c : {Case{"vt100", -1, -1, true, true, -1, true},
                        Case{"linux", 8 + 3, 4, false, false, 7, false}}) {
    SCOPED_TRACE(c.term);
    TmuxSession::Options options;
    options.term = c.term;
    ProgramInTmux run(Program("FORM"), "", options);
    TmuxSession& pane = run.Pane();
    ASSERT_TRUE(WaitForCursor(pane, kName.col, kName.row)) << pane.Capture();
    const auto rows = ParseStyledCapture(pane.CaptureWithEscapes());
    ASSERT_GE(rows.size(), 5u);
    const StyledCell& frame = rows[1][4];  // the frame's corner, yellow on blue
    EXPECT_EQ(frame.glyph, "\u2554");
    EXPECT_EQ(frame.fg, c.frame_fg);
    EXPECT_EQ(frame.bg, c.frame_bg);
    EXPECT_EQ(frame.bold, c.frame_bold);
    EXPECT_EQ(frame.reverse, c.frame_reverse);
    const StyledCell& field = rows[kQty.row - 1][kQty.col - 1];  // black on light gray
    EXPECT_EQ(field.bg, c.field_bg);
    EXPECT_EQ(field.reverse, c.field_reverse);
    pane.SendKeys({"F10"});
    EXPECT_EQ(run.WaitForEnd(), 0) << pane.Capture();
  }
}

TEST_F(GeneratedProgram, ASmallerTerminalShowsWhatFitsAndAResizeBringsTheRest) {
  TmuxSession::Options small;
  small.cols = 30;
  small.rows = 5;
  ProgramInTmux run(Program("FORM"), "", small);
  TmuxSession& pane = run.Pane();
  const std::string top = "\u2554" + Repeat("\u2550", 25);  // columns 5 to 30 of the frame
  ASSERT_TRUE(WaitForPicture(pane, [&](const Picture& q) { return q.Glyphs(5, 2, 26) == top; }))
      << pane.Capture();
  // Nothing ran past the edges: no row scrolled, no column wrapped.
  Picture p = TakePicture(pane);
  EXPECT_EQ(p.Glyphs(1, 1, 30), std::string(30, ' '));
  EXPECT_EQ(p.Glyphs(8, 3, 10), "ORDER  \u2592 \u00df");
  EXPECT_EQ(p.Glyphs(8, 4, 7), "Name:  ");

  pane.Resize(80, 25);
  ASSERT_TRUE(WaitForPicture(pane, [](const Picture& q) {
    return q.Glyphs(8, 7, 18) == "F10 Save  Esc Quit" && q.Glyphs(40, 8, 1) == "\u255d";
  })) << pane.Capture();
  pane.SendText("Ann");
  ASSERT_TRUE(WaitForPicture(pane, [](const Picture& q) { return Shows(q, kName, "Ann"); }));
  pane.SendKeys({"F10"});
  EXPECT_EQ(run.WaitForEnd(), 0) << pane.Capture();
}

}  // namespace
