// SPDX-License-Identifier: MIT
// The cursor: its position and its shape, both held by the host.
#include "kit/cursor.h"

#include "platform/host.h"

namespace kit {

using platform::kDisplayColumns;

void ClearScreen(Kit& kit) {
  kit.host.ClearScreen();
}

void MoveCursor(Kit& kit, uint8_t col, uint8_t row) {
  if (col < 1 || col > kDisplayColumns || row < 1 || row > kit.Screen.ScreenRows) return;
  kit.host.SetCursorPos(col, row);
}

void PlaceCursor(Kit& kit, uint8_t col, uint8_t row) {
  kit.host.SetCursorPos(col, row);
}

void GetCursor(Kit& kit, uint8_t& col, uint8_t& row, uint8_t& top, uint8_t& bottom) {
  int c = 0, r = 0;
  kit.host.GetCursorPos(c, r);
  col = static_cast<uint8_t>(c);
  row = static_cast<uint8_t>(r);
  uint8_t t = 0, b = 0;
  kit.host.GetCursorShape(t, b);
  top = t & 0x0F;
  bottom = b & 0x0F;
}

void SetCursorShape(Kit& kit, uint8_t top, uint8_t bottom) {
  kit.host.SetCursorShape(top, bottom);
}

// A monochrome cell has 14 scan lines, a colour one 8.
void UseHalfBlockCursor(Kit& kit) {
  if (kit.Screen.MonoDisplay)
    SetCursorShape(kit, 8, 13);
  else
    SetCursorShape(kit, 4, 7);
}

void UseUnderlineCursor(Kit& kit) {
  if (kit.Screen.MonoDisplay)
    SetCursorShape(kit, 12, 13);
  else
    SetCursorShape(kit, 6, 7);
}

// A top below the bottom shows no cursor.
void HideCursor(Kit& kit) {
  SetCursorShape(kit, 14, 0);
}

}  // namespace kit
