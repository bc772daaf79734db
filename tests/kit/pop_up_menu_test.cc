// SPDX-License-Identifier: MIT
#include "kit/pop_up_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/frames.h"
#include "kit/key_reader.h"
#include "kit/kit.h"
#include "kit/text_screen.h"
#include "platform/scan_codes.h"
#include "platform/terminal/scripted_host.h"
#include "support/files.h"
#include "support/menus.h"
#include "support/screen_region.h"
#include "support/started_kit.h"

using namespace platform;
using namespace kit;
using namespace testkit;

namespace {

constexpr uint8_t kBlock = 219, kPointer = 16;

// Attribute bytes worked out here rather than through the kit.
constexpr uint8_t Attr(int fore, int back) {
  return static_cast<uint8_t>(back << 4 | fore);
}

using Picture = std::array<ScreenCell, kDisplayCells>;

// Runs the menu from `choice` and leaves what it gives back in the test's
// own variables, so one run can follow another from where it ended.
void RunMenuInto(Kit& kit, const MenuRecord& menu, bool restore, int16_t& choice, int16_t& code) {
  const MenuResult result = RunMenu(kit, menu, restore, choice);
  choice = result.Choice;
  code = result.Code;
}

void Put(Picture& p, int col, int row, uint8_t ch, uint8_t attribute) {
  p[(row - 1) * 80 + (col - 1)] = ScreenCell{ch, attribute};
}

void PutText(Picture& p, int col, int row, std::string_view text, uint8_t attribute) {
  for (size_t k = 0; k < text.size(); ++k) {
    Put(p, col + static_cast<int>(k), row, static_cast<uint8_t>(text[k]), attribute);
  }
}

// Lists the first cells that differ, by column and row.
void ExpectPicture(const Picture& actual, const Picture& expected) {
  int shown = 0;
  for (int cell = 0; cell < kDisplayCells && shown < 12; ++cell) {
    if (actual[cell] == expected[cell]) continue;
    ADD_FAILURE() << "cell (" << cell % 80 + 1 << "," << cell / 80 + 1 << "): char "
                  << int(actual[cell].Character) << " attr " << int(actual[cell].Attribute)
                  << ", expected char " << int(expected[cell].Character) << " attr "
                  << int(expected[cell].Attribute);
    ++shown;
  }
}

// The colour menu with this many topics.
MenuRecord ColourMenu(int topics) {
  return topics == 8 ? ScreenColourMenuRecord() : TextColourMenuRecord();
}

// What the screen and the cursor looked like when the menu read a key.
struct Snapshot {
  Picture cells;
  uint8_t cursor_top, cursor_bottom;
  KeyCode key;
  int16_t topic;
};

class PopUpMenuTest : public KitTest {
 protected:
  // Every cell different from its neighbours, so a cell put back in the
  // wrong place shows.
  void FillWithPattern() {
    for (int cell = 0; cell < kDisplayCells; ++cell) {
      host.WriteCell(cell, ScreenCell{static_cast<uint8_t>('!' + cell % 90),
                                      static_cast<uint8_t>(cell * 7 % 256)});
    }
  }

  // The menu with a key hook that records the screen at every key.
  MenuRecord Watched(MenuRecord m) {
    m.KeyHook = [this](KeyCode& key, int16_t topic, int16_t&) {
      shots.push_back({host.Cells(), host.CursorTop(), host.CursorBottom(), key, topic});
    };
    return m;
  }

