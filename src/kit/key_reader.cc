// SPDX-License-Identifier: MIT
// The key reader: polls the mouse and the keyboard until one of them gives a
// code. The mouse counts as a relative device measured from a centring cell.
#include "kit/key_reader.h"

#include "platform/host.h"
#include "platform/scan_codes.h"

namespace kit {

namespace {

constexpr int kCentreCol = 40;
constexpr int kCentreRow = 13;
constexpr int kButtonPauseMs = 200;

// Scan codes that give a code; the rest are dropped.
bool AcceptedScan(uint8_t s) {
  using namespace platform;
  return s == kScanShiftTab || (s >= kScanAltQ && s <= kScanAltP) ||
         (s >= kScanAltA && s <= kScanAltL) || (s >= kScanAltZ && s <= kScanAltM) ||
         (s >= kScanF1 && s <= kScanF10) || (s >= kScanHome && s <= kScanPgUp) || s == kScanLeft ||
         s == kScanRight || (s >= kScanEnd && s <= kScanAltF12);
}

KeyCode ExtendedCode(uint8_t s) {
  return static_cast<KeyCode>(s <= 127 ? s + 128 : s + 6);
}

void DrainPresses(Kit& kit, int button) {
  while (kit.Pc.MousePressCount(button) != 0) {
  }
}

// One look at the mouse; true when it gave a code.
bool PollMouse(Kit& kit, KeyCode& code) {
  const MouseState m = kit.Pc.MouseRead();
  bool found = false;
  if (m.Left && !m.Right) {
    code = kMouseLeftButton;
    found = true;
    kit.Pc.Pause(kButtonPauseMs);
    DrainPresses(kit, 0);
  } else if (m.Right && !m.Left) {
    code = kMouseRightButton;
    found = true;
    kit.Pc.Pause(kButtonPauseMs);
    DrainPresses(kit, 1);
  }
  // Vertical motion is tested first, so a diagonal move gives the vertical code.
  const int threshold = kit.Keys.MouseColumnThreshold;
  if (m.Row - kCentreRow > 1) {
    code = kMouseDown;
    found = true;
  } else if (kCentreRow - m.Row > 1) {
    code = kMouseUp;
    found = true;
  } else if (m.Col - kCentreCol > threshold) {
    code = kMouseRight;
    found = true;
  } else if (kCentreCol - m.Col > threshold) {
    code = kMouseLeft;
    found = true;
  }
  return found;
}

KeyCode ReadKeyboard(Kit& kit) {
  for (;;) {
    const uint8_t ch = kit.Pc.ReadRawKey();
    if (ch != 0) return ch;
    const uint8_t scan = kit.Pc.ReadRawKey();
    if (AcceptedScan(scan)) return ExtendedCode(scan);
  }
}

}  // namespace

KeyCode ReadKeyCode(Kit& kit) {
  KeyCode code = 0;
  bool found = false;
  if (kit.Keys.MousePresent) kit.Pc.MouseMoveTo(kCentreCol, kCentreRow);
  for (;;) {
    if (kit.Keys.IdleHook) kit.Keys.IdleHook();
    if (kit.Keys.MousePresent) found = PollMouse(kit, code);
    // A break is acted on at every pass, whatever the mouse does; a key
    // behind a mouse code stays where it is.
    if (found) {
      kit.host.AttendToInput();
      break;
    }
    if (kit.Pc.KeyWaiting()) break;
    // Nothing the next look could find has come: no pass spins.
    kit.Pc.WaitForInput();
  }
  // A key waiting behind a mouse code stays for the next read.
  if (!found) code = ReadKeyboard(kit);
  if (kit.Keys.AfterKeyHook) kit.Keys.AfterKeyHook(code);
  return code;
}

void StartKeyReader(Kit& kit) {
  kit.Keys.MousePresent = kit.Pc.MouseReset();
  if (kit.Keys.MousePresent) kit.Keys.MouseColumnThreshold = 1;
  kit.Keys.IdleHook = nullptr;
  kit.Keys.AfterKeyHook = nullptr;
}

}  // namespace kit
