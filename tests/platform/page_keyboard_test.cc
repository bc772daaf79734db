// SPDX-License-Identifier: MIT
// The web page's keys: the browser's (code, key, modifiers) as the PC's
// codes, a table of the keys whose codes are easy to get wrong.
#include "platform/web/page_keyboard.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/scan_codes.h"

using namespace platform;

namespace {

struct Case {
  std::string code, key;
  uint8_t modifiers;
  // What it gives: a character, a scan code, the break or nothing.
  enum { kChar, kScan, kBreak, kNothing } what;
  uint8_t value;
};

TEST(PageKeyboard, BrowserKeysGiveThePcsCodes) {
  const Case cases[] = {
      {"KeyA", "a", kNoModifier, Case::kChar, 'a'},
      {"KeyA", "A", kShift, Case::kChar, 'A'},
      // Alt with a letter by its place, whatever the layout types there.
      {"KeyQ", "a", kAlt, Case::kScan, kScanAltQ},
      {"KeyZ", "z", kAlt, Case::kScan, kScanAltZ},
      {"KeyS", "s", kCtrl, Case::kChar, 19},
      {"KeyC", "c", kCtrl, Case::kBreak, 3},
      {"F1", "F1", kNoModifier, Case::kScan, kScanF1},
      {"F10", "F10", kNoModifier, Case::kScan, kScanF10},
      {"F10", "F10", kAlt, Case::kScan, kScanAltF1 + 9},
      {"F2", "F2", kShift, Case::kScan, kScanShiftF1 + 1},
      {"F11", "F11", kNoModifier, Case::kScan, kScanF11},
      {"F12", "F12", kCtrl, Case::kScan, kScanCtrlF12},
      {"ArrowUp", "ArrowUp", kNoModifier, Case::kScan, kScanUp},
      {"ArrowRight", "ArrowRight", kShift, Case::kScan, kScanRight},
      {"ArrowLeft", "ArrowLeft", kCtrl, Case::kScan, kScanCtrlLeft},
      {"Insert", "Insert", kNoModifier, Case::kScan, kScanIns},
      {"Delete", "Delete", kCtrl, Case::kScan, kScanCtrlDel},
      {"PageDown", "PageDown", kNoModifier, Case::kScan, kScanPgDn},
      {"Home", "Home", kAlt, Case::kScan, kScanAltHome},
      // The keypad: its digit with Num Lock, the cursor key without.
      {"Numpad7", "7", kNoModifier, Case::kChar, '7'},
      {"Numpad7", "Home", kNoModifier, Case::kScan, kScanHome},
      {"Enter", "Enter", kNoModifier, Case::kChar, 13},
      {"Enter", "Enter", kCtrl, Case::kChar, 10},
      {"Tab", "Tab", kShift, Case::kScan, kScanShiftTab},
      {"Backspace", "Backspace", kCtrl, Case::kChar, 127},
      {"Escape", "Escape", kNoModifier, Case::kChar, 27},
      {"Digit2", "2", kCtrl, Case::kScan, kScanCtrlAt},
      {"Minus", "-", kAlt, Case::kScan, kScanAltMinus},
      // Characters by what they type, in code page 437.
      {"Semicolon", "\xc3\xa9", kNoModifier, Case::kChar, 0x82},
      {"", "\xe2\x95\x94", kNoModifier, Case::kChar, 0xC9},
      {"ShiftLeft", "Shift", kShift, Case::kNothing, 0},
      {"KeyE", "\xe2\x82\xac", kNoModifier, Case::kNothing, 0},  // no euro sign in 437
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code + " " + c.key + " " + std::to_string(c.modifiers));
    const std::optional<PageKey> got = PressedPageKey(c.code, c.key, c.modifiers);
    if (c.what == Case::kNothing) {
      EXPECT_FALSE(got.has_value());
      continue;
    }
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->kind == PageKey::Kind::Break, c.what == Case::kBreak);
    EXPECT_EQ(got->key, c.what == Case::kScan ? ExtendedKey(c.value) : Ordinary(c.value));
    EXPECT_EQ(got->modifiers, c.modifiers);
  }
}

// Alt and the keypad's digits: the character of that decimal code when Alt
// is let go, the digits giving nothing before; other keys as they are.
TEST(PageKeyboard, AltAndKeypadDigitsTypeACharacterByItsCode) {
  PageKeyboard keyboard;
  for (const char* digit : {"Numpad1", "Numpad3", "Numpad0"})
    EXPECT_FALSE(keyboard.Press(digit, "Home", kAlt).has_value());
  EXPECT_FALSE(keyboard.Release("ShiftLeft").has_value());
  const std::optional<PageKey> typed = keyboard.Release("AltLeft");
  ASSERT_TRUE(typed.has_value());
  EXPECT_EQ(typed->key, Ordinary(130));
  EXPECT_FALSE(keyboard.Release("AltLeft").has_value());  // once
  const std::optional<PageKey> x = keyboard.Press("KeyX", "x", kAlt);
  ASSERT_TRUE(x.has_value());
  EXPECT_EQ(x->key, ExtendedKey(kScanAltX));
}

}  // namespace
