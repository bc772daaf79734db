// SPDX-License-Identifier: MIT
#include "platform/window/pc_keyboard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/scan_codes.h"
#include "support/table_case.h"

using namespace platform;
using namespace testkit;

namespace {

// Checks how key events become PC key codes, with SDL key records made by hand, so no window or
// real keyboard is needed. The table sends one press per row to a new PcKeyboard and expects a
// key, a break or nothing; nothing means that the character, if there is one, comes separately
// through Text. The tests after the table keep one keyboard over several calls, because what Text
// and Release return depends on the presses before them. The order of the calls in those tests is
// therefore part of what they check.
SDL_Keysym Sym(SDL_Scancode scan, SDL_Keycode key, uint16_t mod = KMOD_NONE) {
  // The braces zero the members that are not set below, so no stray value reaches the keyboard.
  SDL_Keysym sym{};
  sym.scancode = scan;
  sym.sym = key;
  sym.mod = mod;
  return sym;
}

// What the key gives: a PC key, the break, or nothing (its text comes).
struct Gives {
  enum { kKey, kBreak, kNothing } what = kNothing;
  // Read only when what is kKey; the other two outcomes leave it empty.
  PcKey key;
};
Gives Key(PcKey key) {
  return {Gives::kKey, key};
}
// Also expected for keys that type nothing at all, such as Shift alone, since Press alone cannot
// tell the two apart.
constexpr Gives kText{Gives::kNothing, {}};
constexpr Gives kBreak{Gives::kBreak, {}};

using KeyCase = TestCase<SDL_Keysym, Gives>;

class PcKeyboardPress : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PcKeyboardPress, GivesThePcsCode) {
  // A new keyboard for each row, so that neither a held-back text nor half-typed Alt digits pass
  // from one case to the next.
  PcKeyboard keyboard;
  const std::optional<KeyboardOutput> out = keyboard.Press(GetParam().input);
  const Gives& want = GetParam().expected;
  switch (want.what) {
    case Gives::kNothing:
      EXPECT_FALSE(out.has_value());
      break;
    case Gives::kBreak:
      // Has to stop the test when it fails, because the next line reads through the optional. The
      // same holds for the key case below.
      ASSERT_TRUE(out.has_value());
      EXPECT_EQ(out->kind, KeyboardOutput::Kind::Break);
      break;
    case Gives::kKey:
      ASSERT_TRUE(out.has_value());
      EXPECT_EQ(out->kind, KeyboardOutput::Kind::Key);
      // A key is a pair, and both halves count: an extended key is told from an ordinary one by
      // more than its scan code.
      EXPECT_EQ(out->key.Character, want.key.Character);
      EXPECT_EQ(out->key.Scan, want.key.Scan);
      break;
  }
}

