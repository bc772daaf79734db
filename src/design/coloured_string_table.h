// SPDX-License-Identifier: MIT
// The individually coloured strings, entries 1 to 40 in the order picked.
#pragma once

#include <array>
#include <cstdint>

#include "kit/bounded_string.h"

namespace design {

struct ColouredString {
  int16_t StringColumn = 0;
  int16_t StringRow = 0;
  kit::Text255 StringText;
  kit::Text255 StringColourName;
};

struct ColouredStringTable {
  static constexpr int MaxColouredStrings = 40;
  int16_t StringCount = 0;
  std::array<ColouredString, MaxColouredStrings + 1> Entries{};  // entry 0 unused
};

}  // namespace design
