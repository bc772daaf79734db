// SPDX-License-Identifier: MIT
#include "edit/design_grid.h"

namespace edit {

// Keeps the characters and the line arms of a design in step as strokes are drawn and erased. A
// stroke runs between two neighbouring cells: StepTowards finds the second, the arm is set or
// removed on both facing sides, and the glyph is picked again from the arms. DrawFrame is built
// from such strokes, while ReadArms goes the other way and gets arms from the characters of a
// loaded sheet.
void StepTowards(Side side, int& col, int& row) {
  switch (side) {
    case Side::Up:
      --row;
      break;
    case Side::Down:
      ++row;
      break;
    case Side::Left:
      --col;
      break;
    case Side::Right:
      ++col;
      break;
  }
}

void PutChar(DesignGrid& grid, int col, int row, uint8_t ch) {
  grid.Char(col, row) = ch;
  grid.ArmsAt(col, row) = ArmsOf(ch).value_or(Arms{});
}

bool DrawStroke(DesignGrid& grid, int col, int row, Side side, uint8_t style) {
  int next_col = col, next_row = row;
  StepTowards(side, next_col, next_row);
  // Checked before the arms are touched, since they are indexed by position.
  if (!DesignGrid::Inside(col, row) || !DesignGrid::Inside(next_col, next_row)) return false;
  Arms& from = grid.ArmsAt(col, row);
  Arms& to = grid.ArmsAt(next_col, next_row);
  from = WithArm(from, side, style);
  to = WithArm(to, Opposite(side), style);
  grid.Char(col, row) = GlyphFor(from);
  grid.Char(next_col, next_row) = GlyphFor(to);
  return true;
}

bool EraseStroke(DesignGrid& grid, int col, int row, Side side) {
  int next_col = col, next_row = row;
  StepTowards(side, next_col, next_row);
  if (!DesignGrid::Inside(col, row) || !DesignGrid::Inside(next_col, next_row)) return false;
  const auto erase = [&grid](int c, int r, Side s) {
    Arms& arms = grid.ArmsAt(c, r);
    // A cell without this arm keeps its character, so text beside a line isn't wiped.
    if (arms.On(s) == kNoArm) return;
    arms = WithoutArm(arms, s);
    grid.Char(c, r) = GlyphFor(arms);
  };
  erase(col, row, side);
  erase(next_col, next_row, Opposite(side));
  return true;
}

void DrawFrame(DesignGrid& grid, int left, int top, int right, int bottom, uint8_t style) {
  // Stops before right, as a stroke also fills the next cell: a frame from 2 to 5 takes strokes
  // from 2, 3 and 4.
  for (int c = left; c < right; ++c) {
    DrawStroke(grid, c, top, Side::Right, style);
    if (bottom != top) DrawStroke(grid, c, bottom, Side::Right, style);
  }
  for (int r = top; r < bottom; ++r) {
    DrawStroke(grid, left, r, Side::Down, style);
    if (right != left) DrawStroke(grid, right, r, Side::Down, style);
  }
}

void ReadArms(DesignGrid& grid) {
  for (int row = 1; row <= kGridRows; ++row) {
    for (int col = 1; col <= kGridColumns; ++col) {
      Arms arms = ArmsOf(grid.Char(col, row)).value_or(Arms{});
      for (const Side side : {Side::Up, Side::Down, Side::Left, Side::Right}) {
        if (arms.On(side) == kNoArm) continue;
        int c = col, r = row;
        StepTowards(side, c, r);
        // Looks at the neighbour's character, not its stored arms, so the scan order doesn't
        // matter: cells further on have no arms read yet.
        const bool faced = DesignGrid::Inside(c, r) &&
                           ArmsOf(grid.Char(c, r)).value_or(Arms{}).On(Opposite(side)) != kNoArm;
        if (!faced) arms.On(side) = kNoArm;
      }
      grid.ArmsAt(col, row) = arms;
    }
  }
}

DesignGrid GridOfSheet(const design::ScreenSheet& sheet) {
  DesignGrid grid;
  grid.sheet = sheet;
  ReadArms(grid);
  return grid;
}

}  // namespace edit
