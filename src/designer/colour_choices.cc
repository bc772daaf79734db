#include "designer/colour_choices.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "designer/colour_settings.h"
#include "kit/cell_writes.h"
#include "kit/pop_up_menu.h"

namespace designer {

using kit::kDoubleSidesShadowBox;
using kit::kFunctionHotKeys;
using kit::MenuRecord;

namespace {

constexpr size_t kScreenColours = kLightGray + 1;  // the background colours
constexpr size_t kTextColours = kWhite + 1;

// A colour menu's record, given the defaults while it is still all zero and
// then the values of the colour menus. Only the headings, the number of
// topics and the left column differ between them.
void SetUpColourMenu(Designer& d, MenuRecord& menu, std::string_view heading2, size_t topics,
                     uint8_t left_column) {
  menu = MenuRecord{};
  SetMenuDefaults(d.kit, menu);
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
  menu.EscapeAllowed = 1;
}

// The colour number of the topic the menu ended on. The menu only ever
// returns a topic it showed; the clamp keeps a stray value inside the table.
uint8_t ChosenColour(const Designer& d, size_t topics) {
  const int16_t k = std::clamp<int16_t>(d.MenuChoice, 1, static_cast<int16_t>(topics));
  return static_cast<uint8_t>(k - 1);
}

}  // namespace

uint8_t RunColourMenu(Designer& d, const MenuRecord& menu) {
  d.MenuChoice = 1;  // every colour menu opens on Black
  RunMenu(d.kit, menu, true, d.MenuChoice, d.MenuCode);
  // MenuCode is never looked at: Esc takes the highlighted topic.
  return ChosenColour(d, static_cast<size_t>(menu.TopicCount));
}

void SetUpStringColourMenu(Designer& d) {
  SetUpColourMenu(d, d.StringColourMenu, "FOR TEXT", kTextColours, 50);
}

void SetUpScreenColourMenu(Designer& d) {
  SetUpColourMenu(d, d.ScreenColourMenu, "FOR SCREEN", kScreenColours, 5);
}

void SetUpTextColourMenu(Designer& d) {
  SetUpColourMenu(d, d.TextColourMenu, "FOR TEXT", kTextColours, 50);
}

void RedisplayImage(Designer& d) {
  // Each row with its own length: the cells after a short row keep what
  // they showed, and row 25 is never touched.
  for (int r = 1; r <= kScreenFileRows; ++r) {
    WriteAT(d.kit, 1, static_cast<uint8_t>(r), d.Colours.RedisplayFore, d.Colours.RedisplayBack,
            d.Image.Row(r));
  }
}

void ChooseScreenColour(Designer& d) {
  d.Colours.RedisplayFore = kWhite;
  const uint8_t colour = RunColourMenu(d, d.ScreenColourMenu);
  d.Colours.ScreenColourName = ColourNames[colour];
  d.Colours.RedisplayBack = colour;
  RedisplayImage(d);
}

void ChooseTextColour(Designer& d) {
  const uint8_t colour = RunColourMenu(d, d.TextColourMenu);
  d.Colours.TextColourName = ColourNames[colour];
  d.Colours.RedisplayFore = colour;
  RedisplayImage(d);
}

}  // namespace designer
