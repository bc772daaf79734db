// SPDX-License-Identifier: MIT
#include "kit/menu_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/pop_up_menu.h"
#include "support/menus.h"

using namespace kit;
using namespace testkit;

namespace {

constexpr uint8_t kRows = 25;

// The colour menus: two headings, one topic a line, function keys, style 8.
MenuRecord ColourMenu(int topics, uint8_t left) {
  MenuRecord m;
  m.Heading1 = "CHOOSE COLOR";
  m.Heading2 = "FOR TEXT";
  for (int k = 1; k <= topics; ++k) m.Topic[k] = "Colour " + std::to_string(k);
  m.TopicCount = static_cast<int16_t>(topics);
  m.TopicsPerLine = 1;
  m.HotKeyStyle = HotKeyStyleValue{kFunctionHotKeys};
  m.LeftColumn = left;
  m.TopRow = 6;
  m.BoxStyle = BoxStyleValue{kDoubleSidesShadowBox};
  m.Margin = 2;
  return m;
}

MenuRecord Numbered(int topics, uint8_t style) {
  MenuRecord m;
  for (int k = 1; k <= topics; ++k) m.Topic[k] = "Item";
  m.TopicCount = static_cast<int16_t>(topics);
  m.TopicsPerLine = 1;
  m.HotKeyStyle = HotKeyStyleValue{style};
  m.BoxStyle = BoxStyleValue{kSingleBox};
  m.Margin = 1;
  return m;
}

TEST(MenuLayoutTest, MainMenuExample) {
  MenuRecord m = MainMenuRecord();
  const MenuLayout l = LayOutMenu(m, kRows);
  EXPECT_EQ(l.ColumnWidth, 38);
  EXPECT_EQ(l.AvailableWidth, 72);
  EXPECT_EQ(l.MenuWidth, 46);
  EXPECT_EQ(l.LeftColumn, 8);
  EXPECT_EQ(l.RightColumn, 54);
  EXPECT_EQ(l.TopRow, 8);
  EXPECT_EQ(l.BottomRow, 16);
  EXPECT_EQ(l.HeadingRows, 3);
  EXPECT_EQ(l.MenuHeight, 10);
  EXPECT_EQ(Heading1Row(l), 9);
  EXPECT_EQ(Heading2Row(l), 10);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(TopicColumn(m, l, n), 12) << n;
    EXPECT_EQ(TopicRow(m, l, n), 11 + n) << n;
  }
  EXPECT_EQ(m.Topic[1].Str(), "F1 Edit a Screen" + std::string(22, ' '));
  EXPECT_EQ(m.Topic[2].Str(), "F2 Convert Screen File to Turbo Pascal");
  EXPECT_EQ(m.Topic[3].Str(), "F3 Exit to DOS" + std::string(24, ' '));
}

// The screen menu fits at row 6; the sixteen-topic menus are moved up so
// that their shadow takes the last row.
TEST(MenuLayoutTest, ColourMenus) {
  struct Case {
    int topics;
    uint8_t left;
    int top, bottom, first_topic_row, last_topic_row, topic_column;
  };
  const std::vector<Case> cases = {
      {8, 5, 6, 19, 10, 17, 9},
      {16, 50, 2, 24, 6, 21, 54},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.topics);
    MenuRecord m = ColourMenu(c.topics, c.left);
    const MenuLayout l = LayOutMenu(m, kRows);
    EXPECT_EQ(l.TopRow, c.top);
    EXPECT_EQ(l.BottomRow, c.bottom);
    EXPECT_EQ(l.MenuHeight, c.topics + 7);
    EXPECT_EQ(TopicRow(m, l, 1), c.first_topic_row);
    EXPECT_EQ(TopicRow(m, l, c.topics), c.last_topic_row);
    EXPECT_EQ(TopicColumn(m, l, 1), c.topic_column);
  }
}

// The style of hot keys settles with the number of topics, and the prefix
// follows the settled style.
TEST(MenuLayoutTest, PrefixesByTopicCount) {
  struct Case {
    int topics;
    uint8_t style_given, style_used;
    std::string first, last;  // the prefixes of topic 1 and of the last topic
  };
  const std::vector<Case> cases = {
      {3, 1, 1, "1 ", "3 "},   {9, 1, 1, "1 ", "9 "},      {10, 1, 3, "F1  ", "F10 "},
      {9, 3, 3, "F1 ", "F9 "}, {10, 3, 3, "F1  ", "F10 "}, {11, 1, 2, "A ", "K "},
      {11, 3, 2, "A ", "K "},  {26, 3, 2, "A ", "Z "},     {26, 2, 2, "A ", "Z "},
      {27, 1, 0, "", ""},      {30, 2, 0, "", ""},         {30, 4, 0, "", ""},
      {5, 4, 4, "", ""},       {5, 0, 0, "", ""},          {5, 5, 0, "", ""},
      {5, 200, 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.topics) + " topics, style " + std::to_string(c.style_given));
    MenuRecord m = Numbered(c.topics, c.style_given);
    LayOutMenu(m, kRows);
    EXPECT_EQ(m.HotKeyStyle, c.style_used);
    EXPECT_EQ(m.Topic[1].Str(), c.first + "Item");
    EXPECT_EQ(m.Topic[c.topics].Str(), c.last + "Item");
  }
}