// Some rows only make sense side by side. Right Alt alone works as Alt, but together with
// KMOD_MODE it is AltGr and leaves the key to its text. Keypad 7 is Home without Num Lock and text
// with it. Ctrl and a letter give the letter's number in the alphabet, A 1 and Z 26, except that
// Ctrl-C is a break and not character 3. The shifted function keys count on from F1, so Shift-F3
// is kScanShiftF1 + 2 and Alt-F10 is kScanAltF1 + 9. Shift changes nothing on Up.
const std::vector<KeyCase> kKeyCases = {
    // Every Alt letter by the keyboard's rows.
    {"AltA", Sym(SDL_SCANCODE_A, SDLK_a, KMOD_LALT), Key(ExtendedKey(kScanAltA))},
    {"AltB", Sym(SDL_SCANCODE_B, SDLK_b, KMOD_LALT), Key(ExtendedKey(kScanAltB))},
    {"AltN", Sym(SDL_SCANCODE_N, SDLK_n, KMOD_LALT), Key(ExtendedKey(kScanAltN))},
    {"AltM", Sym(SDL_SCANCODE_M, SDLK_m, KMOD_RALT), Key(ExtendedKey(kScanAltM))},
    {"AltQ", Sym(SDL_SCANCODE_Q, SDLK_q, KMOD_LALT), Key(ExtendedKey(kScanAltQ))},
    {"AltZ", Sym(SDL_SCANCODE_Z, SDLK_z, KMOD_LALT | KMOD_LSHIFT), Key(ExtendedKey(kScanAltZ))},
    {"AltGrTypesText", Sym(SDL_SCANCODE_Q, SDLK_q, KMOD_RALT | KMOD_MODE), kText},
    // Letters type text; with Ctrl they are the control characters.
    {"Letter", Sym(SDL_SCANCODE_A, SDLK_a), kText},
    {"ShiftLetter", Sym(SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT), kText},
    {"CtrlA", Sym(SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL), Key(Ordinary(1))},
    {"CtrlZ", Sym(SDL_SCANCODE_Z, SDLK_z, KMOD_RCTRL), Key(Ordinary(26))},
    {"CtrlH", Sym(SDL_SCANCODE_H, SDLK_h, KMOD_LCTRL), Key(Ordinary(8))},
    {"CtrlC", Sym(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL), kBreak},
    {"CtrlBreak", Sym(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL), kBreak},
    // Backspace 8, Ctrl-Backspace 127, Alt-Backspace its scan code.
    {"Backspace", Sym(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), Key(Ordinary(8))},
    {"CtrlBackspace", Sym(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_LCTRL), Key(Ordinary(127))},
    {"AltBackspace", Sym(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_LALT),
     Key(ExtendedKey(kScanAltBackspace))},
    {"Enter", Sym(SDL_SCANCODE_RETURN, SDLK_RETURN), Key(Ordinary(13))},
    {"CtrlEnter", Sym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL), Key(Ordinary(10))},
    {"KeypadEnter", Sym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), Key(Ordinary(13))},
    {"Esc", Sym(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), Key(Ordinary(27))},
    {"AltEsc", Sym(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_LALT), Key(ExtendedKey(kScanAltEsc))},
    {"Tab", Sym(SDL_SCANCODE_TAB, SDLK_TAB), Key(Ordinary(9))},
    {"ShiftTab", Sym(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT), Key(ExtendedKey(kScanShiftTab))},
    // The function keys, F11 and F12 with each modifier.
    {"F1", Sym(SDL_SCANCODE_F1, SDLK_F1), Key(ExtendedKey(kScanF1))},
    {"F10", Sym(SDL_SCANCODE_F10, SDLK_F10), Key(ExtendedKey(kScanF10))},
    {"ShiftF3", Sym(SDL_SCANCODE_F3, SDLK_F3, KMOD_LSHIFT), Key(ExtendedKey(kScanShiftF1 + 2))},
    {"CtrlF5", Sym(SDL_SCANCODE_F5, SDLK_F5, KMOD_LCTRL), Key(ExtendedKey(kScanCtrlF1 + 4))},
    {"AltF10", Sym(SDL_SCANCODE_F10, SDLK_F10, KMOD_LALT), Key(ExtendedKey(kScanAltF1 + 9))},
    {"F11", Sym(SDL_SCANCODE_F11, SDLK_F11), Key(ExtendedKey(kScanF11))},
    {"F12", Sym(SDL_SCANCODE_F12, SDLK_F12), Key(ExtendedKey(kScanF12))},
    {"ShiftF11", Sym(SDL_SCANCODE_F11, SDLK_F11, KMOD_LSHIFT), Key(ExtendedKey(kScanShiftF11))},
    {"ShiftF12", Sym(SDL_SCANCODE_F12, SDLK_F12, KMOD_RSHIFT), Key(ExtendedKey(kScanShiftF12))},
    {"CtrlF11", Sym(SDL_SCANCODE_F11, SDLK_F11, KMOD_LCTRL), Key(ExtendedKey(kScanCtrlF11))},
    {"CtrlF12", Sym(SDL_SCANCODE_F12, SDLK_F12, KMOD_LCTRL), Key(ExtendedKey(kScanCtrlF12))},
    {"AltF11", Sym(SDL_SCANCODE_F11, SDLK_F11, KMOD_LALT), Key(ExtendedKey(kScanAltF11))},
    {"AltF12", Sym(SDL_SCANCODE_F12, SDLK_F12, KMOD_LALT), Key(ExtendedKey(kScanAltF12))},
    // The cursor block and, without Num Lock, the keypad.
    {"Up", Sym(SDL_SCANCODE_UP, SDLK_UP), Key(ExtendedKey(kScanUp))},
    {"ShiftUp", Sym(SDL_SCANCODE_UP, SDLK_UP, KMOD_LSHIFT), Key(ExtendedKey(kScanUp))},
    {"CtrlLeft", Sym(SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL), Key(ExtendedKey(kScanCtrlLeft))},
    {"AltDelete", Sym(SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_LALT), Key(ExtendedKey(kScanAltDel))},
    {"CtrlPgUp", Sym(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_LCTRL),
     Key(ExtendedKey(kScanCtrlPgUp))},
    {"KeypadHome", Sym(SDL_SCANCODE_KP_7, SDLK_KP_7), Key(ExtendedKey(kScanHome))},
    {"KeypadDown", Sym(SDL_SCANCODE_KP_2, SDLK_KP_2), Key(ExtendedKey(kScanDown))},
    {"KeypadDelete", Sym(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD), Key(ExtendedKey(kScanDel))},
    {"KeypadDigitWithNumLock", Sym(SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM), kText},
    {"CtrlKeypad5", Sym(SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_LCTRL),
     Key(ExtendedKey(kScanCtrlKeypad5))},
    {"KeypadPlus", Sym(SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS), kText},
    {"CtrlKeypadMinus", Sym(SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, KMOD_LCTRL),
     Key(ExtendedKey(142))},
    // Digits and punctuation: text, Alt's scan codes, Ctrl's characters.
    {"Digit", Sym(SDL_SCANCODE_1, SDLK_1), kText},
    {"Alt1", Sym(SDL_SCANCODE_1, SDLK_1, KMOD_LALT), Key(ExtendedKey(kScanAlt1))},
    {"Alt0", Sym(SDL_SCANCODE_0, SDLK_0, KMOD_LALT), Key(ExtendedKey(kScanAlt0))},
    {"AltEquals", Sym(SDL_SCANCODE_EQUALS, SDLK_EQUALS, KMOD_LALT),
     Key(ExtendedKey(kScanAltEquals))},
    {"Ctrl2", Sym(SDL_SCANCODE_2, SDLK_2, KMOD_LCTRL), Key(ExtendedKey(kScanCtrlAt))},
    {"Ctrl6", Sym(SDL_SCANCODE_6, SDLK_6, KMOD_LCTRL), Key(Ordinary(30))},
    {"CtrlLeftBracket", Sym(SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, KMOD_LCTRL),
     Key(Ordinary(27))},
    {"CtrlBackslash", Sym(SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH, KMOD_LCTRL), Key(Ordinary(28))},
    {"AltSlash", Sym(SDL_SCANCODE_SLASH, SDLK_SLASH, KMOD_LALT), Key(ExtendedKey(kScanAltSlash))},
    {"Space", Sym(SDL_SCANCODE_SPACE, SDLK_SPACE), kText},
    {"CtrlSpace", Sym(SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_LCTRL), Key(ExtendedKey(kScanCtrlAt))},
    // Modifiers alone give nothing.
    {"ShiftAlone", Sym(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT), kText},
    {"AltAlone", Sym(SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT), kText},
};

