// SPDX-License-Identifier: MIT
// The settings of one pop-up menu and what a run of it ends on: the records
// that the menu's layout, its key handling and its window share.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "kit/bounded_string.h"
#include "kit/box_style.h"
#include "kit/key_reader.h"

namespace kit {

// MenuRecord::HotKeyStyle values: which keys pick a topic at once, shown in
// front of each topic (kCapitalHotKeys: its first capital, highlighted).
enum HotKeyStyleValue : uint8_t {
  kNoHotKeys = 0,
  kNumberHotKeys = 1,
  kLetterHotKeys = 2,
  kFunctionHotKeys = 3,
  kCapitalHotKeys = 4,
};

using MenuKeyHook = std::function<void(KeyCode& key, int16_t topic, int16_t& code)>;

struct MenuRecord {
  Text40 Heading1;
  Text40 Heading2;
  std::array<Text40, 31> Topic;  // 1 to 30; entry 0 unused
  int16_t TopicCount = 0;
  uint8_t TopicsPerLine = 0;
  HotKeyStyleValue HotKeyStyle = kNoHotKeys;
  uint8_t LeftColumn = 0;
  uint8_t TopRow = 0;
  BoxStyleValue BoxStyle = kNoBox;
  uint8_t HighlightFore = 0;
  uint8_t HighlightBack = 0;
  uint8_t NormalFore = 0;
  uint8_t NormalBack = 0;
  uint8_t FrameFore = 0;
  uint8_t Margin = 0;
  bool EscapeAllowed = false;
  MenuKeyHook KeyHook;  // empty: does nothing
};

// What a menu run ends on: the highlighted topic and how it ended (0 chosen,
// 1 escaped, else the key hook's code).
struct MenuResult {
  int16_t Choice = 1;
  int16_t Code = 0;
};

}  // namespace kit
