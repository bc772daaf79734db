// SPDX-License-Identifier: MIT
// The application's own menu records, made by its own set-up steps on a kit
// started for the purpose, so that the kit's tests show exactly the menus
// the program shows.
#pragma once

#include "kit/pop_up_menu.h"

namespace testkit {

kit::MenuRecord MainMenuRecord();          // SetUpMainMenu
kit::MenuRecord ScreenColourMenuRecord();  // SetUpScreenColourMenu: eight colours, at column 5
kit::MenuRecord TextColourMenuRecord();    // SetUpTextColourMenu: sixteen colours, at column 50

}  // namespace testkit