// CaseName supplies the end of each test's name. GoogleTest wants these unique and without blanks
// or punctuation.
INSTANTIATE_TEST_SUITE_P(Keys, PcKeyboardPress, ::testing::ValuesIn(kKeyCases), CaseName());

TEST(PcKeyboard, ReportsTheModifiersWithTheKey) {
  PcKeyboard keyboard;
  const auto out = keyboard.Press(Sym(SDL_SCANCODE_F11, SDLK_F11, KMOD_LCTRL | KMOD_LSHIFT));
  ASSERT_TRUE(out.has_value());
  // Both modifiers are reported, although a key has just one code for the pair of them.
  EXPECT_EQ(out->modifiers, kCtrl | kShift);
  // AltGr counts as no modifier at all, not as Alt. That is what lets the characters typed with it
  // through as text.
  EXPECT_EQ(ModifiersOf(KMOD_RALT | KMOD_MODE), kNoModifier);
  EXPECT_EQ(ModifiersOf(KMOD_LALT), kAlt);
}

TEST(PcKeyboard, TextArrivesAsCodePage437) {
  PcKeyboard keyboard;
  // The bytes are UTF-8, the form in which SDL delivers text: one byte for a, two for é, and three
  // for each of the others. One call can therefore return several keys, in the order of the text.
  const std::vector<PcKey> keys = keyboard.Text("a\xc3\xa9\xe2\x96\x91\xe2\x8c\x82\xe2\x82\xac");
  // a, é, ░ and ⌂ have codes; the euro sign has none and is dropped.
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[0], Ordinary('a'));
  EXPECT_EQ(keys[1], Ordinary(130));
  EXPECT_EQ(keys[2], Ordinary(176));
  // Code 127 is also what Ctrl-Backspace gives, so these two cannot be told apart by their code.
  EXPECT_EQ(keys[3], Ordinary(127));
}

