// The design being edited: 24 rows of 80 code page 437 characters, and the
// arms of every cell that lines were drawn into, so that a line drawn later
// joins what is there whatever the order of strokes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "edit/line_arms.h"

namespace edit {

inline constexpr int kGridColumns = 80;
inline constexpr int kGridRows = 24;
inline constexpr int kGridCells = kGridColumns * kGridRows;

struct DesignGrid {
  std::array<uint8_t, kGridCells> chars;
  std::array<Arms, kGridCells> arms{};

  DesignGrid() { chars.fill(' '); }
  bool operator==(const DesignGrid&) const = default;

  static bool Inside(int col, int row) {
    return col >= 1 && col <= kGridColumns && row >= 1 && row <= kGridRows;
  }
  static int At(int col, int row) { return (row - 1) * kGridColumns + (col - 1); }
  uint8_t& Char(int col, int row) { return chars[static_cast<size_t>(At(col, row))]; }
  uint8_t Char(int col, int row) const { return chars[static_cast<size_t>(At(col, row))]; }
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

// The rows as a screen file holds them: each 80 characters and 13 10.
std::string ScreenFileBytes(const DesignGrid& grid);
// The rows of a screen image into the grid, arms read back.
void GridFromRows(DesignGrid& grid, const std::array<std::string, kGridRows>& rows);

}  // namespace edit
