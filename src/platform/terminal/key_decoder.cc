// SPDX-License-Identifier: MIT
#include "platform/terminal/key_decoder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "platform/cp437.h"
#include "platform/scan_codes.h"
#include "platform/utf8.h"

namespace platform {

namespace {

constexpr char kEsc = 0x1b;
// No key's sequence is this long: a longer one (a reply with huge
// parameters) is skipped to its final byte.
constexpr size_t kLongestSequence = 32;
// No key has a parameter above this; a sequence with one is no key.
constexpr int kLargestParameter = 65535;

bool IsParameterOrIntermediate(char c) {
  return c >= 0x20 && c <= 0x3F;
}
bool IsFinalByte(char c) {
  return c >= 0x40 && c <= 0x7E;
}

TerminalInput KeyInput(PcKey key, uint8_t modifiers = kNoModifier) {
  TerminalInput in;
  in.key = key;
  in.modifiers = modifiers;
  return in;
}

// The modifier bits of the parameters' second, xterm's modifier parameter.
uint8_t ModifierBits(const std::vector<int>& parameters) {
  return ModifiersOfParameter(parameters.size() >= 2 ? parameters[1] : 1);
}

// A bracketed paste: its text between these two markers.
constexpr std::string_view kPasteStart = "\x1b[200~";
constexpr std::string_view kPasteEnd = "\x1b[201~";

TerminalInput MouseInput(const MouseReport& report) {
  TerminalInput in;
  in.kind = TerminalInput::Kind::Mouse;
  in.mouse = report;
  return in;
}

TerminalInput BreakInput() {
  TerminalInput in;
  in.kind = TerminalInput::Kind::Break;
  return in;
}

TerminalInput CursorStyleInput(int style) {
  TerminalInput in;
  in.kind = TerminalInput::Kind::CursorStyle;
  in.cursor_style = style;
  return in;
}

// A single byte below 128 as the PC keyboard gives it.
TerminalInput ControlOrChar(uint8_t b, bool backspace_sends_127) {
  if (b == 3) return BreakInput();                                    // Ctrl-C
  if (b == 127) return KeyInput(Ordinary(8));                         // the Backspace key
  if (b == 8 && backspace_sends_127) return KeyInput(Ordinary(127));  // Ctrl-Backspace
  if (b == 0) return KeyInput(ExtendedKey(kScanCtrlAt));
  return KeyInput(Ordinary(b));
}

// The letters' scan codes in the order of the PC keyboard's rows.
constexpr std::string_view kTopRow = "qwertyuiop";    // from kScanAltQ
constexpr std::string_view kMiddleRow = "asdfghjkl";  // from kScanAltA
constexpr std::string_view kBottomRow = "zxcvbnm";    // from kScanAltZ

struct ScanChar {
  uint8_t ch;
  uint8_t scan;
};
constexpr std::array<ScanChar, 12> kAltPunctuation = {{
    {'-', kScanAltMinus},
    {'=', kScanAltEquals},
    {'[', kScanAltLeftBracket},
    {']', kScanAltRightBracket},
    {';', kScanAltSemicolon},
    {'\'', kScanAltQuote},
    {'`', kScanAltBackquote},
    {'\\', kScanAltBackslash},
    {',', kScanAltComma},
    {'.', kScanAltPeriod},
    {'/', kScanAltSlash},
    {'0', kScanAlt0},
}};

// The numbers of a sequence's parameters, an empty one 1; a minus sign
// (only a mouse report outside the window has one) makes its number
// negative; each at most kLargestParameter + 1.
std::vector<int> Parameters(std::string_view text) {
  std::vector<int> values;
  int value = 0;
  bool any = false, negative = false;
  auto end_value = [&] { values.push_back(!any ? 1 : negative ? -value : value); };
  for (char c : text) {
    if (c == ';') {
      end_value();
      value = 0;
      any = negative = false;
    } else if (c == '-') {
      negative = true;
    } else if (c >= '0' && c <= '9') {
      value = std::min(value * 10 + (c - '0'), kLargestParameter + 1);
      any = true;
    }
  }
  end_value();
  return values;
}

bool AnyTooLarge(const std::vector<int>& values) {
  return std::any_of(values.begin(), values.end(), [](int v) { return v > kLargestParameter; });
}

std::optional<NamedKey> CursorLetter(char final) {
  switch (final) {
    case 'A':
      return NamedKey::Up;
    case 'B':
      return NamedKey::Down;
    case 'C':
      return NamedKey::Right;
    case 'D':
      return NamedKey::Left;
    case 'H':
      return NamedKey::Home;
    case 'F':
      return NamedKey::End;
    case 'E':
      return NamedKey::Keypad5;
    case 'G':
      return NamedKey::Keypad5;
    case 'P':
      return NamedKey::F1;
    case 'Q':
      return NamedKey::F2;
    case 'R':
      return NamedKey::F3;
    case 'S':
      return NamedKey::F4;
    case 'Z':
      return NamedKey::ShiftTab;
    default:
      return std::nullopt;
  }
}

std::optional<NamedKey> TildeNumber(int n) {
  switch (n) {
    case 1:
    case 7:
      return NamedKey::Home;
    case 2:
      return NamedKey::Ins;
    case 3:
      return NamedKey::Del;
    case 4:
    case 8:
      return NamedKey::End;
    case 5:
      return NamedKey::PgUp;
    case 6:
      return NamedKey::PgDn;
    case 11:
      return NamedKey::F1;
    case 12:
      return NamedKey::F2;
    case 13:
      return NamedKey::F3;
    case 14:
      return NamedKey::F4;
    case 15:
      return NamedKey::F5;
    case 17:
      return NamedKey::F6;
    case 18:
      return NamedKey::F7;
    case 19:
      return NamedKey::F8;
    case 20:
      return NamedKey::F9;
    case 21:
      return NamedKey::F10;
    case 23:
      return NamedKey::F11;
    case 24:
      return NamedKey::F12;
    default:
      return std::nullopt;
  }
}

// A character reported with modifiers (CSI code;mod u, CSI 27;mod;code ~).
std::optional<PcKey> ModifiedCharacter(int code, int modifier_parameter) {
  int m = modifier_parameter - 1;
  bool shift = m & 1, alt = (m & 2) || (m & 8), ctrl = m & 4;
  if (code == 9 && shift) return ExtendedKey(kScanShiftTab);
  if (code <= 0 || code > 0x10FFFF) return std::nullopt;
  if (alt) {
    if (code < 128) return AltKey(static_cast<uint8_t>(code));
    return std::nullopt;
  }
  // Ctrl-Backspace, told apart from Backspace only in such a report, is the
  // one way to type character 127 from the keyboard.
  if (code == 8 || code == 127) return Ordinary(ctrl ? 127 : 8);
  if (ctrl && code < 128) {
    char c = static_cast<char>(code);
    if (c >= 'a' && c <= 'z') return Ordinary(static_cast<uint8_t>(c - 'a' + 1));
    if (c >= 'A' && c <= 'Z') return Ordinary(static_cast<uint8_t>(c - 'A' + 1));
  }
  int cp = UnicodeToCp437(static_cast<char32_t>(code));
  if (code < 32) cp = code;
  if (cp <= 0) return std::nullopt;
  return Ordinary(static_cast<uint8_t>(cp));
}

// The key of a CSI sequence with plain parameters, by its final byte.
std::optional<PcKey> CsiKey(const std::vector<int>& v, char fin) {
  if (fin == '~') {
    if (v[0] == 27 && v.size() >= 3) return ModifiedCharacter(v[2], v[1]);
    if (auto named = TildeNumber(v[0]))
      return NamedKeyWithModifiers(*named, v.size() >= 2 ? v[1] : 1);
    return std::nullopt;
  }
  if (fin == 'u') return ModifiedCharacter(v[0], v.size() >= 2 ? v[1] : 1);
  if (auto named = CursorLetter(fin))
    return NamedKeyWithModifiers(*named, v.size() >= 2 ? v[1] : 1);
  return std::nullopt;
}

}  // namespace

std::optional<PcKey> WithAlt(PcKey key) {
  if (key.Character != 0) return AltKey(key.Character);
  const uint8_t s = key.Scan;
  auto plus = [](uint8_t scan, int step) { return ExtendedKey(static_cast<uint8_t>(scan + step)); };
  if (s >= kScanF1 && s <= kScanF10) return plus(s, kScanAltF1 - kScanF1);
  if (s >= kScanShiftF1 && s <= kScanShiftF1 + 9) return plus(s, kScanAltF1 - kScanShiftF1);
  if (s == kScanF11 || s == kScanF12) return plus(s, kScanAltF11 - kScanF11);
  if (s == kScanShiftF11 || s == kScanShiftF12) return plus(s, kScanAltF11 - kScanShiftF11);
  switch (s) {
    case kScanUp:
      return ExtendedKey(kScanAltUp);
    case kScanDown:
      return ExtendedKey(kScanAltDown);
    case kScanLeft:
      return ExtendedKey(kScanAltLeft);
    case kScanRight:
      return ExtendedKey(kScanAltRight);
    case kScanHome:
      return ExtendedKey(kScanAltHome);
    case kScanEnd:
      return ExtendedKey(kScanAltEnd);
    case kScanPgUp:
      return ExtendedKey(kScanAltPgUp);
    case kScanPgDn:
      return ExtendedKey(kScanAltPgDn);
    case kScanIns:
      return ExtendedKey(kScanAltIns);
    case kScanDel:
      return ExtendedKey(kScanAltDel);
    case kScanShiftTab:
    case kScanKeypad5:
      return std::nullopt;
    default:  // already with Ctrl or Alt: Ctrl wins, as in a modifier report
      return key;
  }
}

std::optional<PcKey> AltKey(uint8_t ch) {
  char lower = (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : static_cast<char>(ch);
  if (auto p = kTopRow.find(lower); p != std::string_view::npos)
    return ExtendedKey(static_cast<uint8_t>(kScanAltQ + p));
  if (auto p = kMiddleRow.find(lower); p != std::string_view::npos)
    return ExtendedKey(static_cast<uint8_t>(kScanAltA + p));
  if (auto p = kBottomRow.find(lower); p != std::string_view::npos)
    return ExtendedKey(static_cast<uint8_t>(kScanAltZ + p));
  if (ch >= '1' && ch <= '9') return ExtendedKey(static_cast<uint8_t>(kScanAlt1 + (ch - '1')));
  for (const ScanChar& sc : kAltPunctuation)
    if (sc.ch == ch) return ExtendedKey(sc.scan);
  switch (ch) {
    case 27:
      return ExtendedKey(kScanAltEsc);
    case 8:
    case 127:
      return ExtendedKey(kScanAltBackspace);
    case 13:
      return ExtendedKey(kScanAltEnter);
    case 9:
      return ExtendedKey(kScanAltTab);
    case ' ':
      return Ordinary(' ');
    default:
      return std::nullopt;
  }
}

uint8_t ModifiersOfParameter(int modifier_parameter) {
  const int m = modifier_parameter > 0 ? modifier_parameter - 1 : 0;
  uint8_t bits = kNoModifier;
  if (m & 1) bits |= kShift;
  if (m & (2 | 8)) bits |= kAlt;
  if (m & 4) bits |= kCtrl;
  return bits;
}

std::optional<PcKey> NamedKeyWithModifiers(NamedKey key, int modifier_parameter) {
  int m = modifier_parameter > 0 ? modifier_parameter - 1 : 0;
  bool shift = m & 1, alt = (m & 2) || (m & 8), ctrl = m & 4;
  if (key >= NamedKey::F1) {
    int i = static_cast<int>(key) - static_cast<int>(NamedKey::F1);  // 0..11
    if (i < 10) {
      if (ctrl) return ExtendedKey(static_cast<uint8_t>(kScanCtrlF1 + i));
      if (alt) return ExtendedKey(static_cast<uint8_t>(kScanAltF1 + i));
      if (shift) return ExtendedKey(static_cast<uint8_t>(kScanShiftF1 + i));
      return ExtendedKey(static_cast<uint8_t>(kScanF1 + i));
    }
    int j = i - 10;  // F11, F12
    if (ctrl) return ExtendedKey(static_cast<uint8_t>(kScanCtrlF11 + j));
    if (alt) return ExtendedKey(static_cast<uint8_t>(kScanAltF11 + j));
    if (shift) return ExtendedKey(static_cast<uint8_t>(kScanShiftF11 + j));
    return ExtendedKey(static_cast<uint8_t>(kScanF11 + j));
  }
  if (key == NamedKey::ShiftTab) return ExtendedKey(kScanShiftTab);
  // Plain, Ctrl and Alt scan codes of the cursor block; Shift gives the
  // plain code, as on the PC; 0 where the PC keyboard has no such key.
  struct Codes {
    uint8_t plain, ctrl, alt;
  };
  static constexpr std::array<Codes, 11> kCodes = {{
      {kScanUp, kScanCtrlUp, kScanAltUp},
      {kScanDown, kScanCtrlDown, kScanAltDown},
      {kScanLeft, kScanCtrlLeft, kScanAltLeft},
      {kScanRight, kScanCtrlRight, kScanAltRight},
      {kScanHome, kScanCtrlHome, kScanAltHome},
      {kScanEnd, kScanCtrlEnd, kScanAltEnd},
      {kScanPgUp, kScanCtrlPgUp, kScanAltPgUp},
      {kScanPgDn, kScanCtrlPgDn, kScanAltPgDn},
      {kScanIns, kScanCtrlIns, kScanAltIns},
      {kScanDel, kScanCtrlDel, kScanAltDel},
      {kScanKeypad5, kScanCtrlKeypad5, 0},
  }};
  const Codes& c = kCodes[static_cast<size_t>(key)];
  uint8_t scan = ctrl ? c.ctrl : alt ? c.alt : c.plain;
  if (scan == 0) return std::nullopt;
  return ExtendedKey(scan);
}

MouseReport SgrMouse(int code, int col, int row, bool release) {
  MouseReport r;
  r.Col = col;
  r.Row = row;
  int button = code & 3;
  if (code & 64) {
    r.action = MouseReport::Action::Wheel;
    r.Button = -1;
  } else if (code & 32) {
    r.action = MouseReport::Action::Motion;
    r.Button = button == 3 ? -1 : button;
  } else {
    r.action = release ? MouseReport::Action::Release : MouseReport::Action::Press;
    r.Button = button == 3 ? -1 : button;
  }
  return r;
}

MouseReport X10Mouse(int code, int col, int row) {
  // X10 says "released" without saying which button.
  bool release = (code & 3) == 3 && !(code & 96);
  MouseReport r = SgrMouse(code, col, row, release);
  return r;
}

std::vector<PcKey> PasteAsKeys(std::string_view text) {
  std::vector<PcKey> keys;
  while (!text.empty()) {
    const Utf8Character c = platform::DecodeUtf8(text);
    text.remove_prefix(std::max<size_t>(c.length, 1));
    if (c.status != Utf8Character::Status::kValid) continue;
    const int code =
        c.code_point < 32 ? static_cast<int>(c.code_point) : UnicodeToCp437(c.code_point);
    if (code > 0) keys.push_back(Ordinary(static_cast<uint8_t>(code)));
  }
  return keys;
}

void KeyDecoder::AddSequence(std::string_view bytes, PcKey key, uint8_t modifiers) {
  if (bytes.size() < 2 || bytes[0] != kEsc) return;  // single bytes decode alike everywhere
  table_[std::string(bytes)] = Entry{key, modifiers};
}

std::optional<KeyDecoder::Entry> KeyDecoder::Lookup(std::string_view sequence) const {
  auto it = table_.find(sequence);
  if (it == table_.end()) return std::nullopt;
  return it->second;
}

void KeyDecoder::Feed(std::string_view bytes, int64_t now_ms, std::vector<TerminalInput>& out,
                      bool found_waiting) {
  if (!found_waiting) Expire(now_ms, out);
  pending_.append(bytes);
  last_byte_ms_ = now_ms;
  Drain(false, out);
}

void KeyDecoder::Expire(int64_t now_ms, std::vector<TerminalInput>& out) {
  if (!Waiting()) return;
  const bool in_string = mode_ == Mode::kPaste || mode_ == Mode::kString;
  if (now_ms - last_byte_ms_ < (in_string ? kStringWaitMs : kEscapeWaitMs)) return;
  TakeAsItStands(out);
}

void KeyDecoder::Finish(std::vector<TerminalInput>& out) {
  if (Waiting()) TakeAsItStands(out);
}

int KeyDecoder::MillisecondsToDeadline(int64_t now_ms) const {
  if (!Waiting()) return -1;
  const bool in_string = mode_ == Mode::kPaste || mode_ == Mode::kString;
  int64_t left = last_byte_ms_ + (in_string ? kStringWaitMs : kEscapeWaitMs) - now_ms;
  return left < 0 ? 0 : static_cast<int>(left);
}

void KeyDecoder::TakeAsItStands(std::vector<TerminalInput>& out) {
  if (mode_ == Mode::kPaste) {
    AddPasteText(pending_);  // the start of an end marker that never came is text
    pending_.clear();
    EndPaste(out);
  }
  if (mode_ == Mode::kString) pending_.clear();  // the Esc of a terminator cut short
  mode_ = Mode::kKeys;
  Drain(true, out);
}

void KeyDecoder::Drain(bool final, std::vector<TerminalInput>& out) {
  size_t at = 0;
  while (at < pending_.size()) {
    const std::string_view p = std::string_view(pending_).substr(at);
    const Mode before = mode_;
    size_t used = 0;
    switch (mode_) {
      case Mode::kKeys:
        used = TakeKeyBytes(p, final, out);
        break;
      case Mode::kPaste:
        used = TakePasteBytes(p, out);
        break;
      case Mode::kString:
        used = TakeStringBytes(p, out);
        break;
      case Mode::kSkip:
        used = SkipSequenceBytes(p);
        break;
    }
    if (used == 0 && mode_ == before) break;  // it needs more bytes
    at += used;
  }
  pending_.erase(0, at);
}

size_t KeyDecoder::TakeKeyBytes(std::string_view p, bool final, std::vector<TerminalInput>& out) {
  Step step = DecodeOne(p, final);
  if (step.used == 0) {
    if (p.size() < kLongestSequence) return 0;
    mode_ = Mode::kSkip;  // longer than any key: the rest of it is skipped too
    return p.size();
  }
  mode_ = step.then;
  if (mode_ == Mode::kPaste) {
    paste_.clear();
    paste_too_long_ = false;
  }
  if (mode_ == Mode::kString) {
    string_kind_ = p[1];
    string_body_.clear();
  }
  if (step.input) Give(std::move(*step.input), out);
  return step.used;
}

size_t KeyDecoder::TakePasteBytes(std::string_view p, std::vector<TerminalInput>& out) {
  const size_t end = p.find(kPasteEnd);
  if (end != std::string_view::npos) {
    AddPasteText(p.substr(0, end));
    EndPaste(out);
    return end + kPasteEnd.size();
  }
  // The bytes that may begin the end marker wait for the rest of it.
  size_t keep = std::min(p.size(), kPasteEnd.size() - 1);
  while (keep > 0 && !kPasteEnd.starts_with(p.substr(p.size() - keep))) --keep;
  AddPasteText(p.substr(0, p.size() - keep));
  return p.size() - keep;
}

void KeyDecoder::AddPasteText(std::string_view text) {
  if (paste_too_long_) return;
  if (paste_.size() + text.size() <= kLongestPaste) {
    paste_.append(text);
    return;
  }
  paste_too_long_ = true;  // refused whole: nothing of it is kept
  std::string().swap(paste_);
}

void KeyDecoder::EndPaste(std::vector<TerminalInput>& out) {
  TerminalInput in;
  in.kind = TerminalInput::Kind::Paste;
  in.paste_refused = paste_too_long_;
  in.paste = std::exchange(paste_, std::string());
  paste_too_long_ = false;
  mode_ = Mode::kKeys;
  out.push_back(std::move(in));
}

// A control string ends at BEL or ST (ESC \); CAN and SUB cancel it, and an
// Esc that starts anything else ends it and is read as the start of that.
size_t KeyDecoder::TakeStringBytes(std::string_view p, std::vector<TerminalInput>& out) {
  for (size_t i = 0; i < p.size(); ++i) {
    const char b = p[i];
    if (b == '\a' || b == 0x18 || b == 0x1a) {
      EndString(b == '\a', out);
      return i + 1;
    }
    if (b == kEsc) {
      if (i + 1 == p.size()) return i;  // a terminator's first byte: wait for the next
      const bool terminator = p[i + 1] == '\\';
      EndString(terminator, out);
      return terminator ? i + 2 : i;
    }
    if (string_body_.size() < kLongestSequence) string_body_.push_back(b);
  }
  return p.size();
}

// Of the strings only the answer to the request for the cursor's style
// (DECRQSS) means anything: ESC P 1 $ r N SP q ESC \; ESC P 0 $ r ESC \ where
// the terminal did not understand.
void KeyDecoder::EndString(bool terminated, std::vector<TerminalInput>& out) {
  mode_ = Mode::kKeys;
  const std::string_view body = string_body_;
  if (!terminated || string_kind_ != 'P' || !body.starts_with("1$r") || !body.ends_with(" q") ||
      body.size() < 5)
    return;
  const std::string_view number = body.substr(3, body.size() - 5);
  if (!std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return;
  Give(CursorStyleInput(number.empty() ? 0 : Parameters(number)[0]), out);
}

size_t KeyDecoder::SkipSequenceBytes(std::string_view p) {
  size_t i = 0;
  while (i < p.size() && IsParameterOrIntermediate(p[i])) ++i;
  if (i == p.size()) return i;
  mode_ = Mode::kKeys;
  return IsFinalByte(p[i]) ? i + 1 : i;  // any other byte is read as itself
}

void KeyDecoder::Give(TerminalInput input, std::vector<TerminalInput>& out) {
  if (input.kind == TerminalInput::Kind::Mouse && !TrackMouse(input.mouse)) return;
  out.push_back(std::move(input));
}

// Reports are checked against what came before: outside the window only a
// release means anything (where the pointer last was), and a button counts
// as held in motion only once its press was seen (urxvt reports plain
// motion as motion with the left button held).
bool KeyDecoder::TrackMouse(MouseReport& report) {
  using Action = MouseReport::Action;
  if (report.Col < 1 || report.Row < 1) {
    if (report.action != Action::Release) return false;
    report.Col = mouse_col_;
    report.Row = mouse_row_;
  }
  const auto bit = static_cast<uint8_t>(report.Button >= 0 ? 1u << report.Button : 0u);
  if (report.action == Action::Press) buttons_down_ |= bit;
  if (report.action == Action::Release)
    buttons_down_ = bit != 0 ? static_cast<uint8_t>(buttons_down_ & ~bit) : uint8_t{0};
  if (report.action == Action::Motion && (buttons_down_ & bit) == 0) report.Button = -1;
  mouse_col_ = report.Col;
  mouse_row_ = report.Row;
  return true;
}

KeyDecoder::Step KeyDecoder::DecodeOne(std::string_view p, bool final) const {
  auto b = static_cast<uint8_t>(p[0]);
  if (b == static_cast<uint8_t>(kEsc)) return DecodeEscape(p, final);
  if (b < 0x80) return {1, ControlOrChar(b, backspace_sends_127_)};
  return DecodeUtf8(p, final);
}

KeyDecoder::Step KeyDecoder::DecodeUtf8(std::string_view p, bool final) const {
  const Utf8Character c = platform::DecodeUtf8(p);
  switch (c.status) {
    case Utf8Character::Status::kCutShort:
      return {final ? p.size() : 0, std::nullopt};
    case Utf8Character::Status::kInvalid:
      return {c.length, std::nullopt};  // broken: drop what came
    case Utf8Character::Status::kValid:
      break;
  }
  int code = UnicodeToCp437(c.code_point);
  if (code <= 0) return {c.length, std::nullopt};  // code page 437 lacks it
  return {c.length, KeyInput(Ordinary(static_cast<uint8_t>(code)))};
}

KeyDecoder::Step KeyDecoder::DecodeEscape(std::string_view p, bool final) const {
  if (p.size() == 1) return {final ? 1u : 0u, KeyInput(Ordinary(27))};
  auto c = static_cast<uint8_t>(p[1]);
  if (c == '[' || c == 'O') return DecodeSequence(p, final);
  if (c == kEsc) return DecodeEscapedSequence(p, final);
  if (c == 'P' || c == ']') return DecodeStringStart(p, final);
  if (auto alt = AltKey(c)) return {2, KeyInput(*alt, kAlt)};
  // Esc typed just before some other key.
  return {1, KeyInput(Ordinary(27))};
}

// Esc in front of a sequence (Meta with a cursor key, or Esc typed just
// before it): that key with Alt, or nothing where the PC has no such key.
// Its bytes never come out as characters.
KeyDecoder::Step KeyDecoder::DecodeEscapedSequence(std::string_view p, bool final) const {
  if (p.size() == 2) return {final ? 2u : 0u, KeyInput(*AltKey(kEsc))};
  auto c = static_cast<uint8_t>(p[2]);
  if (c != '[' && c != 'O') return {2, KeyInput(*AltKey(kEsc))};
  Step inner = DecodeSequence(p.substr(1), final);
  if (inner.used == 0) return inner;
  // A mouse report or a paste has no Alt: the Esc is a key.
  if (inner.then != Mode::kKeys || (inner.input && inner.input->kind == TerminalInput::Kind::Mouse))
    return {1, KeyInput(Ordinary(27))};
  Step step{inner.used + 1, std::nullopt};
  if (inner.input && inner.input->kind == TerminalInput::Kind::Key) {
    if (auto key = WithAlt(inner.input->key))
      step.input = KeyInput(*key, static_cast<uint8_t>(inner.input->modifiers | kAlt));
  }
  return step;
}

// A control string, DCS (ESC P) or OSC (ESC ]): what a terminal answers to
// a request (the cursor's style, a colour, the clipboard), wanted or not.
// It is told from Alt-Shift-P and Alt-] by the byte that follows: a DCS's
// parameters or intermediates, an OSC's number. Its bytes never come out as
// keys.
KeyDecoder::Step KeyDecoder::DecodeStringStart(std::string_view p, bool final) {
  const TerminalInput alt = KeyInput(*AltKey(static_cast<uint8_t>(p[1])), kAlt);
  auto parameter = [](char c) { return c > 0x20 && c <= 0x3F; };
  auto intermediate = [](char c) { return (c >= 0x20 && c <= 0x2F) || c == '|'; };
  const bool dcs = p[1] == 'P';
  const size_t needed = dcs ? 4 : 3;  // DCS: a parameter and an intermediate (1 $, > |)
  const bool may_be = (p.size() < 3 || (dcs ? parameter(p[2]) : p[2] >= '0' && p[2] <= '9')) &&
                      (!dcs || p.size() < 4 || intermediate(p[3]));
  if (!may_be || (final && p.size() < needed)) return {2, alt};
  if (p.size() < needed) return {};
  return {2, std::nullopt, Mode::kString};
}

KeyDecoder::Step KeyDecoder::DecodeSequence(std::string_view p, bool final) const {
  return p[1] == '[' ? DecodeCsi(p, final) : DecodeSs3(p, final);
}

KeyDecoder::Step KeyDecoder::DecodeCsi(std::string_view p, bool final) const {
  if (p.size() == 2) return final ? Step{2, KeyInput(*AltKey('['))} : Step{};
  if (p[2] == '<') return DecodeSgrMouse(p, final);
  if (p[2] == 'M') return DecodeX10Mouse(p, final);
  if (p[2] == '[') return DecodeLinuxFunctionKey(p, final);
  if (p.starts_with(kPasteStart)) return {kPasteStart.size(), std::nullopt, Mode::kPaste};
  if (kPasteStart.starts_with(p) && !final) return {};
  return DecodeCsiKey(p, final);
}

// What a sequence cut short gives: nothing yet, or at the end its bytes
// dropped.
KeyDecoder::Step KeyDecoder::Incomplete(std::string_view p, bool final) {
  return final ? Step{p.size(), std::nullopt} : Step{};
}

// SGR mouse: ESC [ < code ; col ; row M or m. Anything else of the CSI
// form that starts so is dropped whole.
KeyDecoder::Step KeyDecoder::DecodeSgrMouse(std::string_view p, bool final) {
  size_t i = 3;
  while (i < p.size() && IsParameterOrIntermediate(p[i])) ++i;
  if (i == p.size()) return Incomplete(p, final);
  if (!IsFinalByte(p[i])) return {i, std::nullopt};  // not a sequence: its start dropped
  const Step dropped{i + 1, std::nullopt};
  const std::string_view body = p.substr(3, i - 3);
  if ((p[i] != 'M' && p[i] != 'm') || body.find_first_not_of("0123456789;-") != body.npos)
    return dropped;
  const std::vector<int> v = Parameters(body);
  if (v.size() != 3 || v[0] < 0 || AnyTooLarge(v)) return dropped;
  return {i + 1, MouseInput(SgrMouse(v[0], v[1], v[2], p[i] == 'm'))};
}

// X10 mouse: ESC [ M and three bytes, each plus 32; a code byte below 32 is
// no report.
KeyDecoder::Step KeyDecoder::DecodeX10Mouse(std::string_view p, bool final) {
  if (p.size() < 6) return Incomplete(p, final);
  auto v = [&](size_t i) { return static_cast<uint8_t>(p[i]) - 32; };
  if (v(3) < 0) return {6, std::nullopt};
  return {6, MouseInput(X10Mouse(v(3), v(4), v(5)))};
}

// The Linux console's F1..F5: ESC [ [ A..E.
KeyDecoder::Step KeyDecoder::DecodeLinuxFunctionKey(std::string_view p, bool final) const {
  if (p.size() < 4) return Incomplete(p, final);
  if (auto entry = Lookup(p.substr(0, 4))) return {4, KeyInput(entry->key, entry->modifiers)};
  if (p[3] >= 'A' && p[3] <= 'E')
    return {4, KeyInput(ExtendedKey(static_cast<uint8_t>(kScanF1 + (p[3] - 'A'))))};
  return {4, std::nullopt};
}

// Any other CSI sequence: parameters, intermediates, a final byte.
KeyDecoder::Step KeyDecoder::DecodeCsiKey(std::string_view p, bool final) const {
  size_t i = 2;
  while (i < p.size() && p[i] >= 0x30 && p[i] <= 0x3F) ++i;
  size_t params_end = i;
  while (i < p.size() && p[i] >= 0x20 && p[i] <= 0x2F) {
    ++i;
    // rxvt's keys with Shift end in an intermediate: ESC [ 7 $ is Shift+Home.
    if (auto entry = Lookup(p.substr(0, i))) return {i, KeyInput(entry->key, entry->modifiers)};
  }
  if (i == p.size()) return Incomplete(p, final);
  char fin = p[i];
  if (!IsFinalByte(fin)) return {i, std::nullopt};  // not a sequence: drop its start
  Step done{i + 1, std::nullopt};
  std::string_view params = p.substr(2, params_end - 2);
  const bool plain_form =
      params_end == i && (params.empty() || (params[0] >= '0' && params[0] <= ';'));
  const std::vector<int> v = Parameters(params);
  if (plain_form && AnyTooLarge(v)) return done;
  if (auto entry = Lookup(p.substr(0, i + 1))) {
    // The terminal's description names xterm's modified keys (kRIT is
    // ESC [ 1 ; 2 C) by their PC codes alone: the Shift or Ctrl the
    // sequence reports still goes with the key.
    const uint8_t reported = plain_form ? ModifierBits(v) : uint8_t{kNoModifier};
    done.input = KeyInput(entry->key, static_cast<uint8_t>(entry->modifiers | reported));
    return done;
  }
  if (!plain_form) return done;  // private or intermediate forms are no keys
  if (auto key = CsiKey(v, fin)) done.input = KeyInput(*key, ModifierBits(v));
  return done;
}

KeyDecoder::Step KeyDecoder::DecodeSs3(std::string_view p, bool final) const {
  if (p.size() == 2) return final ? Step{2, KeyInput(*AltKey('O'))} : Step{};
  size_t i = 2;
  while (i < p.size() && ((p[i] >= '0' && p[i] <= '9') || p[i] == ';')) ++i;
  if (i == p.size()) return final ? Step{p.size(), std::nullopt} : Step{};
  char fin = p[i];
  Step done{i + 1, std::nullopt};
  // Older xterms put the modifier right after the O: ESC O 5 P.
  const int modifier = i > 2 ? Parameters(p.substr(2, i - 2)).back() : 1;
  if (modifier > kLargestParameter) return done;
  const uint8_t reported = ModifierBits({1, modifier});
  if (auto entry = Lookup(p.substr(0, i + 1))) {
    done.input = KeyInput(entry->key, static_cast<uint8_t>(entry->modifiers | reported));
    return done;
  }
  if (auto named = CursorLetter(fin)) {
    if (auto key = NamedKeyWithModifiers(*named, modifier)) done.input = KeyInput(*key, reported);
  } else if (fin >= 'p' && fin <= 'y') {  // the keypad in application mode
    done.input = KeyInput(Ordinary(static_cast<uint8_t>('0' + (fin - 'p'))));
  } else if (fin == 'M') {
    done.input = KeyInput(Ordinary(13));
  } else if (fin >= 'j' && fin <= 'o') {
    static constexpr std::string_view kKeypad = "*+,-./";  // j k l m n o
    done.input = KeyInput(Ordinary(static_cast<uint8_t>(kKeypad[fin - 'j'])));
  }
  return done;
}

}  // namespace platform
