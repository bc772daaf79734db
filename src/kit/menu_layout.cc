// SPDX-License-Identifier: MIT
#include "kit/menu_layout.h"

#include <algorithm>
#include <string>

namespace kit {

namespace {

constexpr int kMaxTopics = 30;

int TopicCountOf(const MenuRecord& menu) {
  return menu.TopicCount;
}

// The settings made sound: a topic count outside 1..30 is the caller's
// error, held inside the topic array so that nothing outside it is ever
// touched; at least one topic a line; a hot-key style the count allows
// (ten topics take F1 to F10, more take letters, more than 26 none).
void SettleSettings(MenuRecord& menu) {
  menu.TopicCount = static_cast<int16_t>(std::clamp<int>(menu.TopicCount, 1, kMaxTopics));
  const int n = TopicCountOf(menu);
  if (menu.TopicsPerLine == 0) menu.TopicsPerLine = 1;
  if (n == 10 && menu.HotKeyStyle == kNumberHotKeys) menu.HotKeyStyle = kFunctionHotKeys;
  if (n > 10 && (menu.HotKeyStyle == kNumberHotKeys || menu.HotKeyStyle == kFunctionHotKeys))
    menu.HotKeyStyle = kLetterHotKeys;
  if (menu.HotKeyStyle > kCapitalHotKeys || n > 26) menu.HotKeyStyle = kNoHotKeys;
}

std::string PrefixOf(int n, int topic_count, uint8_t hot_key_style) {
  switch (hot_key_style) {
    case kNumberHotKeys:
      return std::to_string(n) + " ";
    case kLetterHotKeys:
      return std::string(1, static_cast<char>('A' + n - 1)) + " ";
    case kFunctionHotKeys:
      if (topic_count < 10) return "F" + std::to_string(n) + " ";
      return n < 10 ? "F" + std::to_string(n) + "  " : "F10 ";
    default:
      return "";
  }
}

// Each topic gets its hot key in front of it ("F1 ", "1 ", "A ").
void AddPrefixes(MenuRecord& menu) {
  const int n = TopicCountOf(menu);
  for (int k = 1; k <= n; ++k) {
    menu.Topic[k] = PrefixOf(k, n, menu.HotKeyStyle) + menu.Topic[k].Str();
  }
}

// The widest topic, its hot key included, sets the column width.
int LongestTopic(const MenuRecord& menu) {
  int longest = 0;
  for (int k = 1; k <= TopicCountOf(menu); ++k) {
    longest = std::max(longest, static_cast<int>(menu.Topic[k].Length()));
  }
  return longest;
}

// The width the topics may take: the screen less both margins and the
// frame. A margin that leaves no room at all is the caller's error, and it
// is narrowed until one text cell fits.
int AvailableWidthOf(MenuRecord& menu, int frame_columns) {
  const int widest_margin = (79 - frame_columns - 1) / 2;
  if (menu.Margin > widest_margin) menu.Margin = static_cast<uint8_t>(widest_margin);
  return 79 - 2 * menu.Margin - frame_columns;
}

// Topics lose at most three characters before fewer go side by
// side; a width cut so hard that it would go below zero lowers the column
// slots instead.
void FitWidth(int available, int& slots, int& width) {
  if (slots * (width + 1) <= available) return;
  if (slots * (width - 2) <= available && available / slots >= 1) {
    width = available / slots - 1;
    return;
  }
  while (slots > 0 && slots * (width + 1) > available) --slots;
  if (slots == 0) {
    width = available - 1;
    slots = 1;
  }
}

// Every topic cut or padded to the column width.
void CutAndPad(MenuRecord& menu, int width) {
  for (int k = 1; k <= TopicCountOf(menu); ++k) {
    Text40& topic = menu.Topic[k];
    topic.Truncate(static_cast<size_t>(width));
    while (static_cast<int>(topic.Length()) < width) topic.Append(uint8_t{' '});
  }
}

// Across: centred, or from the column given; a window that would run past
// column 80 is moved left to end there. Centring a window 79 columns wide
// would give column 0; it starts at column 1 instead.
void PlaceAcross(MenuRecord& menu, MenuLayout& layout) {
  const int width = layout.MenuWidth;
  int left = menu.LeftColumn;
  if (left == 0) left = std::max(1, (80 - width) / 2);
  if (left + width < 80) {
    layout.RightColumn = left + width;
  } else {
    layout.RightColumn = 80;
    left = 81 - width;
  }
  layout.LeftColumn = left;
}

int NonEmptyHeadings(const MenuRecord& menu) {
  return (menu.Heading1.Empty() ? 0 : 1) + (menu.Heading2.Empty() ? 0 : 1);
}

// Down: as many topic lines as the screen holds, centred or from the row
// given, moved up to fit with its shadow. A window as tall as the screen
// whose top row was given would be moved up to row 0; it starts at row 1
// instead.
void PlaceDown(MenuRecord& menu, MenuLayout& layout, int screen_rows) {
  const int slots = menu.TopicsPerLine;
  int n = TopicCountOf(menu);
  const int lines = n / slots + (n % slots > 0 ? 1 : 0);
  int h = NonEmptyHeadings(menu);
  if (h > 0) ++h;
  if (menu.BoxStyle == kBarBox) ++h;
  const int below = h > 0 ? 1 : 0;
  int height = layout.FrameRows + lines + h + below;
  if (height > screen_rows) {
    n = std::clamp(slots * (screen_rows - layout.FrameRows - h - below), 1, n);
    menu.TopicCount = static_cast<int16_t>(n);
    height = screen_rows;
  }
  int top = menu.TopRow;
  if (top == 0) top = (screen_rows - height) / 2 + 1;
  const int shadow = layout.Shadowed ? 1 : 0;
  if (top + height - 1 <= screen_rows) {
    layout.BottomRow = top + height - 1 - shadow;
  } else {
    layout.BottomRow = screen_rows - shadow;
    top = std::max(1, screen_rows - height);
  }
  layout.TopRow = top;
  layout.HeadingRows = h;
  layout.MenuHeight = height;
}

}  // namespace

int FrameColumnsOf(uint8_t box_style) {
  if (box_style >= kSingleBox && box_style <= kDoubleTopBox) return 2;
  if (box_style == kBarBox) return 1;
  if (box_style >= kSingleShadowBox && box_style <= kDoubleTopShadowBox) return 3;
  return 0;
}

int FrameRowsOf(uint8_t box_style) {
  if (box_style >= kSingleBox && box_style <= kBarBox) return 2;
  if (box_style >= kSingleShadowBox && box_style <= kDoubleTopShadowBox) return 3;
  return 0;
}

MenuLayout LayOutMenu(MenuRecord& menu, uint8_t screen_rows) {
  MenuLayout layout;
  SettleSettings(menu);
  AddPrefixes(menu);
  int width = LongestTopic(menu);
  if (menu.BoxStyle > kDoubleTopShadowBox) menu.BoxStyle = kNoBox;
  layout.Framed = menu.BoxStyle != kNoBox;
  layout.Shadowed = menu.BoxStyle >= kBarBox;
  layout.FrameColumns = FrameColumnsOf(menu.BoxStyle);
  layout.FrameRows = FrameRowsOf(menu.BoxStyle);
  layout.AvailableWidth = AvailableWidthOf(menu, layout.FrameColumns);

  int slots = menu.TopicsPerLine;
  FitWidth(layout.AvailableWidth, slots, width);
  menu.TopicsPerLine = static_cast<uint8_t>(slots);
  layout.ColumnWidth = width;
  CutAndPad(menu, width);

  layout.MenuWidth = 2 * menu.Margin + slots * (width + 1) + layout.FrameColumns;
  PlaceAcross(menu, layout);
  PlaceDown(menu, layout, screen_rows);
  menu.LeftColumn = static_cast<uint8_t>(layout.LeftColumn);
  menu.TopRow = static_cast<uint8_t>(layout.TopRow);
  return layout;
}

int TopicColumn(const MenuRecord& menu, const MenuLayout& layout, int n) {
  const int slots = menu.TopicsPerLine;
  const int slot = n % slots == 0 ? slots : n % slots;
  return layout.LeftColumn + menu.Margin + (layout.ColumnWidth + 1) * (slot - 1) + 1 +
         (layout.Framed ? 1 : 0);
}

int TopicRow(const MenuRecord& menu, const MenuLayout& layout, int n) {
  const int slots = menu.TopicsPerLine;
  const int line = (n + slots - 1) / slots;
  return layout.TopRow + line + layout.HeadingRows - (menu.BoxStyle == kNoBox ? 1 : 0);
}

int Heading1Row(const MenuLayout& layout) {
  return layout.TopRow + (layout.Framed ? 1 : 0);
}

int Heading2Row(const MenuLayout& layout) {
  return Heading1Row(layout) + (layout.HeadingRows != 2 ? 1 : 0);
}

}  // namespace kit
