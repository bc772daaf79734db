// SPDX-License-Identifier: MIT
// Painting coloured strings into a conversion's choices by the rules the
// source keeps: a string is a run of one row; a new one cuts the old ones
// it covers (a later string would otherwise take the earlier one's blanks
// as its text); at most 40; fields keep the colours the form gives them.
#pragma once

#include <string>
#include <vector>

#include "design/conversion_choices.h"
#include "design/field_table.h"

namespace edit {

struct PaintOutcome {
  int painted = 0;        // strings added
  std::string unpainted;  // why some cells were not painted; empty when all were
};

// Paints the cells From to To of each row from top to bottom in colour and
// blink.
PaintOutcome PaintStrings(design::ConversionChoices& choices, const design::FieldTable& fields,
                          int top, int bottom, int from, int to, uint8_t colour, bool blink);

// The attribute the running form shows at (col, row) of the design.
uint8_t FormAttributeAt(const design::ConversionChoices& choices, int col, int row);

}  // namespace edit
