// The program's entry: start-up, the main menu, and the one path chosen.
#pragma once

#include "designer/designer.h"
#include "platform/host.h"

// Runs the whole program on the host; it ends through Host::EndProgram.
[[noreturn]] void RunScreenDesigner(Host& host);

// The start-up steps and the main menu's record, for the tests.
void StartKit(Kit& kit);
void SetUpMainMenu(Designer& d);
