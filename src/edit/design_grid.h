// SPDX-License-Identifier: MIT
// The design being edited: the screen file's sheet (24 rows of 80 code page
// 437 characters, design/screen_sheet.h), and the arms of every cell that
// lines were drawn into, so that a line drawn later joins what is there
// whatever the order of strokes.
#pragma once

#include <array>
#include <cstdint>

#include "design/screen_sheet.h"
#include "edit/line_arms.h"

namespace edit {

inline constexpr int kGridColumns = design::kSheetColumns;
inline constexpr int kGridRows = design::kSheetRows;
inline constexpr int kGridCells = design::kSheetCells;

struct DesignGrid {
  design::ScreenSheet sheet;
  std::array<Arms, kGridCells> arms{};

  bool operator==(const DesignGrid&) const = default;

  static bool Inside(int col, int row) { return design::ScreenSheet::Inside(col, row); }
  static int At(int col, int row) { return design::ScreenSheet::At(col, row); }
  uint8_t& Char(int col, int row) { return sheet.Char(col, row); }
  uint8_t Char(int col, int row) const { return sheet.Char(col, row); }
  Arms& ArmsAt(int col, int row) { return arms[static_cast<size_t>(At(col, row))]; }
  Arms ArmsAt(int col, int row) const { return arms[static_cast<size_t>(At(col, row))]; }
};

// The cell beside (col, row) on the side.
void StepTowards(Side side, int& col, int& row);

// A character put in a cell: a box character brings its arms, any other
// clears them.
void PutChar(DesignGrid& grid, int col, int row, uint8_t ch);

// A pen stroke from the cell into its neighbour: both gain the arm and show
// the glyph their arms ask for. False when the neighbour is off the design.
bool DrawStroke(DesignGrid& grid, int col, int row, Side side, uint8_t style);
// The eraser's stroke: both cells lose the arm between them; a cell left
// without arms becomes a blank.
bool EraseStroke(DesignGrid& grid, int col, int row, Side side);
// The frame of the rectangle drawn with the pen.
void DrawFrame(DesignGrid& grid, int left, int top, int right, int bottom, uint8_t style);

// The arms read back from the characters alone (a loaded file): a box
// character's arm counts where its neighbour shows the arm facing it, so a
// line's end does not reach into the blank beside it.
void ReadArms(DesignGrid& grid);

// A loaded sheet as a grid, its arms read back.
DesignGrid GridOfSheet(const design::ScreenSheet& sheet);

}  // namespace edit
