#include "support/menus.h"

#include "designer/colour_choices.h"
#include "designer/program_start.h"
#include "support/started_kit.h"

using namespace kit;

namespace testkit {

MenuRecord MainMenuRecord() {
  StartedDesigner started;
  SetUpMainMenu(started.d);
  return started.d.MainMenu;
}

MenuRecord ScreenColourMenuRecord() {
  StartedDesigner started;
  SetUpScreenColourMenu(started.d);
  return started.d.ScreenColourMenu;
}

MenuRecord TextColourMenuRecord() {
  StartedDesigner started;
  SetUpTextColourMenu(started.d);
  return started.d.TextColourMenu;
}

}  // namespace testkit
