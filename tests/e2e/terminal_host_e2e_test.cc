// SPDX-License-Identifier: MIT
// The terminal host in a real terminal (tmux), through the probe program:
// keys, glyphs, colours, the mouse, resizing, the ways out, idle load.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/cp437.h"
#include "platform/terminal/picture_writer.h"
#include "support/files.h"
#include "support/poll.h"
#include "support/table_case.h"
#include "support/tmux_session.h"

using namespace platform;
using namespace testkit;

namespace {

#ifdef TERMINAL_PROBE_BINARY
const std::string kProbe = TERMINAL_PROBE_BINARY;
#else
const std::string kProbe;
#endif

int ReadPid(const TmuxSession& s) {
  const std::string pid_file = s.Folder() + "/pid";
  int pid = 0;
  PollUntil(
      [&] {
        pid = std::atoi(ReadFile(pid_file).c_str());
        return pid > 0;
      },
      std::chrono::seconds(2));
  return pid > 0 ? pid : 0;
}

// The probe's log line for its nth key, once it is there.
std::string LogLine(const TmuxSession& s, int n) {
  std::string tag = "#" + std::to_string(n) + " raw";
  std::string line;
  s.WaitFor([&](const std::string& capture) {
    size_t at = capture.find(tag);
    if (at == std::string::npos) return false;
    line = TrimmedEnd(capture.substr(at, capture.find('\n', at) - at));
    return true;
  });
  return line;
}

struct StartedProbe {
  explicit StartedProbe(const std::string& args, TmuxSession::Options options = {})
      : session(kProbe + " --pid-file pid " + args, options) {}
  TmuxSession session;
  bool Ready() { return session.Started() && session.WaitForText("terminal-probe"); }
};

// --- keys ---------------------------------------------------------------------

struct KeyCase {
  const char* name;
  std::string tmux_key;  // a tmux key name, or
  std::string bytes;     // bytes as some terminal sends them, or
  std::string text;      // text typed
  std::string raw;       // what the host gives, as the probe shows it
  int code;              // the KeyCode the key reader makes of it; -1: dropped
};

std::vector<KeyCase> KeyList() {
  std::vector<KeyCase> keys = {
      {"letter", "a", "", "", "97", 97},
      {"capital", "Z", "", "", "90", 90},
      {"e acute", "", "", "\xc3\xa9", "130", 130},
      {"Enter", "Enter", "", "", "13", 13},
      {"Backspace", "BSpace", "", "", "8", 8},
      {"Tab", "Tab", "", "", "9", 9},
      {"Esc alone", "Escape", "", "", "27", 27},
      {"Ctrl-A", "C-a", "", "", "1", 1},
      {"Ctrl-Z", "C-z", "", "", "26", 26},
      {"Shift-Tab", "BTab", "", "", "0 15", 143},
      {"Alt-Q", "M-q", "", "", "0 16", 144},
      {"Alt-P", "M-p", "", "", "0 25", 153},
      {"Alt-Q in capitals", "M-Q", "", "", "0 16", 144},
      {"Alt-A", "M-a", "", "", "0 30", 158},
      {"Alt-D", "M-d", "", "", "0 32", 160},
      {"Alt-L", "M-l", "", "", "0 38", 166},
      {"Alt-Z", "M-z", "", "", "0 44", 172},
      {"Alt-M", "M-m", "", "", "0 50", 178},
      {"Alt-1", "M-1", "", "", "0 120", 248},
      {"Alt-8", "M-8", "", "", "0 127", 255},
      {"Alt-9", "M-9", "", "", "0 128", 134},
      {"Alt-0", "M-0", "", "", "0 129", 135},
      {"Alt-minus", "M--", "", "", "0 130", 136},
      {"Alt-equals", "M-=", "", "", "0 131", 137},
      {"F11", "F11", "", "", "0 133", 139},
      {"F12", "F12", "", "", "0 134", 140},
      {"Shift-F11", "S-F11", "", "", "0 135", 141},
      {"Shift-F12", "S-F12", "", "", "0 136", 142},
      {"Ctrl-F11", "C-F11", "", "", "0 137", 143},
      {"Ctrl-F12", "C-F12", "", "", "0 138", 144},
      {"Alt-F11", "M-F11", "", "", "0 139", 145},
      {"Alt-F12", "M-F12", "", "", "0 140", 146},
      {"Home", "Home", "", "", "0 71", 199},
      {"Up", "Up", "", "", "0 72", 200},
      {"PgUp", "PPage", "", "", "0 73", 201},
      {"Left", "Left", "", "", "0 75", 203},
      {"Right", "Right", "", "", "0 77", 205},
      {"End", "End", "", "", "0 79", 207},
      {"Down", "Down", "", "", "0 80", 208},
      {"PgDn", "NPage", "", "", "0 81", 209},
      {"Ins", "IC", "", "", "0 82", 210},
      {"Del", "DC", "", "", "0 83", 211},
      {"Ctrl-Left", "C-Left", "", "", "0 115", 243},
      {"Ctrl-Right", "C-Right", "", "", "0 116", 244},
      {"Ctrl-End", "C-End", "", "", "0 117", 245},
      {"Ctrl-PgDn", "C-NPage", "", "", "0 118", 246},
      {"Ctrl-Home", "C-Home", "", "", "0 119", 247},
      {"Ctrl-PgUp", "C-PPage", "", "", "0 132", 138},
      // Keys the key reader drops: the next key comes with them.
      {"Alt-Esc", "M-Escape", "", "", "0 1", -1},
      {"Alt-Backspace", "M-BSpace", "", "", "0 14", -1},
      {"Alt-Enter", "M-Enter", "", "", "0 28", -1},
      {"keypad 5", "", "\x1b[E", "", "0 76", -1},
      {"a character code page 437 lacks", "", "", "\xe2\x82\xac", "", -1},
      // Other terminals' forms of the same keys.
      {"F1 as SS3", "", "\x1bOP", "", "0 59", 187},
      {"F1 as rxvt sends it", "", "\x1b[11~", "", "0 59", 187},
      {"F1 as the Linux console sends it", "", "\x1b[[A", "", "0 59", 187},
      {"Home as SS3", "", "\x1bOH", "", "0 71", 199},
      {"Up in application mode", "", "\x1bOA", "", "0 72", 200},
      // Esc in front of a sequence, as Meta sends it: the key with Alt.
      {"Alt-F1 as Esc and F1", "", "\x1b\x1bOP", "", "0 104", 232},
      {"Alt-F10 as Esc and F10", "", "\x1b\x1b[21~", "", "0 113", 241},
      {"Alt-Up as Esc and Up", "", "\x1b\x1b[A", "", "0 152", -1},
      {"Alt-Up", "M-Up", "", "", "0 152", -1},
      // Told apart from Backspace only in a modified-key report.
      {"Ctrl-Backspace", "", "\x1b[127;5u", "", "127", 127},
      {"Ctrl-Backspace by modifyOtherKeys", "", "\x1b[27;5;127~", "", "127", 127},
      // Where Backspace sends 127, the 8 of xterm's Ctrl-Backspace, and of Ctrl-H.
      {"Ctrl-Backspace as xterm sends it", "", "\b", "", "127", 127},
      {"Ctrl-H", "C-h", "", "", "127", 127},
  };
  for (int f = 1; f <= 10; ++f) {
    std::string n = std::to_string(f);
    auto add = [&](const char* prefix, int scan, const char* label) {
      keys.push_back(
          {"", std::string(prefix) + "F" + n, "", "", "0 " + std::to_string(scan), scan + 128});
      keys.back().name = label;
    };
    add("", 58 + f, "F1-F10");
    add("S-", 83 + f, "Shift-F1-F10");
    add("C-", 93 + f, "Ctrl-F1-F10");
    add("M-", 103 + f, "Alt-F1-F10");
  }
  return keys;
}

class KeysInTerminal : public testing::TestWithParam<const char*> {};

TEST_P(KeysInTerminal, EveryKeyArrivesWithItsPcCodeAndKeyCode) {
  ASSERT_FALSE(kProbe.empty());
  TmuxSession::Options options;
  options.term = GetParam();
  StartedProbe probe("", options);
  ASSERT_TRUE(probe.Ready()) << probe.session.Capture();
  TmuxSession& s = probe.session;
  EXPECT_TRUE(s.WaitForText("mouse: yes"));
  int n = 0;
  for (const KeyCase& k : KeyList()) {
    SCOPED_TRACE(std::string(k.name) + " " + k.tmux_key);
    if (!k.tmux_key.empty()) s.SendKey(k.tmux_key);
    if (!k.bytes.empty()) s.SendBytes(k.bytes);
    if (!k.text.empty()) s.SendText(k.text);
    std::string want_raw = k.raw;
    int want_code = k.code;
    if (k.code < 0) {  // dropped: it shows with the key after it
      s.SendKey("x");
      want_raw += want_raw.empty() ? "120" : " 120";
      want_code = 'x';
    }
    ++n;
    EXPECT_EQ(LogLine(s, n),
              "#" + std::to_string(n) + " raw " + want_raw + " code " + std::to_string(want_code));
  }
}

INSTANTIATE_TEST_SUITE_P(Terms, KeysInTerminal,
                         testing::Values("xterm-256color", "tmux-256color", "screen-256color"),
                         CaseName());

// --- glyphs and colours -------------------------------------------------------------

// The pictures the display shows for the codes 1-31, and 127.
const char* const kLowGlyphs[31] = {"☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂",
                                    "♀", "♪", "♫", "☼", "►", "◄", "↕", "‼", "¶", "§", "▬",
                                    "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼"};

struct HighGlyph {
  int code;
  const char* glyph;
};
constexpr HighGlyph kHighGlyphs[] = {
    {128, "Ç"}, {130, "é"}, {155, "¢"}, {156, "£"}, {168, "¿"}, {171, "½"}, {176, "░"},
    {177, "▒"}, {178, "▓"}, {179, "│"}, {186, "║"}, {187, "╗"}, {188, "╝"}, {196, "─"},
    {197, "┼"}, {200, "╚"}, {201, "╔"}, {205, "═"}, {206, "╬"}, {218, "┌"}, {219, "█"},
    {220, "▄"}, {223, "▀"}, {224, "α"}, {225, "ß"}, {227, "π"}, {228, "Σ"}, {230, "µ"},
    {236, "∞"}, {241, "±"}, {246, "÷"}, {248, "°"}, {251, "√"}, {253, "²"}, {254, "■"},
};

struct GlyphCase {
  const char* term;
  const char* locale;  // the program's LC_ALL
  friend void PrintTo(const GlyphCase& c, std::ostream* os) {
    *os << c.term << " with LC_ALL=" << c.locale;
  }
};

class GlyphsInTerminal : public testing::TestWithParam<GlyphCase> {};

TEST_P(GlyphsInTerminal, EveryCodeShowsAsItsCodePage437Glyph) {
  ASSERT_FALSE(kProbe.empty());
  TmuxSession::Options options;
  options.term = GetParam().term;
  options.env = {std::string("LC_ALL=") + GetParam().locale};
  StartedProbe probe("", options);
  ASSERT_TRUE(probe.Ready());
  std::vector<std::vector<StyledCell>> rows =
      ParseStyledCapture(probe.session.CaptureWithEscapes());
  ASSERT_GE(rows.size(), 9u);
  auto glyph = [&](int code, int left) {
    const auto& row = rows[1 + code / 32];
    size_t col = static_cast<size_t>(left + code % 32);
    return col < row.size() ? row[col].glyph : std::string("(none)");
  };
  for (int left : {0, 40}) {  // the glyph table in two colours
    EXPECT_EQ(glyph(0, left), " ");
    for (int code = 1; code < 32; ++code)
      EXPECT_EQ(glyph(code, left), kLowGlyphs[code - 1]) << code;
    EXPECT_EQ(glyph(127, left), "⌂");
    for (int code = 32; code < 127; ++code)
      EXPECT_EQ(glyph(code, left), std::string(1, static_cast<char>(code))) << code;
    for (const HighGlyph& g : kHighGlyphs) EXPECT_EQ(glyph(g.code, left), g.glyph) << g.code;
    for (int code = 128; code < 256; ++code)
      EXPECT_EQ(glyph(code, left), Cp437GlyphUtf8(static_cast<uint8_t>(code))) << code;
  }
}

INSTANTIATE_TEST_SUITE_P(TermsAndLocales, GlyphsInTerminal,
                         testing::Values(GlyphCase{"xterm-256color", "C.UTF-8"},
                                         GlyphCase{"screen-256color", "C"},
                                         GlyphCase{"tmux-256color", "POSIX"}),
                         [](const auto& param_info) {
                           return TestName(std::string(param_info.param.term) + "_" +
                                           param_info.param.locale);
                         });

// The VGA colours' nearest entries of the 256-colour palette, worked out by
// hand from the palette's cube (0, 95, 135, 175, 215, 255) and greys.
constexpr int kVga256[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                             240, 63, 83, 87, 203, 207, 227, 231};
// VGA colours 0-7 in ANSI order: red and blue swap.
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

TEST(ColoursInTerminal, EveryAttributeShowsAsTheNearestColours) {
  struct Case {
    const char* term;
    const char* title;
  };
  for (const Case& c :
       {Case{"xterm-256color", "terminal-probe colour"}, Case{"xterm", "terminal-probe colour"},
        Case{"linux", "terminal-probe colour"}, Case{"ansi", "terminal-probe colour"},
        Case{"vt100", "terminal-probe mono"}}) {
    SCOPED_TRACE(c.term);
    const std::string term = c.term;
    TmuxSession::Options options;
    options.term = c.term;
    StartedProbe probe("", options);
    ASSERT_TRUE(probe.Ready());
    EXPECT_TRUE(probe.session.WaitForText(c.title));
    auto rows = ParseStyledCapture(probe.session.CaptureWithEscapes());
    ASSERT_GE(rows.size(), 18u);
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < 16; ++fg) {
        SCOPED_TRACE(testing::Message() << "fg " << fg << " bg " << bg);
        for (int blink : {0, 1}) {
          const auto& row = rows[10 + bg];
          size_t col = static_cast<size_t>(fg + 20 * blink);
          ASSERT_LT(col, row.size());
          const StyledCell& cell = row[col];
          EXPECT_EQ(cell.glyph, "X");
          EXPECT_EQ(cell.blink, blink == 1);
          if (term == "xterm-256color" || term == "xterm") {
            // xterm's plain description counts 8 colours; xterm takes 256.
            EXPECT_EQ(cell.fg, kVga256[fg]);
            EXPECT_EQ(cell.bg, kVga256[bg]);
          } else if (term == "linux") {
            // 8 colours described, but the bright forms taken.
            EXPECT_EQ(cell.fg, fg < 8 ? kAnsi[fg] : 8 + kAnsi[fg & 7]);
            EXPECT_EQ(cell.bg, kAnsi[bg]);
            EXPECT_FALSE(cell.bold);
          } else if (term == "ansi") {
            // 8 colours and bold; a bright colour over its own dark form
            // takes black on light gray, white elsewhere.
            int shown = fg >= 8 && (fg & 7) == bg ? (bg == 7 ? 0 : 7) : kAnsi[fg & 7];
            EXPECT_EQ(cell.fg, shown);
            EXPECT_EQ(cell.bg, kAnsi[bg]);
            EXPECT_EQ(cell.bold, fg >= 8);
          } else {
            // Monochrome: a background is reverse video, but light gray
            // under bright text.
            EXPECT_EQ(cell.fg, -1);
            EXPECT_EQ(cell.reverse, bg != 0 && !(bg == 7 && fg >= 8));
            EXPECT_EQ(cell.bold, fg >= 8);
          }
        }
      }
    }
  }
}

