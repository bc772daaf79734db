// SPDX-License-Identifier: MIT
// From the bytes a terminal sends to the keys of the PC keyboard: characters
// in code page 437, extended keys as a scan code, mouse reports, the break.
// Pure: it sees only the bytes and the times they came at.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_event.h"

namespace platform {

struct TerminalInput {
  // CursorStyle: the terminal's answer to the request for its cursor style
  // (DECRQSS), the DECSCUSR number it gave.
  // Paste: a bracketed paste's text, UTF-8 as it came.
  enum class Kind { Key, Mouse, Break, CursorStyle, Paste };
  Kind kind = Kind::Key;
  PcKey key;
  uint8_t modifiers = kNoModifier;  // Key: Shift, Alt and Ctrl as the terminal reported them
  MouseReport mouse;
  std::string paste;
  bool paste_refused = false;  // Paste: longer than kLongestPaste, its text dropped
  int cursor_style = 0;
  bool operator==(const TerminalInput&) const = default;
};

class KeyDecoder {
 public:
  // An Esc with nothing after it for this long is the Esc key; the bytes of
  // an escape sequence come closer together than that.
  static constexpr int kEscapeWaitMs = 50;
  // A paste or a control string is data until its end, whatever the reads
  // and their gaps; one with no byte for this long is over as it stands
  // (an end lost on the way), and what follows is keys again.
  static constexpr int kStringWaitMs = 5000;
  // The longest paste given; a longer one is refused whole, never typed.
  static constexpr size_t kLongestPaste = platform::kLongestPaste;

  // A sequence this terminal's description names, with the modifiers its
  // name carries (kRIT is Shift+Right), checked before the built-in ones; a
  // later one for the same bytes replaces the earlier.
  void AddSequence(std::string_view bytes, PcKey key, uint8_t modifiers = kNoModifier);
  // The terminal's Backspace key sends 127 (as xterm, rxvt, kitty and
  // alacritty do, and their descriptions' kbs says): a lone 8 is then
  // Ctrl-Backspace, as they mean it, and gives 127; so does Ctrl-H.
  void SetBackspaceSends127(bool on) { backspace_sends_127_ = on; }

  // Bytes received at now_ms (any steady clock in milliseconds). Bytes that
  // waited longer than their wait are taken as they stand first, unless
  // `found_waiting`: the bytes were already there when the reader looked
  // after a while of doing other work, and may have come right after those
  // before (then only Expire, at a look that finds nothing, ends a wait).
  void Feed(std::string_view bytes, int64_t now_ms, std::vector<TerminalInput>& out,
            bool found_waiting = false);
  // Takes the waiting bytes as they stand once their wait has passed.
  void Expire(int64_t now_ms, std::vector<TerminalInput>& out);
  // The input has ended (a file of keys): what waits is taken as it stands.
  void Finish(std::vector<TerminalInput>& out);
  // Milliseconds from now_ms until Expire would act; -1 when nothing waits.
  int MillisecondsToDeadline(int64_t now_ms) const;
  bool Waiting() const { return mode_ != Mode::kKeys || !pending_.empty(); }

 private:
  // What the bytes being read belong to.
  enum class Mode {
    kKeys,    // keys and sequences, each decoded from pending_ whole
    kPaste,   // a bracketed paste's text, to its end marker
    kString,  // a control string (OSC, DCS), to its terminator
    kSkip,    // a sequence longer than any key, skipped to its final byte
  };
  struct Entry {
    PcKey key;
    uint8_t modifiers = kNoModifier;
  };
  // How much of the bytes one step used, what it gave, and what the bytes
  // after it belong to; used 0: it needs more bytes.
  struct Step {
    size_t used = 0;
    std::optional<TerminalInput> input;
    Mode then = Mode::kKeys;
  };
  void Drain(bool final, std::vector<TerminalInput>& out);
  void TakeAsItStands(std::vector<TerminalInput>& out);
  // Each takes from the start of p what its mode reads; 0: it needs more.
  size_t TakeKeyBytes(std::string_view p, bool final, std::vector<TerminalInput>& out);
  size_t TakePasteBytes(std::string_view p, std::vector<TerminalInput>& out);
  size_t TakeStringBytes(std::string_view p, std::vector<TerminalInput>& out);
  size_t SkipSequenceBytes(std::string_view p);
  void AddPasteText(std::string_view text);
  void EndPaste(std::vector<TerminalInput>& out);
  void EndString(bool terminated, std::vector<TerminalInput>& out);
  void Give(TerminalInput input, std::vector<TerminalInput>& out);
  bool TrackMouse(MouseReport& report);

  Step DecodeOne(std::string_view p, bool final) const;
  Step DecodeEscape(std::string_view p, bool final) const;
  Step DecodeUtf8(std::string_view p, bool final) const;
  Step DecodeEscapedSequence(std::string_view p, bool final) const;
  static Step DecodeStringStart(std::string_view p, bool final);
  // A sequence at the start of p (ESC [ or ESC O).
  Step DecodeSequence(std::string_view p, bool final) const;
  Step DecodeCsi(std::string_view p, bool final) const;
  static Step Incomplete(std::string_view p, bool final);
  static Step DecodeSgrMouse(std::string_view p, bool final);
  static Step DecodeX10Mouse(std::string_view p, bool final);
  Step DecodeLinuxFunctionKey(std::string_view p, bool final) const;
  Step DecodeCsiKey(std::string_view p, bool final) const;
  Step DecodeSs3(std::string_view p, bool final) const;
  std::optional<Entry> Lookup(std::string_view sequence) const;

  std::string pending_;
  int64_t last_byte_ms_ = 0;
  Mode mode_ = Mode::kKeys;
  std::string paste_;  // kPaste: the text so far
  bool paste_too_long_ = false;
  char string_kind_ = 0;               // kString: ']' an OSC, 'P' a DCS
  std::string string_body_;            // kString: its first bytes, after ESC and the kind
  uint8_t buttons_down_ = 0;           // a bit for each button whose press was reported
  int mouse_col_ = 1, mouse_row_ = 1;  // where the last report put the pointer
  std::map<std::string, Entry, std::less<>> table_;
  bool backspace_sends_127_ = false;
};

// --- the pieces, for the tests --------------------------------------------

// The key for Alt with this character (either case for letters), if the PC
// keyboard has one.
std::optional<PcKey> AltKey(uint8_t ch);

// The key with Alt held as well, if the PC keyboard has one: Alt with a
// character, the Alt codes of the cursor block and the function keys. A key
// that already has Ctrl or Alt stays as it is.
std::optional<PcKey> WithAlt(PcKey key);

// The keys that xterm reports with a modifier parameter: 1 none, then 1 plus
// the sum of 1 Shift, 2 Alt, 4 Ctrl (8 Meta counts as Alt).
enum class NamedKey {
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PgUp,
  PgDn,
  Ins,
  Del,
  Keypad5,
  ShiftTab,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};
std::optional<PcKey> NamedKeyWithModifiers(NamedKey key, int modifier_parameter);
// The modifier bits of such a parameter (8 Meta taken as Alt).
uint8_t ModifiersOfParameter(int modifier_parameter);

// The keys a paste's text gives typed, as a terminal not asked to mark
// pastes sends them: characters in code page 437 (those it lacks dropped),
// control characters as themselves.
std::vector<PcKey> PasteAsKeys(std::string_view text);

// A mouse report from the parameters of an SGR (1006) report or the three
// bytes of an X10 report, each less 32.
MouseReport SgrMouse(int code, int col, int row, bool release);
MouseReport X10Mouse(int code, int col, int row);

}  // namespace platform
