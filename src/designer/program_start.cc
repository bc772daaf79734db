// SPDX-License-Identifier: MIT
#include "designer/program_start.h"

#include "design/colour_settings.h"
#include "designer/colour_choices.h"
#include "designer/conversion_run.h"
#include "designer/screen_editor.h"
#include "kit/frames.h"
#include "kit/key_reader.h"
#include "kit/kit.h"
#include "kit/pop_up_menu.h"
#include "kit/prompted_input.h"
#include "kit/text_screen.h"
#include "platform/host.h"

namespace designer {

using namespace design;

using kit::kDoubleSidesShadowBox;
using kit::kFunctionHotKeys;
using kit::Kit;
using kit::MenuRecord;
using platform::Host;

namespace {

constexpr int16_t kEditTopic = 1;
constexpr int16_t kExitTopic = 3;
constexpr uint8_t kFullBlock = 219;  // █, the background's character

// The one path the main menu chose. Only the highlighted topic counts, so
// Esc acts on it exactly as Enter would.
[[noreturn]] void RunChosenPath(Designer& d, int16_t menu_choice) {
  if (menu_choice == kExitTopic) d.kit.host.EndProgram(0);  // the screen stays as it is
  if (menu_choice == kEditTopic) EditScreen(d);             // FileName: the file just saved
  ConvertScreenFile(d);
}

}  // namespace

void StartKit(Kit& kit) {
  // The input unit reads the display kind, so the screen writer comes first.
  StartScreenWriter(kit);
  StartKeyReader(kit);
  StartWindowUnit(kit);
  StartInputUnit(kit);
}

MenuRecord SetUpMainMenu(Kit& kit) {
  MenuRecord menu;
  FillArea(kit, 1, 1, 80, 25, kBlue, kBlack, kFullBlock);
  SetMenuDefaults(kit, menu);
  menu.Heading1 = "Editor and Converter";
  menu.Heading2 = "Main Menu";
  menu.Topic[1] = "Edit a Screen";
  menu.Topic[2] = "Convert Screen File to Turbo Pascal";
  menu.Topic[3] = "Exit to DOS";
  menu.TopicCount = 3;
  menu.TopicsPerLine = 1;
  menu.HotKeyStyle = kFunctionHotKeys;
  menu.LeftColumn = 8;
  menu.TopRow = 8;
  menu.BoxStyle = kDoubleSidesShadowBox;
  menu.HighlightFore = kWhite;
  menu.HighlightBack = kLightGray;
  menu.NormalFore = kLightBlue;
  menu.NormalBack = kRed;
  menu.FrameFore = kYellow;
  menu.Margin = 2;
  menu.EscapeAllowed = true;
  return menu;
}

void RunScreenDesigner(Host& host) {
  Kit kit(host);  // the host itself is the console, already started
  StartKit(kit);
  Designer d(kit);  // FileName starts empty
  const kit::MenuResult result = RunMenu(kit, SetUpMainMenu(kit), true, kEditTopic);
  RunChosenPath(d, result.Choice);
}

}  // namespace designer
