// SPDX-License-Identifier: MIT
// What the PC's keyboard gave for its keys and combinations that have no
// character of their own (the Alt letters, Ctrl and Alt with the digits
// and the punctuation, the function keys, the cursor block, the keypad's
// operators, Enter, Esc, Tab, Backspace). One table for every host that
// reads a keyboard of today by the key's place (the window's, the page's):
// each says only which PC key its own names are.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/input_event.h"
#include "platform/scan_codes.h"

namespace platform {

// A key of the cursor block (or of the keypad without Num Lock): its codes
// alone, with Ctrl and with Alt.
struct BlockKeyCodes {
  uint8_t plain, ctrl, alt;
};
// In this order: Home, Up, PgUp, Left, Right, End, Down, PgDn, Ins, Del;
// the keypad's 7, 8, 9, 4, 6, 1, 2, 3, 0 and its point are the same keys.
inline constexpr std::array<BlockKeyCodes, 10> kBlockKeyCodes = {{
    {kScanHome, kScanCtrlHome, kScanAltHome},
    {kScanUp, kScanCtrlUp, kScanAltUp},
    {kScanPgUp, kScanCtrlPgUp, kScanAltPgUp},
    {kScanLeft, kScanCtrlLeft, kScanAltLeft},
    {kScanRight, kScanCtrlRight, kScanAltRight},
    {kScanEnd, kScanCtrlEnd, kScanAltEnd},
    {kScanDown, kScanCtrlDown, kScanAltDown},
    {kScanPgDn, kScanCtrlPgDn, kScanAltPgDn},
    {kScanIns, kScanCtrlIns, kScanAltIns},
    {kScanDel, kScanCtrlDel, kScanAltDel},
}};

// A block key with the modifiers: Alt's code, else Ctrl's, else its own.
PcKey BlockKeyCode(const BlockKeyCodes& key, uint8_t modifiers);

// F1 to F12 with the modifiers: F11 and F12 have rows of their own.
PcKey FunctionKeyCode(int number, uint8_t modifiers);

// A letter 'a' to 'z' (by its place) with Alt, or with Ctrl alone.
PcKey LetterKeyCode(char letter, uint8_t modifiers);

// A key of the digits' row or of the punctuation (or the space bar), named
// by what it types without Shift on a US keyboard ('1', '-', '[', ' '...),
// with Ctrl or Alt held: its code, or nothing where the PC gave none.
// Without Ctrl and Alt its character comes as typed; no code here.
std::optional<PcKey> CharacterKeyCode(char unshifted, uint8_t modifiers);
// Whether `unshifted` names such a key.
bool IsCharacterKey(char unshifted);

// The keypad's operators '/', '*', '-', '+' with Ctrl or Alt: codes of
// their own.
std::optional<PcKey> KeypadOperatorCode(char op, uint8_t modifiers);

// Enter (the keypad's or the main one), Esc, Tab and Backspace.
PcKey EnterCode(bool keypad, uint8_t modifiers);
PcKey EscapeCode(uint8_t modifiers);
PcKey TabCode(uint8_t modifiers);
PcKey BackspaceCode(uint8_t modifiers);

}  // namespace platform
