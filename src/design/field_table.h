// SPDX-License-Identifier: MIT
// The fields found from the markers, entries 1 to 40 in reading order.
#pragma once

#include <array>
#include <cstdint>

#include "kit/bounded_string.h"

namespace design {

struct Field {
  char FieldType = 0;  // the marker
  int16_t FieldColumn = 0;
  int16_t FieldRow = 0;
  kit::Text255 FieldPicture;
};

struct FieldTable {
  static constexpr int MaxFields = 40;
  int16_t FieldCount = 0;
  std::array<Field, MaxFields + 1> Entries{};  // entry 0 unused
};

}  // namespace design
