// The fields found from the markers, entries 1 to 40 in reading order.
#pragma once

#include <array>
#include <cstdint>

#include "kit/bounded_string.h"

namespace design {

struct FieldTable {
  static constexpr int MaxFields = 40;
  int16_t FieldCount = 0;
  std::array<char, MaxFields + 1> FieldType{};  // entry 0 unused
  std::array<int16_t, MaxFields + 1> FieldColumn{};
  std::array<int16_t, MaxFields + 1> FieldRow{};
  std::array<kit::Text255, MaxFields + 1> FieldPicture;
};

}  // namespace design
