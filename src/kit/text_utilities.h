// SPDX-License-Identifier: MIT
// The small utilities that sit with the screen layer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kit/kit.h"
#include "platform/ascii_text.h"

namespace kit {

// Whether a directory entry matches the name (wildcards * and ?).
bool FileExists(Kit& kit, std::string_view name);
// The 1-based position of the first capital letter A to Z; 0 when none.
uint8_t FirstCapitalPos(std::string_view text);
// That letter itself; 0 when none.
uint8_t FirstCapital(std::string_view text);
// Str and UpCase, which the model uses as well (platform/ascii_text.h).
using platform::NumberToText;
using platform::UpperCased;

}  // namespace kit
