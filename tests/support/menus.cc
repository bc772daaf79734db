// SPDX-License-Identifier: MIT
#include "support/menus.h"

#include "designer/colour_choices.h"
#include "designer/program_start.h"
#include "support/started_kit.h"

using namespace kit;

namespace testkit {

// Each call starts a kit of its own, which is destroyed on return, once the record has been made
// as the return value.
MenuRecord MainMenuRecord() {
  StartedKit started;
  return designer::SetUpMainMenu(started.kit);
}

MenuRecord ScreenColourMenuRecord() {
  StartedKit started;
  return designer::SetUpScreenColourMenu(started.kit);
}

MenuRecord TextColourMenuRecord() {
  StartedKit started;
  return designer::SetUpTextColourMenu(started.kit);
}

}  // namespace testkit