  std::vector<Snapshot> shots;
  int16_t choice = 1;
  int16_t code = -1;
};

// The main menu over the blue background, cell by cell.
TEST_F(PopUpMenuTest, MainMenuPicture) {
  FillArea(kit, 1, 1, 80, 25, 1, 0, kBlock);
  Picture expected;
  expected.fill(ScreenCell{kBlock, Attr(1, 0)});
  for (int row = 8; row <= 16; ++row) {
    for (int col = 8; col <= 54; ++col) Put(expected, col, row, ' ', Attr(9, 4));
  }
  const uint8_t frame = Attr(14, 4);
  Put(expected, 8, 8, 214, frame);
  Put(expected, 54, 8, 183, frame);
  Put(expected, 8, 16, 211, frame);
  Put(expected, 54, 16, 189, frame);
  for (int col = 9; col <= 53; ++col) {
    Put(expected, col, 8, 196, frame);
    Put(expected, col, 16, 196, frame);
  }
  for (int row = 9; row <= 15; ++row) {
    Put(expected, 8, row, 186, frame);
    Put(expected, 54, row, 186, frame);
  }
  PutText(expected, 21, 9, "Editor and Converter", Attr(15, 4));
  PutText(expected, 27, 10, "Main Menu", Attr(15, 4));
  Put(expected, 11, 12, kPointer, Attr(14, 7));
  PutText(expected, 12, 12, Padded("F1 Edit a Screen", 38), Attr(15, 7));
  PutText(expected, 12, 13, "F2 Convert Screen File to Turbo Pascal", Attr(9, 4));
  PutText(expected, 12, 14, Padded("F3 Exit to DOS", 38), Attr(9, 4));
  for (int row = 9; row <= 17; ++row) Put(expected, 7, row, kBlock, Attr(8, 0));
  for (int col = 8; col <= 52; ++col) Put(expected, col, 17, kBlock, Attr(8, 0));

  host.Key(kKeyEnter);
  RunMenuInto(kit, Watched(MainMenuRecord()), true, choice, code);
  ASSERT_EQ(shots.size(), 1u);
  ExpectPicture(shots[0].cells, expected);
  // The cursor is hidden while the menu runs.
  EXPECT_EQ(shots[0].cursor_top, 14);
  EXPECT_EQ(shots[0].cursor_bottom, 0);
  EXPECT_EQ(kit.Keys.MouseColumnThreshold, 2);
}

// Each move draws the old topic plain and the new one highlighted.
TEST_F(PopUpMenuTest, HighlightFollowsTheKeys) {
  host.Extended(kScanDown).Extended(kScanDown).Extended(kScanUp).Key(kKeyEnter);
  RunMenuInto(kit, Watched(MainMenuRecord()), true, choice, code);
  ASSERT_EQ(shots.size(), 4u);
  const std::vector<int> highlighted = {1, 2, 3, 2};
  for (size_t k = 0; k < shots.size(); ++k) {
    SCOPED_TRACE("key " + std::to_string(k));
    EXPECT_EQ(shots[k].topic, highlighted[k]);
    for (int topic = 1; topic <= 3; ++topic) {
      const int row = 11 + topic;
      const bool lit = topic == highlighted[k];
      const ScreenCell pointer = shots[k].cells[(row - 1) * 80 + 10];
      EXPECT_EQ(pointer.Character, lit ? kPointer : ' ') << topic;
      EXPECT_EQ(pointer.Attribute, lit ? Attr(14, 7) : Attr(9, 4)) << topic;
      // The highlight bar runs over the whole column width, padding included.
      for (int col = 12; col <= 49; ++col) {
        ASSERT_EQ(shots[k].cells[(row - 1) * 80 + col - 1].Attribute,
                  lit ? Attr(15, 7) : Attr(9, 4))
            << topic << " col " << col;
      }
    }
  }
  EXPECT_EQ(choice, 2);
  EXPECT_EQ(code, 0);
}

// The screen beneath, the cursor position and the cursor shape come back
// exactly, shadow cells included, for windows of every kind.
TEST_F(PopUpMenuTest, ScreenAndCursorComeBack) {
  struct Case {
    const char* why;
    MenuRecord menu;
  };
  std::vector<Case> cases = {{"main menu", MainMenuRecord()},
                             {"screen colour menu", ScreenColourMenuRecord()},
                             {"text colour menu, shadow on row 25", TextColourMenuRecord()}};
  MenuRecord bar = MainMenuRecord();
  bar.BoxStyle = BoxStyleValue{kBarBox};
  cases.push_back({"style 5", bar});
  MenuRecord edge = MainMenuRecord();
  edge.LeftColumn = 1;
  cases.push_back({"shadowed style at column 1", edge});
  MenuRecord plain = MainMenuRecord();
  plain.BoxStyle = BoxStyleValue{kNoBox};
  plain.LeftColumn = 0;
  plain.TopRow = 0;
  cases.push_back({"no frame, centred", plain});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    FillWithPattern();
    host.SetCursorPos(33, 7);
    host.SetCursorShape(2, 5);
    const Picture before = host.Cells();
    host.Extended(kScanDown).Key(kKeyEnter);
    RunMenuInto(kit, c.menu, true, choice, code);
    ExpectPicture(host.Cells(), before);
    EXPECT_EQ(host.CursorCol(), 33);
    EXPECT_EQ(host.CursorRow(), 7);
    EXPECT_EQ(host.CursorTop(), 2);
    EXPECT_EQ(host.CursorBottom(), 5);
    EXPECT_EQ(kit.Windows.WindowCount(), 0);
    choice = 1;
  }
}

