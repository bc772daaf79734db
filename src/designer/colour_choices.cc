// SPDX-License-Identifier: MIT
#include "designer/colour_choices.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "design/colour_settings.h"
#include "kit/cell_writes.h"
#include "kit/pop_up_menu.h"

namespace designer {

using namespace design;

using kit::kDoubleSidesShadowBox;
using kit::kFunctionHotKeys;
using kit::Kit;
using kit::MenuRecord;

namespace {

constexpr size_t kScreenColours = kLightGray + 1;  // the background colours
constexpr size_t kTextColours = kWhite + 1;

// A colour menu's record, given the defaults while it is still all zero and
// then the values of the colour menus. Only the headings, the number of
// topics and the left column differ between them.
MenuRecord ColourMenu(Kit& kit, std::string_view heading2, size_t topics, uint8_t left_column) {
  MenuRecord menu;
  SetMenuDefaults(kit, menu);
  menu.Heading1 = "CHOOSE COLOR";
  menu.Heading2 = heading2;
  for (size_t k = 1; k <= topics; ++k) menu.Topic[k] = kColourTopics[k - 1];
  menu.TopicCount = static_cast<int16_t>(topics);
  menu.TopicsPerLine = 1;
  menu.HotKeyStyle = kFunctionHotKeys;
  menu.LeftColumn = left_column;
  menu.TopRow = 6;
  menu.BoxStyle = kDoubleSidesShadowBox;
  menu.HighlightFore = kYellow;
  menu.HighlightBack = kBlack;
  menu.NormalFore = kWhite;
  menu.NormalBack = kBlue;
  menu.FrameFore = kYellow;
  menu.Margin = 2;
  menu.EscapeAllowed = true;
  return menu;
}

// The colour number of the topic the menu ended on. The menu only ever
// returns a topic it showed; the clamp keeps a stray value inside the table.
uint8_t ChosenColour(int16_t choice, size_t topics) {
  const int16_t k = std::clamp<int16_t>(choice, 1, static_cast<int16_t>(topics));
  return static_cast<uint8_t>(k - 1);
}

}  // namespace

uint8_t RunColourMenu(Kit& kit, const MenuRecord& menu) {
  constexpr int16_t kBlackTopic = 1;  // every colour menu opens on Black
  // The code is never looked at: Esc takes the highlighted topic.
  const kit::MenuResult result = RunMenu(kit, menu, true, kBlackTopic);
  return ChosenColour(result.Choice, static_cast<size_t>(menu.TopicCount));
}

MenuRecord SetUpStringColourMenu(Kit& kit) {
  return ColourMenu(kit, "FOR TEXT", kTextColours, 50);
}

MenuRecord SetUpScreenColourMenu(Kit& kit) {
  return ColourMenu(kit, "FOR SCREEN", kScreenColours, 5);
}

MenuRecord SetUpTextColourMenu(Kit& kit) {
  return ColourMenu(kit, "FOR TEXT", kTextColours, 50);
}

void RedisplayImage(Kit& kit, const ScreenImage& image, const ColourSettings& colours) {
  // Each row with its own length: the cells after a short row keep what
  // they showed, and row 25 is never touched.
  for (int r = 1; r <= kScreenFileRows; ++r) {
    WriteAT(kit, 1, static_cast<uint8_t>(r), colours.RedisplayFore, colours.RedisplayBack,
            image.Row(r));
  }
}

void ChooseScreenColour(Kit& kit, const ScreenImage& image, ColourSettings& colours) {
  colours.RedisplayFore = kWhite;
  const uint8_t colour = RunColourMenu(kit, SetUpScreenColourMenu(kit));
  colours.ScreenColourName = ColourNames[colour];
  colours.RedisplayBack = colour;
  RedisplayImage(kit, image, colours);
}

void ChooseTextColour(Kit& kit, const ScreenImage& image, ColourSettings& colours) {
  const uint8_t colour = RunColourMenu(kit, SetUpTextColourMenu(kit));
  colours.TextColourName = ColourNames[colour];
  colours.RedisplayFore = colour;
  RedisplayImage(kit, image, colours);
}

}  // namespace designer
