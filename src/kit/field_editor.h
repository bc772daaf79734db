// SPDX-License-Identifier: MIT
// The field editor behind AskText and AskYesNo: one line of text edited in a
// field of fixed length with the line-editing keys, admitting only the
// characters of its input kind.
#pragma once

#include <cstdint>

#include "kit/bounded_string.h"
#include "kit/kit.h"

namespace kit {

// Which characters a field admits. Kind 2 and kind 3 upper-case the letters
// typed; kind 3 ends the input with the Y or N typed; kind 11 is kind 1
// shown as characters 15.
enum InputKind : uint8_t {
  kAnyText = 1,
  kUpperText = 2,
  kYesNo = 3,
  kLetters = 4,
  kInteger = 5,
  kSignedInteger = 6,
  kReal = 7,
  kDigits = 8,
  kHiddenText = 11,
};

// Edits `text` in a field of `field_length` cells at (col, row) until Enter
// (the edited text is kept) or Esc (the text stays as it was).
void EditField(Kit& kit, uint8_t col, uint8_t row, uint8_t field_length, uint8_t foreground,
               uint8_t background, InputKind kind, Text255& text);

}  // namespace kit
