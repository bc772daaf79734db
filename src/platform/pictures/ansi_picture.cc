// SPDX-License-Identifier: MIT
// The cells as colour text, with the very glyphs and colour sequences the
// terminal host writes, so that the picture looks as the running program does.
#include <algorithm>

#include "platform/cp437.h"
#include "platform/pictures/picture_render.h"

namespace platform {

std::string AnsiPicture(const CellBuffer& cells, int rows, const TerminalLooks& looks) {
  rows = std::clamp(rows, 0, kDisplayRows);
  std::string out;
  for (int row = 0; row < rows; ++row) {
    // Each line starts from the terminal's own colours, so that a pager that
    // shows lines apart (less -R scrolled to the middle) shows them right.
    int shown = -1;
    for (int col = 0; col < kDisplayColumns; ++col) {
      const ScreenCell& cell = cells[row * kDisplayColumns + col];
      out += AttributeChange(shown, cell.Attribute, looks.depth);
      shown = cell.Attribute;
      out += Cp437GlyphUtf8(cell.Character);
    }
    out += "\x1b[0m\n";
  }
  return out;
}

}  // namespace platform
