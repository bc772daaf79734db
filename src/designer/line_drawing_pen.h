// SPDX-License-Identifier: MIT
// The line-drawing pen: each arrow writes the double-line glyph that joins
// the stroke to the lines already beside the cell, then moves the cursor.
#pragma once

#include <cstdint>

#include "designer/designer.h"
#include "kit/key_reader.h"

namespace designer {

// The five cells read around the cursor before a stroke.
struct Neighbourhood {
  uint8_t C = 32, N = 32, S = 32, W = 32, E = 32;
};

// The glyph a stroke in the arrow's direction writes, by the direction's table.
uint8_t PenGlyph(kit::KeyCode arrow, const Neighbourhood& cells, uint8_t col, uint8_t row);
Neighbourhood ReadNeighbourhood(kit::Kit& kit, uint8_t col, uint8_t row);
// The pen until F2 or F10, the key it gives.
kit::KeyCode DrawLines(Designer& d);

}  // namespace designer