// --- the mouse -----------------------------------------------------------------

TEST(MouseInTerminal, MotionAndClicksGiveTheirCodes) {
  ASSERT_FALSE(kProbe.empty());
  StartedProbe probe("");
  ASSERT_TRUE(probe.Ready());
  TmuxSession& s = probe.session;
  ASSERT_TRUE(s.WaitForText("mouse: yes"));
  // tmux cannot move a mouse of its own, so the reports a terminal would
  // send go in as bytes. The first report only tells where the pointer is.
  struct Step {
    const char* name;
    std::string bytes;
    int code;
  };
  const std::vector<Step> steps = {
      {"five cells right", "\x1b[<35;40;13M\x1b[<35;45;13M", 131},
      {"five cells left", "\x1b[<35;40;13M", 130},
      {"three rows up", "\x1b[<35;40;10M", 128},
      {"three rows down", "\x1b[<35;40;13M", 129},
      {"a left click", "\x1b[<0;40;13M\x1b[<0;40;13m", 133},
      {"a right click", "\x1b[<2;40;13M\x1b[<2;40;13m", 132},
      {"a left click in X10 form", "\x1b[M H-\x1b[M#H-", 133},
  };
  int n = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    s.SendBytes(step.bytes);
    ++n;
    EXPECT_EQ(LogLine(s, n), "#" + std::to_string(n) + " raw - code " + std::to_string(step.code));
  }
  // A one-cell move is below the threshold: the next key comes first.
  s.SendBytes("\x1b[<35;41;13M");
  s.SendKey("q");
  ++n;
  EXPECT_EQ(LogLine(s, n), "#" + std::to_string(n) + " raw 113 code 113");
}

