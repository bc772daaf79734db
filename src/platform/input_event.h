// SPDX-License-Identifier: MIT
// What a host gives as input, whatever its device: a key with the modifiers
// the device reported, a paste, a mouse event at its cell, a resize. The
// kit turns these into the PC keyboard's and mouse driver's answers; an
// editor of today's kind reads them as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace platform {

// A key as the PC keyboard gives it: a character, or character 0 and a scan
// code for an extended key.
struct PcKey {
  uint8_t Character = 0;
  uint8_t Scan = 0;
  bool operator==(const PcKey&) const = default;
};

constexpr PcKey Ordinary(uint8_t ch) {
  return PcKey{ch, 0};
}
constexpr PcKey ExtendedKey(uint8_t scan) {
  return PcKey{0, scan};
}

// The modifiers a device reported with a key or a mouse event, as bits.
enum Modifier : uint8_t {
  kNoModifier = 0,
  kShift = 1,
  kAlt = 2,
  kCtrl = 4,
};

// One mouse event, in cells counted from 1. A pointing device that reports
// where its pointer is (a terminal) gives Press, Release, Motion and Wheel at
// that cell, and Here for a place where nothing it did may act; one that
// reports how far it moved (the PC's relative mouse) gives By, with Col and
// Row the motion in cells, and Buttons with the buttons' state; To puts the
// pointer into a cell.
struct MouseReport {
  enum class Action { Press, Release, Motion, Wheel, Here, By, To, Buttons };
  Action action = Action::Motion;
  int Button = -1;  // 0 left, 1 middle, 2 right (wheel: 0 up, 1 down), -1 none or not known
  int Col = 1;
  int Row = 1;
  uint8_t Held = 0;  // Buttons: bit 0 the left button down, bit 1 the right
  uint8_t Modifiers = kNoModifier;
  bool operator==(const MouseReport&) const = default;
};

// The longest paste a host gives; a longer one comes refused, its text
// dropped, never typed.
inline constexpr size_t kLongestPaste = size_t{1} << 20;

struct InputEvent {
  enum class Kind { None, Key, Paste, Mouse, Resize };
  Kind kind = Kind::None;
  PcKey key;                        // Key: the PC's code for it
  uint8_t modifiers = kNoModifier;  // Key: as the device reported them
  std::string paste;                // Paste: the text, UTF-8, as it came
  bool paste_refused = false;       // Paste: longer than kLongestPaste, its text dropped
  MouseReport mouse;                // Mouse
  bool operator==(const InputEvent&) const = default;

  static InputEvent Of(Kind k) {
    InputEvent event;
    event.kind = k;
    return event;
  }
};

// What a host's pause gives: the mouse's events waiting in `events`, taken
// out in order; keys and the rest stay queued, as in the PC's keyboard
// buffer, for the reads that take them.
std::vector<InputEvent> TakeMouseEvents(std::deque<InputEvent>& events);

}  // namespace platform
