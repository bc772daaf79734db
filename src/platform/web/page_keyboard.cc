// SPDX-License-Identifier: MIT
#include "platform/web/page_keyboard.h"

#include <array>

#include "platform/cp437.h"
#include "platform/scan_codes.h"
#include "platform/utf8.h"

namespace platform {

namespace {

// A key of the cursor block (or of the keypad without Num Lock): its codes
// alone, with Ctrl and with Alt.
struct BlockKey {
  std::string_view grey, keypad;
  uint8_t plain, ctrl, alt;
};
constexpr std::array<BlockKey, 10> kBlockKeys = {{
    {"Home", "Numpad7", kScanHome, kScanCtrlHome, kScanAltHome},
    {"ArrowUp", "Numpad8", kScanUp, kScanCtrlUp, kScanAltUp},
    {"PageUp", "Numpad9", kScanPgUp, kScanCtrlPgUp, kScanAltPgUp},
    {"ArrowLeft", "Numpad4", kScanLeft, kScanCtrlLeft, kScanAltLeft},
    {"ArrowRight", "Numpad6", kScanRight, kScanCtrlRight, kScanAltRight},
    {"End", "Numpad1", kScanEnd, kScanCtrlEnd, kScanAltEnd},
    {"ArrowDown", "Numpad2", kScanDown, kScanCtrlDown, kScanAltDown},
    {"PageDown", "Numpad3", kScanPgDn, kScanCtrlPgDn, kScanAltPgDn},
    {"Insert", "Numpad0", kScanIns, kScanCtrlIns, kScanAltIns},
    {"Delete", "NumpadDecimal", kScanDel, kScanCtrlDel, kScanAltDel},
}};

// A key that types a character, with what Ctrl and Alt make of it on the PC
// (0: nothing; Ctrl's is a character or a scan code, Alt's a scan code).
struct CharacterKey {
  std::string_view code;
  uint8_t ctrl_character, ctrl_scan, alt_scan;
};
constexpr std::array<CharacterKey, 22> kCharacterKeys = {{
    {"Digit1", 0, 0, kScanAlt1},
    {"Digit2", 0, kScanCtrlAt, kScanAlt1 + 1},
    {"Digit3", 0, 0, kScanAlt1 + 2},
    {"Digit4", 0, 0, kScanAlt1 + 3},
    {"Digit5", 0, 0, kScanAlt1 + 4},
    {"Digit6", 30, 0, kScanAlt1 + 5},
    {"Digit7", 0, 0, kScanAlt1 + 6},
    {"Digit8", 0, 0, kScanAlt1 + 7},
    {"Digit9", 0, 0, kScanAlt1 + 8},
    {"Digit0", 0, 0, kScanAlt0},
    {"Minus", 31, 0, kScanAltMinus},
    {"Equal", 0, 0, kScanAltEquals},
    {"BracketLeft", 27, 0, kScanAltLeftBracket},
    {"BracketRight", 29, 0, kScanAltRightBracket},
    {"Backslash", 28, 0, kScanAltBackslash},
    {"Semicolon", 0, 0, kScanAltSemicolon},
    {"Quote", 0, 0, kScanAltQuote},
    {"Backquote", 0, 0, kScanAltBackquote},
    {"Comma", 0, 0, kScanAltComma},
    {"Period", 0, 0, kScanAltPeriod},
    {"Slash", 0, 0, kScanAltSlash},
    {"Space", 0, kScanCtrlAt, 0},
}};

// The keypad's operators: Ctrl and Alt give scan codes of their own.
struct KeypadOperator {
  std::string_view code;
  uint8_t ctrl_scan, alt_scan;
};
constexpr std::array<KeypadOperator, 4> kKeypadOperators = {{
    {"NumpadDivide", 149, 164},
    {"NumpadMultiply", 150, 55},
    {"NumpadSubtract", 142, 74},
    {"NumpadAdd", 144, 78},
}};

// The keyboard's rows, for the Alt letters: 'a' to 'z' by their scan codes.
constexpr std::array<uint8_t, 26> kLetterScans = {
    kScanAltA, kScanAltB, kScanAltC, kScanAltD, kScanAltE, kScanAltF, kScanAltG,
    kScanAltH, kScanAltI, kScanAltJ, kScanAltK, kScanAltL, kScanAltM, kScanAltN,
    kScanAltO, kScanAltP, kScanAltQ, kScanAltR, kScanAltS, kScanAltT, kScanAltU,
    kScanAltV, kScanAltW, kScanAltX, kScanAltY, kScanAltZ};

PageKey Character(uint8_t ch, uint8_t modifiers) {
  return PageKey{PageKey::Kind::Key, Ordinary(ch), modifiers};
}

PageKey Extended(uint8_t scan, uint8_t modifiers) {
  return PageKey{PageKey::Kind::Key, ExtendedKey(scan), modifiers};
}

// F1 to F12 with the modifiers: F11 and F12 have rows of their own.
PageKey FunctionKey(int number, uint8_t m) {
  if (number <= 10) {
    const int first = (m & kAlt)     ? kScanAltF1
                      : (m & kCtrl)  ? kScanCtrlF1
                      : (m & kShift) ? kScanShiftF1
                                     : kScanF1;
    return Extended(static_cast<uint8_t>(first + number - 1), m);
  }
  const int first = (m & kAlt)     ? kScanAltF11
                    : (m & kCtrl)  ? kScanCtrlF11
                    : (m & kShift) ? kScanShiftF11
                                   : kScanF11;
  return Extended(static_cast<uint8_t>(first + number - 11), m);
}

// "F1" to "F12": the number; 0 for any other code.
int FunctionNumber(std::string_view code) {
  if (code.size() < 2 || code.size() > 3 || code[0] != 'F') return 0;
  int number = 0;
  for (const char c : code.substr(1)) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return number >= 1 && number <= 12 ? number : 0;
}

// The one character a key typed, in code page 437; nothing for a name
// ("Shift", "Dead") or a character the code page lacks.
std::optional<uint8_t> TypedCharacter(std::string_view key) {
  if (key.empty()) return std::nullopt;
  const Utf8Character c = DecodeUtf8(key);
  if (c.status != Utf8Character::Status::kValid || c.length != key.size() || c.code_point < 32)
    return std::nullopt;
  const int code = UnicodeToCp437(c.code_point);
  if (code <= 0) return std::nullopt;
  return static_cast<uint8_t>(code);
}

std::optional<PageKey> Block(const BlockKey& block, uint8_t m) {
  if (m & kAlt) return Extended(block.alt, m);
  if (m & kCtrl) return Extended(block.ctrl, m);
  return Extended(block.plain, m);
}

std::optional<PageKey> Named(std::string_view code, uint8_t m) {
  if (code == "Enter" || code == "NumpadEnter") {
    if (m & kAlt) return Extended(code == "Enter" ? kScanAltEnter : 166, m);
    return Character((m & kCtrl) ? 10 : 13, m);
  }
  if (code == "Escape") return (m & kAlt) ? Extended(kScanAltEsc, m) : Character(27, m);
  if (code == "Tab") {
    if (m & kAlt) return Extended(kScanAltTab, m);
    if (m & kCtrl) return Extended(148, m);
    if (m & kShift) return Extended(kScanShiftTab, m);
    return Character(9, m);
  }
  if (code == "Backspace") {
    // Ctrl-Backspace is 127, apart from Backspace and Ctrl-H (both 8).
    if (m & kAlt) return Extended(kScanAltBackspace, m);
    return Character((m & kCtrl) ? 127 : 8, m);
  }
  return std::nullopt;
}

std::optional<PageKey> WithCtrlOrAlt(std::string_view code, uint8_t m) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
    const int index = code[3] - 'A';
    if (m & kAlt) return Extended(kLetterScans[index], m);
    return Character(static_cast<uint8_t>(index + 1), m);
  }
  for (const CharacterKey& key : kCharacterKeys) {
    if (key.code != code) continue;
    if (m & kAlt) {
      if (key.alt_scan != 0) return Extended(key.alt_scan, m);
      return code == "Space" ? std::optional(Character(' ', m)) : std::nullopt;
    }
    if (key.ctrl_character != 0) return Character(key.ctrl_character, m);
    if (key.ctrl_scan != 0) return Extended(key.ctrl_scan, m);
    return std::nullopt;
  }
  for (const KeypadOperator& op : kKeypadOperators)
    if (op.code == code) return Extended((m & kAlt) ? op.alt_scan : op.ctrl_scan, m);
  return std::nullopt;
}

}  // namespace