TEST(PcKeyboard, AKeyThatGaveItsCodeTypesNoTextBeside) {
  PcKeyboard keyboard;
  // Some systems send an Alt letter's text as well: it is not typed twice.
  ASSERT_TRUE(keyboard.Press(Sym(SDL_SCANCODE_B, SDLK_b, KMOD_LALT)).has_value());
  // Empty because the press just before it already returned a key. The letter is the same, so only
  // the keyboard's memory of that press can hold the text back.
  EXPECT_TRUE(keyboard.Text("b").empty());
  // A key that types its text types it.
  EXPECT_FALSE(keyboard.Press(Sym(SDL_SCANCODE_B, SDLK_b)).has_value());
  // The press without Alt returned nothing, which also lifts the hold left by the Alt press. If
  // the hold stayed on, the next plain letter would be lost.
  EXPECT_EQ(keyboard.Text("b"), std::vector<PcKey>{Ordinary('b')});
  // And a text with no key before it (an input method) too.
  EXPECT_EQ(keyboard.Text("c"), std::vector<PcKey>{Ordinary('c')});
}

TEST(PcKeyboard, AltAndTheKeypadsDigitsTypeACharacterByItsCode) {
  PcKeyboard keyboard;
  // The digits build the code in decimal: 1, then 17, then 176. The key symbol is SDLK_UNKNOWN on
  // purpose, so the digit has to be found from the scan code alone. Num Lock is on here and off in
  // the second round, and both must work.
  for (SDL_Scancode digit : {SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_7, SDL_SCANCODE_KP_6})
    EXPECT_FALSE(keyboard.Press(Sym(digit, SDLK_UNKNOWN, KMOD_LALT | KMOD_NUM)).has_value());
  // Nothing until Alt is let go; then code 176 mod 256, once.
  EXPECT_FALSE(keyboard.Release(Sym(SDL_SCANCODE_KP_6, SDLK_KP_6, KMOD_LALT)).has_value());
  // The record carries no Alt modifier, since the key is already up at this point. It is the
  // released key itself that ends the number.
  const auto out = keyboard.Release(Sym(SDL_SCANCODE_LALT, SDLK_LALT));
  ASSERT_TRUE(out.has_value());
  EXPECT_EQ(out->key, Ordinary(176));
  // The first release used the number up, so letting Alt go again types nothing.
  EXPECT_FALSE(keyboard.Release(Sym(SDL_SCANCODE_LALT, SDLK_LALT)).has_value());
  // Codes past 255 wrap, as on the PC.
  for (SDL_Scancode digit : {SDL_SCANCODE_KP_3, SDL_SCANCODE_KP_0, SDL_SCANCODE_KP_0})
    keyboard.Press(Sym(digit, SDLK_UNKNOWN, KMOD_LALT));
  // The right Alt key ends a number as well as the left one does. The digits 3, 0, 0 make 300, and
  // 300 - 256 leaves 44. Reducing after every digit would give the same, because 30 is still below
  // 256 and the last step is the only one that goes over.
  EXPECT_EQ(keyboard.Release(Sym(SDL_SCANCODE_RALT, SDLK_RALT))->key, Ordinary(300 % 256));
}

}  // namespace