// The caller's record is not touched, and a second showing looks like the
// first: no doubled prefixes.
TEST_F(PopUpMenuTest, SameRecordTwiceGivesTheSamePicture) {
  const MenuRecord menu = Watched(MainMenuRecord());
  host.Key(kKeyEnter).Key(kKeyEnter);
  RunMenuInto(kit, menu, true, choice, code);
  RunMenuInto(kit, menu, true, choice, code);
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0].cells, shots[1].cells);
  const MenuRecord fresh = MainMenuRecord();
  EXPECT_EQ(menu.Heading1, fresh.Heading1);
  EXPECT_EQ(menu.Heading2, fresh.Heading2);
  for (int k = 1; k <= 30; ++k) EXPECT_EQ(menu.Topic[k], fresh.Topic[k]) << k;
  EXPECT_EQ(menu.TopicCount, fresh.TopicCount);
  EXPECT_EQ(menu.TopicsPerLine, fresh.TopicsPerLine);
  EXPECT_EQ(menu.HotKeyStyle, fresh.HotKeyStyle);
  EXPECT_EQ(menu.LeftColumn, fresh.LeftColumn);
  EXPECT_EQ(menu.TopRow, fresh.TopRow);
  EXPECT_EQ(menu.BoxStyle, fresh.BoxStyle);
  EXPECT_EQ(menu.Margin, fresh.Margin);
}

// The screen colour menu fits at row 6; the sixteen-topic menus are moved
// up to rows 2 to 24 with their shadow on row 25.
TEST_F(PopUpMenuTest, ColourMenuLayouts) {
  struct Case {
    int topics;
    uint8_t left;
    int right, top, bottom, first_topic_row;
    const char *first_topic, *last_topic;
  };
  // Widths: "F8 Light Gray" is 13 wide, so 2 x 2 + 14 + 3 = 21 columns;
  // "M Light Magenta" is 15 wide, so 23 columns.
  const std::vector<Case> cases = {
      {8, 5, 26, 6, 19, 10, "F1 Black", "F8 Light Gray"},
      {16, 50, 73, 2, 24, 6, "A Black", "P Bright White"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.topics);
    shots.clear();
    FillArea(kit, 1, 1, 80, 25, 1, 0, kBlock);
    host.Key(kKeyEnter);
    RunMenuInto(kit, Watched(ColourMenu(c.topics)), true, choice, code);
    ASSERT_EQ(shots.size(), 1u);
    const Picture& p = shots[0].cells;
    auto at = [&p](int col, int row) { return p[(row - 1) * 80 + col - 1]; };
    EXPECT_EQ(at(c.left, c.top).Character, 214);
    EXPECT_EQ(at(c.right, c.top).Character, 183);
    EXPECT_EQ(at(c.left, c.bottom).Character, 211);
    EXPECT_EQ(at(c.right, c.bottom).Character, 189);
    EXPECT_EQ(at(c.left, c.top).Attribute, Attr(14, 1));
    const int topic_col = c.left + 4;
    const int last_topic_row = c.first_topic_row + c.topics - 1;
    EXPECT_EQ(Region(p, topic_col, c.first_topic_row, topic_col + 14, c.first_topic_row),
              Padded(c.first_topic, 15));
    EXPECT_EQ(Region(p, topic_col, last_topic_row, topic_col + 14, last_topic_row),
              Padded(c.last_topic, 15));
    EXPECT_EQ(at(topic_col, c.first_topic_row).Attribute, Attr(14, 0));
    EXPECT_EQ(at(topic_col, c.first_topic_row + 1).Attribute, Attr(15, 1));
    // Blank rows inside the frame after the last topic.
    for (int row = c.first_topic_row + c.topics; row < c.bottom; ++row) {
      for (int col = c.left + 1; col < c.right; ++col) {
        ASSERT_EQ(at(col, row), (ScreenCell{' ', Attr(15, 1)})) << col << "," << row;
      }
    }
    // The shadow: the column to the left and the row under the window.
    for (int row = c.top + 1; row <= c.bottom + 1; ++row) {
      EXPECT_EQ(at(c.left - 1, row), (ScreenCell{kBlock, Attr(8, 0)})) << row;
    }
    EXPECT_EQ(at(c.left - 1, c.top), (ScreenCell{kBlock, Attr(1, 0)}));
    EXPECT_EQ(at(c.right - 2, c.bottom + 1), (ScreenCell{kBlock, Attr(8, 0)}));
    EXPECT_EQ(at(c.right - 1, c.bottom + 1), (ScreenCell{kBlock, Attr(1, 0)}));
  }
}

