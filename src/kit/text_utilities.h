// The small utilities that sit with the screen layer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kit/kit.h"

namespace kit {

// Whether a directory entry matches the name (wildcards * and ?).
bool FileExists(Kit& kit, std::string_view name);
// The 1-based position of the first capital letter A to Z; 0 when none.
uint8_t FirstCapitalPos(std::string_view text);
// That letter itself; 0 when none.
uint8_t FirstCapital(std::string_view text);
std::string NumberToText(int32_t value);
// a to z as A to Z; every other character (and KeyCode) as it is.
uint8_t UpperCased(uint8_t ch);

}  // namespace kit