// What a terminal sends for the mouse, as SGR reports: a press or release
// of the left (0) or right (2) button, or motion with the left held (32).
std::string Press(int button, int col, int row) {
  return "\x1b[<" + std::to_string(button) + ";" + std::to_string(col) + ";" + std::to_string(row) +
         "M";
}
std::string Release(int button, int col, int row) {
  std::string r = Press(button, col, row);
  r.back() = 'm';
  return r;
}
std::string Click(int button) {
  return Press(button, 40, 13) + Release(button, 40, 13);
}

// Clicks during the 200 ms pause after a button code are counted and
// drained, not given as codes of their own.
TEST(MouseInTerminal, ClicksDuringThePauseAfterAClickGiveNoCode) {
  struct Case {
    const char* name;
    std::string first, second;
  };
  const std::vector<Case> cases = {
      {"a double click", Click(0), Click(0)},
      {"a left click, then a right click", Click(0), Click(2)},
      {"a right click, then a left click", Click(2), Click(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartedProbe probe("");
    ASSERT_TRUE(probe.Ready());
    TmuxSession& s = probe.session;
    ASSERT_TRUE(s.WaitForText("mouse: yes"));
    s.SendBytes(c.first);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    s.SendBytes(c.second);
    s.SendKey("q");
    int first_code = c.first == Click(0) ? 133 : 132;
    EXPECT_EQ(LogLine(s, 1), "#1 raw - code " + std::to_string(first_code));
    EXPECT_EQ(LogLine(s, 2), "#2 raw 113 code 113") << s.Capture();
  }
}

// A terminal can lose a release. The held button's code repeats, but a key
// still gets through, and so does the break.
TEST(MouseInTerminal, APressWithoutItsReleaseLocksNoKeyOut) {
  {
    StartedProbe probe("");
    ASSERT_TRUE(probe.Ready());
    TmuxSession& s = probe.session;
    ASSERT_TRUE(s.WaitForText("mouse: yes"));
    s.SendBytes(Press(0, 40, 13));
    EXPECT_EQ(LogLine(s, 2), "#2 raw - code 133") << "the held button repeats";
    s.SendKey("F10");
    EXPECT_TRUE(s.WaitForText("raw 0 68 code 196")) << s.Capture();
    // The hold has ended: the log stays still.
    std::string after = s.Capture();
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(s.Capture(), after);
  }
  {
    StartedProbe probe("");
    ASSERT_TRUE(probe.Ready());
    TmuxSession& s = probe.session;
    ASSERT_TRUE(s.WaitForText("mouse: yes"));
    s.SendBytes(Press(2, 40, 13));
    EXPECT_EQ(LogLine(s, 2), "#2 raw - code 132");
    s.SendKey("C-c");
    EXPECT_EQ(s.WaitForExit(), 255) << s.Capture();
  }
}

// Motion is reported only while a button is held, so a press far from the
// last report is a click where the pointer now is, not a move; a drag moves.
TEST(MouseInTerminal, APressIsAClickWhereverThePointerWentAndADragMoves) {
  StartedProbe probe("");
  ASSERT_TRUE(probe.Ready());
  TmuxSession& s = probe.session;
  ASSERT_TRUE(s.WaitForText("mouse: yes"));
  s.SendBytes(Click(0));
  EXPECT_EQ(LogLine(s, 1), "#1 raw - code 133");
  s.SendBytes(Press(0, 70, 20) + Release(0, 70, 20));
  EXPECT_EQ(LogLine(s, 2), "#2 raw - code 133") << "not 129: the pointer went there unseen";
  // A drag down from (70, 20): the press, then motion with the button held.
  s.SendBytes(Press(0, 70, 20));
  EXPECT_EQ(LogLine(s, 3), "#3 raw - code 133");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  s.SendBytes("\x1b[<32;70;23M");
  EXPECT_TRUE(s.WaitForText("code 129")) << s.Capture();
  s.SendBytes(Release(0, 70, 23));
  s.SendKey("q");
  EXPECT_TRUE(s.WaitForText("raw 113 code 113")) << s.Capture();
}

TEST(MouseInTerminal, TerminalWithoutMouseReportsHasNone) {
  TmuxSession::Options options;
  options.term = "vt100";
  StartedProbe probe("", options);
  ASSERT_TRUE(probe.Ready());
  EXPECT_TRUE(probe.session.WaitForText("mouse: no"));
}

// Where the description knows no mouse the program asks for no reports; one
// that comes all the same (an earlier program left reporting on) is
// dropped whole: the keys after it come, and Ctrl-C ends the run.
TEST(MouseInTerminal, AReportWhereNoMouseWasAskedForIsDropped) {
  for (const char* term : {"vt100", "vt220", "ansi"}) {
    SCOPED_TRACE(term);
    TmuxSession::Options options;
    options.term = term;
    StartedProbe probe("", options);
    ASSERT_TRUE(probe.Ready());
    TmuxSession& s = probe.session;
    ASSERT_TRUE(s.WaitForText("mouse: no"));
    s.SendBytes("\x1b[<0;10;5M\x1b[<0;10;5m\x1b[<35;12;5M");
    s.SendKey("q");
    EXPECT_EQ(LogLine(s, 1), "#1 raw 113 code 113") << s.Capture();
    s.SendBytes("\x1b[M #%");
    s.SendKey("C-c");
    EXPECT_EQ(s.WaitForExit(), 255) << s.Capture();
  }
}

// --- the picture ---------------------------------------------------------------------

TEST(PictureInTerminal, TypingOneKeySendsOnlyTheChangedCells) {
  StartedProbe probe("");
  ASSERT_TRUE(probe.Ready());
  TmuxSession& s = probe.session;
  std::string file = s.Folder() + "/sent";
  s.RecordOutput(file);
  // The copy has begun once its shell has made the file.
  ASSERT_TRUE(PollUntil([&] { return std::filesystem::exists(file); }, std::chrono::seconds(10)));
  s.SendKey("a");
  ASSERT_EQ(LogLine(s, 1), "#1 raw 97 code 97");
  // The screen shows the line before the copy need hold it.
  PollUntil([&] { return ReadFile(file).find("#1 raw 97 code 97") != std::string::npos; },
            std::chrono::seconds(10));
  std::string sent = ReadFile(file);
  // The log line's 17 characters, a move there and one back: far below the
  // 2,000 cells of a repaint.
  EXPECT_GT(sent.size(), 17u);
  EXPECT_LT(sent.size(), 60u) << sent;
  EXPECT_EQ(sent.find("\x1b[2J"), std::string::npos);
}

TEST(PictureInTerminal, SmallTerminalGetsANoticeAndThePictureComesBack) {
  StartedProbe probe("");
  ASSERT_TRUE(probe.Ready());
  TmuxSession& s = probe.session;
  s.SendKey("a");
  ASSERT_EQ(LogLine(s, 1), "#1 raw 97 code 97");
  s.Resize(60, 20);
  ASSERT_TRUE(s.WaitForText("this one is 60 x 20")) << s.Capture();
  EXPECT_TRUE(s.WaitForText("needs a terminal"));
  EXPECT_TRUE(s.WaitForText("of at least 80 x 25"));
  s.Resize(79, 30);
  EXPECT_TRUE(s.WaitForText("this one is 79 x 30")) << s.Capture();
  // Keys typed while the picture cannot be shown are dropped, unseen.
  s.SendKey("b");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  s.Resize(80, 25);
  ASSERT_TRUE(s.WaitForText("terminal-probe colour")) << s.Capture();
  s.SendKey("c");
  EXPECT_EQ(LogLine(s, 2), "#2 raw 99 code 99");
  EXPECT_EQ(s.Capture().find("needs a terminal"), std::string::npos);
  EXPECT_EQ(TrimmedEnd(s.Row(20)), "#1 raw 97 code 97");
}

TEST(PictureInTerminal, IdleProgramUsesNoMeasurableProcessor) {
  StartedProbe probe("");
  ASSERT_TRUE(probe.Ready());
  int pid = ReadPid(probe.session);
  ASSERT_GT(pid, 0);
  auto ticks = [&] {
    std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    std::istringstream in(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && in >> field; ++i) {
      if (i == 14) utime = std::stol(field);
      if (i == 15) stime = std::stol(field);
    }
    return utime + stime;
  };
  long before = ticks();
  auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(3));
  long used = ticks() - before;
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  double percent =
      100.0 * static_cast<double>(used) / static_cast<double>(sysconf(_SC_CLK_TCK)) / seconds;
  EXPECT_LT(percent, 1.0) << used << " ticks in " << seconds << " s";
}

// --- the ways out -----------------------------------------------------------------------

struct WayOut {
  const char* name;
  std::string args;
  std::string key;  // a key to send, or
  int signal;       // a signal to send
  int status;
  std::string below;  // the line below the picture
};

TEST(WaysOut, TerminalIsPutBackAndThePictureStays) {
  ASSERT_FALSE(kProbe.empty());
  const std::vector<WayOut> ways = {
      {"normal end", "--after 1 end", "a", 0, 0, ""},
      {"run-time error report", "--after 1 error", "a", 0, 101, "Runtime error 101 at 0A1F:0010."},
      {"Ctrl-C", "", "C-c", 0, 255, "^C"},
      {"SIGINT", "", "", SIGINT, 255, "^C"},
      {"SIGTERM", "", "", SIGTERM, 128 + SIGTERM, ""},
      {"SIGHUP", "", "", SIGHUP, 128 + SIGHUP, ""},
      {"SIGSEGV", "", "", SIGSEGV, 128 + SIGSEGV, ""},
      {"SIGABRT", "", "", SIGABRT, 128 + SIGABRT, ""},
  };
  for (const WayOut& w : ways) {
    SCOPED_TRACE(w.name);
    TmuxSession::Options options;
    options.rows = 30;  // room below the picture, so nothing scrolls
    // Core dumps off: a crash signal should end the probe, not fill a disk.
    TmuxSession s("ulimit -c 0; stty -g > before; " + kProbe + " --pid-file pid " + w.args +
                      " 2>/dev/null; echo \"exit=$?\"; stty -g > after; echo finished; read x",
                  options);
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForText("terminal-probe colour"));
    EXPECT_EQ(s.Tmux({"display-message", "-p", "-t", "main",
                      "#{mouse_any_flag}#{mouse_all_flag}#{mouse_button_flag}#{mouse_sgr_flag}"
                      "#{wrap_flag}"}),
              "10110\n")
        << "while running: clicks and drags reported, not all motion; wrapping off";
    if (!w.key.empty()) s.SendKey(w.key);
    if (w.signal) {
      int pid = ReadPid(s);
      ASSERT_GT(pid, 0);
      kill(pid, w.signal);
    }
    ASSERT_TRUE(s.WaitForText("finished")) << s.Capture();
    // The picture is rows 1-25; what the program wrote follows on row 26.
    int exit_row = w.below.empty() ? 26 : 27;
    EXPECT_EQ(TrimmedEnd(s.Row(exit_row)), "exit=" + std::to_string(w.status)) << s.Capture();
    if (!w.below.empty()) {
      EXPECT_EQ(TrimmedEnd(s.Row(26)), w.below);
    }
    EXPECT_EQ(TrimmedEnd(s.Row(1)), "terminal-probe colour") << "the last picture stays";
    EXPECT_EQ(s.Row(2).rfind(" ☺☻♥", 0), 0u);
    std::string before = ReadFile(s.Folder() + "/before");
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(ReadFile(s.Folder() + "/after"), before) << "stty -g differs";
    EXPECT_EQ(s.Tmux({"display-message", "-p", "-t", "main",
                      "#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}#{wrap_flag}"
                      "#{cursor_flag}"}),
              "00011\n")
        << "mouse reports off, wrapping and the cursor back";
    s.SendKey("Enter");
    EXPECT_EQ(s.WaitForExit(), 0);
  }
}

