// SPDX-License-Identifier: MIT
// The pop-up menu: a window with up to two headings and up to 30 topics, one
// highlighted, chosen with the keys, the mouse or a hot key.
#pragma once

#include <cstdint>

#include "kit/kit.h"
#include "kit/menu_record.h"

namespace kit {

void SetMenuDefaults(Kit& kit, MenuRecord& menu);
// Opens on `first_choice`, kept within the topics shown. Leaves the key
// reader's MouseColumnThreshold at 2 for the rest of the run.
MenuResult RunMenu(Kit& kit, MenuRecord menu, bool restore_screen, int16_t first_choice);

}  // namespace kit
