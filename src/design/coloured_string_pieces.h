// SPDX-License-Identifier: MIT
// The pieces of rows picked as coloured strings: blanked in the image and
// recorded in the table, the same for the interactive picking and for the
// command line's --string.
#pragma once

#include <cstdint>
#include <string_view>

#include "design/coloured_string_table.h"
#include "design/screen_image.h"
#include "kit/bounded_string.h"

namespace design {

// The picked columns c1 to c2 of an image row become blanks in place; a row
// that ends inside or before the piece is cut at c1 and padded instead.
// Nothing changes when c2 lies left of c1.
void BlankPickedPiece(kit::Text80& row, int c1, int c2);
// Entry j for the piece of row r from c1 to c2 whose text the display showed:
// its place and text in the table, the piece blanked in the image.
void RecordColouredString(ScreenImage& image, ColouredStringTable& table, int j, int c1, int c2,
                          int r, std::string_view text);
// A colour's name as a string's colour: "LightRed", or LightRed+Blink.
kit::Text255 ColouredStringName(uint8_t colour, bool blink);

}  // namespace design
