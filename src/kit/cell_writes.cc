// SPDX-License-Identifier: MIT
// Texts, characters and attributes placed straight into the display's cells,
// and cells read back. A text is one run of cells, row after row: it is never
// clipped at a row's end, and cells outside the screen are simply skipped.
#include "kit/cell_writes.h"

#include <algorithm>

#include "platform/host.h"

namespace kit {

using platform::kDisplayCells;
using platform::kDisplayColumns;
using platform::ScreenCell;

namespace {

constexpr size_t kMaxText = 255;

// The cell number of (col, row); column 0 lands on the last cell of the row above.
int CellNumber(uint8_t col, uint8_t row) {
  return (row - 1) * kDisplayColumns + (col - 1);
}

bool OnScreen(int cell) {
  return cell >= 0 && cell < kDisplayCells;
}

std::string_view Bounded(std::string_view text, size_t limit) {
  return text.substr(0, std::min(text.size(), limit));
}

}  // namespace

uint8_t attr(uint8_t foreground, uint8_t background) {
  return static_cast<uint8_t>((background << 4) | foreground);
}

void FastWrite(Kit& kit, uint8_t col, uint8_t row, uint8_t attribute, std::string_view text) {
  int cell = CellNumber(col, row);
  for (char ch : Bounded(text, kMaxText)) {
    if (OnScreen(cell)) kit.host.WriteCell(cell, ScreenCell{static_cast<uint8_t>(ch), attribute});
    ++cell;
  }
}

void WriteAT(Kit& kit, uint8_t col, uint8_t row, uint8_t foreground, uint8_t background,
             std::string_view text) {
  FastWrite(kit, col, row, attr(foreground, background), Bounded(text, kDisplayColumns));
}

void WriteCharsOnly(Kit& kit, uint8_t col, uint8_t row, std::string_view text) {
  int cell = CellNumber(col, row);
  for (char ch : Bounded(text, kMaxText)) {
    if (OnScreen(cell)) kit.host.WriteChar(cell, static_cast<uint8_t>(ch));
    ++cell;
  }
}

void PaintAttrRun(Kit& kit, uint8_t col, uint8_t row, uint8_t attribute, uint16_t count) {
  const int first = CellNumber(col, row);
  // Cells past the last one are never written, so the run can stop there.
  const int end = std::min(first + static_cast<int>(count), kDisplayCells);
  for (int cell = std::max(first, 0); cell < end; ++cell) kit.host.WriteAttr(cell, attribute);
}

void PaintAttrRect(Kit& kit, uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t foreground,
                   uint8_t background) {
  const uint8_t width = static_cast<uint8_t>(x2 - x1 + 1);
  for (int row = y1; row <= y2; ++row)
    PaintAttrRun(kit, x1, static_cast<uint8_t>(row), attr(foreground, background), width);
}

uint8_t ReadCharAt(Kit& kit, uint8_t col, uint8_t row) {
  const int cell = CellNumber(col, row);
  // Off the screen there is nothing to read; a space is what callers can live with.
  if (!OnScreen(cell)) return ' ';
  return kit.host.ReadCell(cell).Character;
}

void ReadRowText(Kit& kit, uint8_t from_col, uint8_t to_col, uint8_t row, std::string& text) {
  text.clear();
  for (int col = from_col; col <= to_col && text.size() < kDisplayColumns; ++col)
    text.push_back(static_cast<char>(ReadCharAt(kit, static_cast<uint8_t>(col), row)));
}

void CopyCellsFromScreen(Kit& kit, uint8_t col, uint8_t row, uint16_t count, ScreenCell* buffer) {
  const int first = CellNumber(col, row);
  for (int k = 0; k < count; ++k) {
    const int cell = first + k;
    buffer[k] = OnScreen(cell) ? kit.host.ReadCell(cell) : ScreenCell{};
  }
}

void CopyCellsToScreen(Kit& kit, const ScreenCell* buffer, uint8_t col, uint8_t row,
                       uint16_t count) {
  const int first = CellNumber(col, row);
  for (int k = 0; k < count; ++k) {
    const int cell = first + k;
    if (OnScreen(cell)) kit.host.WriteCell(cell, buffer[k]);
  }
}

}  // namespace kit
