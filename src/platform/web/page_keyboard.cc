// SPDX-License-Identifier: MIT
#include "platform/web/page_keyboard.h"

#include <array>

#include "platform/cp437.h"
#include "platform/pc_key_codes.h"
#include "platform/scan_codes.h"
#include "platform/utf8.h"

namespace platform {

namespace {

// The cursor block's keys by the browser's names for them and for the
// keypad's keys that are the same without Num Lock, in kBlockKeyCodes' order.
struct BlockKeyName {
  std::string_view grey, keypad;
};
constexpr std::array<BlockKeyName, 10> kBlockKeyNames = {{
    {"Home", "Numpad7"},
    {"ArrowUp", "Numpad8"},
    {"PageUp", "Numpad9"},
    {"ArrowLeft", "Numpad4"},
    {"ArrowRight", "Numpad6"},
    {"End", "Numpad1"},
    {"ArrowDown", "Numpad2"},
    {"PageDown", "Numpad3"},
    {"Insert", "Numpad0"},
    {"Delete", "NumpadDecimal"},
}};

// The keys that type a character, by the browser's names: what each types
// without Shift on a US keyboard, which names it in kCharacterKeys.
struct CharacterKeyName {
  std::string_view code;
  char unshifted;
};
constexpr std::array<CharacterKeyName, 22> kCharacterKeyNames = {{
    {"Digit1", '1'},      {"Digit2", '2'},       {"Digit3", '3'},     {"Digit4", '4'},
    {"Digit5", '5'},      {"Digit6", '6'},       {"Digit7", '7'},     {"Digit8", '8'},
    {"Digit9", '9'},      {"Digit0", '0'},       {"Minus", '-'},      {"Equal", '='},
    {"BracketLeft", '['}, {"BracketRight", ']'}, {"Backslash", '\\'}, {"Semicolon", ';'},
    {"Quote", '\''},      {"Backquote", '`'},    {"Comma", ','},      {"Period", '.'},
    {"Slash", '/'},       {"Space", ' '},
}};

// The keypad's operators by the browser's names.
constexpr std::array<CharacterKeyName, 4> kKeypadOperatorNames = {{
    {"NumpadDivide", '/'},
    {"NumpadMultiply", '*'},
    {"NumpadSubtract", '-'},
    {"NumpadAdd", '+'},
}};

PageKey Character(uint8_t ch, uint8_t modifiers) {
  return PageKey{PageKey::Kind::Key, Ordinary(ch), modifiers};
}

PageKey Extended(uint8_t scan, uint8_t modifiers) {
  return PageKey{PageKey::Kind::Key, ExtendedKey(scan), modifiers};
}

PageKey Of(PcKey key, uint8_t modifiers) {
  return PageKey{PageKey::Kind::Key, key, modifiers};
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

std::optional<PageKey> Named(std::string_view code, uint8_t m) {
  if (code == "Enter" || code == "NumpadEnter") return Of(EnterCode(code != "Enter", m), m);
  if (code == "Escape") return Of(EscapeCode(m), m);
  if (code == "Tab") return Of(TabCode(m), m);
  if (code == "Backspace") return Of(BackspaceCode(m), m);
  return std::nullopt;
}

std::optional<PageKey> WithCtrlOrAlt(std::string_view code, uint8_t m) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return Of(LetterKeyCode(static_cast<char>(code[3] - 'A' + 'a'), m), m);
  for (const CharacterKeyName& key : kCharacterKeyNames) {
    if (key.code != code) continue;
    if (const auto pc = CharacterKeyCode(key.unshifted, m)) return Of(*pc, m);
    return std::nullopt;
  }
  for (const CharacterKeyName& op : kKeypadOperatorNames)
    if (op.code == code)
      if (const auto pc = KeypadOperatorCode(op.unshifted, m)) return Of(*pc, m);
  return std::nullopt;
}

}  // namespace

std::optional<PageKey> PressedPageKey(std::string_view code, std::string_view key,
                                      uint8_t modifiers) {
  const uint8_t m = modifiers;
  if ((m & kCtrl) && !(m & kAlt) && (code == "KeyC" || code == "Pause"))
    return PageKey{PageKey::Kind::Break, Ordinary(3), m};
  if (const int number = FunctionNumber(code)) return Of(FunctionKeyCode(number, m), m);
  if (code == "Numpad5" && (m & kCtrl)) return Extended(kScanCtrlKeypad5, m);
  const std::optional<uint8_t> typed = TypedCharacter(key);
  for (size_t i = 0; i < kBlockKeyNames.size(); ++i) {
    const BlockKeyName& block = kBlockKeyNames[i];
    // The keypad types its digit with Num Lock (and Shift), unless Ctrl or
    // Alt make it the cursor key.
    if (code == block.grey || (code == block.keypad && (!typed || (m & (kCtrl | kAlt)))))
      return Of(BlockKeyCode(kBlockKeyCodes[i], m), m);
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
