// SPDX-License-Identifier: MIT
#include "platform/web/page_host.h"

#include <algorithm>
#include <cstdlib>

#include "platform/cp437.h"
#include "platform/files/temporary_files.h"
#include "platform/utf8.h"
#include "platform/vga_colours.h"
#include "platform/web/page_keyboard.h"

// The page's script (page_library.js): what the host asks of the browser.
extern "C" {
// The next queued event: its kind (0 none), numbers and text.
int page_take_event(int* numbers, char* text, int text_size);
// Awaits the next event or the time, whichever is first (Asyncify).
void page_wait(int milliseconds);
// Draw, NowMs and Pump all read this one clock, so the blink's phase and the waits that end at its
// turn agree.
double page_now();
int page_mouse_absolute();
void page_draw(const uint32_t* rgba, int width, int height);
void page_tone(int hertz, int milliseconds);
void page_copy(const char* utf8);
void page_title(const char* name);
void page_output(const char* bytes, int length);
void page_ending(int exit_code);
// Whether the page wants the cells as well (its tests), and the cells: the
// rows' text in UTF-8, a line each, and the 2,000 attributes.
int page_wants_cells();
void page_cells(const char* utf8, const uint8_t* attributes);
}

namespace platform {

namespace {

// The kinds of page_take_event, and its numbers' places.
enum PageEventKind {
  // The script returns these kinds as plain numbers, so their order is a contract with it.
  // kNoEvent must stay 0, the value that ends Pump's loop.
  kNoEvent,
  kKeyEvent,
  kMoveEvent,
  kButtonEvent,
  kWheelEvent,
  kPasteEvent,
  kBlurEvent,
  kKeyUpEvent
};
// Pump reads places 0 to 5: 0 holds the modifiers, 4 and 5 the cell's column and row, and 1 to 3
// whatever the kind needs.
constexpr int kNumbers = 8;
constexpr int kTextSize = 1 << 16;

}  // namespace

// The font is copied, so the caller's may go out of scope, as OpenPageHost's local one does.
PageHost::PageHost(const GlyphFont& font, PageMouse mouse) : font_(font), mouse_(mouse) {}

DisplayFacts PageHost::StartupDisplayFacts() {
  return DisplayFacts{false, true, kDisplayRows};
}

void PageHost::NameTheWork(std::string_view name) {
  // A string_view need not end in a zero byte, which the script's C string needs; the temporary
  // string adds it and lives until the call returns.
  page_title(std::string(name).c_str());
}

void PageHost::CopyToClipboard(std::string_view utf8) {
  page_copy(std::string(utf8).c_str());
}

void PageHost::WriteStandardOutput(std::string_view bytes) {
  // The length goes along, so no terminator is needed and a zero byte among the bytes does not
  // mark their end.
  page_output(bytes.data(), static_cast<int>(bytes.size()));
}

// --- the screen --------------------------------------------------------------

void PageHost::Draw(bool force) {
  const FramePhase phase = PhaseAt(static_cast<uint32_t>(page_now()));
  const CursorLines lines = CursorScanLines(display_.CursorTop(), display_.CursorBottom());
  // A cursor hidden or outside the screen (columns and rows count from 1) cannot blink, and then
  // its phase alone causes no redraw.
  const bool cursor_blinks = lines.Shown && display_.CursorCol() >= 1 &&
                             display_.CursorCol() <= kDisplayColumns && display_.CursorRow() >= 1 &&
                             display_.CursorRow() <= kDisplayRows;
  // TakeChanged stands first so that the short circuit cannot skip it: it runs on a forced draw
  // and on the first one too.
  bool changed = display_.TakeChanged() || force || !drawn_;
  if (phase.TextBlinkOn != shown_phase_.TextBlinkOn && AnyBlinking(display_.Cells()))
    changed = true;
  if (phase.CursorBlinkOn != shown_phase_.CursorBlinkOn && cursor_blinks) changed = true;
  if (!changed) return;
  drawn_ = true;
  // Kept only when a picture is really drawn, so the comparisons above are with what the canvas
  // shows and not with the last call.
  shown_phase_ = phase;
  const std::vector<uint8_t> pixels = FramePixels(display_, phase, font_);
  // The canvas takes red, green, blue and alpha bytes in that order.
  uint32_t palette[16];
  for (int c = 0; c < 16; ++c) {
    const uint32_t rgb = VgaColour(c);
    // The bytes lie in memory lowest first, so red goes to the low end and blue up. Colour 6,
    // 0xAA5500, becomes 0xFF0055AA, stored as AA 55 00 FF.
    palette[c] = 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
  }
  rgba_.resize(pixels.size());
  for (size_t i = 0; i < pixels.size(); ++i) rgba_[i] = palette[pixels[i] & 15];
  page_draw(rgba_.data(), kPictureWidth, kPictureHeight);
  if (page_wants_cells()) {
    std::string text;
    std::vector<uint8_t> attributes(kDisplayCells);
    for (int i = 0; i < kDisplayCells; ++i) {
      const ScreenCell cell = display_.Read(i);
      text += Cp437GlyphUtf8(cell.Character);
      // The glyphs may take several bytes each, so a place in the text is not a cell's number; the
      // line ends are what mark the rows.
      if (i % kDisplayColumns == kDisplayColumns - 1) text += '\n';
      attributes[static_cast<size_t>(i)] = cell.Attribute;
    }
    page_cells(text.c_str(), attributes.data());
  }
}

// --- input -------------------------------------------------------------------

int64_t PageHost::NowMs() {
  return static_cast<int64_t>(page_now());
}

void PageHost::Pump(int timeout_ms) {
  const int now = static_cast<int>(page_now());
  // Sleeps no further than the next blink turn: 30 ms into a phase, the wait is the phase's length
  // less 30. A timeout of -1 leaves that as it is, and 0 makes this a mere look at the queue.
  int wait = kCursorBlinkPhaseMs - now % kCursorBlinkPhaseMs;
  if (timeout_ms >= 0) wait = std::min(wait, timeout_ms);
  int numbers[kNumbers] = {};
  std::string text(kTextSize, '\0');
  int kind = page_take_event(numbers, text.data(), kTextSize);
  // Waits only with the queue empty, and draws first so that the page shows the present screen
  // meanwhile. If the time runs out, the second take gives kNoEvent and the loop is passed over.
  if (kind == kNoEvent && wait > 0) {
    Draw(false);
    page_wait(wait);
    kind = page_take_event(numbers, text.data(), kTextSize);
  }
  for (; kind != kNoEvent; kind = page_take_event(numbers, text.data(), kTextSize)) {
    // A view into the one buffer, which the next page_take_event overwrites; a handler that keeps
    // the text must copy it, as the paste does.
    const std::string_view got(text.c_str());
    const auto modifiers = static_cast<uint8_t>(numbers[0]);
    switch (kind) {
      case kKeyEvent: {
        // The key's place and what it typed, on two lines.
        const size_t split = got.find('\n');
        // "KeyA\na" splits into the place KeyA and the typed "a". Without a line end the whole
        // text is the place and nothing was typed.
        TakeKey(got.substr(0, split), split == got.npos ? "" : got.substr(split + 1), modifiers);
        break;
      }
      case kMoveEvent:
        TakeMotion(numbers[1], numbers[2], numbers[3], numbers[4], numbers[5], modifiers);
        break;
      case kButtonEvent:
        TakeButton(numbers[1], numbers[2] != 0, numbers[4], numbers[5], modifiers);
        break;
      case kWheelEvent:
        // The relative mouse has no wheel report, so there the event is dropped. Otherwise a
        // positive number gives button 1, and zero or less button 0.
        if (mouse_ == PageMouse::kAbsolute) {
          InputEvent event = InputEvent::Of(InputEvent::Kind::Mouse);
          event.mouse.action = MouseReport::Action::Wheel;
          event.mouse.Button = numbers[1] > 0 ? 1 : 0;
          event.mouse.Col = numbers[4];
          event.mouse.Row = numbers[5];
          event.mouse.Modifiers = modifiers;
          Give(event);
        }
        break;
      case kPasteEvent:
        TakePaste(std::string(got));
        break;
      case kBlurEvent:
        LetButtonsGo();
        break;
      case kKeyUpEvent:
        // Only letting go of Alt can give a key here: the character whose decimal code was typed
        // on the keypad.
        GiveKey(keyboard_.Release(got));
        break;
      default:
        break;
    }
  }
  // Also reached when the wait ran out without an event, which is how the blink moves on in an
  // idle program.
  Draw(false);
}

void PageHost::TakeKey(std::string_view code, std::string_view key, uint8_t modifiers) {
  GiveKey(keyboard_.Press(code, key, modifiers));
}

void PageHost::GiveKey(const std::optional<PageKey>& out) {
  if (!out) return;
  // A break carries character 3 as its key, so a program that wants it as a key gets it by the
  // ordinary path below.
  if (out->kind == PageKey::Kind::Break && !break_as_key_) {
    GiveBreak();
    return;
  }
  InputEvent event = InputEvent::Of(InputEvent::Kind::Key);
  event.key = out->key;
  event.modifiers = out->modifiers;
  Give(event);
}

void PageHost::TakeMotion(int dx, int dy, int scale, int col, int row, uint8_t modifiers) {
  InputEvent event = InputEvent::Of(InputEvent::Kind::Mouse);
  event.mouse.Held = held_;
  event.mouse.Modifiers = modifiers;
  if (mouse_ == PageMouse::kRelative) {
    // A scale below 1 from the page counts as 1. Motion too small for a whole cell gives no steps
    // and so no event.
    const CellSteps steps = motion_.Add(dx, dy, std::max(1, scale));
    if (steps == CellSteps{}) return;
    event.mouse.action = MouseReport::Action::By;
    // Steps from the last place here, not a place on the screen as in the other branch.
    event.mouse.Col = steps.Cols;
    event.mouse.Row = steps.Rows;
  } else {
    // A drag always; a pointer passing by only where the program asks.
    if (held_ == 0 && !want_motion_) return;
    event.mouse.action = MouseReport::Action::Motion;
    // With both buttons held the left one wins: held_ 3 gives 0, 2 gives 2, and 0 gives -1 for no
    // button.
    event.mouse.Button = (held_ & 1) ? 0 : (held_ & 2) ? 2 : -1;
    event.mouse.Col = col;
    event.mouse.Row = row;
  }
  Give(event);
}

void PageHost::TakeButton(int button, bool down, int col, int row, uint8_t modifiers) {
  // The PC's driver knew two buttons: the browser's 0 (left) and 2 (right).
  const uint8_t bit = button == 0 ? 1 : button == 2 ? 2 : 0;
  if (bit == 0) return;
  const uint8_t held = down ? (held_ | bit) : (held_ & ~bit);
  // A second press, or the release of a button not held, is no change and gives nothing. So a
  // release that comes after LetButtonsGo has cleared the bit is ignored.
  if (held == held_) return;
  // Set before the event is made, so Held tells the buttons after the change: left held (1) and
  // right pressed gives 3.
  held_ = held;
  InputEvent event = InputEvent::Of(InputEvent::Kind::Mouse);
  event.mouse.Held = held_;
  event.mouse.Modifiers = modifiers;
  if (mouse_ == PageMouse::kRelative) {
    event.mouse.action = MouseReport::Action::Buttons;
    event.mouse.Col = event.mouse.Row = 0;
  } else {
    event.mouse.action = down ? MouseReport::Action::Press : MouseReport::Action::Release;
    event.mouse.Button = button;
    event.mouse.Col = col;
    event.mouse.Row = row;
  }
  Give(event);
}

void PageHost::LetButtonsGo() {
  // The page lost the focus: buttons held are let go, leftovers dropped.
  motion_.Reset();
  // Goes through TakeButton so that the program hears of the release and is not left in a drag;
  // the place given is column 1, row 1.
  if (held_ & 1) TakeButton(0, false, 1, 1, kNoModifier);
  if (held_ & 2) TakeButton(2, false, 1, 1, kNoModifier);
}

void PageHost::TakePaste(std::string text) {
  if (want_pastes_) {
    InputEvent event = InputEvent::Of(InputEvent::Kind::Paste);
    event.paste = std::move(text);
    Give(event);
    return;
  }
  // Otherwise its characters come as keys, line ends as Enter.
  std::string_view rest = text;
  while (!rest.empty()) {
    // The length is at least 1 even for malformed bytes, so the loop moves on whatever was pasted.
    const std::string_view one = rest.substr(0, DecodeUtf8(rest).length);
    rest.remove_prefix(one.size());
    // Dropped so that "\r\n" gives one Enter, from its "\n".
    if (one == "\r") continue;
    // A pasted character has no place on the keyboard, so its code is empty and PressedPageKey
    // goes by the character alone. Control characters and those outside code page 437 give no key.
    TakeKey(one == "\n" ? "Enter" : "", one == "\n" ? "" : one, kNoModifier);
  }
}

// --- the tone and the way out --------------------------------------------------

void PageHost::PlayTone(int hertz, int milliseconds) {
  // Brings the picture up to date before the tone, as the call then sleeps for the tone's length.
  Draw(false);
  page_tone(hertz, milliseconds);
  Sleep(milliseconds);
}

void PageHost::EndProgramOnHost(int exit_code) {
  RemoveTemporaryFiles();  // a break may end a long copy part-way
  // Forced, so the last screen is drawn even when nothing has changed, before the page is told of
  // the ending.
  Draw(true);
  page_ending(exit_code);
  std::exit(exit_code);
}

std::unique_ptr<Host> OpenPageHost(std::string& why) {
  GlyphFont font;
  if (!LoadGlyphFont(DefaultFontPath(), font, why)) return nullptr;
  return std::make_unique<PageHost>(
      font, page_mouse_absolute() != 0 ? PageMouse::kAbsolute : PageMouse::kRelative);
}

}  // namespace platform