TEST(MenuLayoutTest, PrefixedTopicIsCutToFortyCharacters) {
  MenuRecord m = Numbered(3, 3);
  m.Topic[2] = std::string(40, 'x');
  m.Margin = 0;
  LayOutMenu(m, kRows);
  EXPECT_EQ(m.Topic[2].Str(), "F2 " + std::string(37, 'x'));
}

// Step E: at most three characters are given up before fewer topics go on
// a line; a single slot that still does not fit takes the whole room.
TEST(MenuLayoutTest, FitsTopicsIntoTheAvailableWidth) {
  struct Case {
    uint8_t slots;
    int longest;
    int slots_used, width_used;
  };
  // Margin 20 and a single frame: 79 - 40 - 2 = 37 columns of topic cells.
  const std::vector<Case> cases = {
      {1, 36, 1, 36},  // fits exactly
      {1, 39, 1, 36},  // three characters too long: cut
      {1, 40, 1, 36},  // too long for a cut; no slot is left, the room is taken
      {2, 18, 2, 17},  // 2 x 19 > 37, 2 x 16 <= 37: each loses one
      {2, 20, 2, 17},  // each loses three
      {2, 22, 1, 22},  // a cut is not enough: one slot a line
      {3, 12, 3, 11},  // 3 x 13 > 37, 3 x 10 <= 37
      {3, 15, 2, 15},  // down to two slots
      {0, 10, 1, 10},  // no slots given counts as one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.slots) + " slots, " + std::to_string(c.longest));
    MenuRecord m;
    m.TopicCount = 4;
    for (int k = 1; k <= 4; ++k)
      m.Topic[k] = std::string(k == 2 ? c.longest : 3, static_cast<char>('a' + k));
    m.TopicsPerLine = c.slots;
    m.HotKeyStyle = HotKeyStyleValue{kNoHotKeys};
    m.BoxStyle = BoxStyleValue{kSingleBox};
    m.Margin = 20;
    const MenuLayout l = LayOutMenu(m, kRows);
    EXPECT_EQ(l.AvailableWidth, 37);
    EXPECT_EQ(m.TopicsPerLine, c.slots_used);
    EXPECT_EQ(l.ColumnWidth, c.width_used);
    // Every topic is cut or padded to the column width.
    for (int k = 1; k <= 4; ++k) {
      ASSERT_EQ(static_cast<int>(m.Topic[k].Length()), c.width_used) << k;
      const int kept = std::min(k == 2 ? c.longest : 3, c.width_used);
      EXPECT_EQ(m.Topic[k].Str(), std::string(kept, static_cast<char>('a' + k)) +
                                      std::string(c.width_used - kept, ' '))
          << k;
    }
    EXPECT_EQ(l.MenuWidth, 40 + c.slots_used * (c.width_used + 1) + 2);
  }
}

TEST(MenuLayoutTest, TopicPositionsAcrossSlots) {
  MenuRecord m;
  for (int k = 1; k <= 7; ++k) m.Topic[k] = "Topic" + std::to_string(k);
  m.TopicCount = 7;
  m.TopicsPerLine = 3;
  m.HotKeyStyle = HotKeyStyleValue{kNoHotKeys};
  m.BoxStyle = BoxStyleValue{kDoubleBox};
  m.Margin = 1;
  m.LeftColumn = 10;
  m.TopRow = 4;
  const MenuLayout l = LayOutMenu(m, kRows);
  ASSERT_EQ(l.ColumnWidth, 6);
  // Three slots of a pointer cell and six text cells each, from column
  // 10 + 1 (margin) + 1 (frame) + 1 (pointer).
  const int columns[] = {13, 20, 27};
  for (int n = 1; n <= 7; ++n) {
    EXPECT_EQ(TopicColumn(m, l, n), columns[(n - 1) % 3]) << n;
    EXPECT_EQ(TopicRow(m, l, n), 4 + 1 + (n - 1) / 3) << n;
  }
  EXPECT_EQ(l.MenuWidth, 2 + 21 + 2);
  EXPECT_EQ(l.RightColumn, 35);
  EXPECT_EQ(l.MenuHeight, 2 + 3);
  EXPECT_EQ(l.BottomRow, 8);
}

