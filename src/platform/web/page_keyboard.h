// SPDX-License-Identifier: MIT
// A browser's keys as the PC keyboard gave them: the key's place on the
// keyboard (KeyboardEvent.code) for the keys and combinations that have no
// character (every Alt letter by its physical key, whatever the layout;
// Ctrl and Alt with the function keys; the cursor block), the character it
// typed (KeyboardEvent.key) otherwise, as the code page 437 character where
// it has one. Ctrl-C is the break unless the program takes it as a key.
// Pure: the tests feed it the strings a browser gives.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/input_event.h"

namespace platform {

struct PageKey {
  enum class Kind { Key, Break };
  Kind kind = Kind::Key;
  PcKey key;
  uint8_t modifiers = kNoModifier;
};

// A key pressed (or repeated) with the modifiers (kShift, kAlt, kCtrl; the
// page leaves out Alt Gr's Ctrl and Alt); nothing when it gives nothing on
// the PC (a modifier alone, a character outside code page 437).
std::optional<PageKey> PressedPageKey(std::string_view code, std::string_view key,
                                      uint8_t modifiers);

// The keys with what they remember: Alt held and digits typed on the
// keypad give the character of that decimal code once Alt is let go, as
// the PC's keyboard did.
class PageKeyboard {
 public:
  std::optional<PageKey> Press(std::string_view code, std::string_view key, uint8_t modifiers);
  std::optional<PageKey> Release(std::string_view code);

 private:
  int alt_code_ = -1;  // the digits' number so far; -1: none typed
};

}  // namespace platform
