// The only way the system takes input: one KeyCode per key press or mouse
// action. Characters come as themselves, extended keys as 128 plus the scan
// code (128 to 140 moved up by 6), the mouse as 128 to 133.
#pragma once

#include <cstdint>

#include "kit/kit.h"

namespace kit {

using KeyCode = uint8_t;

enum : KeyCode {
  kKeyBackspace = 8,
  kKeyTab = 9,
  kKeyEnter = 13,
  kKeyEsc = 27,
  kKeySpace = 32,
  kMouseUp = 128,
  kMouseDown = 129,
  kMouseLeft = 130,
  kMouseRight = 131,
  kMouseRightButton = 132,
  kMouseLeftButton = 133,
  kKeyAltD = 160,
  kKeyF1 = 187,
  kKeyF2 = 188,
  kKeyF3 = 189,
  kKeyF10 = 196,
  kKeyHome = 199,
  kKeyUp = 200,
  kKeyPgUp = 201,
  kKeyLeft = 203,
  kKeyRight = 205,
  kKeyEnd = 207,
  kKeyDown = 208,
  kKeyPgDn = 209,
  kKeyIns = 210,
  kKeyDel = 211,
};

KeyCode ReadKeyCode(Kit& kit);
void StartKeyReader(Kit& kit);

}  // namespace kit
