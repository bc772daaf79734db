// SPDX-License-Identifier: MIT
// The colours each program leaves in a terminal larger than its 80 x 25:
// the cells outside keep the terminal's own colours while it runs and after
// it ends, and what comes after it (try's values, the shell's lines) in the
// terminal's own colours too. A capture does not show the colour of erased
// cells, so the bytes sent are read as a terminal takes them: the colours
// in force at each erase.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/e2e_support.h"
#include "support/files.h"
#include "support/poll.h"

using namespace testkit;

namespace {

constexpr int kBlue = 1;

// What the bytes sent did with colours.
struct ColoursSent {
  // Each erase made in colours other than the terminal's own that reaches
  // past the 80 x 25 of a wider and taller terminal: a clear of the screen
  // or below the cursor, an erase to the row's end. As "ESC[2J in 44".
  std::vector<std::string> coloured_erases;
  bool last_clear_in_own_colours = false;  // the last clear of the screen
  size_t glyphs_after_last_clear = 0;      // written after it
  bool own_colours_at_end = false;
};

std::vector<int> Parameters(std::string_view text) {
  std::vector<int> out;
  int value = 0;
  bool any = false;
  for (char c : text) {
    if (c == ';') {
      out.push_back(any ? value : 0);
      value = 0, any = false;
    } else if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0'), any = true;
    }
  }
  out.push_back(any ? value : 0);
  return out;
}

ColoursSent ReadColours(std::string_view bytes) {
  ColoursSent sent;
  bool own_fg = true, own_bg = true, reverse = false;
  std::string sgr = "0";  // the last SGR's parameters, for the account
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\x1b') {
      if (static_cast<unsigned char>(bytes[i]) >= 0x20 &&
          (static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80)
        ++sent.glyphs_after_last_clear;
      continue;
    }
    if (i + 1 >= bytes.size()) break;
    if (bytes[i + 1] != '[') {
      // Another escape: ESC P ... ESC \ strings and two-byte ones.
      if (bytes[i + 1] == 'P' || bytes[i + 1] == ']') {
        const size_t end = bytes.find("\x1b\\", i + 2);
        i = end == std::string_view::npos ? bytes.size() : end + 1;
      } else {
        ++i;
      }
      continue;
    }
    size_t end = i + 2;
    while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7e)) ++end;
    if (end >= bytes.size()) break;
    const std::string_view parameters = bytes.substr(i + 2, end - i - 2);
    const char final = bytes[end];
    i = end;
    if (!parameters.empty() && (parameters[0] == '?' || parameters[0] == '>')) continue;
    if (final == 'm') {
      sgr = std::string(parameters.empty() ? "0" : parameters);
      const std::vector<int> p = Parameters(parameters);
      for (size_t k = 0; k < p.size(); ++k) {
        const int v = p[k];
        if (v == 0) own_fg = own_bg = true, reverse = false;
        if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97)) own_fg = false;
        if ((v >= 40 && v <= 47) || (v >= 100 && v <= 107)) own_bg = false;
        if (v == 39) own_fg = true;
        if (v == 49) own_bg = true;
        if (v == 7) reverse = true;
        if (v == 27) reverse = false;
        if (v == 38 || v == 48) {
          (v == 38 ? own_fg : own_bg) = false;
          k += k + 1 < p.size() && p[k + 1] == 2 ? 4 : 2;
        }
      }
    } else if (final == 'J' || final == 'K') {
      const bool own = own_bg && !reverse;
      if (!own)
        sent.coloured_erases.push_back("ESC[" + std::string(parameters) + final + " in " + sgr);
      if (final == 'J' && parameters == "2") {
        sent.last_clear_in_own_colours = own;
        sent.glyphs_after_last_clear = 0;
      }
    }
  }
  sent.own_colours_at_end = own_fg && own_bg && !reverse;
  return sent;
}

// A program in a pane of 100 x 30 whose bytes are all recorded: it starts
// once the recording has and Go() is called. The shell then prints "exit="
// and the status.
class LargerPane {
 public:
  explicit LargerPane(const std::string& arguments)
      : pane_("while [ ! -e go ]; do sleep 0.02; done; " + ShellQuote(SCREEN_DESIGNER_BINARY) +
                  " " + arguments + "; echo \"exit=$?\"; read line",
              Options()) {
    pane_.RecordOutput(pane_.Folder() + "/sent");
  }
  void Go() { WriteFile(pane_.Folder() + "/go", ""); }
  TmuxSession& Pane() { return pane_; }
  const std::string& Folder() const { return pane_.Folder(); }

  // Waits for the shell's line after the program; the bytes sent up to it.
  std::string SentToTheEnd(const std::string& status) {
    EXPECT_TRUE(pane_.WaitForText("exit=" + status, kWait)) << pane_.Capture();
    std::string sent;
    // pipe-pane writes behind the pane; the shell's line comes last.
    PollUntil(
        [&] {
          sent = ReadFile(pane_.Folder() + "/sent");
          return sent.find("exit=") != std::string::npos;
        },
        kWait);
    return sent.substr(0, sent.find("exit="));
  }

 private:
  static TmuxSession::Options Options() {
    TmuxSession::Options options;
    options.cols = 100;
    options.rows = 30;
    return options;
  }
  TmuxSession pane_;
};

