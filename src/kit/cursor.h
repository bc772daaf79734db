// SPDX-License-Identifier: MIT
// The cursor: its position and its shape, both held by the host, and the
// clearing of the whole screen.
#pragma once

#include <cstdint>

#include "kit/kit.h"

namespace kit {

void ClearScreen(Kit& kit);
// Only onto the screen: a position off it leaves the cursor where it is.
void MoveCursor(Kit& kit, uint8_t col, uint8_t row);
// Anywhere, off the screen too.
void PlaceCursor(Kit& kit, uint8_t col, uint8_t row);
void GetCursor(Kit& kit, uint8_t& col, uint8_t& row, uint8_t& top, uint8_t& bottom);
void SetCursorShape(Kit& kit, uint8_t top, uint8_t bottom);
void UseHalfBlockCursor(Kit& kit);
void UseUnderlineCursor(Kit& kit);
void HideCursor(Kit& kit);

}  // namespace kit
