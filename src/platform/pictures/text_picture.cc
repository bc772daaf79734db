// SPDX-License-Identifier: MIT
#include "platform/pictures/text_picture.h"

#include <algorithm>

#include "platform/cp437.h"

namespace platform {

// Turns the cells' characters row by row into lines of UTF-8 glyphs, with the row count first held
// within the display.
std::string TextPicture(const CellBuffer& cells, int rows) {
  rows = std::clamp(rows, 0, kDisplayRows);
  std::string out;
  for (int row = 0; row < rows; ++row) {
    std::string line;
    for (int col = 0; col < kDisplayColumns; ++col) {
      line += Cp437GlyphUtf8(cells[static_cast<size_t>(row * kDisplayColumns + col)].Character);
    }
    // On a line of blanks only, npos + 1 wraps to 0 and the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace platform