// Heading rows by box style and headings: the blank line under them, the
// rule line of style 5, and the topic rows after them.
TEST(MenuLayoutTest, HeadingRowsAndTopicRows) {
  struct Case {
    uint8_t style;
    const char *heading1, *heading2;
    int heading_rows, heading1_row, heading2_row, first_topic_row, height;
  };
  // Top row 5 given; three topics; frame rows 0, 2, 2 and 3.
  const std::vector<Case> cases = {
      {0, "", "", 0, 5, 5, 5, 3},        {0, "One", "Two", 3, 5, 6, 8, 7},
      {1, "One", "", 2, 6, 6, 8, 8},     {1, "", "Two", 2, 6, 6, 8, 8},
      {1, "One", "Two", 3, 6, 7, 9, 9},  {5, "", "", 1, 6, 7, 7, 7},
      {5, "", "Two", 3, 6, 7, 9, 9},     {5, "One", "Two", 4, 6, 7, 10, 10},
      {7, "One", "Two", 3, 6, 7, 9, 10}, {12, "One", "", 2, 5, 5, 7, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("style " + std::to_string(c.style) + " '" + c.heading1 + "' '" + c.heading2 + "'");
    MenuRecord m = Numbered(3, 0);
    m.BoxStyle = BoxStyleValue{c.style};
    m.TopRow = 5;
    m.Heading1 = c.heading1;
    m.Heading2 = c.heading2;
    const MenuLayout l = LayOutMenu(m, kRows);
    EXPECT_EQ(l.HeadingRows, c.heading_rows);
    EXPECT_EQ(l.MenuHeight, c.height);
    EXPECT_EQ(Heading1Row(l), c.heading1_row);
    if (*c.heading2) {
      EXPECT_EQ(Heading2Row(l), c.heading2_row);
    }
    EXPECT_EQ(TopicRow(m, l, 1), c.first_topic_row);
    EXPECT_EQ(TopicRow(m, l, 3), c.first_topic_row + 2);
  }
}

TEST(MenuLayoutTest, CentresWhenNoPositionIsGiven) {
  MenuRecord m = MainMenuRecord();
  m.LeftColumn = 0;
  m.TopRow = 0;
  const MenuLayout l = LayOutMenu(m, kRows);
  EXPECT_EQ(l.LeftColumn, (80 - 46) / 2);
  EXPECT_EQ(l.RightColumn, l.LeftColumn + 46);
  EXPECT_EQ(l.TopRow, (25 - 10) / 2 + 1);
  EXPECT_EQ(l.BottomRow, l.TopRow + 10 - 2);
}

TEST(MenuLayoutTest, WindowPastTheRightEdgeIsMovedLeft) {
  MenuRecord m = MainMenuRecord();
  m.LeftColumn = 60;
  const MenuLayout l = LayOutMenu(m, kRows);
  EXPECT_EQ(l.RightColumn, 80);
  EXPECT_EQ(l.LeftColumn, 81 - 46);
  EXPECT_EQ(m.LeftColumn, 81 - 46);
  EXPECT_EQ(TopicColumn(m, l, 1), 35 + 4);
}

// With one topic a line, two headings and a single frame, 25 rows hold
// 25 - 2 - 3 - 1 = 19 topics, and the window takes every row.
TEST(MenuLayoutTest, MenuTallerThanTheScreenIsCut) {
  struct Case {
    uint8_t top_given;
    uint8_t slots;
    int topics_shown;
  };
  const std::vector<Case> cases = {{0, 1, 19}, {7, 1, 19}, {0, 2, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.top_given) + "/" + std::to_string(c.slots));
    MenuRecord m = Numbered(30, 0);
    m.Heading1 = "Heading one";
    m.Heading2 = "Heading two";
    m.TopicsPerLine = c.slots;
    m.TopRow = c.top_given;
    const MenuLayout l = LayOutMenu(m, kRows);
    EXPECT_EQ(m.TopicCount, c.topics_shown);
    if (c.slots == 1) {
      EXPECT_EQ(l.MenuHeight, 25);
      // A given top row would be moved up to row 0; the window starts at 1.
      EXPECT_EQ(l.TopRow, 1);
      EXPECT_EQ(l.BottomRow, 25);
      EXPECT_EQ(TopicRow(m, l, c.topics_shown), 23);
    }
  }
}