// Alt as an Esc prefix (xterm's metaSendsEscape) is asked for at the start,
// the user's own setting saved first and put back on every way out.
TEST(WaysOut, MetaSendsEscapeIsAskedForAndPutBack) {
  struct Case {
    const char* name;
    std::string args, key;
  };
  for (const Case& c : {Case{"normal end", "--after 1 end", "a"}, Case{"Ctrl-C", "", "C-c"}}) {
    SCOPED_TRACE(c.name);
    // The program starts late, so that the recording has all its bytes.
    TmuxSession s("sleep 0.5; " + kProbe + " " + c.args);
    ASSERT_TRUE(s.Started());
    std::string file = s.Folder() + "/sent";
    s.RecordOutput(file);
    ASSERT_TRUE(s.WaitForText("terminal-probe colour"));
    s.SendKey(c.key);
    ASSERT_TRUE(s.WaitForExit().has_value());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::string sent = ReadFile(file);
    size_t on = sent.find("\x1b[?1036s\x1b[?1036h");
    size_t off = sent.rfind("\x1b[?1036r");
    EXPECT_NE(on, std::string::npos);
    EXPECT_NE(off, std::string::npos);
    EXPECT_LT(on, sent.find("terminal-probe")) << "asked for before the first picture";
    EXPECT_GT(off, sent.rfind("terminal-probe")) << "put back after the last";
  }
}

TEST(WaysOut, ReportGoesToStandardOutputWhenItIsRedirected) {
  TmuxSession s(kProbe + " --after 1 error > out; echo \"exit=$?\"");
  ASSERT_TRUE(s.Started());
  ASSERT_TRUE(s.WaitForText("terminal-probe colour"));
  s.SendKey("a");
  ASSERT_TRUE(s.WaitForText("exit=101")) << s.Capture();
  EXPECT_EQ(ReadFile(s.Folder() + "/out"), "Runtime error 101 at 0A1F:0010.\n");
}

}  // namespace
