// SPDX-License-Identifier: MIT
// Prompted input: a prompt, optionally framed, and an input field edited with
// the line-editing keys (field_editor.h); a yes/no question on a
// one-character field.
#pragma once

#include <cstdint>
#include <string_view>

#include "kit/bounded_string.h"
#include "kit/kit.h"

namespace kit {

// The frame style of a prompt without a frame; any other style is one of
// DrawFrame's kinds (frames.h).
inline constexpr uint8_t kUnframed = 0;

void StartInputUnit(Kit& kit);
// Draws the prompt and leaves in col and row where the field starts.
void ShowPrompt(Kit& kit, uint8_t& col, uint8_t& row, uint8_t frame_style, std::string_view prompt,
                uint8_t field_length);
void AskText(Kit& kit, uint8_t col, uint8_t row, uint8_t field_length, std::string_view prompt,
             uint8_t frame_style, Text80& text);
void AskYesNo(Kit& kit, uint8_t col, uint8_t row, std::string_view prompt, uint8_t frame_style,
              bool& answer);

}  // namespace kit
