// SPDX-License-Identifier: MIT
#include "edit/field_rules.h"

namespace edit {

const FieldKind& KindOfLetter(char letter) {
  for (const FieldKind& kind : kFieldKinds) {
    if (kind.letter == letter) return kind;
  }
  // Only the exact capital matches above, so 'r' ends up here as a String too.
  return kFieldKinds[0];
}

std::string FieldRefusal(const DesignGrid& grid, int col, int row, const FieldKind& kind,
                         std::string_view picture) {
  const int width = static_cast<int>(picture.size());
  if (width == 0) return "A field needs a picture of at least one place.";
  // The marker takes col itself: ten places after a marker at column 70 fill 71 to 80.
  const int last = col + width;  // the picture's last column
  if (last > kGridColumns) {
    return "A field of " + std::to_string(width) + " places at column " + std::to_string(col) +
           " would end at column " + std::to_string(last) + ": the row has 80.";
  }
  bool place = false;
  for (const char c : picture) {
    if (c == ' ') return "A blank ends a picture: it cannot stand inside one.";
    if (c == 'X') {
      if (kind.numeric) {
        return std::string("X takes any character: a ") + std::string(kind.name) +
               " field's places are 9 or #.";
      }
      place = true;
    }
    // These count as places in a String as well. Other characters, such as -, pass as literals but
    // do not count, so a picture of "--" is refused below.
    if (c == '9' || c == '#') place = true;
    if (c == '.' && kind.numeric && kind.letter != 'R') {
      return std::string("A point belongs to a Real: a ") + std::string(kind.name) +
             " field takes whole numbers.";
    }
  }
  if (!place) return "The picture has no place to type in (X, 9 or #).";
  // A picture ending in the last column has no next cell to read. The cells the field itself will
  // cover are not looked at, so Place overwrites what stands there.
  if (last < kGridColumns && grid.Char(last + 1, row) != ' ') {
    return "The character after the picture would join it: leave a blank there.";
  }
  return {};
}

}  // namespace edit
