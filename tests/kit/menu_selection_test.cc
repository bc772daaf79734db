// SPDX-License-Identifier: MIT
#include "kit/menu_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/pop_up_menu.h"

using namespace kit;

namespace {

// Checks how SelectByKey turns one key and the highlighted topic into a new topic and an outcome,
// with no screen drawn and no key read. Most tests are tables of KeyCase rows: CheckKeys has Grid
// build a fresh menu for each row, so no row depends on the one before it. The first-capital test
// and the closing sweep call SelectByKey directly, one with its own topic texts and the other over
// ranges of menu shapes and keys.
constexpr uint8_t kHome = 199, kEnd = 207;

// Topics are stored from index 1, so Topic[0] is left alone. Each text begins with the same
// capital T, so a test that has to tell topics apart by first capital must replace them.
MenuRecord Grid(int topics, uint8_t slots, uint8_t style, bool escape = true) {
  MenuRecord m;
  for (int k = 1; k <= topics; ++k) m.Topic[k] = "Topic " + std::to_string(k);
  m.TopicCount = static_cast<int16_t>(topics);
  m.TopicsPerLine = slots;
  m.HotKeyStyle = HotKeyStyleValue{style};
  m.EscapeAllowed = escape;
  return m;
}

// Rows fill this by position, so the order of the fields matters: slots and style share a type,
// and swapping them would still compile. For example, 5, 1, 1, false, 2, kKeyEsc, 5, kOn means
// five topics, one slot, style 1, Esc refused, and a highlight that goes from 2 to 5 with the menu
// still running.
struct KeyCase {
  const char* why;
  int topics;
  // Styles as the rows use them: 0 no hot keys, 1 numbers, 2 letters, 3 function keys, 4 first
  // capitals.
  uint8_t slots, style;
  bool escape;
  int16_t from;
  KeyCode key;
  int16_t to;
  MenuOutcome outcome;
};

void CheckKeys(const std::vector<KeyCase>& cases) {
  for (const KeyCase& c : cases) {
    // The EXPECT checks carry on after a failure, so this text is what tells which row went wrong.
    SCOPED_TRACE(c.why);
    const MenuRecord m = Grid(c.topics, c.slots, c.style, c.escape);
    const MenuMove move = SelectByKey(m, c.key, c.from);
    EXPECT_EQ(move.Choice, c.to);
    EXPECT_EQ(move.Outcome, c.outcome);
  }
}

// A key that is ignored also gives kOn, so only an unchanged topic shows that nothing happened.
constexpr MenuOutcome kOn = MenuOutcome::kGoOn;
constexpr MenuOutcome kChosen = MenuOutcome::kChosen;
constexpr MenuOutcome kEscaped = MenuOutcome::kEscaped;

TEST(MenuSelectionTest, EndingKeys) {
  CheckKeys({
      {"Enter chooses the highlighted topic", 3, 1, 3, true, 2, kKeyEnter, 2, kChosen},
      {"left button as Enter", 3, 1, 3, true, 3, kMouseLeftButton, 3, kChosen},
      {"Esc allowed ends with the highlight kept", 3, 1, 3, true, 2, kKeyEsc, 2, kEscaped},
      {"right button as Esc", 3, 1, 3, true, 2, kMouseRightButton, 2, kEscaped},
      {"Esc not allowed jumps to the last topic", 5, 1, 1, false, 2, kKeyEsc, 5, kOn},
      {"right button not allowed either", 5, 1, 1, false, 1, kMouseRightButton, 5, kOn},
      {"key 0 from the hook ends", 3, 1, 3, true, 2, 0, 2, MenuOutcome::kHookEnded},
  });
}

// Right, Space and Left wrap round all topics; Down and Up go along the
// column slot and on to the next or previous slot.
TEST(MenuSelectionTest, MovingKeys) {
  // Down adds the slot count while that topic exists: 2 + 3 = 5. From 7 it would be 10 of 8, so it
  // goes to the top of the next slot, 2. With seven topics slot 2 holds only 2 and 5, so Up from 3
  // must land on 5, not 8.
  CheckKeys({
      {"Right", 3, 1, 1, true, 1, kKeyRight, 2, kOn},
      {"Right after the last", 3, 1, 1, true, 3, kKeyRight, 1, kOn},
      {"Space after the last", 3, 1, 1, true, 3, kKeySpace, 1, kOn},
      {"Left", 3, 1, 1, true, 3, kKeyLeft, 2, kOn},
      {"Left before the first", 3, 1, 1, true, 1, kKeyLeft, 3, kOn},
      {"Down, one slot", 3, 1, 1, true, 1, kKeyDown, 2, kOn},
      {"Down past the bottom, one slot", 3, 1, 1, true, 3, kKeyDown, 1, kOn},
      {"Up, one slot", 3, 1, 1, true, 3, kKeyUp, 2, kOn},
      {"Up past the top, one slot", 3, 1, 1, true, 1, kKeyUp, 3, kOn},
      {"Home", 8, 3, 1, true, 5, kHome, 1, kOn},
      {"End", 8, 3, 1, true, 5, kEnd, 8, kOn},
      // Eight topics in three slots: 1 4 7 / 2 5 8 / 3 6.
      {"Down within a slot", 8, 3, 1, true, 2, kKeyDown, 5, kOn},
      {"Down from slot 1 to the top of slot 2", 8, 3, 1, true, 7, kKeyDown, 2, kOn},
      {"Down from slot 2 to the top of slot 3", 8, 3, 1, true, 8, kKeyDown, 3, kOn},
      {"Down from the last slot to the first", 8, 3, 1, true, 6, kKeyDown, 1, kOn},
      {"Up within a slot", 8, 3, 1, true, 8, kKeyUp, 5, kOn},
      {"Up from slot 1 to the bottom of slot 3", 8, 3, 1, true, 1, kKeyUp, 6, kOn},
      {"Up from slot 2 to the bottom of slot 1", 8, 3, 1, true, 2, kKeyUp, 7, kOn},
      {"Up from slot 3 to the bottom of slot 2", 8, 3, 1, true, 3, kKeyUp, 8, kOn},
      {"Up to a slot whose last line is empty", 7, 3, 1, true, 3, kKeyUp, 5, kOn},
      {"Right runs on along the line", 8, 3, 1, true, 3, kKeyRight, 4, kOn},
  });
}

// Mouse motion moves without wrapping, and not sideways out of a slot.
TEST(MenuSelectionTest, MouseMotion) {
  // With three slots a line is three topics: 5 - 3 = 2 and 5 + 3 = 8, but 6 + 3 = 9 does not
  // exist. Topic 4 begins the second line, so moving left stays there, where the Left key would go
  // on to 3.
  CheckKeys({
      {"up, one slot", 3, 1, 1, true, 2, kMouseUp, 1, kOn},
      {"up at the top stays", 3, 1, 1, true, 1, kMouseUp, 1, kOn},
      {"down, one slot", 3, 1, 1, true, 2, kMouseDown, 3, kOn},
      {"down at the bottom stays", 3, 1, 1, true, 3, kMouseDown, 3, kOn},
      {"left in one slot does nothing", 3, 1, 1, true, 2, kMouseLeft, 2, kOn},
      {"right in one slot does nothing", 3, 1, 1, true, 2, kMouseRight, 2, kOn},
      {"up a line", 8, 3, 1, true, 5, kMouseUp, 2, kOn},
      {"down a line", 8, 3, 1, true, 5, kMouseDown, 8, kOn},
      {"down onto an empty cell stays", 8, 3, 1, true, 6, kMouseDown, 6, kOn},
      {"left", 8, 3, 1, true, 5, kMouseLeft, 4, kOn},
      {"left from the first slot stays", 8, 3, 1, true, 4, kMouseLeft, 4, kOn},
      {"right", 8, 3, 1, true, 4, kMouseRight, 5, kOn},
      {"right from the last slot stays", 8, 3, 1, true, 3, kMouseRight, 3, kOn},
      {"right past the last topic stays", 8, 3, 1, true, 8, kMouseRight, 8, kOn},
  });
}

// Digits choose under both numbers and function keys, but reach only topics 1 to 9; the tenth
// needs F10. A refused key keeps the highlight and the menu goes on.
TEST(MenuSelectionTest, HotKeys) {
  const KeyCode f1 = kKeyF1, f3 = kKeyF3, f10 = kKeyF10;
  CheckKeys({
      {"F3 with function keys", 3, 1, 3, true, 1, f3, 3, kChosen},
      {"F10 of ten topics", 10, 1, 3, true, 1, f10, 10, kChosen},
      {"F4 past the last topic", 3, 1, 3, true, 2, kKeyF3 + 1, 2, kOn},
      {"F1 with numbers does nothing", 3, 1, 1, true, 2, f1, 2, kOn},
      {"digit with numbers", 5, 1, 1, true, 1, '4', 4, kChosen},
      {"digit with function keys", 3, 1, 3, true, 1, '2', 2, kChosen},
      {"digit 9 of ten topics", 10, 1, 3, true, 1, '9', 9, kChosen},
      {"digit 0 never chooses", 10, 1, 3, true, 4, '0', 4, kOn},
      {"digit past the last topic", 3, 1, 1, true, 2, '4', 2, kOn},
      {"digit with letters does nothing", 12, 1, 2, true, 2, '3', 2, kOn},
      {"digit with no hot keys", 3, 1, 0, true, 2, '1', 2, kOn},
      {"capital letter", 12, 1, 2, true, 1, 'K', 11, kChosen},
      {"small letter", 12, 1, 2, true, 1, 'c', 3, kChosen},
      {"letter past the last topic", 12, 1, 2, true, 5, 'M', 5, kOn},
      {"letter with function keys does nothing", 3, 1, 3, true, 1, 'B', 1, kOn},
      {"letter with numbers does nothing", 3, 1, 1, true, 1, 'a', 1, kOn},
      {"other keys do nothing", 3, 1, 1, true, 2, kKeyPgUp, 2, kOn},
      {"Tab does nothing", 3, 1, 1, true, 2, kKeyTab, 2, kOn},
  });
}

// The first-capital search starts at the highlighted topic and wraps.
TEST(MenuSelectionTest, FirstCapitalSearch) {
  // Topics 1 and 3 share the capital E, which makes the starting point of the search visible.
  MenuRecord m = Grid(3, 1, 4);
  m.Topic[1] = "Edit a Screen";
  m.Topic[2] = "Convert Screen File to Turbo Pascal";
  m.Topic[3] = "Exit to DOS";
  struct Case {
    int16_t from;
    KeyCode key;
    int16_t to;
    MenuOutcome outcome;
  };
  // The highlighted topic is tried first, so E from 1 stays on 1, while E from 2 passes over
  // Convert and finds 3. C from 3 wraps through 1 to 2. S does nothing because only a topic's
  // first capital counts, and in topic 1 that is E.
  const std::vector<Case> cases = {
      {1, 'E', 1, kChosen}, {2, 'E', 3, kChosen}, {3, 'E', 3, kChosen}, {1, 'C', 2, kChosen},
      {3, 'C', 2, kChosen}, {2, 'e', 3, kChosen}, {1, 'S', 1, kOn},     {2, 'X', 2, kOn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, static_cast<char>(c.key)) + " from " + std::to_string(c.from));
    const MenuMove move = SelectByKey(m, c.key, c.from);
    EXPECT_EQ(move.Choice, c.to);
    EXPECT_EQ(move.Outcome, c.outcome);
  }
}

