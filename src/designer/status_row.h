// SPDX-License-Identifier: MIT
// The editor's status row on row 25: the keys, the field-marker legend, and
// the label of the active mode blinking white on red.
#pragma once

#include <string_view>

#include "kit/key_reader.h"
#include "kit/kit.h"

namespace designer {

inline constexpr std::string_view kStatusRowText =
    "F1 Draw   F2 Edit Text   F10 Exit  FIELD MARKERS - [=S, |=R, \\=I, ~=B, ]=W, {=L";

// The whole text in yellow on blue; column 80 of row 25 is left alone.
void WriteStatusRow(kit::Kit& kit);
// Marks the mode that F1 (the pen) or F2 (text typing) starts.
void ShowActiveMode(kit::Kit& kit, kit::KeyCode mode);

}  // namespace designer