// The shell's line after the program, and the cells that show it, are in
// the terminal's own colours; empty when so.
std::string ShellLineColours(const TmuxSession& pane) {
  const Picture p = TakePicture(pane);
  for (int row = 1; row <= 30; ++row) {
    const std::string line = p.Glyphs(1, row, 100);
    const size_t at = line.find("exit=");
    if (at == std::string::npos) continue;
    const int col = static_cast<int>(SplitGlyphs(line.substr(0, at)).size()) + 1;
    for (int i = 0; i < 5; ++i) {
      const StyledCell& cell = p.At(col + i, row);
      if (cell.fg != -1 || cell.bg != -1 || cell.reverse || cell.bold || cell.blink)
        return "the shell's line in " + std::to_string(cell.fg) + "/" + std::to_string(cell.bg);
    }
    return "";
  }
  return "no shell line";
}

// Nothing past the 80 x 25 erased in a colour, and the terminal's own
// colours in force at the end.
void ExpectOwnColoursOutside(const ColoursSent& sent) {
  EXPECT_TRUE(sent.coloured_erases.empty())
      << sent.coloured_erases.size() << " erases in colour, the first "
      << sent.coloured_erases.front();
  EXPECT_TRUE(sent.own_colours_at_end);
}

TEST(ColoursLeftE2e, TheDesignersExitToDosLeavesItsBlueInsideAndNothingOutside) {
  LargerPane run("");
  run.Go();
  ASSERT_TRUE(WaitForPicture(run.Pane(), MainMenuShown)) << run.Pane().Capture();
  run.Pane().SendKeys({"F3"});
  ExpectOwnColoursOutside(ReadColours(run.SentToTheEnd("0")));
  // As its rules have it, the 80 x 25 stays as it was: blue full blocks.
  const Picture p = TakePicture(run.Pane());
  EXPECT_EQ(p.Glyphs(1, 1, 1), "█");
  EXPECT_EQ(p.Fore(1, 1), kBlue);
  EXPECT_EQ(p.Fore(80, 24), kBlue);
  EXPECT_EQ(ShellLineColours(run.Pane()), "");
}

TEST(ColoursLeftE2e, TheDesignersEditorPaintsNothingOutside) {
  LargerPane run("");
  run.Go();
  ASSERT_TRUE(WaitForPicture(run.Pane(), MainMenuShown)) << run.Pane().Capture();
  run.Pane().SendKeys({"F1"});
  ASSERT_TRUE(run.Pane().WaitForText("Enter Filename of Screen File", kWait));
  run.Pane().SendText("blank");
  run.Pane().SendKeys({"Enter"});
  ASSERT_TRUE(WaitForPicture(run.Pane(), [](const Picture& p) { return !p.Shows(12, "Enter"); }))
      << run.Pane().Capture();
  run.Pane().SendKeys({"F2"});
  run.Pane().SendText("Hi");
  run.Pane().SendKeys({"C-c"});
  ExpectOwnColoursOutside(ReadColours(run.SentToTheEnd("255")));
  EXPECT_EQ(ShellLineColours(run.Pane()), "");
}

TEST(ColoursLeftE2e, TryLeavesNoColourBelowItsFormAndItsValuesComeInTheTerminals) {
  std::vector<std::string> rows(24, std::string(80, ' '));
  rows[1].replace(2, 16, "Name:  [XXXXXXXX");
  LargerPane run("try FORM.txt --screen-colour blue --text-colour yellow");
  WriteFile(run.Folder() + "/FORM.txt", CrLfLines(rows));
  run.Go();
  ASSERT_TRUE(WaitForPicture(run.Pane(), [](const Picture& p) { return p.Shows(2, "Name:"); }))
      << run.Pane().Capture();
  run.Pane().SendText("Jane");
  run.Pane().SendKeys({"F10"});
  const ColoursSent sent = ReadColours(run.SentToTheEnd("0"));
  ExpectOwnColoursOutside(sent);
  const Picture p = TakePicture(run.Pane());
  bool found = false;
  for (int row = 26; row <= 30 && !found; ++row) {
    const size_t at = p.Glyphs(1, row, 100).find("items[1].s = 'Jane'");
    if (at != 0) continue;
    found = true;
    EXPECT_EQ(p.At(1, row).bg, -1);
    EXPECT_EQ(p.At(1, row).fg, -1);
  }
  EXPECT_TRUE(found) << run.Pane().Capture();
  EXPECT_EQ(ShellLineColours(run.Pane()), "");
}

TEST(ColoursLeftE2e, EditEndsOnAScreenClearedInTheTerminalsOwnColours) {
  LargerPane run("edit E.txt");
  run.Go();
  ASSERT_TRUE(WaitForPicture(run.Pane(), [](const Picture& p) { return p.Shows(25, "E.txt"); }))
      << run.Pane().Capture();
  run.Pane().SendKeys({"C-q"});
  const ColoursSent sent = ReadColours(run.SentToTheEnd("0"));
  ExpectOwnColoursOutside(sent);
  EXPECT_TRUE(sent.last_clear_in_own_colours);
  EXPECT_EQ(sent.glyphs_after_last_clear, 0u);
  EXPECT_EQ(ShellLineColours(run.Pane()), "");
}

}  // namespace
