// SPDX-License-Identifier: MIT
#include "designer/editor_cursor.h"

namespace designer {

using namespace design;

using kit::KeyCode;
using kit::kKeyDown;
using kit::kKeyLeft;
using kit::kKeyRight;
using kit::kKeyUp;

// The pen skips a key that fails this, while text typing goes on to test it as a character.
bool IsArrow(KeyCode key) {
  return key == kKeyRight || key == kKeyLeft || key == kKeyDown || key == kKeyUp;
}

void MoveByArrow(EditorState& editor, KeyCode arrow) {
  switch (arrow) {
    case kKeyRight:
      // No wrap: at column 80 the cursor stays put.
      if (editor.Col < 80) ++editor.Col;
      break;
    case kKeyLeft:
      if (editor.Col > 1) --editor.Col;
      break;
    case kKeyDown:
      // Row 25 is the status row, so Down on 24 changes nothing.
      if (editor.Row < 24) ++editor.Row;
      break;
    case kKeyUp:
      if (editor.Row > 1) --editor.Row;
      break;
    default:
      break;
  }
}

}  // namespace designer