std::optional<PageKey> PressedPageKey(std::string_view code, std::string_view key,
                                      uint8_t modifiers) {
  const uint8_t m = modifiers;
  if ((m & kCtrl) && !(m & kAlt) && (code == "KeyC" || code == "Pause"))
    return PageKey{PageKey::Kind::Break, Ordinary(3), m};
  if (const int number = FunctionNumber(code)) return FunctionKey(number, m);
  if (code == "Numpad5" && (m & kCtrl)) return Extended(kScanCtrlKeypad5, m);
  const std::optional<uint8_t> typed = TypedCharacter(key);
  for (const BlockKey& block : kBlockKeys) {
    if (code == block.grey) return Block(block, m);
    // The keypad types its digit with Num Lock (and Shift), unless Ctrl or
    // Alt make it the cursor key.
    if (code == block.keypad && (!typed || (m & (kCtrl | kAlt)))) return Block(block, m);
  }
  if (const auto named = Named(code, m)) return named;
  if (m & (kCtrl | kAlt))
    if (const auto combined = WithCtrlOrAlt(code, m)) return combined;
  if (typed && !(m & (kCtrl | kAlt))) return Character(*typed, m);
  return std::nullopt;
}

std::optional<PageKey> PageKeyboard::Press(std::string_view code, std::string_view key,
                                           uint8_t modifiers) {
  const bool digit =
      code.size() == 7 && code.substr(0, 6) == "Numpad" && code[6] >= '0' && code[6] <= '9';
  if (digit && (modifiers & kAlt) && !(modifiers & kCtrl)) {
    alt_code_ = ((alt_code_ < 0 ? 0 : alt_code_) * 10 + (code[6] - '0')) % 256;
    return std::nullopt;
  }
  return PressedPageKey(code, key, modifiers);
}

std::optional<PageKey> PageKeyboard::Release(std::string_view code) {
  if ((code != "AltLeft" && code != "AltRight") || alt_code_ < 0) return std::nullopt;
  const auto ch = static_cast<uint8_t>(alt_code_);
  alt_code_ = -1;
  return Character(ch, kNoModifier);
}

}  // namespace platform
