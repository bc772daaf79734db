// SPDX-License-Identifier: MIT
// The program's entry: start-up, the main menu, and the one path chosen.
#pragma once

#include "designer/designer.h"
#include "kit/pop_up_menu.h"
#include "platform/display.h"

namespace platform {
class Host;
}  // namespace platform

namespace designer {

// Runs the whole program on the host; it ends through Host::EndProgram.
[[noreturn]] void RunScreenDesigner(platform::Host& host);

// The start-up steps and the main menu's record, for the tests.
void StartKit(kit::Kit& kit);
kit::MenuRecord SetUpMainMenu(kit::Kit& kit);

}  // namespace designer
