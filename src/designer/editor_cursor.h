// SPDX-License-Identifier: MIT
// The editor's cursor, shared by the pen and text typing: the arrows hold it
// within the 80 columns and 24 rows that are saved.
#pragma once

#include "designer/designer.h"
#include "kit/key_reader.h"

namespace designer {

bool IsArrow(kit::KeyCode key);
// One cell in the arrow's direction, unless that would leave the saved area.
void MoveByArrow(EditorState& editor, kit::KeyCode arrow);

}  // namespace designer