// A heading longer than the window is written from the window's left
// column on; a shorter one is centred.
TEST_F(PopUpMenuTest, HeadingsWiderThanTheWindow) {
  MenuRecord m = MainMenuRecord();
  m.Topic[1] = "One";
  m.Topic[2] = "Two";
  m.TopicCount = 2;
  m.Margin = 1;
  m.BoxStyle = BoxStyleValue{kSingleBox};
  m.LeftColumn = 20;
  m.TopRow = 4;
  m.Heading1 = "A heading far wider than the window";
  m.Heading2 = "Hi";
  host.Key(kKeyEnter);
  RunMenuInto(kit, Watched(m), false, choice, code);
  // "F1 One" is 6 wide: the window is 2 + 7 + 2 = 11 columns, 20 to 31.
  EXPECT_EQ(Region(host, 20, 5, 54, 5), "A heading far wider than the window");
  EXPECT_EQ(host.Cell(20, 5).Attribute, Attr(15, 4));
  EXPECT_EQ(host.Cell(54, 5).Attribute, Attr(15, 4));
  EXPECT_EQ(Region(host, 20, 6, 31, 6), "│    Hi    │");
}

// Style 5: a bar on the top row, the rule under the headings drawn before
// them, no sides and no bottom line.
TEST_F(PopUpMenuTest, StyleFiveBarRuleAndHeadings) {
  struct Case {
    const char *heading1, *heading2;
    std::string picture;  // columns 10 to 17 from row 5 on
  };
  const std::vector<Case> cases = {
      {"", "",
       "────────\n"
       "        \n"
       "  ►One  \n"
       "   Two  \n"
       "        "},
      {"", "Hi",
       "▀▀▀▀▀▀▀▀\n"
       "        \n"
       "───Hi───\n"
       "        \n"
       "  ►One  \n"
       "   Two  \n"
       "        "},
      {"Hi", "Yo",
       "▀▀▀▀▀▀▀▀\n"
       "   Hi   \n"
       "   Yo   \n"
       "────────\n"
       "        \n"
       "  ►One  \n"
       "   Two  \n"
       "        "},
  };
  for (bool restore : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(restore ? "window" : "painted") + ": '" + c.heading1 + "' '" +
                   c.heading2 + "'");
      shots.clear();
      FillArea(kit, 1, 1, 80, 25, 1, 0, kBlock);
      MenuRecord m = MainMenuRecord();
      m.Heading1 = c.heading1;
      m.Heading2 = c.heading2;
      m.Topic[1] = "One";
      m.Topic[2] = "Two";
      m.TopicCount = 2;
      m.HotKeyStyle = HotKeyStyleValue{kNoHotKeys};
      m.BoxStyle = BoxStyleValue{kBarBox};
      m.Margin = 1;
      m.LeftColumn = 10;
      m.TopRow = 5;
      host.Key(kKeyEnter);
      choice = 1;
      RunMenuInto(kit, Watched(m), restore, choice, code);
      ASSERT_EQ(shots.size(), 1u);
      const Picture& p = shots[0].cells;
      const int last = 5 + static_cast<int>(std::count(c.picture.begin(), c.picture.end(), '\n'));
      EXPECT_EQ(Region(p, 10, 5, 17, last), c.picture);
      // The shadow: blocks in the shadow colour in a window, blanks on black
      // when painted.
      const ScreenCell shadow =
          restore ? ScreenCell{kBlock, Attr(8, 0)} : ScreenCell{' ', Attr(9, 0)};
      EXPECT_EQ(p[(last + 1 - 1) * 80 + 9 - 1], shadow);
      EXPECT_EQ(p[(last + 1 - 1) * 80 + 15 - 1], shadow);
      EXPECT_EQ(p[(last + 1 - 1) * 80 + 16 - 1], (ScreenCell{kBlock, Attr(1, 0)}));
      EXPECT_EQ(p[(6 - 1) * 80 + 9 - 1], shadow);
      EXPECT_EQ(p[(5 - 1) * 80 + 9 - 1], (ScreenCell{kBlock, Attr(1, 0)}));
      EXPECT_EQ(p[(5 - 1) * 80 + 10 - 1].Attribute, Attr(14, 4));
    }
  }
}

