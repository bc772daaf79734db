// SPDX-License-Identifier: MIT
// The only way the system takes input: one KeyCode per key press or mouse
// action. Characters come as themselves, extended keys as 128 plus the scan
// code (128 to 140 moved up by 6), the mouse as 128 to 133.
#pragma once

#include <cstdint>

#include "kit/kit.h"
#include "platform/scan_codes.h"

namespace kit {

using KeyCode = uint8_t;

// An extended key's code is this plus its scan code (platform/scan_codes.h);
// only the scan codes from 128 on are moved up by 6 instead.
inline constexpr KeyCode kExtendedKeyBase = 128;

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
  kKeyAltD = kExtendedKeyBase + platform::kScanAltD,
  kKeyF1 = kExtendedKeyBase + platform::kScanF1,
  kKeyF2 = kExtendedKeyBase + platform::kScanF2,
  kKeyF3 = kExtendedKeyBase + platform::kScanF3,
  kKeyF10 = kExtendedKeyBase + platform::kScanF10,
  kKeyHome = kExtendedKeyBase + platform::kScanHome,
  kKeyUp = kExtendedKeyBase + platform::kScanUp,
  kKeyPgUp = kExtendedKeyBase + platform::kScanPgUp,
  kKeyLeft = kExtendedKeyBase + platform::kScanLeft,
  kKeyRight = kExtendedKeyBase + platform::kScanRight,
  kKeyEnd = kExtendedKeyBase + platform::kScanEnd,
  kKeyDown = kExtendedKeyBase + platform::kScanDown,
  kKeyPgDn = kExtendedKeyBase + platform::kScanPgDn,
  kKeyIns = kExtendedKeyBase + platform::kScanIns,
  kKeyDel = kExtendedKeyBase + platform::kScanDel,
};

KeyCode ReadKeyCode(Kit& kit);
void StartKeyReader(Kit& kit);

}  // namespace kit
