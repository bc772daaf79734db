// SPDX-License-Identifier: MIT
// The main menu of the real program in a real terminal: what it shows and
// in which colours, the highlight under the keys, the hot keys and the way
// out.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/e2e_support.h"
#include "support/table_case.h"

using namespace testkit;

namespace {

// VGA colour numbers.
enum : int {
  kBlack = 0,
  kBlue = 1,
  kRed = 4,
  kLightGray = 7,
  kDarkGray = 8,
  kLightBlue = 9,
  kYellow = 14,
  kWhite = 15,
};

// Each topic is 38 characters wide, so a comparison from column 12 covers the whole highlight bar,
// columns 12 to 49, for any topic. Topic n is at index n - 1.
const std::vector<std::string> kTopics = {
    "F1 Edit a Screen                      ",  // padded to the longest topic
    "F2 Convert Screen File to Turbo Pascal",
    "F3 Exit to DOS                        ",
};

// A run of cells on one row, starting at the 1-based col and row, that share one pair of colours.
// Runs of spaces take kAnyColour as fore, since a blank cell shows no foreground.
struct CellsCase {
  const char* what;
  int col, row;
  std::string text;
  int fore, back;
};

TEST(MainMenuE2e, GlyphsAndColoursStandWhereTheMenuIsLaidOut) {
  DesignerInTmux run;
  ASSERT_TRUE(run.WaitForMainMenu()) << run.Pane().Capture();
  Picture p = run.Now();

  // 45 line glyphs and two corners make 47 cells, so a frame that starts at column 8 has its right
  // side at column 54.
  const std::string top = "╓" + Repeat("─", 45) + "╖";
  const std::string bottom = "╙" + Repeat("─", 45) + "╜";
  // The background and the shadow are full blocks, so their visible colour is the foreground and
  // the cell behind is black. The window's own cells carry red as a true background.
  std::vector<CellsCase> cases = {
      {"frame top", 8, 8, top, kYellow, kRed},
      {"frame bottom", 8, 16, bottom, kYellow, kRed},
      {"heading 1, centred", 21, 9, "Editor and Converter", kWhite, kRed},
      {"heading 2, centred", 27, 10, "Main Menu", kWhite, kRed},
      {"blank line under the headings", 9, 11, Repeat(" ", 45), kAnyColour, kRed},
      {"pointer of the highlighted topic", 11, 12, "►", kYellow, kLightGray},
      {"highlighted topic", 12, 12, kTopics[0], kWhite, kLightGray},
      {"after the highlight bar", 50, 12, "    ", kAnyColour, kRed},
      {"pointer cell of topic 2", 11, 13, " ", kAnyColour, kRed},
      {"topic 2", 12, 13, kTopics[1], kLightBlue, kRed},
      {"pointer cell of topic 3", 11, 14, " ", kAnyColour, kRed},
      {"topic 3", 12, 14, kTopics[2], kLightBlue, kRed},
      {"margin left of the topics", 9, 12, "  ", kAnyColour, kRed},
      {"blank line under the topics", 9, 15, Repeat(" ", 45), kAnyColour, kRed},
      {"shadow's bottom row", 7, 17, Repeat("█", 46), kDarkGray, kBlack},
      {"background right of the shadow's row", 53, 17, Repeat("█", 28), kBlue, kBlack},
      {"background above the window", 1, 7, Repeat("█", 80), kBlue, kBlack},
      {"background left of the shadow", 1, 12, Repeat("█", 6), kBlue, kBlack},
      {"background at the shadow's top", 7, 8, "█", kBlue, kBlack},
      {"background right of the window", 55, 12, Repeat("█", 26), kBlue, kBlack},
      {"background on the last row", 1, 25, Repeat("█", 80), kBlue, kBlack},
  };
  // Rows 9 to 15 lie between the frame's top on row 8 and its bottom on row 16.
  for (int row = 9; row <= 15; ++row) {
    cases.push_back({"left side", 8, row, "║", kYellow, kRed});
    cases.push_back({"right side", 54, row, "║", kYellow, kRed});
  }
  // The shadow falls one column left of the window and one row below it. Its column therefore
  // starts at row 9, one under the frame's top, and meets the bottom row of the shadow at 7:17,
  // which both checks cover.
  for (int row = 9; row <= 17; ++row)
    cases.push_back({"shadow's column", 7, row, "█", kDarkGray, kBlack});
  // EXPECT rather than ASSERT, so one run names every part that is out of place.
  for (const CellsCase& c : cases)
    EXPECT_EQ(CellsDiffer(p, c.col, c.row, c.text, c.fore, c.back), "") << c.what;
}

// Empty when topic `chosen` (1-3) is the one highlighted and the others are
// shown plain; otherwise what is wrong.
std::string HighlightWrong(const Picture& p, int chosen) {
  for (int topic = 1; topic <= 3; ++topic) {
    // Topics 1 to 3 stand on rows 12 to 14.
    int row = 11 + topic;
    bool lit = topic == chosen;
    // CellsDiffer gives an empty string for a match, so the joined text is empty only if both the
    // pointer cell and the topic are right.
    std::string wrong = lit ? CellsDiffer(p, 11, row, "►", kYellow, kLightGray) +
                                  CellsDiffer(p, 12, row, kTopics[topic - 1], kWhite, kLightGray)
                            : CellsDiffer(p, 11, row, " ", kAnyColour, kRed) +
                                  CellsDiffer(p, 12, row, kTopics[topic - 1], kLightBlue, kRed);
    if (!wrong.empty()) return "topic " + std::to_string(topic) + ": " + wrong;
  }
  return "";
}

TEST(MainMenuE2e, HighlightFollowsTheMovingKeysAndWrapsAround) {
  struct Step {
    const char* key;
    int topic;  // highlighted afterwards
  };
  // Each step starts from the highlight the step before left, so the order matters. The third Down
  // wraps from 3 to 1 and the Up after it from 1 back to 3; Space moves on like Down, and Left
  // goes back like Up.
  const std::vector<Step> steps = {
      {"Down", 2},  {"Down", 3}, {"Down", 1}, {"Up", 3},  {"Up", 2},   {"Right", 3},
      {"Space", 1}, {"Left", 3}, {"Home", 1}, {"End", 3}, {"Left", 2},
  };
  DesignerInTmux run;
  ASSERT_TRUE(run.WaitForMainMenu()) << run.Pane().Capture();
  for (const Step& s : steps) {
    run.Press(s.key);
    // The program redraws in its own time after a key, so the picture is polled until the expected
    // topic is lit and the other two are plain.
    bool moved = WaitForPicture(run.Pane(),
                                [&](const Picture& p) { return HighlightWrong(p, s.topic) == ""; });
    EXPECT_TRUE(moved) << "after " << s.key << ": " << HighlightWrong(run.Now(), s.topic);
    // Once a step fails, the later ones would start from the wrong topic and report only follow-on
    // errors.
    if (!moved) break;
  }
  // The window and the rest of the screen stay as they were.
  Picture p = run.Now();
  EXPECT_EQ(CellsDiffer(p, 21, 9, "Editor and Converter", kWhite, kRed), "");
  EXPECT_EQ(CellsDiffer(p, 7, 17, Repeat("█", 46), kDarkGray, kBlack), "");
}

struct PromptCase {
  const char* name;
  std::vector<const char*> keys;
  std::string prompt;
  int frame_right;  // the frame's right column; the field ends one left of it
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of PromptCase.
void PrintTo(const PromptCase& c, std::ostream* os) {
  *os << c.name;
}

class MainMenuChoiceE2e : public testing::TestWithParam<PromptCase> {};

TEST_P(MainMenuChoiceE2e, ChoiceShowsItsPromptInItsFrame) {
  const PromptCase& c = GetParam();
  DesignerInTmux run;
  ASSERT_TRUE(run.WaitForMainMenu()) << run.Pane().Capture();
  for (const char* key : c.keys) run.Press(key);
  // The prompt starts at column 13, right after the frame's left side, and is plain ASCII, so its
  // byte count is its width. For kEditPrompt that is 13 + 30 = 43.
  const int field_col = 13 + static_cast<int>(c.prompt.size());
  const std::string field = Repeat("·", 22);
  ASSERT_TRUE(WaitForPicture(run.Pane(), [&](const Picture& p) {
    return p.Glyphs(field_col, 12, 22) == field;
  })) << run.Pane().Capture();

  Picture p = run.Now();
  // The cells between the two corners: 65 - 12 - 1 = 52 for the edit prompt, which is its 30
  // characters and the 22 of the field.
  const int inner = c.frame_right - 12 - 1;
  EXPECT_EQ(CellsDiffer(p, 12, 11, "╒" + Repeat("═", inner) + "╕", kWhite, kBlack), "");
  EXPECT_EQ(CellsDiffer(p, 12, 12, "│", kWhite, kBlack), "");
  EXPECT_EQ(CellsDiffer(p, 13, 12, c.prompt, kWhite, kBlack), "");
  EXPECT_EQ(CellsDiffer(p, field_col, 12, field, kBlack, kLightGray), "");
  // Ties the column given in the table to the prompt's length: 43 + 22 = 65, or 39 + 22 = 61 for
  // the convert prompt.
  EXPECT_EQ(field_col + 22, c.frame_right);
  EXPECT_EQ(CellsDiffer(p, c.frame_right, 12, "│", kWhite, kBlack), "");
  EXPECT_EQ(CellsDiffer(p, 12, 13, "╘" + Repeat("═", inner) + "╛", kWhite, kBlack), "");
  // The screen was cleared first: no trace of the menu is left.
  EXPECT_EQ(run.Pane().Capture().find("█"), std::string::npos);
  EXPECT_EQ(run.Pane().Capture().find("Main Menu"), std::string::npos);
}

// The trailing space of both prompts counts towards their width and so sets the column where the
// field starts.
const std::string kEditPrompt = "Enter Filename of Screen File ";
const std::string kConvertPrompt = "Enter Filename to Convert ";

INSTANTIATE_TEST_SUITE_P(
    Keys, MainMenuChoiceE2e,
    testing::Values(PromptCase{"F1", {"F1"}, kEditPrompt, 65},
                    PromptCase{"Digit1", {"1"}, kEditPrompt, 65},
                    PromptCase{"Enter", {"Enter"}, kEditPrompt, 65},
                    // Esc acts on the topic highlighted at the time.
                    PromptCase{"Esc", {"Escape"}, kEditPrompt, 65},
                    PromptCase{"F2", {"F2"}, kConvertPrompt, 61},
                    PromptCase{"Digit2", {"2"}, kConvertPrompt, 61},
                    PromptCase{"DownEnter", {"Down", "Enter"}, kConvertPrompt, 61},
                    PromptCase{"DownEsc", {"Down", "Escape"}, kConvertPrompt, 61}),
    CaseName());

struct ExitCase {
  const char* name;
  std::vector<const char*> keys;
};

void PrintTo(const ExitCase& c, std::ostream* os) {
  *os << c.name;
}

class MainMenuExitE2e : public testing::TestWithParam<ExitCase> {};

TEST_P(MainMenuExitE2e, EndsWithCodeZeroTerminalRestoredAndBackgroundLeftShowing) {
  // Taken from a pane of its own, as a second yardstick beside the modes that the run records
  // before the program starts.
  const std::string untouched = UntouchedPaneModes();
  DesignerInTmux run;
  ASSERT_TRUE(run.WaitForMainMenu()) << run.Pane().Capture();
  for (const char* key : GetParam().keys) run.Press(key);
  std::optional<int> code = run.WaitForEnd();
  // ASSERT, because the next line dereferences the optional, which is empty if the program did not
  // end.
  ASSERT_TRUE(code.has_value()) << run.Pane().Capture();
  EXPECT_EQ(*code, 0);
  EXPECT_EQ(run.ModesAfter(), run.ModesBefore());
  // Without this, two empty records would pass as equal.
  EXPECT_FALSE(run.ModesBefore().empty());
  EXPECT_EQ(PaneModes(run.Pane()), untouched);

  // The menu's window is gone and the blue background stays on the
  // terminal; the line end that hands the terminal back may have moved it
  // up by one row.
  Picture p = run.Now();
  // A row counts only if all 80 of its cells are background. The window and its shadow covered
  // rows 8 to 17, so any of them left behind would push the count below 24.
  int blue_rows = 0;
  for (int row = 1; row <= 25; ++row)
    if (CellsDiffer(p, 1, row, Repeat("█", 80), kBlue, kBlack).empty()) ++blue_rows;
  EXPECT_GE(blue_rows, 24) << run.Pane().Capture();
  EXPECT_EQ(run.Pane().Capture().find("Exit to DOS"), std::string::npos);
  // Nothing was written in the working folder.
  EXPECT_TRUE(Entries(run.Work()).empty());
}

// Up from the first topic wraps to the third, so UpEnter reaches the exit through the highlight
// and not through a hot key.
INSTANTIATE_TEST_SUITE_P(Keys, MainMenuExitE2e,
                         testing::Values(ExitCase{"F3", {"F3"}}, ExitCase{"Digit3", {"3"}},
                                         ExitCase{"UpEnter", {"Up", "Enter"}}),
                         CaseName());

// A double click on the main menu chooses once: the second click comes
// during the pause after the first and must not answer the name prompt.
TEST(MainMenuE2e, ADoubleClickChoosesOnceAndTheNamePromptWaits) {
  DesignerInTmux run;
  ASSERT_TRUE(run.WaitForMainMenu()) << run.Pane().Capture();
  // SGR mouse reports of button 0 at column 40, row 13: the M ends the press, the m the release.
  const std::string click = "\x1b[<0;40;13M\x1b[<0;40;13m";
  run.Pane().SendBytes(click);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  run.Pane().SendBytes(click);
  const std::string field = Repeat("·", 22);
  // Column 43 is where the field of the edit prompt starts; that of the convert prompt would start
  // at 39.
  ASSERT_TRUE(WaitForPicture(run.Pane(), [&](const Picture& p) {
    return p.Glyphs(43, 12, 22) == field;
  })) << run.Pane().Capture();
  // The field's appearance only proves that the prompt came up. The wait gives a second click that
  // was wrongly kept time to act before the screen is checked again.
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  Picture p = run.Now();
  EXPECT_EQ(p.Glyphs(43, 12, 22), field) << "the prompt is still waiting for a name";
  EXPECT_FALSE(p.Shows(25, "F1 Draw")) << run.Pane().Capture();
}

}  // namespace