// Keys through the whole menu: the choice and the code that come back, with
// every key of the script used and none left over.
TEST_F(PopUpMenuTest, KeysChooseAndEnd) {
  struct Case {
    const char* why;
    std::function<void(ScriptedHost&)> script;
    bool escape;
    int16_t choice, code;
  };
  const std::vector<Case> cases = {
      {"Enter", [](ScriptedHost& h) { h.Key(kKeyEnter); }, true, 1, 0},
      {"Down, Down, Enter",
       [](ScriptedHost& h) { h.Extended(kScanDown).Extended(kScanDown).Key(kKeyEnter); }, true, 3,
       0},
      {"Up wraps to the last", [](ScriptedHost& h) { h.Extended(kScanUp).Key(kKeyEnter); }, true, 3,
       0},
      {"F2", [](ScriptedHost& h) { h.Extended(kScanF2); }, true, 2, 0},
      {"digit 3", [](ScriptedHost& h) { h.Key('3'); }, true, 3, 0},
      {"End then Enter", [](ScriptedHost& h) { h.Extended(kScanEnd).Key(kKeyEnter); }, true, 3, 0},
      {"Esc keeps the highlighted topic",
       [](ScriptedHost& h) { h.Extended(kScanDown).Key(kKeyEsc); }, true, 2, 1},
      {"Esc not allowed goes to the last topic",
       [](ScriptedHost& h) { h.Key(kKeyEsc).Key(kKeyEnter); }, false, 3, 0},
      {"unused keys are ignored",
       [](ScriptedHost& h) { h.Key('x').Key('0').Key('4').Extended(kScanF5).Key(kKeyEnter); }, true,
       1, 0},
      {"left button", [](ScriptedHost& h) { h.Extended(kScanDown).MouseButtons(true, false); },
       true, 2, 0},
      {"right button", [](ScriptedHost& h) { h.MouseButtons(false, true); }, true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    MenuRecord m = MainMenuRecord();
    m.EscapeAllowed = c.escape;
    c.script(host);
    choice = 1;
    code = -1;
    RunMenuInto(kit, m, true, choice, code);
    EXPECT_EQ(choice, c.choice);
    EXPECT_EQ(code, c.code);
    EXPECT_TRUE(host.ScriptDone());
    // Let go of the buttons before the next case.
    host.MouseButtons(false, false);
    while (!host.ScriptDone()) kit.Pc.MouseRead();
  }
}

TEST_F(PopUpMenuTest, KeyHook) {
  struct Case {
    const char* why;
    MenuKeyHook hook;
    int16_t choice, code;
  };
  const std::vector<Case> cases = {
      {"replaces the key: q acts as Enter",
       [](KeyCode& key, int16_t, int16_t&) {
         if (key == 'q') key = kKeyEnter;
       },
       2, 0},
      {"ends the menu with its code",
       [](KeyCode& key, int16_t, int16_t& hook_code) {
         if (key == 'q') {
           key = 0;
           hook_code = 7;
         }
       },
       2, 7},
      {"ends without setting a code",
       [](KeyCode& key, int16_t, int16_t&) {
         if (key == 'q') key = 0;
       },
       2, 0},
      {"its code is kept from key to key",
       [](KeyCode& key, int16_t topic, int16_t& hook_code) {
         if (topic == 1) hook_code = 42;
         if (key == 'q') key = 0;
       },
       2, 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    MenuRecord m = MainMenuRecord();
    m.KeyHook = c.hook;
    host.Extended(kScanDown).Key('q');
    choice = 1;
    code = -1;
    RunMenuInto(kit, m, true, choice, code);
    EXPECT_EQ(choice, c.choice);
    EXPECT_EQ(code, c.code);
    EXPECT_TRUE(host.ScriptDone());
  }
}

TEST_F(PopUpMenuTest, KeyHookSeesEveryKeyAndTheHighlightedTopic) {
  host.Extended(kScanDown).Key('x').Extended(kScanDown).Key(kKeyEnter);
  RunMenuInto(kit, Watched(MainMenuRecord()), true, choice, code);
  const std::vector<std::pair<KeyCode, int16_t>> expected = {
      {kKeyDown, 1}, {'x', 2}, {kKeyDown, 2}, {kKeyEnter, 3}};
  ASSERT_EQ(shots.size(), expected.size());
  for (size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(shots[k].key, expected[k].first) << k;
    EXPECT_EQ(shots[k].topic, expected[k].second) << k;
  }
}

// Style 4 shows each plain topic's first capital in the highlight colour;
// a topic without a capital gets character 0 in its pointer cell.
TEST_F(PopUpMenuTest, FirstCapitalStyleRepaintsTheHotLetters) {
  MenuRecord m = MainMenuRecord();
  m.Topic[1] = "Edit a Screen";
  m.Topic[2] = "a Convert";
  m.Topic[3] = "exit now";
  m.HotKeyStyle = HotKeyStyleValue{kCapitalHotKeys};
  m.BoxStyle = BoxStyleValue{kSingleBox};
  m.LeftColumn = 10;
  m.TopRow = 3;
  // Window 10.., frame at 10, margin 11-12, pointer 13, text from 14; rows
  // 3 (frame), 4 and 5 (headings), 6 (blank), topics on 7 to 9.
  host.Key('c');
  RunMenuInto(kit, m, false, choice, code);
  EXPECT_EQ(choice, 2);
  EXPECT_EQ(code, 0);
  // Topic 1, plain now: its E in the highlight colour, the rest plain.
  EXPECT_EQ(host.Cell(14, 7), (ScreenCell{'E', Attr(15, 4)}));
  EXPECT_EQ(host.Cell(15, 7), (ScreenCell{'d', Attr(9, 4)}));
  EXPECT_EQ(host.Cell(13, 7), (ScreenCell{' ', Attr(9, 4)}));
  // Topic 2, highlighted: no repaint.
  EXPECT_EQ(host.Cell(13, 8), (ScreenCell{kPointer, Attr(14, 7)}));
  EXPECT_EQ(host.Cell(16, 8), (ScreenCell{'C', Attr(15, 7)}));
  // Topic 3 has no capital.
  EXPECT_EQ(host.Cell(13, 9), (ScreenCell{0, Attr(15, 4)}));
  EXPECT_EQ(host.Cell(14, 9), (ScreenCell{'e', Attr(9, 4)}));
}

// One topic a line: sideways motion does nothing; up and down move one
// topic without wrapping, while the Up and Down keys wrap.
TEST_F(PopUpMenuTest, MouseInAOneColumnMenu) {
  host.MouseTo(50, 13)    // right: nothing
      .MouseTo(30, 13)    // left: nothing
      .MouseTo(40, 16)    // down: 2
      .MouseTo(40, 16)    // down: 3
      .MouseTo(40, 16)    // down at the bottom: stays
      .MouseTo(40, 9)     // up: 2
      .MouseTo(40, 9)     // up: 1
      .MouseTo(40, 9)     // up at the top: stays
      .Extended(kScanUp)  // the key wraps: 3
      .Key(kKeyEnter);
  RunMenuInto(kit, Watched(MainMenuRecord()), true, choice, code);
  const std::vector<int16_t> topics = {1, 1, 1, 2, 3, 3, 2, 1, 1, 3};
  ASSERT_EQ(shots.size(), topics.size());
  for (size_t k = 0; k < topics.size(); ++k) EXPECT_EQ(shots[k].topic, topics[k]) << k;
  EXPECT_EQ(choice, 3);
}

// A menu asks for the mouse's motion with no button held, for every key it
// reads, whatever was asked before: the highlight follows the pointer.
TEST_F(PopUpMenuTest, MenuAsksForAllMotionWhileItReadsKeys) {
  std::vector<bool> wanted;
  kit.Keys.AfterKeyHook = [&](uint8_t&) { wanted.push_back(host.MouseMotionWanted()); };
  host.WantMouseMotion(false);
  host.MouseTo(40, 16).Extended(kScanDown).Key(kKeyEnter);
  RunMenuInto(kit, MainMenuRecord(), true, choice, code);
  EXPECT_EQ(choice, 3);
  EXPECT_EQ(wanted, std::vector<bool>(3, true));
}

// The menu sets the sideways threshold to 2 before it reads a key: a move
// of two columns gives nothing, three give a move.
TEST_F(PopUpMenuTest, MenuSetsTheSidewaysThreshold) {
  ASSERT_EQ(kit.Keys.MouseColumnThreshold, 1);
  MenuRecord m = MainMenuRecord();
  m.Topic[1] = "One";
  m.Topic[2] = "Two";
  m.Topic[3] = "Six";
  m.TopicsPerLine = 3;
  host.MouseTo(42, 13).Key(kKeyEnter);
  RunMenuInto(kit, m, true, choice, code);
  EXPECT_EQ(choice, 1);
  host.MouseTo(43, 13).Key(kKeyEnter);
  RunMenuInto(kit, m, true, choice, code);
  EXPECT_EQ(choice, 2);
}

// One topic a line, two headings, a single frame, centred on 25 rows: 19
// of the 26 topics are shown and the window fills the screen's height.
TEST_F(PopUpMenuTest, MenuTallerThanTheScreenIsCut) {
  MenuRecord m = MainMenuRecord();
  for (int k = 1; k <= 26; ++k) m.Topic[k] = "Topic " + std::to_string(k);
  m.TopicCount = 26;
  m.BoxStyle = BoxStyleValue{kSingleBox};
  m.LeftColumn = 0;
  m.TopRow = 0;
  struct Case {
    const char* why;
    int16_t first;
    std::function<void(ScriptedHost&)> script;
    int16_t choice;
  };
  const std::vector<Case> cases = {
      {"End goes to the last topic shown", 1,
       [](ScriptedHost& h) { h.Extended(kScanEnd).Key(kKeyEnter); }, 19},
      {"Up from the first wraps to it", 1,
       [](ScriptedHost& h) { h.Extended(kScanUp).Key(kKeyEnter); }, 19},
      {"a first choice past it starts on it", 25, [](ScriptedHost& h) { h.Key(kKeyEnter); }, 19},
      {"a letter past it does nothing; S chooses it", 1,
       [](ScriptedHost& h) { h.Key('T').Key('s'); }, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    shots.clear();
    c.script(host);
    choice = c.first;
    RunMenuInto(kit, Watched(m), true, choice, code);
    EXPECT_EQ(choice, c.choice);
    EXPECT_TRUE(host.ScriptDone());
  }
  // The picture of the last run: frame rows 1 and 25, topic 19 on row 23.
  const Picture& p = shots[0].cells;
  auto at = [&p](int col, int row) { return p[(row - 1) * 80 + col - 1].Character; };
  const int left = (80 - (4 + 11 + 2)) / 2;  // "Z Topic 26" is 10 wide
  EXPECT_EQ(at(left, 1), 218);
  EXPECT_EQ(at(left, 25), 192);
  EXPECT_EQ(at(left + 4, 23), 'S');
  EXPECT_EQ(at(left + 4, 24), ' ');
}

// Painted straight onto the screen, the menu stays after it ends, with a
// shadow of blanks on black; the cursor's shape comes back and its position
// is not touched.
TEST_F(PopUpMenuTest, MenuPaintedWithoutAWindowStays) {
  FillArea(kit, 1, 1, 80, 25, 1, 0, kBlock);
  host.SetCursorPos(3, 3);
  host.SetCursorShape(6, 7);
  host.Extended(kScanDown).Key(kKeyEnter);
  RunMenuInto(kit, MainMenuRecord(), false, choice, code);
  EXPECT_EQ(choice, 2);
  EXPECT_EQ(kit.Windows.WindowCount(), 0);
  EXPECT_EQ(host.Cell(8, 8), (ScreenCell{214, Attr(14, 4)}));
  EXPECT_EQ(host.Cell(11, 13), (ScreenCell{kPointer, Attr(14, 7)}));
  EXPECT_EQ(Region(host, 12, 13, 49, 13), "F2 Convert Screen File to Turbo Pascal");
  for (int row = 9; row <= 17; ++row)
    EXPECT_EQ(host.Cell(7, row), (ScreenCell{' ', Attr(9, 0)})) << row;
  for (int col = 8; col <= 52; ++col)
    EXPECT_EQ(host.Cell(col, 17), (ScreenCell{' ', Attr(9, 0)})) << col;
  EXPECT_EQ(host.Cell(53, 17), (ScreenCell{kBlock, Attr(1, 0)}));
  EXPECT_EQ(host.Cell(7, 8), (ScreenCell{kBlock, Attr(1, 0)}));
  EXPECT_EQ(host.CursorCol(), 3);
  EXPECT_EQ(host.CursorRow(), 3);
  EXPECT_EQ(host.CursorTop(), 6);
  EXPECT_EQ(host.CursorBottom(), 7);
}

TEST(MenuDefaultsTest, ColourAndMonochromeDefaults) {
  struct Case {
    bool mono;
    uint8_t highlight_back, normal_back, frame_fore;
  };
  for (const Case& c : {Case{false, 4, 1, 12}, Case{true, 0, 0, 15}}) {
    SCOPED_TRACE(c.mono ? "monochrome" : "colour");
    ScriptedHost host;
    host.SetMonochrome(c.mono);
    Kit kit(host);
    StartScreenWriter(kit);
    MenuRecord m;
    m.Heading1 = "old";
    m.Heading2 = "old";
    m.Topic[1] = "old one";
    m.Topic[2] = "old two";
    m.TopicCount = 9;
    m.KeyHook = [](KeyCode& key, int16_t, int16_t&) { key = 0; };
    SetMenuDefaults(kit, m);
    EXPECT_TRUE(m.Heading1.Empty());
    EXPECT_TRUE(m.Heading2.Empty());
    EXPECT_TRUE(m.Topic[1].Empty());
    EXPECT_EQ(m.Topic[2], std::string_view("old two"));
    EXPECT_EQ(m.TopicCount, 0);
    EXPECT_EQ(m.TopicsPerLine, 1);
    EXPECT_EQ(m.HotKeyStyle, 1);
    EXPECT_EQ(m.LeftColumn, 0);
    EXPECT_EQ(m.TopRow, 0);
    EXPECT_EQ(m.BoxStyle, 5);
    EXPECT_EQ(m.HighlightFore, 15);
    EXPECT_EQ(m.HighlightBack, c.highlight_back);
    EXPECT_EQ(m.NormalFore, 7);
    EXPECT_EQ(m.NormalBack, c.normal_back);
    EXPECT_EQ(m.FrameFore, c.frame_fore);
    EXPECT_EQ(m.Margin, 5);
    EXPECT_EQ(m.EscapeAllowed, 1);
    EXPECT_FALSE(m.KeyHook);
  }
}

}  // namespace
