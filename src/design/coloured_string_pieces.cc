// SPDX-License-Identifier: MIT
#include "design/coloured_string_pieces.h"

#include <string>

#include "design/colour_settings.h"

namespace design {

using kit::Text255;
using kit::Text80;

void BlankPickedPiece(Text80& row, int c1, int c2) {
  const int n = c2 - c1 + 1;
  if (n < 1) return;
  // With c1 = 5 and c2 = 8 four characters go from offset 4 and four blanks return there, so the
  // text right of the piece keeps its columns.
  row.Delete(static_cast<size_t>(c1 - 1), static_cast<size_t>(n));
  // Insert puts the blanks at the row's end when the row stops before c1.
  row.Insert(static_cast<size_t>(c1 - 1), std::string(static_cast<size_t>(n), ' '));
}

void RecordColouredString(ScreenImage& image, ColouredStringTable& table, int j, int c1, int c2,
                          int r, std::string_view text) {
  // Blanking destroys the piece in the row, so the caller must have taken the text before this
  // call.
  BlankPickedPiece(image.Row(r), c1, c2);
  // j counts from 1 to 40; StringCount and StringColourName remain the caller's to set.
  ColouredString& entry = table.Entries[static_cast<size_t>(j)];
  entry.StringColumn = static_cast<int16_t>(c1);
  entry.StringRow = static_cast<int16_t>(r);
  entry.StringText = text;
}

// The colour indexes sixteen names, so it must be 0 to 15, with blinking passed apart and not
// added as kBlink.
Text255 ColouredStringName(uint8_t colour, bool blink) {
  Text255 name = ColourNames[colour];
  if (blink) name.Append("+Blink");
  return name;
}

}  // namespace design
