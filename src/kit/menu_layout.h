// SPDX-License-Identifier: MIT
// Where a pop-up menu goes: the layout steps that RunMenu takes on its own
// copy of the record before it draws anything. A pure function of the record
// and the number of screen rows, so that every position can be checked
// without a screen.
#pragma once

#include <cstdint>

#include "kit/menu_record.h"

namespace kit {

struct MenuLayout {
  int ColumnWidth = 0;
  int AvailableWidth = 0;
  int MenuWidth = 0;
  int LeftColumn = 0;
  int TopRow = 0;
  int RightColumn = 0;
  int BottomRow = 0;
  int HeadingRows = 0;
  int MenuHeight = 0;
  int FrameColumns = 0;
  int FrameRows = 0;
  bool Framed = false;
  bool Shadowed = false;
};

// Lays the menu out in place: settles the settings (TopicsPerLine,
// HotKeyStyle, BoxStyle, Margin), gives the topics their prefixes, fits,
// cuts and pads them to ColumnWidth, cuts TopicCount when the menu is taller
// than the screen and stores the window's left column and top row. Returns
// the computed values.
MenuLayout LayOutMenu(MenuRecord& menu, uint8_t screen_rows);

// The frame columns and frame rows a box style adds (styles outside 0..9
// count as 0).
int FrameColumnsOf(uint8_t box_style);
int FrameRowsOf(uint8_t box_style);

// Column of the first text cell of topic n (its pointer cell is one to the
// left) and its row, in a laid-out menu.
int TopicColumn(const MenuRecord& menu, const MenuLayout& layout, int n);
int TopicRow(const MenuRecord& menu, const MenuLayout& layout, int n);

// Rows of the two headings in a laid-out menu.
int Heading1Row(const MenuLayout& layout);
int Heading2Row(const MenuLayout& layout);

}  // namespace kit
