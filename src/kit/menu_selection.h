// SPDX-License-Identifier: MIT
// What one key does to a laid-out pop-up menu: the highlight's next topic and
// whether the menu ends. A pure function of the menu copy, the key and the
// highlighted topic; the drawing and the key reading stay in RunMenu.
#pragma once

#include <cstdint>

#include "kit/key_reader.h"
#include "kit/menu_record.h"

namespace kit {

enum class MenuOutcome {
  kGoOn,       // the menu goes on
  kChosen,     // a topic was chosen: MenuCode 0
  kEscaped,    // Esc or the right button: MenuCode 1
  kHookEnded,  // the key hook set the key to 0: MenuCode is the hook's code
};

struct MenuMove {
  int16_t Choice = 1;
  MenuOutcome Outcome = MenuOutcome::kGoOn;
};

// The key as the hook left it, before upper-casing; `current` is within
// 1..TopicCount and so is the Choice that comes back.
MenuMove SelectByKey(const MenuRecord& menu, KeyCode key, int16_t current);

}  // namespace kit