// Fewer topics than column slots: Up and Down wrap like Left and Right.
TEST(MenuSelectionTest, FewerTopicsThanSlots) {
  // Slots 3 and 4 are empty here, so Down from 2 and Up from 1 have to pass over them rather than
  // stop on a topic that does not exist.
  CheckKeys({
      {"Down", 2, 4, 1, true, 1, kKeyDown, 2, kOn},
      {"Down from the last", 2, 4, 1, true, 2, kKeyDown, 1, kOn},
      {"Up from the last", 2, 4, 1, true, 2, kKeyUp, 1, kOn},
      {"Up from the first", 2, 4, 1, true, 1, kKeyUp, 2, kOn},
  });
}

// Every key from every topic of many shapes of menu leaves the highlight
// on a topic that exists.
TEST(MenuSelectionTest, SelectionStaysOnATopic) {
  for (int topics = 1; topics <= 30; ++topics) {
    for (uint8_t slots = 1; slots <= 8; ++slots) {
      for (uint8_t style = 0; style <= 4; ++style) {
        // Esc is refused so that it takes the path that moves the highlight instead of ending the
        // menu.
        const MenuRecord m = Grid(topics, slots, style, false);
        for (int16_t from = 1; from <= topics; ++from) {
          // The counter is an int because an eight-bit one would wrap from 255 to 0 and the loop
          // would not end.
          for (int key = 0; key <= 255; ++key) {
            const MenuMove move = SelectByKey(m, static_cast<KeyCode>(key), from);
            // ASSERT stops at the first bad move instead of reporting it across millions of calls.
            // The slot count is cast because a uint8_t would print as a character.
            ASSERT_GE(move.Choice, 1) << topics << "/" << int(slots) << " key " << key;
            ASSERT_LE(move.Choice, topics) << topics << "/" << int(slots) << " key " << key;
          }
        }
      }
    }
  }
}

}  // namespace
