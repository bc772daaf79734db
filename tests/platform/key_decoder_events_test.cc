// SPDX-License-Identifier: MIT
// What the key decoder gives beyond the PC's codes: the modifiers a
// terminal reported with a key, and bracketed pastes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scan_codes.h"
#include "platform/terminal/key_decoder.h"

using namespace platform;

namespace {

std::vector<TerminalInput> Decode(const std::vector<std::string>& reads) {
  KeyDecoder d;
  std::vector<TerminalInput> out;
  int64_t now = 1000;
  for (const std::string& bytes : reads) d.Feed(bytes, now++, out);
  d.Expire(now + KeyDecoder::kStringWaitMs, out);
  return out;
}

TEST(KeyDecoderEvents, KeysCarryTheModifiersTheTerminalReported) {
  struct Case {
    const char* name;
    std::string bytes;
    PcKey key;
    uint8_t modifiers;
  };
  const std::vector<Case> cases = {
      {"Up", "\x1b[A", ExtendedKey(kScanUp), kNoModifier},
      // The PC has no Shift+Up of its own: the plain code, and the Shift.
      {"Shift+Up", "\x1b[1;2A", ExtendedKey(kScanUp), kShift},
      {"Shift+Right", "\x1b[1;2C", ExtendedKey(kScanRight), kShift},
      {"Ctrl+Right", "\x1b[1;5C", ExtendedKey(kScanCtrlRight), kCtrl},
      {"Ctrl+Shift+Left", "\x1b[1;6D", ExtendedKey(kScanCtrlLeft), kCtrl | kShift},
      {"Alt+Up", "\x1b[1;3A", ExtendedKey(kScanAltUp), kAlt},
      {"Meta counts as Alt", "\x1b[1;9A", ExtendedKey(kScanAltUp), kAlt},
      {"Shift+Del", "\x1b[3;2~", ExtendedKey(kScanDel), kShift},
      {"Ctrl+a reported as a character", "\x1b[97;5u", Ordinary(1), kCtrl},
      {"Alt+b by Esc in front",
       "\x1b"
       "b",
       ExtendedKey(kScanAltB), kAlt},
      {"Esc in front of a cursor key", "\x1b\x1b[A", ExtendedKey(kScanAltUp), kAlt},
      {"SS3 with a modifier", "\x1bO2A", ExtendedKey(kScanUp), kShift},
      {"a letter", "x", Ordinary('x'), kNoModifier},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<TerminalInput> out = Decode({c.bytes});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, TerminalInput::Kind::Key);
    EXPECT_EQ(out[0].key, c.key);
    EXPECT_EQ(out[0].modifiers, c.modifiers);
  }
}

// A terminal's description (xterm's kRIT, kUP5, kDC ...) names the
// modified keys by their PC codes; the modifiers the sequence reports go
// with the key all the same.
TEST(KeyDecoderEvents, KeysOfTheTerminalsDescriptionKeepTheirModifiers) {
  struct Case {
    const char* name;
    std::string bytes;
    PcKey key;
    uint8_t modifiers;
  };
  const std::vector<Case> cases = {
      {"Shift+Right", "\x1b[1;2C", ExtendedKey(kScanRight), kShift},
      {"Ctrl+Right", "\x1b[1;5C", ExtendedKey(kScanCtrlRight), kCtrl},
      {"Ctrl+Shift+Up", "\x1b[1;6A", ExtendedKey(kScanCtrlUp), kCtrl | kShift},
      {"Shift+Del", "\x1b[3;2~", ExtendedKey(kScanDel), kShift},
      {"plain Del", "\x1b[3~", ExtendedKey(kScanDel), kNoModifier},
      {"SS3 Shift+F1", "\x1bO2P", ExtendedKey(kScanShiftF1), kShift},
      {"SS3 Up", "\x1bOA", ExtendedKey(kScanUp), kNoModifier},
  };
  KeyDecoder d;
  for (const Case& c : cases) d.AddSequence(c.bytes, c.key);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TerminalInput> out;
    d.Feed(c.bytes, 1000, out);
    d.Expire(1000 + KeyDecoder::kEscapeWaitMs, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].key, c.key);
    EXPECT_EQ(out[0].modifiers, c.modifiers);
  }
}

TEST(KeyDecoderEvents, ABracketedPasteIsOneInputOfItsText) {
  struct Case {
    const char* name;
    std::vector<std::string> reads;
    std::vector<std::string> pastes;  // the texts, in order
    std::string keys_after;           // the characters of the keys that follow
  };
  const std::vector<Case> cases = {
      {"whole in one read",
       {"\x1b[200~Name: \xe2\x96\x91\r\nAge\x1b[201~"},
       {"Name: \xe2\x96\x91\r\nAge"},
       ""},
      {"cut anywhere, the markers too", {"\x1b[20", "0~ab", "c\x1b[2", "01~x"}, {"abc"}, "x"},
      {"an Esc inside the text is text",
       {"\x1b[200~a\x1b"
        "b\x1b[201~"},
       {"a\x1b"
        "b"},
       ""},
      {"two pastes", {"\x1b[200~a\x1b[201~\x1b[200~b\x1b[201~"}, {"a", "b"}, ""},
      {"an empty paste", {"\x1b[200~\x1b[201~q"}, {""}, "q"},
      // A paste whose end never comes is given as it stands once its wait
      // is over, rather than held for ever.
      {"never ended", {"\x1b[200~abc"}, {"abc"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> pastes;
    std::string keys;
    for (const TerminalInput& in : Decode(c.reads)) {
      if (in.kind == TerminalInput::Kind::Paste) pastes.push_back(in.paste);
      if (in.kind == TerminalInput::Kind::Key) keys.push_back(static_cast<char>(in.key.Character));
    }
    EXPECT_EQ(pastes, c.pastes);
    EXPECT_EQ(keys, c.keys_after);
  }
}

TEST(KeyDecoderEvents, KeysThatOnlyStartLikeAPasteStayKeys) {
  // F9 and Insert share the paste marker's first bytes.
  const std::vector<TerminalInput> out = Decode({"\x1b[20~\x1b[2~"});
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].key, ExtendedKey(kScanF9));
  EXPECT_EQ(out[1].key, ExtendedKey(kScanIns));
}

}  // namespace
