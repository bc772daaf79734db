// SPDX-License-Identifier: MIT
#include "platform/display.h"

namespace platform {

// Changes the cells and the cursor and raises changed_, which TakeChanged reads and lowers; cell
// writes first pass Drop, which counts and refuses numbers outside 0 to 1999.
bool Display::Drop(int cell) {
  if (Inside(cell)) return false;
  ++dropped_writes_;
  return true;
}

void Display::Write(int cell, ScreenCell value) {
  if (Drop(cell)) return;
  cells_[cell] = value;
  changed_ = true;
}

void Display::WriteChar(int cell, uint8_t ch) {
  if (Drop(cell)) return;
  cells_[cell].Character = ch;
  changed_ = true;
}

void Display::WriteAttr(int cell, uint8_t attribute) {
  if (Drop(cell)) return;
  cells_[cell].Attribute = attribute;
  changed_ = true;
}

void Display::Clear(uint8_t attribute) {
  cells_.fill(ScreenCell{32, attribute});
  // The fill leaves changed_ alone; this call raises it.
  SetCursorPos(1, 1);
}

void Display::SetCursorPos(int col, int row) {
  cursor_col_ = col;
  cursor_row_ = row;
  changed_ = true;
}

void Display::SetCursorShape(uint8_t top, uint8_t bottom) {
  cursor_top_ = top;
  cursor_bottom_ = bottom;
  changed_ = true;
}

// The flag starts true, so the first call reports a change even on an untouched display.
bool Display::TakeChanged() {
  const bool changed = changed_;
  changed_ = false;
  return changed;
}

}  // namespace platform
