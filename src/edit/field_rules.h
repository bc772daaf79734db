// SPDX-License-Identifier: MIT
// The six kinds of field a marker makes, and the rules a new field's
// picture and place must keep.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "edit/design_grid.h"

namespace edit {

struct FieldKind {
  char letter;  // the type letter of the field scan
  char marker;
  std::string_view name;
  bool numeric;
};

inline constexpr std::array<FieldKind, 6> kFieldKinds = {{
    {'S', '[', "String", false},
    {'R', '|', "Real", true},
    {'I', '\\', "Integer", true},
    {'B', '~', "Byte", true},
    {'W', ']', "Word", true},
    {'L', '{', "LongInt", true},
}};

// The kind of a type letter; the string's for an unknown one.
const FieldKind& KindOfLetter(char letter);

// Why the field cannot be placed with its marker at (col, row), or empty
// when it can: the row too short for it, a picture character the type does
// not take, no place to type in, a character right after it that would join
// the picture.
std::string FieldRefusal(const DesignGrid& grid, int col, int row, const FieldKind& kind,
                         std::string_view picture);

}  // namespace edit
