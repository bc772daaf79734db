// SPDX-License-Identifier: MIT
// The start-up steps of the screen layer. The screen's operations have
// headers of their own: cell_writes.h, cursor.h, frames.h and
// text_utilities.h.
#pragma once

#include "kit/kit.h"

namespace kit {

// Reads what the display is: MonoDisplay and RetraceWait.
void StartScreenWriter(Kit& kit);
// Sets ScreenRows from the display, and the window unit's settings.
void StartWindowUnit(Kit& kit);

}  // namespace kit
