#include "platform/terminal/key_decoder.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/cp437.h"
#include "platform/scan_codes.h"
#include "platform/utf8.h"

namespace platform {

namespace {

constexpr char kEsc = 0x1b;
// Junk that never ends (a broken mouse report) is dropped at this length.
constexpr size_t kLongestSequence = 32;

TerminalInput KeyInput(PcKey key, uint8_t modifiers = kNoModifier) {
  TerminalInput in;
  in.key = key;
  in.modifiers = modifiers;
  return in;
}

// The modifier bits of xterm's parameter: 1 plus 1 Shift, 2 Alt, 4 Ctrl, 8
// Meta (taken as Alt).
uint8_t ModifierBits(const std::vector<int>& parameters) {
  const int m = parameters.size() >= 2 && parameters[1] > 0 ? parameters[1] - 1 : 0;
  uint8_t bits = kNoModifier;
  if (m & 1) bits |= kShift;
  if (m & (2 | 8)) bits |= kAlt;
  if (m & 4) bits |= kCtrl;
  return bits;
}

// A bracketed paste: its text between these two markers.
constexpr std::string_view kPasteStart = "\x1b[200~";
constexpr std::string_view kPasteEnd = "\x1b[201~";
// A paste whose end never comes is given in pieces of this size.
constexpr size_t kLongestPaste = 1 << 20;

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

std::vector<int> Parameters(std::string_view text) {
  std::vector<int> values;
  int value = 0;
  bool any = false;
  for (char c : text) {
    if (c == ';') {
      values.push_back(any ? value : 1);
      value = 0;
      any = false;
    } else if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      if (value > 100000) value = 100000;
      any = true;
    }
  }
  values.push_back(any ? value : 1);
  return values;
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

void KeyDecoder::AddSequence(std::string_view bytes, PcKey key) {
  if (bytes.size() < 2 || bytes[0] != kEsc) return;  // single bytes decode alike everywhere
  table_[std::string(bytes)] = key;
}

std::optional<PcKey> KeyDecoder::Lookup(std::string_view sequence) const {
  auto it = table_.find(sequence);
  if (it == table_.end()) return std::nullopt;
  return it->second;
}

void KeyDecoder::Feed(std::string_view bytes, int64_t now_ms, std::vector<TerminalInput>& out) {
  Expire(now_ms, out);
  pending_.append(bytes);
  last_byte_ms_ = now_ms;
  Drain(false, out);
}

void KeyDecoder::Expire(int64_t now_ms, std::vector<TerminalInput>& out) {
  if (pending_.empty() || now_ms - last_byte_ms_ < kEscapeWaitMs) return;
  Drain(true, out);
}

int KeyDecoder::MillisecondsToDeadline(int64_t now_ms) const {
  if (pending_.empty()) return -1;
  int64_t left = last_byte_ms_ + kEscapeWaitMs - now_ms;
  return left < 0 ? 0 : static_cast<int>(left);
}

void KeyDecoder::Drain(bool final, std::vector<TerminalInput>& out) {
  while (!pending_.empty()) {
    Step step = DecodeOne(final);
    if (step.used == 0) {
      if (pending_.size() < kLongestSequence) return;
      step.used = pending_.size();  // never completes: drop it
    }
    if (step.input) out.push_back(*step.input);
    pending_.erase(0, step.used);
  }
}

KeyDecoder::Step KeyDecoder::DecodeOne(bool final) const {
  auto b = static_cast<uint8_t>(pending_[0]);
  if (b == static_cast<uint8_t>(kEsc)) return DecodeEscape(final);
  if (b < 0x80) return {1, ControlOrChar(b, backspace_sends_127_)};
  return DecodeUtf8(final);
}

KeyDecoder::Step KeyDecoder::DecodeUtf8(bool final) const {
  const Utf8Character c = platform::DecodeUtf8(pending_);
  switch (c.status) {
    case Utf8Character::Status::kCutShort:
      return {final ? pending_.size() : 0, std::nullopt};
    case Utf8Character::Status::kInvalid:
      return {c.length, std::nullopt};  // broken: drop what came
    case Utf8Character::Status::kValid:
      break;
  }
  int code = UnicodeToCp437(c.code_point);
  if (code <= 0) return {c.length, std::nullopt};  // code page 437 lacks it
  return {c.length, KeyInput(Ordinary(static_cast<uint8_t>(code)))};
}

KeyDecoder::Step KeyDecoder::DecodeEscape(bool final) const {
  if (pending_.size() == 1) return {final ? 1u : 0u, KeyInput(Ordinary(27))};
  auto c = static_cast<uint8_t>(pending_[1]);
  if (c == '[' || c == 'O') return DecodeSequence(pending_, final);
  if (c == kEsc) return DecodeEscapedSequence(final);
  if (c == 'P') return DecodeDeviceString(final);
  if (auto alt = AltKey(c)) return {2, KeyInput(*alt, kAlt)};
  // Esc typed just before some other key.
  return {1, KeyInput(Ordinary(27))};
}

// Esc in front of a sequence (Meta with a cursor key, or Esc typed just
// before it): that key with Alt, or nothing where the PC has no such key.
// Its bytes never come out as characters.
KeyDecoder::Step KeyDecoder::DecodeEscapedSequence(bool final) const {
  if (pending_.size() == 2) return {final ? 2u : 0u, KeyInput(*AltKey(kEsc))};
  auto c = static_cast<uint8_t>(pending_[2]);
  if (c != '[' && c != 'O') return {2, KeyInput(*AltKey(kEsc))};
  Step inner = DecodeSequence(std::string_view(pending_).substr(1), final);
  if (inner.used == 0) return inner;
  if (inner.input && inner.input->kind == TerminalInput::Kind::Mouse)
    return {1, KeyInput(Ordinary(27))};  // a mouse report has no Alt: the Esc is a key
  Step step{inner.used + 1, std::nullopt};
  if (inner.input && inner.input->kind == TerminalInput::Kind::Key) {
    if (auto key = WithAlt(inner.input->key))
      step.input = KeyInput(*key, static_cast<uint8_t>(inner.input->modifiers | kAlt));
  }
  return step;
}

// A device control string, ESC P to the string terminator ESC \: what a
// terminal answers to a request for its cursor style (DECRQSS), ESC P 1 $ r
// N SP q ESC \, or ESC P 0 $ r ESC \ where it did not understand. It is told
// from Alt-Shift-P by the digit and the $ that follow; its bytes never come
// out as keys.
KeyDecoder::Step KeyDecoder::DecodeDeviceString(bool final) const {
  const std::string_view p = pending_;
  auto digit = [](char ch) { return ch >= '0' && ch <= '9'; };
  const bool may_be_answer = (p.size() < 3 || digit(p[2])) && (p.size() < 4 || p[3] == '$');
  if (!may_be_answer || (final && p.size() < 4)) return {2, KeyInput(*AltKey('P'))};
  if (p.size() < 4) return {};
  const size_t end = p.find("\x1b\\", 4);
  if (end == std::string_view::npos) return Incomplete(p, final);
  Step done{end + 2, std::nullopt};
  std::string_view body = p.substr(4, end - 4);  // r N SP q
  if (p[2] == '1' && body.size() >= 3 && body.front() == 'r' && body.ends_with(" q")) {
    std::string_view number = body.substr(1, body.size() - 3);
    if (std::all_of(number.begin(), number.end(), digit))
      done.input = CursorStyleInput(number.empty() ? 0 : Parameters(number)[0]);
  }
  return done;
}

KeyDecoder::Step KeyDecoder::DecodeSequence(std::string_view p, bool final) const {
  return p[1] == '[' ? DecodeCsi(p, final) : DecodeSs3(p, final);
}

KeyDecoder::Step KeyDecoder::DecodeCsi(std::string_view p, bool final) const {
  if (p.size() == 2) return final ? Step{2, KeyInput(*AltKey('['))} : Step{};
  if (p[2] == '<') return DecodeSgrMouse(p, final);
  if (p[2] == 'M') return DecodeX10Mouse(p, final);
  if (p[2] == '[') return DecodeLinuxFunctionKey(p, final);
  if (p.starts_with(kPasteStart)) return DecodePaste(p, final);
  if (kPasteStart.starts_with(p) && !final) return {};
  return DecodeCsiKey(p, final);
}

KeyDecoder::Step KeyDecoder::DecodePaste(std::string_view p, bool final) {
  const size_t end = p.find(kPasteEnd, kPasteStart.size());
  const bool whole = end != std::string_view::npos;
  if (!whole && !final && p.size() < kLongestPaste) return {};
  const size_t text_end = whole ? end : p.size();
  TerminalInput in;
  in.kind = TerminalInput::Kind::Paste;
  in.paste = std::string(p.substr(kPasteStart.size(), text_end - kPasteStart.size()));
  return {whole ? end + kPasteEnd.size() : p.size(), in};
}

// What a sequence cut short gives: nothing yet, or at the end its bytes
// dropped.
KeyDecoder::Step KeyDecoder::Incomplete(std::string_view p, bool final) {
  return final ? Step{p.size(), std::nullopt} : Step{};
}

// SGR mouse: ESC [ < code ; col ; row M or m.
KeyDecoder::Step KeyDecoder::DecodeSgrMouse(std::string_view p, bool final) {
  size_t i = 3;
  while (i < p.size() && ((p[i] >= '0' && p[i] <= '9') || p[i] == ';')) ++i;
  if (i == p.size()) return Incomplete(p, final);
  if (p[i] != 'M' && p[i] != 'm') return {i, std::nullopt};
  std::vector<int> v = Parameters(p.substr(3, i - 3));
  if (v.size() != 3) return {i + 1, std::nullopt};
  return {i + 1, MouseInput(SgrMouse(v[0], v[1], v[2], p[i] == 'm'))};
}

// X10 mouse: ESC [ M and three bytes, each plus 32.
KeyDecoder::Step KeyDecoder::DecodeX10Mouse(std::string_view p, bool final) {
  if (p.size() < 6) return Incomplete(p, final);
  auto v = [&](size_t i) { return static_cast<uint8_t>(p[i]) - 32; };
  return {6, MouseInput(X10Mouse(v(3), v(4), v(5)))};
}

// The Linux console's F1..F5: ESC [ [ A..E.
KeyDecoder::Step KeyDecoder::DecodeLinuxFunctionKey(std::string_view p, bool final) const {
  if (p.size() < 4) return Incomplete(p, final);
  if (auto key = Lookup(p.substr(0, 4))) return {4, KeyInput(*key)};
  if (p[3] >= 'A' && p[3] <= 'E')
    return {4, KeyInput(ExtendedKey(static_cast<uint8_t>(kScanF1 + (p[3] - 'A'))))};
  return {4, std::nullopt};
}

// Any other CSI sequence: parameters, intermediates, a final byte.
KeyDecoder::Step KeyDecoder::DecodeCsiKey(std::string_view p, bool final) const {
  size_t i = 2;
  while (i < p.size() && p[i] >= 0x30 && p[i] <= 0x3F) ++i;
  size_t params_end = i;
  while (i < p.size() && p[i] >= 0x20 && p[i] <= 0x2F) ++i;
  if (i == p.size()) return Incomplete(p, final);
  char fin = p[i];
  if (fin < 0x40 || fin > 0x7E) return {i, std::nullopt};  // not a sequence: drop its start
  Step done{i + 1, std::nullopt};
  std::string_view params = p.substr(2, params_end - 2);
  const bool plain_form =
      params_end == i && (params.empty() || (params[0] >= '0' && params[0] <= ';'));
  if (auto key = Lookup(p.substr(0, i + 1))) {
    // The terminal's description names xterm's modified keys (kRIT is
    // ESC [ 1 ; 2 C) by their PC codes alone: the Shift or Ctrl the
    // sequence reports still goes with the key.
    done.input =
        KeyInput(*key, plain_form ? ModifierBits(Parameters(params)) : uint8_t{kNoModifier});
    return done;
  }
  if (!plain_form) return done;  // private or intermediate forms are no keys
  const std::vector<int> v = Parameters(params);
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
  if (auto key = Lookup(p.substr(0, i + 1))) {
    done.input = KeyInput(*key, ModifierBits({1, modifier}));
    return done;
  }
  if (auto named = CursorLetter(fin)) {
    if (auto key = NamedKeyWithModifiers(*named, modifier))
      done.input = KeyInput(*key, ModifierBits({1, modifier}));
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
