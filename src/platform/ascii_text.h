// SPDX-License-Identifier: MIT
// Text as the PC's Pascal makes it, for the kit and the model alike: a
// number in decimal digits (Str), and upper-casing that knows a to z alone
// (UpCase), whatever the code page.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

inline std::string NumberToText(int32_t value) {
  return std::to_string(value);
}

// a to z as A to Z; every other character (and key code) as it is.
constexpr uint8_t UpperCased(uint8_t ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<uint8_t>(ch - 'a' + 'A') : ch;
}

}  // namespace platform
