// SPDX-License-Identifier: MIT
// Rectangles, frames, rows and centred texts, all built from runs of cells.
// Corners of rectangles are 16-bit for the loops; whatever is handed on is
// cut to 8 bits, so a negative width arrives as a large count.
#include "kit/frames.h"

#include <algorithm>

#include "kit/cell_writes.h"

namespace kit {

using platform::kDisplayColumns;

namespace {

struct FrameChars {
  uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};

// FrameCharsOf indexes this table by kind, so the rows must stay in the order of FrameKind, 0 to
// 4, and each row in the member order of FrameChars.
constexpr FrameChars kFrameKinds[] = {
    {32, 32, 32, 32, 32, 32},        // blank border
    {218, 191, 192, 217, 196, 179},  // single line
    {201, 187, 200, 188, 205, 186},  // double line
    {214, 183, 211, 189, 196, 186},  // double sides, single top and bottom
    {213, 184, 212, 190, 205, 179},  // single sides, double top and bottom
};

// The range test keeps the table index within bounds. Any other kind is cut to its low byte, so 42
// draws the whole frame in asterisks.
FrameChars FrameCharsOf(int16_t kind) {
  if (kind >= kBlankFrame && kind <= kDoubleTopFrame) return kFrameKinds[kind];
  const auto ch = static_cast<uint8_t>(kind);
  return {ch, ch, ch, ch, ch, ch};
}

std::string_view First80(std::string_view text) {
  return text.substr(0, std::min<size_t>(text.size(), kDisplayColumns));
}

}  // namespace

std::string RepeatChar(uint8_t count, uint8_t ch) {
  // Byte turns a width of -1 into 255, which this test reduces to a single character; a width of 0
  // passes and gives an empty string.
  if (count > kDisplayColumns) count = 1;
  return std::string(count, static_cast<char>(ch));
}

void BlankRect(Kit& kit, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t foreground,
               uint8_t background) {
  // Clipping comes before the width is computed: columns 70 to 90 become 70 to 80, giving 11
  // blanks. Unclipped, a width above 80 would shrink to one blank in RepeatChar.
  if (x2 > kDisplayColumns) x2 = kDisplayColumns;
  const std::string blanks = RepeatChar(Byte(x2 - x1 + 1), ' ');
  for (int row = y1; row <= y2; ++row)
    FastWrite(kit, Byte(x1), Byte(row), attr(foreground, background), blanks);
}

void BlankRow(Kit& kit, uint8_t row, uint8_t foreground, uint8_t background) {
  FastWrite(kit, 1, row, attr(foreground, background), std::string(kDisplayColumns, ' '));
}

void DrawFrame(Kit& kit, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t foreground,
               uint8_t background, int16_t kind) {
  const FrameChars c = FrameCharsOf(kind);
  const uint8_t a = attr(foreground, background);
  // Both corners are left out of the run: x1 = 10 and x2 = 20 give 9 characters, starting at
  // column 11.
  const std::string run = RepeatChar(Byte(x2 - x1 - 1), c.horizontal);
  FastWrite(kit, Byte(x1), Byte(y1), a, OneChar(c.top_left));
  FastWrite(kit, Byte(x1 + 1), Byte(y1), a, run);
  FastWrite(kit, Byte(x2), Byte(y1), a, OneChar(c.top_right));
  // The sides cover only the rows strictly between the corners, so a frame two rows high has none.
  for (int row = y1 + 1; row <= y2 - 1; ++row) {
    FastWrite(kit, Byte(x1), Byte(row), a, OneChar(c.vertical));
    FastWrite(kit, Byte(x2), Byte(row), a, OneChar(c.vertical));
  }
  FastWrite(kit, Byte(x1), Byte(y2), a, OneChar(c.bottom_left));
  FastWrite(kit, Byte(x1 + 1), Byte(y2), a, run);
  FastWrite(kit, Byte(x2), Byte(y2), a, OneChar(c.bottom_right));
}

void DrawFramedPanel(Kit& kit, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t foreground,
                     uint8_t background, int16_t kind) {
  DrawFrame(kit, x1, y1, x2, y2, foreground, background, kind);
  // Only the inside is blanked, one cell in from each edge, so the frame just drawn survives.
  BlankRect(kit, static_cast<int16_t>(x1 + 1), static_cast<int16_t>(y1 + 1),
            static_cast<int16_t>(x2 - 1), static_cast<int16_t>(y2 - 1), foreground, background);
}

void WriteRowCentred(Kit& kit, uint8_t row, uint8_t foreground, uint8_t background,
                     std::string_view text) {
  text = First80(text);
  // Ten characters start at column 35 and end at 44.
  const int start = 40 - static_cast<int>(text.size() / 2);
  FastWrite(kit, Byte(start), row, attr(foreground, background), text);
}

void WriteCentredSpan(Kit& kit, uint8_t x1, uint8_t x2, uint8_t row, uint8_t foreground,
                      uint8_t background, std::string_view text) {
  text = First80(text);
  const int width = x2 - x1 + 1;
  const int length = static_cast<int>(text.size());
  // Text that fills or exceeds the span starts at x1 and is not cut to x2; this also keeps the
  // subtraction below from going negative.
  if (length >= width) {
    WriteAT(kit, x1, row, foreground, background, text);
    return;
  }
  // An odd spare cell falls on the right: four characters in columns 10 to 20 start at 13, leaving
  // three cells before and four after.
  WriteAT(kit, Byte(x1 + (width - length) / 2), row, foreground, background, text);
}

void FillArea(Kit& kit, uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t foreground,
              uint8_t background, uint8_t ch) {
  kit.Windows.WindowErrorCode = 0;
  // The colours are laid down here because the character writes below are given none.
  PaintAttrRect(kit, x1, y1, x2, y2, foreground, background);
  const std::string run = RepeatChar(Byte(x2 - x1 + 1), ch);
  // The counter is an int, so the loop still ends when y2 is 255, where an 8-bit one would wrap to
  // 0.
  for (int row = y1; row <= y2; ++row) WriteCharsOnly(kit, x1, Byte(row), run);
}

}  // namespace kit
