// SPDX-License-Identifier: MIT
#include "support/screen_region.h"

#include <cstdint>

#include "platform/cp437.h"

using namespace platform;

namespace testkit {

namespace {

// Turns display cells or plain bytes into UTF-8 text. Both the cell regions and the byte strings
// go through this one step, so code 0 looks the same on either side of a comparison.
std::string GlyphOf(uint8_t code) {
  return code == 0 ? "\u2400" : Cp437GlyphUtf8(code);
}

}  // namespace

std::string Region(const DisplayCells& cells, int left, int top, int right, int bottom) {
  std::string picture;
  for (int row = top; row <= bottom; ++row) {
    if (row > top) picture += '\n';
    // Columns and rows count from 1, while the cells lie row after row from 0, 80 to a row: column
    // 20 of row 4 is cell 3 * 80 + 19 = 259.
    for (int col = left; col <= right; ++col)
      picture += GlyphOf(cells[static_cast<size_t>((row - 1) * 80 + (col - 1))].Character);
  }
  return picture;
}

std::string Region(const ScriptedHost& host, int left, int top, int right, int bottom) {
  return Region(host.Cells(), left, top, right, bottom);
}

std::string Glyphs(std::string_view codes) {
  std::string text;
  for (char c : codes) text += GlyphOf(static_cast<uint8_t>(c));
  return text;
}

}  // namespace testkit
