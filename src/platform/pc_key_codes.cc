// SPDX-License-Identifier: MIT
#include "platform/pc_key_codes.h"

namespace platform {

namespace {

// What Ctrl and Alt make of a key that types a character (0: nothing;
// Ctrl's is a character or a scan code, Alt's a scan code).
struct CharacterKey {
  char unshifted;
  // When Ctrl is held, ctrl_character is tried before ctrl_scan, so a row needs at most one of the
  // two.
  uint8_t ctrl_character, ctrl_scan, alt_scan;
};
// Alt's codes for '1' to '9' run on from kScanAlt1, so '7' is kScanAlt1 + 6; '0' has its own
// constant. Letters are not here: LetterKeyCode computes theirs.
constexpr std::array<CharacterKey, 22> kCharacterKeys = {{
    {'1', 0, 0, kScanAlt1},
    {'2', 0, kScanCtrlAt, kScanAlt1 + 1},
    {'3', 0, 0, kScanAlt1 + 2},
    {'4', 0, 0, kScanAlt1 + 3},
    {'5', 0, 0, kScanAlt1 + 4},
    {'6', 30, 0, kScanAlt1 + 5},
    {'7', 0, 0, kScanAlt1 + 6},
    {'8', 0, 0, kScanAlt1 + 7},
    {'9', 0, 0, kScanAlt1 + 8},
    {'0', 0, 0, kScanAlt0},
    {'-', 31, 0, kScanAltMinus},
    {'=', 0, 0, kScanAltEquals},
    {'[', 27, 0, kScanAltLeftBracket},
    {']', 29, 0, kScanAltRightBracket},
    {'\\', 28, 0, kScanAltBackslash},
    {';', 0, 0, kScanAltSemicolon},
    {'\'', 0, 0, kScanAltQuote},
    {'`', 0, 0, kScanAltBackquote},
    {',', 0, 0, kScanAltComma},
    {'.', 0, 0, kScanAltPeriod},
    {'/', 0, 0, kScanAltSlash},
    {' ', 0, kScanCtrlAt, 0},
}};

// The keypad's operators: Ctrl's and Alt's scan codes.
struct KeypadOperator {
  char op;
  uint8_t ctrl_scan, alt_scan;
};
constexpr std::array<KeypadOperator, 4> kKeypadOperators = {{
    {'/', 149, 164},
    {'*', 150, 55},
    {'-', 142, 74},
    {'+', 144, 78},
}};

// The keyboard's rows, for the Alt letters: 'a' to 'z' by their scan codes.
constexpr std::array<uint8_t, 26> kLetterScans = {
    kScanAltA, kScanAltB, kScanAltC, kScanAltD, kScanAltE, kScanAltF, kScanAltG,
    kScanAltH, kScanAltI, kScanAltJ, kScanAltK, kScanAltL, kScanAltM, kScanAltN,
    kScanAltO, kScanAltP, kScanAltQ, kScanAltR, kScanAltS, kScanAltT, kScanAltU,
    kScanAltV, kScanAltW, kScanAltX, kScanAltY, kScanAltZ};

// Null when the table has no such key; the callers turn that into false or no code.
const CharacterKey* CharacterKeyOf(char unshifted) {
  for (const CharacterKey& key : kCharacterKeys)
    if (key.unshifted == unshifted) return &key;
  return nullptr;
}

}  // namespace

// Alt wins over Ctrl when both are held, here and in the functions below. Shift makes no
// difference to a block key.
PcKey BlockKeyCode(const BlockKeyCodes& key, uint8_t m) {
  if (m & kAlt) return ExtendedKey(key.alt);
  if (m & kCtrl) return ExtendedKey(key.ctrl);
  return ExtendedKey(key.plain);
}

// Each modifier has two runs of codes, one from F1 to F10 and one from F11. Ctrl-F3 is kScanCtrlF1
// + 2, and F12 alone is kScanF11 + 1. The number counts from 1 and is not checked.
PcKey FunctionKeyCode(int number, uint8_t m) {
  if (number <= 10) {
    const int first = (m & kAlt)     ? kScanAltF1
                      : (m & kCtrl)  ? kScanCtrlF1
                      : (m & kShift) ? kScanShiftF1
                                     : kScanF1;
    return ExtendedKey(static_cast<uint8_t>(first + number - 1));
  }
  const int first = (m & kAlt)     ? kScanAltF11
                    : (m & kCtrl)  ? kScanCtrlF11
                    : (m & kShift) ? kScanShiftF11
                                   : kScanF11;
  return ExtendedKey(static_cast<uint8_t>(first + number - 11));
}

// The letter must be 'a' to 'z', as it indexes kLetterScans unchecked. Without Alt the result is
// the control character whatever else `m` holds: 'c' has index 2 and gives 3.
PcKey LetterKeyCode(char letter, uint8_t m) {
  const int index = letter - 'a';
  if (m & kAlt) return ExtendedKey(kLetterScans[static_cast<size_t>(index)]);
  return Ordinary(static_cast<uint8_t>(index + 1));
}

bool IsCharacterKey(char unshifted) {
  return CharacterKeyOf(unshifted) != nullptr;
}

// No value means that the modifiers make no code of this key; Shift alone or no modifier always
// ends so.
std::optional<PcKey> CharacterKeyCode(char unshifted, uint8_t m) {
  const CharacterKey* key = CharacterKeyOf(unshifted);
  if (key == nullptr) return std::nullopt;
  if (m & kAlt) {
    if (key->alt_scan != 0) return ExtendedKey(key->alt_scan);
    // Space has no Alt scan code in the table, so Alt-Space still types a space.
    if (unshifted == ' ') return Ordinary(' ');
    return std::nullopt;
  }
  // A key with neither Ctrl code, such as '1', falls through to no value.
  if (m & kCtrl) {
    if (key->ctrl_character != 0) return Ordinary(key->ctrl_character);
    if (key->ctrl_scan != 0) return ExtendedKey(key->ctrl_scan);
  }
  return std::nullopt;
}

// Without Alt or Ctrl even a matching operator gives no value: the loop runs out.
std::optional<PcKey> KeypadOperatorCode(char op, uint8_t m) {
  for (const KeypadOperator& o : kKeypadOperators) {
    if (o.op != op) continue;
    if (m & kAlt) return ExtendedKey(o.alt_scan);
    if (m & kCtrl) return ExtendedKey(o.ctrl_scan);
  }
  return std::nullopt;
}

// The keypad's Enter differs from the main one only under Alt.
PcKey EnterCode(bool keypad, uint8_t m) {
  if (m & kAlt) return ExtendedKey(keypad ? 166 : kScanAltEnter);
  return Ordinary((m & kCtrl) ? 10 : 13);
}

PcKey EscapeCode(uint8_t m) {
  return (m & kAlt) ? ExtendedKey(kScanAltEsc) : Ordinary(27);
}

// The order of the tests decides combinations: Ctrl-Shift-Tab gives Ctrl's code, not Shift's.
PcKey TabCode(uint8_t m) {
  if (m & kAlt) return ExtendedKey(kScanAltTab);
  if (m & kCtrl) return ExtendedKey(148);
  if (m & kShift) return ExtendedKey(kScanShiftTab);
  return Ordinary(9);
}

PcKey BackspaceCode(uint8_t m) {
  // Ctrl-Backspace is 127, apart from Backspace and Ctrl-H (both 8).
  if (m & kAlt) return ExtendedKey(kScanAltBackspace);
  return Ordinary((m & kCtrl) ? 127 : 8);
}

}  // namespace platform
