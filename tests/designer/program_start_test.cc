// SPDX-License-Identifier: MIT
#include "designer/program_start.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designer/colour_choices.h"
#include "designer/designer.h"
#include "kit/cell_writes.h"
#include "kit/key_reader.h"
#include "kit/pop_up_menu.h"
#include "platform/terminal/picture_writer.h"
#include "platform/terminal/scripted_host.h"
#include "platform/terminal/terminal_facts.h"
#include "support/designer_run.h"
#include "support/screen_region.h"

using namespace platform;
using namespace kit;
using namespace designer;
using namespace design;
using namespace testkit;

namespace {

// Both mouse settings run through the same start-up. Only Keys.MousePresent may differ between the
// two passes, and the other values are expected to be the same either way.
TEST(StartKit, RunsEveryStartUpStepOfTheKit) {
  for (bool mouse : {true, false}) {
    SCOPED_TRACE(mouse ? "with a mouse" : "without a mouse");
    ScriptedHost host;
    // The host is told about the mouse before the Kit is built on it and started, so start-up
    // already meets the setting that Keys.MousePresent is compared with below.
    host.SetMousePresent(mouse);
    Kit kit(host);
    StartKit(kit);
    EXPECT_FALSE(kit.Screen.MonoDisplay);
    EXPECT_EQ(kit.Screen.ScreenRows, 25);
    EXPECT_EQ(kit.Keys.MousePresent, mouse);
    EXPECT_EQ(kit.Windows.ShadowColour, 8);
    EXPECT_EQ(kit.Input.PadChar, 250);
    EXPECT_EQ(kit.Input.InputBack, 7);
  }
}

// Checks the returned record field by field and the background on the host's display. The menu
// itself isn't run here, so every cell must still be background.
TEST(SetUpMainMenu, FillsTheRecordAndPaintsTheBlueBackground) {
  StartedKit started;
  const ScriptedHost& host = started.host;

  const MenuRecord m = SetUpMainMenu(started.kit);

  // ASSERT rather than EXPECT, so a wrong background stops at the first bad cell instead of
  // reporting each cell of the display.
  for (const ScreenCell& cell : host.Cells()) ASSERT_EQ(cell, (ScreenCell{219, 1}));
  EXPECT_EQ(m.Heading1.Str(), "Editor and Converter");
  EXPECT_EQ(m.Heading2.Str(), "Main Menu");
  EXPECT_EQ(m.Topic[1].Str(), "Edit a Screen");
  EXPECT_EQ(m.Topic[2].Str(), "Convert Screen File to Turbo Pascal");
  EXPECT_EQ(m.Topic[3].Str(), "Exit to DOS");
  // Topics count from 1, and the slots after the third must stay empty.
  for (int k = 4; k <= 30; ++k) EXPECT_TRUE(m.Topic[k].Empty()) << k;
  // Each name is there for the failure message. The order of this list has to match the order of
  // the expected values below, because the two are paired by position.
  const std::vector<std::pair<const char*, int>> numbers = {{"TopicCount", m.TopicCount},
                                                            {"TopicsPerLine", m.TopicsPerLine},
                                                            {"HotKeyStyle", m.HotKeyStyle},
                                                            {"LeftColumn", m.LeftColumn},
                                                            {"TopRow", m.TopRow},
                                                            {"BoxStyle", m.BoxStyle},
                                                            {"HighlightFore", m.HighlightFore},
                                                            {"HighlightBack", m.HighlightBack},
                                                            {"NormalFore", m.NormalFore},
                                                            {"NormalBack", m.NormalBack},
                                                            {"FrameFore", m.FrameFore},
                                                            {"Margin", m.Margin},
                                                            {"EscapeAllowed", m.EscapeAllowed}};
  // The colours here reappear as attributes in the displayed menu, background times 16 plus
  // foreground: highlight 15 on 7 gives 0x7F, normal 9 on 4 gives 0x49, and frame 14 on 4 gives
  // 0x4E.
  const std::vector<int> expected = {3, 1, 3, 8, 8, 8, 15, 7, 9, 4, 14, 2, 1};
  // The bound is the size of the first list only, so a pair added there without an expected value
  // would read past the end of the second.
  for (size_t i = 0; i < numbers.size(); ++i) {
    EXPECT_EQ(numbers[i].second, expected[i]) << numbers[i].first;
  }
}

// The main menu as the program shows it, before any key.
TEST(RunScreenDesigner, ShowsTheMainMenuOnTheBlueBackground) {
  ScriptedHost host;
  // No key is queued, so the run stops when the menu first asks for input. The menu is still open
  // then, and its cells can be read from the host.
  const DesignerRun run = RunDesigner(host);
  ASSERT_TRUE(run.outcome.script_exhausted);

  EXPECT_EQ(host.Cell(1, 1), (ScreenCell{219, 1}));
  EXPECT_EQ(host.Cell(80, 25), (ScreenCell{219, 1}));
  EXPECT_EQ(host.Cell(8, 8), (ScreenCell{214, 0x4E}));  // frame kind 3, yellow on red
  EXPECT_EQ(host.Cell(54, 16).Character, 189);
  // The corners are column and row, both ends included: columns 8 to 54 give 47 characters a line,
  // rows 8 to 16 give nine lines.
  EXPECT_EQ(Region(host, 8, 8, 54, 16),
            "╓─────────────────────────────────────────────╖\n"
            "║            Editor and Converter             ║\n"
            "║                  Main Menu                  ║\n"
            "║                                             ║\n"
            "║  ►F1 Edit a Screen                          ║\n"
            "║   F2 Convert Screen File to Turbo Pascal    ║\n"
            "║   F3 Exit to DOS                            ║\n"
            "║                                             ║\n"
            "╙─────────────────────────────────────────────╜");
  EXPECT_EQ(host.Cell(12, 12).Attribute, 0x7F);  // highlighted: white on light gray
  EXPECT_EQ(host.Cell(11, 12), (ScreenCell{16, 0x7E}));
  EXPECT_EQ(host.Cell(12, 13).Attribute, 0x49);       // light blue on red
  EXPECT_EQ(host.Cell(7, 17), (ScreenCell{219, 8}));  // the shadow
}

// The start-up picture as the terminal gets it: the heading's words go out
// as they read, so that whatever reads the bytes (a log, a script waiting
// for the menu) finds "Main Menu".
TEST(RunScreenDesigner, TheStartUpPictureSendsTheHeadingAsItReads) {
  ScriptedHost host;
  ASSERT_TRUE(RunDesigner(host).outcome.script_exhausted);
  for (const TerminalLooks& looks :
       {ReadTerminalFacts("xterm-256color", -1).looks, ReadTerminalFacts("vt100", -1).looks}) {
    // A new ShownPicture for each terminal, so the second pass doesn't start from what the first
    // one was shown.
    ShownPicture shown;
    const std::string bytes = UpdatePicture(shown, host.Cells(), WantedCursor{1, 1, 6, 7}, looks);
    // The search runs over the raw bytes, so a control sequence sent between two letters, or a
    // cursor move in place of the space, would break the phrase and fail here.
    EXPECT_NE(bytes.find("Editor and Converter"), std::string::npos);
    EXPECT_NE(bytes.find("Main Menu"), std::string::npos);
  }
}

// The outcomes the cases can be told apart by: two different filename prompts, or a normal end of
// the program.
enum class Path { Edit, Convert, Exit };

// Esc doesn't cancel this menu but takes the highlighted topic, as Enter does: alone it leads to
// Edit, after Down to Convert, after Up to Exit.
TEST(RunScreenDesigner, TheMainMenuChoosesOnePath) {
  struct Case {
    const char* name;
    std::vector<KeyCode> keys;
    Path path;
  } cases[] = {
      {"Esc right after start", {kKeyEsc}, Path::Edit},
      {"F1", {kKeyF1}, Path::Edit},
      {"digit 1", {'1'}, Path::Edit},
      {"Enter at once", {kKeyEnter}, Path::Edit},
      {"F2", {kKeyF2}, Path::Convert},
      {"digit 2", {'2'}, Path::Convert},
      {"Down and Enter", {kKeyDown, kKeyEnter}, Path::Convert},
      {"Down and Esc", {kKeyDown, kKeyEsc}, Path::Convert},
      {"Down, Down, Up and Enter", {kKeyDown, kKeyDown, kKeyUp, kKeyEnter}, Path::Convert},
      {"F3", {kKeyF3}, Path::Exit},
      {"digit 3", {'3'}, Path::Exit},
      {"Down, Down and Enter", {kKeyDown, kKeyDown, kKeyEnter}, Path::Exit},
      {"Up wraps to the last topic", {kKeyUp, kKeyEnter}, Path::Exit},
      {"Up and Esc", {kKeyUp, kKeyEsc}, Path::Exit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedHost host;
    // All keys are queued before the run starts. None follows the menu choice, so the Edit and
    // Convert paths run out of script at their first prompt.
    for (KeyCode k : c.keys) Press(host, k);

    const DesignerRun run = RunDesigner(host);

    // Holds for all three paths, since no filename has been entered yet when a run stops at a
    // prompt.
    EXPECT_TRUE(run.files.empty());
    EXPECT_EQ(run.outcome.standard_output, "");
    switch (c.path) {
      case Path::Edit:
        ASSERT_TRUE(run.outcome.script_exhausted);
        // Columns 13 to 42 are 30 characters, so the comparison includes the space after the last
        // word.
        EXPECT_EQ(Region(host, 13, 12, 42, 12), "Enter Filename of Screen File ");
        break;
      case Path::Convert:
        ASSERT_TRUE(run.outcome.script_exhausted);
        EXPECT_EQ(Region(host, 13, 12, 38, 12), "Enter Filename to Convert ");
        break;
      case Path::Exit:
        ASSERT_TRUE(run.outcome.ended);
        EXPECT_EQ(run.outcome.exit_code, 0);
        // The menu has closed and the screen is left as it is: blue blocks.
        for (const ScreenCell& cell : host.Cells()) ASSERT_EQ(cell, (ScreenCell{219, 1}));
        break;
    }
  }
}

// The colour menus as their set-ups lay them out on a 25-row screen.
TEST(ColourMenuSetUp, LayOutOnTheScreen) {
  struct Case {
    const char* name;
    // The set-ups are held as function pointers and called only once the kit has been started for
    // that case.
    MenuRecord (*menu)(Kit&);
    int left, top, right, bottom;
    // Absolute screen rows, not offsets from the frame. With one topic per row, rows 10 to 17 hold
    // eight topics and rows 6 to 21 hold sixteen.
    int first_topic_row, last_topic_row;
    std::string first_topic, last_topic, heading2;
  } cases[] = {
      {"screen", &SetUpScreenColourMenu, 5, 6, 26, 19, 10, 17, "F1 Black", "F8 Light Gray",
       "FOR SCREEN"},
      {"text", &SetUpTextColourMenu, 50, 2, 73, 24, 6, 21, "A Black", "P Bright White", "FOR TEXT"},
      {"string", &SetUpStringColourMenu, 50, 2, 73, 24, 6, 21, "A Black", "P Bright White",
       "FOR TEXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartedKit started;
    ScriptedHost& host = started.host;
    Kit& kit = started.kit;
    // The exception is the expected end: with no key queued, the menu is drawn and then finds the
    // script empty, which leaves it on the display for the checks below.
    EXPECT_THROW(RunMenu(kit, c.menu(kit), true, 1), ScriptExhausted);

    const uint8_t frame = attr(14, 1);
    EXPECT_EQ(host.Cell(c.left, c.top), (ScreenCell{214, frame}));
    EXPECT_EQ(host.Cell(c.right, c.top), (ScreenCell{183, frame}));
    EXPECT_EQ(host.Cell(c.left, c.bottom), (ScreenCell{211, frame}));
    EXPECT_EQ(host.Cell(c.right, c.bottom), (ScreenCell{189, frame}));
    EXPECT_EQ(host.Cell(c.left - 1, c.bottom + 1), (ScreenCell{219, 8}));  // shadow
    // Columns count from 1 but string positions from 0, hence left - 1. For the screen menu that
    // is 22 characters from position 4, so the heading must lie within the frame's columns.
    const std::string span = host.RowText(c.top + 1).substr(c.left - 1, c.right - c.left + 1);
    EXPECT_NE(span.find("CHOOSE COLOR"), std::string::npos) << span;
    EXPECT_NE(host.RowText(c.top + 2).find(c.heading2), std::string::npos);
    // For the screen menu the frame is at column 5, the margin at 6 and 7, the pointer at 8 and
    // the text at 9.
    const int x = c.left + 4;  // margin 2 inside the frame, after the pointer cell
    // Region includes its last column, hence the - 1: "F1 Black" has 8 characters and runs from
    // column 9 to 16.
    const int first_end = x + static_cast<int>(c.first_topic.size()) - 1;
    const int last_end = x + static_cast<int>(c.last_topic.size()) - 1;
    EXPECT_EQ(Region(host, x, c.first_topic_row, first_end, c.first_topic_row), c.first_topic);
    EXPECT_EQ(Region(host, x, c.last_topic_row, last_end, c.last_topic_row), c.last_topic);
    EXPECT_EQ(host.Cell(x, c.first_topic_row).Attribute, attr(14, 0));  // highlighted
    EXPECT_EQ(host.Cell(x - 1, c.first_topic_row), (ScreenCell{16, attr(14, 0)}));
    EXPECT_EQ(host.Cell(x, c.last_topic_row).Attribute, attr(15, 1));
  }
}

}  // namespace
