// Prompted input: a prompt, optionally framed, and an input field edited with
// the line-editing keys; a yes/no question on a one-character field.
#pragma once

#include <cstdint>
#include <string_view>

#include "kit/bounded_string.h"
#include "kit/kit.h"

namespace kit {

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

void StartInputUnit(Kit& kit);
void Beep(Kit& kit);
void ShowPrompt(Kit& kit, uint8_t& col, uint8_t& row, uint8_t frame_style, std::string_view prompt,
                uint8_t field_length);
void EditField(Kit& kit, uint8_t col, uint8_t row, uint8_t field_length, uint8_t foreground,
               uint8_t background, uint8_t kind, Text255& text);
void AskText(Kit& kit, uint8_t col, uint8_t row, uint8_t field_length, std::string_view prompt,
             uint8_t frame_style, Text80& text);
void AskYesNo(Kit& kit, uint8_t col, uint8_t row, std::string_view prompt, uint8_t frame_style,
              bool& answer);

}  // namespace kit
