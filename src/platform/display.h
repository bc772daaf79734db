// SPDX-License-Identifier: MIT
// The display both hosts share: 2,000 cells of a character and an attribute,
// the cursor's place and shape, and whether anything changed since the host
// last showed it.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

struct ScreenCell {
  uint8_t Character = 32;
  uint8_t Attribute = 7;
  bool operator==(const ScreenCell&) const = default;
};

constexpr int kDisplayColumns = 80;
constexpr int kDisplayRows = 25;
constexpr int kDisplayCells = kDisplayColumns * kDisplayRows;

using CellBuffer = std::array<ScreenCell, kDisplayCells>;

class Display {
 public:
  Display() { cells_.fill(ScreenCell{}); }

  // By cell number 0..1999; a write outside is dropped (and counted), a read
  // outside gives a blank in attribute 7.
  ScreenCell Read(int cell) const { return Inside(cell) ? cells_[cell] : ScreenCell{}; }
  void Write(int cell, ScreenCell value);
  void WriteChar(int cell, uint8_t ch);
  void WriteAttr(int cell, uint8_t attribute);
  // Every cell a blank in this attribute, the cursor to (1, 1).
  void Clear(uint8_t attribute);

  // Column and row from 1, and the first and last scan line; both read back
  // exactly as they were set, even off the screen.
  void SetCursorPos(int col, int row);
  int CursorCol() const { return cursor_col_; }
  int CursorRow() const { return cursor_row_; }
  void SetCursorShape(uint8_t top, uint8_t bottom);
  uint8_t CursorTop() const { return cursor_top_; }
  uint8_t CursorBottom() const { return cursor_bottom_; }

  const CellBuffer& Cells() const { return cells_; }
  ScreenCell Cell(int col, int row) const { return Read((row - 1) * kDisplayColumns + col - 1); }
  // True once after any change; the host shows the display then.
  bool TakeChanged();
  void MarkChanged() { changed_ = true; }
  int DroppedWrites() const { return dropped_writes_; }

 private:
  static bool Inside(int cell) { return cell >= 0 && cell < kDisplayCells; }
  bool Drop(int cell);

  CellBuffer cells_{};
  int cursor_col_ = 1, cursor_row_ = 1;
  uint8_t cursor_top_ = 6, cursor_bottom_ = 7;
  bool changed_ = true;
  int dropped_writes_ = 0;
};

}  // namespace platform
