// SPDX-License-Identifier: MIT
#include "platform/window/pc_keyboard.h"

#include <array>
#include <utility>

#include "platform/cp437.h"
#include "platform/pc_key_codes.h"
#include "platform/scan_codes.h"
#include "platform/utf8.h"

namespace platform {

namespace {

// The cursor block's keys by SDL's names for them and for the keypad's
// keys that are the same without Num Lock, in kBlockKeyCodes' order.
struct BlockKeyName {
  SDL_Scancode grey, keypad;
};
constexpr std::array<BlockKeyName, 10> kBlockKeyNames = {{
    {SDL_SCANCODE_HOME, SDL_SCANCODE_KP_7},
    {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8},
    {SDL_SCANCODE_PAGEUP, SDL_SCANCODE_KP_9},
    {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4},
    {SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6},
    {SDL_SCANCODE_END, SDL_SCANCODE_KP_1},
    {SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2},
    {SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_KP_3},
    {SDL_SCANCODE_INSERT, SDL_SCANCODE_KP_0},
    {SDL_SCANCODE_DELETE, SDL_SCANCODE_KP_PERIOD},
}};

// The keypad's operators by SDL's names.
struct KeypadOperatorName {
  SDL_Scancode key;
  char op;
};
constexpr std::array<KeypadOperatorName, 4> kKeypadOperatorNames = {{
    {SDL_SCANCODE_KP_DIVIDE, '/'},
    {SDL_SCANCODE_KP_MULTIPLY, '*'},
    {SDL_SCANCODE_KP_MINUS, '-'},
    {SDL_SCANCODE_KP_PLUS, '+'},
}};

// The keypad's digits, for Alt and a decimal code.
int KeypadDigit(SDL_Scancode key) {
  switch (key) {
    case SDL_SCANCODE_KP_0:
      return 0;
    case SDL_SCANCODE_KP_1:
      return 1;
    case SDL_SCANCODE_KP_2:
      return 2;
    case SDL_SCANCODE_KP_3:
      return 3;
    case SDL_SCANCODE_KP_4:
      return 4;
    case SDL_SCANCODE_KP_5:
      return 5;
    case SDL_SCANCODE_KP_6:
      return 6;
    case SDL_SCANCODE_KP_7:
      return 7;
    case SDL_SCANCODE_KP_8:
      return 8;
    case SDL_SCANCODE_KP_9:
      return 9;
    default:
      return -1;
  }
}

KeyboardOutput Character(uint8_t ch, uint8_t modifiers) {
  return KeyboardOutput{KeyboardOutput::Kind::Key, Ordinary(ch), modifiers};
}

KeyboardOutput Extended(uint8_t scan, uint8_t modifiers) {
  return KeyboardOutput{KeyboardOutput::Kind::Key, ExtendedKey(scan), modifiers};
}

KeyboardOutput Of(PcKey key, uint8_t modifiers) {
  return KeyboardOutput{KeyboardOutput::Kind::Key, key, modifiers};
}

std::optional<KeyboardOutput> BlockKey(size_t index, bool keypad, uint8_t m) {
  // Shift on the keypad without Num Lock types its digit, as Num Lock would.
  if (keypad && (m & kShift) && !(m & (kCtrl | kAlt))) return std::nullopt;
  return Of(BlockKeyCode(kBlockKeyCodes[index], m), m);
}

// SDL's key symbols of the letters, digits and punctuation are the
// characters they type without Shift on a US keyboard.
std::optional<KeyboardOutput> CharacterKey(SDL_Keycode code, uint8_t m) {
  if (code >= SDLK_a && code <= SDLK_z) {
    if (!(m & (kAlt | kCtrl))) return std::nullopt;
    return Of(LetterKeyCode(static_cast<char>(code), m), m);
  }
  if (code < 0x20 || code > 0x7E || !IsCharacterKey(static_cast<char>(code))) return std::nullopt;
  if (const auto pc = CharacterKeyCode(static_cast<char>(code), m)) return Of(*pc, m);
  return std::nullopt;
}

}  // namespace

uint8_t ModifiersOf(uint16_t sdl_mod) {
  uint8_t m = kNoModifier;
  if (sdl_mod & KMOD_SHIFT) m |= kShift;
  if (sdl_mod & KMOD_CTRL) m |= kCtrl;
  // Alt Gr types characters; X reports it as the right Alt with Mode.
  if ((sdl_mod & KMOD_ALT) && !(sdl_mod & KMOD_MODE)) m |= kAlt;
  return m;
}

std::optional<KeyboardOutput> PcKeyboard::Press(const SDL_Keysym& key) {
  text_taken_ = false;
  const uint8_t m = ModifiersOf(key.mod);
  const SDL_Scancode scan = key.scancode;
  const bool num_lock = (key.mod & KMOD_NUM) != 0;

  // Alt and the keypad's digits: a character by its decimal code.
  const int digit = KeypadDigit(scan);
  if (digit >= 0 && (m & kAlt) && !(m & kCtrl)) {
    alt_code_ = ((alt_code_ < 0 ? 0 : alt_code_) * 10 + digit) % 256;
    text_taken_ = true;
    return std::nullopt;
  }

  std::optional<KeyboardOutput> out;
  if ((m & kCtrl) && (key.sym == SDLK_c || scan == SDL_SCANCODE_PAUSE)) {
    out = KeyboardOutput{KeyboardOutput::Kind::Break, {}, m};
  } else if (scan >= SDL_SCANCODE_F1 && scan <= SDL_SCANCODE_F12) {
    out = Of(FunctionKeyCode(scan - SDL_SCANCODE_F1 + 1, m), m);
  } else if (scan == SDL_SCANCODE_KP_5) {
    if (m & kCtrl) out = Extended(kScanCtrlKeypad5, m);
    // Without Num Lock the keypad's 5 gives nothing; with it, its text comes.
  } else {
    for (size_t i = 0; i < kBlockKeyNames.size(); ++i) {
      if (scan == kBlockKeyNames[i].grey) out = BlockKey(i, false, m);
      if (scan == kBlockKeyNames[i].keypad && (!num_lock || (m & (kCtrl | kAlt))))
        out = BlockKey(i, true, m);
    }
    for (const KeypadOperatorName& op : kKeypadOperatorNames) {
      if (scan != op.key) continue;
      if (const auto pc = KeypadOperatorCode(op.op, m)) out = Of(*pc, m);
    }
    switch (key.sym) {
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        out = Of(EnterCode(key.sym == SDLK_KP_ENTER, m), m);
        break;
      case SDLK_ESCAPE:
        out = Of(EscapeCode(m), m);
        break;
      case SDLK_TAB:
        out = Of(TabCode(m), m);
        break;
      case SDLK_BACKSPACE:
        out = Of(BackspaceCode(m), m);
        break;
      default:
        if (!out) out = CharacterKey(key.sym, m);
    }
  }
  text_taken_ = out.has_value();
  return out;
}

std::optional<KeyboardOutput> PcKeyboard::Release(const SDL_Keysym& key) {
  const bool alt_key = key.scancode == SDL_SCANCODE_LALT || key.scancode == SDL_SCANCODE_RALT;
  if (!alt_key || alt_code_ < 0) return std::nullopt;
  const uint8_t code = static_cast<uint8_t>(alt_code_);
  alt_code_ = -1;
  return Character(code, kNoModifier);
}

std::vector<PcKey> PcKeyboard::Text(std::string_view utf8) {
  std::vector<PcKey> keys;
  if (std::exchange(text_taken_, false)) return keys;
  while (!utf8.empty()) {
    const Utf8Character c = DecodeUtf8(utf8);
    utf8.remove_prefix(c.length > 0 ? c.length : 1);
    if (c.status != Utf8Character::Status::kValid || c.code_point < 32) continue;
    const int code = UnicodeToCp437(c.code_point);
    if (code > 0) keys.push_back(Ordinary(static_cast<uint8_t>(code)));
  }
  return keys;
}

}  // namespace platform
