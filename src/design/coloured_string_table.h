// The individually coloured strings, entries 1 to 40 in the order picked.
#pragma once

#include <array>
#include <cstdint>

#include "kit/bounded_string.h"

namespace design {

struct ColouredStringTable {
  static constexpr int MaxColouredStrings = 40;
  int16_t StringCount = 0;
  std::array<int16_t, MaxColouredStrings + 1> StringColumn{};  // entry 0 unused
  std::array<int16_t, MaxColouredStrings + 1> StringRow{};
  std::array<kit::Text255, MaxColouredStrings + 1> StringText;
  std::array<kit::Text255, MaxColouredStrings + 1> StringColourName;
};

}  // namespace design
