// SPDX-License-Identifier: MIT
// SDL's keys as the PC keyboard gave them: a character, or 0 and a scan
// code for the keys and combinations that have no character (every Alt
// letter, Ctrl and Alt with the function keys, the cursor block), Ctrl-C as
// the break. Characters that a key types come from SDL's text events, as
// the code page 437 character where it has one. Pure: the tests feed it
// SDL's key symbols as the events carry them.
#pragma once

#include <SDL2/SDL_events.h>

#include <optional>
#include <string_view>
#include <vector>

#include "platform/input_event.h"

namespace platform {

struct KeyboardOutput {
  enum class Kind { Key, Break };
  Kind kind = Kind::Key;
  PcKey key;
  uint8_t modifiers = kNoModifier;
};

class PcKeyboard {
 public:
  // A key pressed (or repeated). Nothing when the key types a character
  // (its text event brings it) or gives nothing on the PC.
  std::optional<KeyboardOutput> Press(const SDL_Keysym& key);
  // A key let go: the character typed as Alt and its decimal code on the
  // keypad, once Alt is let go.
  std::optional<KeyboardOutput> Release(const SDL_Keysym& key);
  // The characters of a text event; none when the key before it gave its
  // own code (an Alt letter comes as a text as well on some systems).
  std::vector<PcKey> Text(std::string_view utf8);

 private:
  bool text_taken_ = false;  // the last key press gave its code itself
  int alt_code_ = -1;        // digits typed on the keypad with Alt: their number so far
};

// The modifier bits of SDL's modifier state, Alt Gr (which types
// characters) not counted as Alt.
uint8_t ModifiersOf(uint16_t sdl_mod);

}  // namespace platform
