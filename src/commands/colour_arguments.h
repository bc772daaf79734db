// SPDX-License-Identifier: MIT
// Colours and coloured strings as a command line names them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "design/conversion_choices.h"

namespace commands {

// A colour as the colour menus name it ("Light Red", "Bright White") or as
// the source does ("LightRed", "White"), in any case, with blanks, hyphens or
// underscores anywhere ("light-red"); or its number, 0 to 15.
std::optional<uint8_t> ParseColour(std::string_view text);

// ROW:FROM-TO:COLOUR, optionally followed by +blink (in any case). True with
// the choice, or false with a message that says what is wrong.
bool ParseStringChoice(std::string_view text, design::ColouredStringChoice& choice,
                       std::string& error);

}  // namespace commands
