// SPDX-License-Identifier: MIT
// Windows over the screen: OpenWindow saves the area it covers (with its
// shadow) and the cursor on a stack of at most ten; CloseWindow puts them back.
#pragma once

#include <cstdint>

#include "kit/kit.h"

namespace kit {

void OpenWindow(Kit& kit, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t foreground,
                uint8_t background, uint8_t box_style);
void CloseWindow(Kit& kit);
void WindowError(Kit& kit, uint8_t code);
// The message text for a window error code.
const char* WindowErrorText(uint8_t code);

}  // namespace kit
