// SPDX-License-Identifier: MIT
#include "platform/window/pc_keyboard.h"

#include <array>
#include <utility>

#include "platform/cp437.h"
#include "platform/scan_codes.h"
#include "platform/utf8.h"

namespace platform {

namespace {

// The keyboard's rows, for the Alt letters: 'a' to 'z' by their scan codes.
constexpr std::array<uint8_t, 26> kLetterScans = {
    kScanAltA, kScanAltB, kScanAltC, kScanAltD, kScanAltE, kScanAltF, kScanAltG,
    kScanAltH, kScanAltI, kScanAltJ, kScanAltK, kScanAltL, kScanAltM, kScanAltN,
    kScanAltO, kScanAltP, kScanAltQ, kScanAltR, kScanAltS, kScanAltT, kScanAltU,
    kScanAltV, kScanAltW, kScanAltX, kScanAltY, kScanAltZ};

// A key of the cursor block (or of the keypad without Num Lock): its codes
// alone, with Ctrl and with Alt.
struct BlockKey {
  // Both are places on the keyboard, not characters, so the layout does not matter.
  SDL_Scancode grey, keypad;
  // Shift has no code of its own here: it gives the plain one, and the modifiers passed along tell
  // the two apart.
  uint8_t plain, ctrl, alt;
};
constexpr std::array<BlockKey, 10> kBlockKeys = {{
    {SDL_SCANCODE_HOME, SDL_SCANCODE_KP_7, kScanHome, kScanCtrlHome, kScanAltHome},
    {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8, kScanUp, kScanCtrlUp, kScanAltUp},
    {SDL_SCANCODE_PAGEUP, SDL_SCANCODE_KP_9, kScanPgUp, kScanCtrlPgUp, kScanAltPgUp},
    {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4, kScanLeft, kScanCtrlLeft, kScanAltLeft},
    {SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6, kScanRight, kScanCtrlRight, kScanAltRight},
    {SDL_SCANCODE_END, SDL_SCANCODE_KP_1, kScanEnd, kScanCtrlEnd, kScanAltEnd},
    {SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2, kScanDown, kScanCtrlDown, kScanAltDown},
    {SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_KP_3, kScanPgDn, kScanCtrlPgDn, kScanAltPgDn},
    {SDL_SCANCODE_INSERT, SDL_SCANCODE_KP_0, kScanIns, kScanCtrlIns, kScanAltIns},
    {SDL_SCANCODE_DELETE, SDL_SCANCODE_KP_PERIOD, kScanDel, kScanCtrlDel, kScanAltDel},
}};

// A key that types a character, with what Ctrl and Alt make of it on the PC
// (0: nothing; Ctrl's is a character, Alt's a scan code).
struct CharacterKey {
  // The key by the layout's character, unlike the block keys and keypad operators, which go by
  // place.
  SDL_Keycode key;
  // ctrl_character is tried first and ctrl_scan only when it is 0.
  uint8_t ctrl_character, ctrl_scan, alt_scan;
};
// Alt's codes for 1 to 9 run on from kScanAlt1, so 9 is kScanAlt1 + 8, while 0 has its own. Ctrl's
// characters are the ASCII ones less their high bits: '[' is 91, and 91 & 31 is 27.
constexpr std::array<CharacterKey, 22> kCharacterKeys = {{
    {SDLK_1, 0, 0, kScanAlt1},
    {SDLK_2, 0, kScanCtrlAt, kScanAlt1 + 1},
    {SDLK_3, 0, 0, kScanAlt1 + 2},
    {SDLK_4, 0, 0, kScanAlt1 + 3},
    {SDLK_5, 0, 0, kScanAlt1 + 4},
    {SDLK_6, 30, 0, kScanAlt1 + 5},
    {SDLK_7, 0, 0, kScanAlt1 + 6},
    {SDLK_8, 0, 0, kScanAlt1 + 7},
    {SDLK_9, 0, 0, kScanAlt1 + 8},
    {SDLK_0, 0, 0, kScanAlt0},
    {SDLK_MINUS, 31, 0, kScanAltMinus},
    {SDLK_EQUALS, 0, 0, kScanAltEquals},
    {SDLK_LEFTBRACKET, 27, 0, kScanAltLeftBracket},
    {SDLK_RIGHTBRACKET, 29, 0, kScanAltRightBracket},
    {SDLK_BACKSLASH, 28, 0, kScanAltBackslash},
    {SDLK_SEMICOLON, 0, 0, kScanAltSemicolon},
    {SDLK_QUOTE, 0, 0, kScanAltQuote},
    {SDLK_BACKQUOTE, 0, 0, kScanAltBackquote},
    {SDLK_COMMA, 0, 0, kScanAltComma},
    {SDLK_PERIOD, 0, 0, kScanAltPeriod},
    {SDLK_SLASH, 0, 0, kScanAltSlash},
    {SDLK_SPACE, 0, kScanCtrlAt, 0},
}};

// The keypad's operators: Ctrl and Alt give scan codes of their own.
struct KeypadOperator {
  SDL_Scancode key;
  uint8_t ctrl_scan, alt_scan;
};
// Without Ctrl or Alt these give nothing in Press, and the operator's character comes through
// Text.
constexpr std::array<KeypadOperator, 4> kKeypadOperators = {{
    {SDL_SCANCODE_KP_DIVIDE, 149, 164},
    {SDL_SCANCODE_KP_MULTIPLY, 150, 55},
    {SDL_SCANCODE_KP_MINUS, 142, 74},
    {SDL_SCANCODE_KP_PLUS, 144, 78},
}};

// The keypad's digits, for Alt and a decimal code.
int KeypadDigit(SDL_Scancode key) {
  // Spelt out because SDL numbers the keypad 1 to 9 and then 0, so a subtraction from KP_0 would
  // not give the digit. -1 means the key is no keypad digit.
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

// F1 to F12 with the modifiers: F11 and F12 have rows of their own.
KeyboardOutput FunctionKey(int number, uint8_t m) {
  // Alt goes before Ctrl and Ctrl before Shift when several are held. The codes of a row follow
  // one another: Alt-F3 is kScanAltF1 + 2, and F12 below is kScanF11 + 1.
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

// keypad tells which of the key's two places was pressed. An empty result leaves the key to its
// text, which Text turns into a character.
std::optional<KeyboardOutput> BlockKeyCode(const BlockKey& key, bool keypad, uint8_t m) {
  // Shift on the keypad without Num Lock types its digit, as Num Lock would.
  if (keypad && (m & kShift) && !(m & (kCtrl | kAlt))) return std::nullopt;
  if (m & kAlt) return Extended(key.alt, m);
  if (m & kCtrl) return Extended(key.ctrl, m);
  return Extended(key.plain, m);
}

std::optional<KeyboardOutput> CharacterKeyCode(SDL_Keycode code, uint8_t m) {
  if (code >= SDLK_a && code <= SDLK_z) {
    // SDL gives a letter key the lower-case code even with Shift. Ctrl-A becomes character 1 and
    // Ctrl-Z 26; Ctrl-C does not get this far, as Press makes it the break.
    const int index = code - SDLK_a;
    if (m & kAlt) return Extended(kLetterScans[index], m);
    if (m & kCtrl) return Character(static_cast<uint8_t>(index + 1), m);
    // A plain or shifted letter comes as text, which knows the case and the layout.
    return std::nullopt;
  }
  for (const CharacterKey& key : kCharacterKeys) {
    if (key.key != code) continue;
    if (m & kAlt) {
      if (key.alt_scan != 0) return Extended(key.alt_scan, m);
      // Space is the one entry with no Alt code; Alt-Space gives an ordinary space.
      return code == SDLK_SPACE ? std::optional(Character(' ', m)) : std::nullopt;
    }
    if (m & kCtrl) {
      if (key.ctrl_character != 0) return Character(key.ctrl_character, m);
      if (key.ctrl_scan != 0) return Extended(key.ctrl_scan, m);
    }
    // The key was found but has nothing for these modifiers, as with Ctrl-1 or a plain digit.
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

uint8_t ModifiersOf(uint16_t sdl_mod) {
  uint8_t m = kNoModifier;
  // SDL's masks cover the left and the right key, which are not told apart here.
  if (sdl_mod & KMOD_SHIFT) m |= kShift;
  if (sdl_mod & KMOD_CTRL) m |= kCtrl;
  // Alt Gr types characters; X reports it as the right Alt with Mode.
  if ((sdl_mod & KMOD_ALT) && !(sdl_mod & KMOD_MODE)) m |= kAlt;
  return m;
}

// Call this for a key before Text gets that key's characters: text_taken_ carries from one to the
// other whether the key has already been answered.
std::optional<KeyboardOutput> PcKeyboard::Press(const SDL_Keysym& key) {
  text_taken_ = false;
  const uint8_t m = ModifiersOf(key.mod);
  const SDL_Scancode scan = key.scancode;
  const bool num_lock = (key.mod & KMOD_NUM) != 0;

  // Alt and the keypad's digits: a character by its decimal code.
  const int digit = KeypadDigit(scan);
  if (digit >= 0 && (m & kAlt) && !(m & kCtrl)) {
    // Alt with 1, 6, 5 goes 1, 16, 165. The remainder keeps the number within a byte, so 300 ends
    // as 44. A negative value means no digit yet, which keeps a typed 0 apart from nothing typed.
    alt_code_ = ((alt_code_ < 0 ? 0 : alt_code_) * 10 + digit) % 256;
    // The digit is used up though no key is returned; otherwise its text could be typed as well.
    text_taken_ = true;
    return std::nullopt;
  }

  std::optional<KeyboardOutput> out;
  // C goes by the layout's letter and Pause by its place. Tested first, so Ctrl-C is not taken for
  // the character 3 that the letter rule would give.
  if ((m & kCtrl) && (key.sym == SDLK_c || scan == SDL_SCANCODE_PAUSE)) {
    out = KeyboardOutput{KeyboardOutput::Kind::Break, {}, m};
  } else if (scan >= SDL_SCANCODE_F1 && scan <= SDL_SCANCODE_F12) {
    // The scan codes of F1 to F12 follow one another in SDL, so F5 gives 4 + 1.
    out = FunctionKey(scan - SDL_SCANCODE_F1 + 1, m);
  } else if (scan == SDL_SCANCODE_KP_5) {
    if (m & kCtrl) out = Extended(kScanCtrlKeypad5, m);
    // Without Num Lock the keypad's 5 gives nothing; with it, its text comes.
  } else {
    for (const BlockKey& block : kBlockKeys) {
      if (scan == block.grey) out = BlockKeyCode(block, false, m);
      // With Num Lock on, the keypad is the cursor block only under Ctrl or Alt; otherwise its
      // text comes. Alt with a digit and no Ctrl was taken above for the decimal code, but Alt
      // with the keypad's period does arrive here.
      if (scan == block.keypad && (!num_lock || (m & (kCtrl | kAlt))))
        out = BlockKeyCode(block, true, m);
    }
    for (const KeypadOperator& op : kKeypadOperators) {
      if (scan != op.key) continue;
      if (m & kAlt)
        out = Extended(op.alt_scan, m);
      else if (m & kCtrl)
        out = Extended(op.ctrl_scan, m);
    }
    // These keys replace whatever the tables gave.
    switch (key.sym) {
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        // The two Enter keys differ only with Alt; otherwise both give 13, or 10 with Ctrl.
        out = (m & kAlt)    ? Extended(key.sym == SDLK_RETURN ? kScanAltEnter : 166, m)
              : (m & kCtrl) ? Character(10, m)
                            : Character(13, m);
        break;
      case SDLK_ESCAPE:
        out = (m & kAlt) ? Extended(kScanAltEsc, m) : Character(27, m);
        break;
      case SDLK_TAB:
        out = (m & kAlt)     ? Extended(kScanAltTab, m)
              : (m & kCtrl)  ? Extended(148, m)
              : (m & kShift) ? Extended(kScanShiftTab, m)
                             : Character(9, m);
        break;
      case SDLK_BACKSPACE:
        // Ctrl-Backspace is 127, apart from Backspace and Ctrl-H (both 8).
        out = (m & kAlt) ? Extended(kScanAltBackspace, m) : Character((m & kCtrl) ? 127 : 8, m);
        break;
      default:
        // Only when neither table answered, so that the result of a block key or an operator is
        // not overwritten by nothing.
        if (!out) out = CharacterKeyCode(key.sym, m);
    }
  }
  // A key answered here must not be typed again by its text. A plain letter has no answer, so the
  // flag stays false and Text delivers it.
  text_taken_ = out.has_value();
  return out;
}

std::optional<KeyboardOutput> PcKeyboard::Release(const SDL_Keysym& key) {
  const bool alt_key = key.scancode == SDL_SCANCODE_LALT || key.scancode == SDL_SCANCODE_RALT;
  // Either Alt key ends the number, and an Alt let go with no digits typed gives nothing.
  if (!alt_key || alt_code_ < 0) return std::nullopt;
  const uint8_t code = static_cast<uint8_t>(alt_code_);
  // Cleared so that the character is given once and the next number starts afresh.
  alt_code_ = -1;
  // Alt is up by now and served only to enter the number, so the character goes without modifiers.
  return Character(code, kNoModifier);
}

std::vector<PcKey> PcKeyboard::Text(std::string_view utf8) {
  std::vector<PcKey> keys;
  // Reading the flag also clears it, so one press holds back one text at most and later text gets
  // through.
  if (std::exchange(text_taken_, false)) return keys;
  while (!utf8.empty()) {
    const Utf8Character c = DecodeUtf8(utf8);
    // Moves on by at least a byte, so malformed text cannot hold the loop.
    utf8.remove_prefix(c.length > 0 ? c.length : 1);
    // Malformed bytes and control characters are passed over one by one, and the rest of the text
    // still gives its keys.
    if (c.status != Utf8Character::Status::kValid || c.code_point < 32) continue;
    const int code = UnicodeToCp437(c.code_point);
    // Characters that code page 437 lacks are dropped. A text of several characters gives a key
    // for each of the others, in their order.
    if (code > 0) keys.push_back(Ordinary(static_cast<uint8_t>(code)));
  }
  return keys;
}

}  // namespace platform