TEST(MenuLayoutTest, CutShadowedMenuKeepsTheLastRowForItsShadow) {
  MenuRecord m = ColourMenu(30, 10);
  m.TopRow = 9;
  const MenuLayout l = LayOutMenu(m, kRows);
  // 25 - 3 frame rows - 3 heading rows - 1 blank line.
  EXPECT_EQ(m.TopicCount, 18);
  EXPECT_EQ(l.TopRow, 1);
  EXPECT_EQ(l.BottomRow, 24);
}

// Whatever the record holds, the window and its shadow stay on the screen
// and every topic cell lies inside the window.
TEST(MenuLayoutTest, EveryWindowStaysOnTheScreen) {
  const std::vector<int> topic_counts = {1, 2, 5, 10, 16, 25, 30};
  const std::vector<uint8_t> slot_counts = {0, 1, 3, 7, 40};
  const std::vector<uint8_t> styles = {0, 1, 5, 8, 10};
  const std::vector<uint8_t> lefts = {0, 1, 2, 40, 79, 200};
  const std::vector<uint8_t> tops = {0, 1, 12, 25, 200};
  const std::vector<uint8_t> margins = {0, 2, 38, 200};
  const std::vector<int> lengths = {0, 5, 40};
  int checked = 0;
  for (int topics : topic_counts)
    for (uint8_t slots : slot_counts)
      for (uint8_t style : styles)
        for (uint8_t left : lefts)
          for (uint8_t top : tops)
            for (uint8_t margin : margins)
              for (int length : lengths) {
                MenuRecord m;
                m.Heading1 = "Heading";
                for (int k = 1; k <= topics; ++k) m.Topic[k] = std::string(length, 'T');
                m.TopicCount = static_cast<int16_t>(topics);
                m.TopicsPerLine = slots;
                m.HotKeyStyle = HotKeyStyleValue{kNumberHotKeys};
                m.BoxStyle = BoxStyleValue{style};
                m.LeftColumn = left;
                m.TopRow = top;
                m.Margin = margin;
                const MenuLayout l = LayOutMenu(m, kRows);
                const std::string what =
                    std::to_string(topics) + " topics, " + std::to_string(slots) +
                    " slots, style " + std::to_string(style) + " at " + std::to_string(left) + "," +
                    std::to_string(top) + " margin " + std::to_string(margin) + " length " +
                    std::to_string(length);
                const int shadow = l.Shadowed ? 1 : 0;
                ASSERT_GE(l.LeftColumn - (shadow && l.LeftColumn > 1 ? 1 : 0), 1) << what;
                ASSERT_LE(l.RightColumn, 80) << what;
                ASSERT_LE(l.LeftColumn, l.RightColumn) << what;
                ASSERT_GE(l.TopRow, 1) << what;
                ASSERT_LE(l.BottomRow + shadow, kRows) << what;
                ASSERT_GE(l.ColumnWidth, 0) << what;
                ASSERT_GE(m.TopicCount, 1) << what;
                ASSERT_LE(m.TopicCount, topics) << what;
                // Inside the frame where there is one; style 5 has no sides.
                const int inset = l.Framed ? 1 : 0;
                const int right_inset = l.Framed && m.BoxStyle != 5 ? 1 : 0;
                for (int n = 1; n <= m.TopicCount; ++n) {
                  const int x = TopicColumn(m, l, n), y = TopicRow(m, l, n);
                  ASSERT_GE(x - 1, l.LeftColumn + inset) << what << " topic " << n;
                  ASSERT_LE(x + l.ColumnWidth - 1, l.RightColumn - right_inset)
                      << what << " topic " << n;
                  ASSERT_GE(y, l.TopRow + inset) << what << " topic " << n;
                  ASSERT_LE(y, l.BottomRow - inset) << what << " topic " << n;
                }
                ++checked;
              }
  EXPECT_GT(checked, 0);
}

// Centring a window 79 columns wide would give column 0.
TEST(MenuLayoutTest, WindowSeventyNineColumnsWideIsPlacedOnTheScreen) {
  MenuRecord m;
  m.Topic[1] = std::string(38, 'a');
  m.Topic[2] = std::string(38, 'b');
  m.TopicCount = 2;
  m.TopicsPerLine = 2;
  m.HotKeyStyle = HotKeyStyleValue{kNoHotKeys};
  m.BoxStyle = BoxStyleValue{kBarBox};
  m.Margin = 0;
  const MenuLayout l = LayOutMenu(m, kRows);
  ASSERT_EQ(l.MenuWidth, 79);
  EXPECT_EQ(l.LeftColumn, 2);  // the shadow takes column 1
  EXPECT_EQ(l.RightColumn, 80);
  EXPECT_EQ(TopicColumn(m, l, 2) + 38 - 1, 80);
}

}  // namespace
