// SPDX-License-Identifier: MIT
// The form on the kit's screen as the generated program paints it: the rows
// in the text colour on the screen colour, the coloured strings, every field
// black on light gray and the one being filled black on cyan, the cursor on
// the place being filled.
#pragma once

#include <cstdint>

#include "design/source_parser.h"
#include "kit/kit.h"
#include "try/form_state.h"

namespace tryform {

inline constexpr uint8_t kFieldAttr = 0x70;        // black on light gray
inline constexpr uint8_t kActiveFieldAttr = 0x30;  // black on cyan

// Set_up_screen's rows and strings.
void PaintBackground(kit::Kit& kit, const design::ParsedSource& source);
void PaintField(kit::Kit& kit, const FormField& field, uint8_t attribute);
void PaintAllFields(kit::Kit& kit, const FormState& form);
// The cursor on the current place, or hidden.
void PlaceFormCursor(kit::Kit& kit, const FormState& form);

}  // namespace tryform
