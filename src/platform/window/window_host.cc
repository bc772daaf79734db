// SPDX-License-Identifier: MIT
#include "platform/window/window_host.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>

#include "platform/files/temporary_files.h"
#include "platform/signal_ending.h"
#include "platform/vga_colours.h"
#include "platform/window/square_wave.h"
#include "platform/window/x_error_handlers.h"
#include "platform/write_all.h"

namespace platform {

namespace {

// An ending signal that came (hang-up, terminate, interrupt from the shell):
// acted on at the next wait, where the work can be kept.
volatile std::sig_atomic_t g_ending_signal = 0;

// Runs inside the signal handler, so it only stores the number; ActOnEndings does the work later.
// A second signal before then replaces the first.
void NoteEndingSignal(int sig) {
  g_ending_signal = sig;
}

// Close puts these same signals back to their default action.
constexpr int kEndingSignals[] = {SIGHUP, SIGTERM, SIGINT, SIGQUIT};

void CatchEndingSignals() {
  struct sigaction action {};
  action.sa_handler = NoteEndingSignal;
  sigemptyset(&action.sa_mask);
  for (int sig : kEndingSignals) sigaction(sig, &action, nullptr);
}

// How long one wait lasts at most, so that a signal and the blink are seen.
constexpr int kLongestWaitMs = 50;
constexpr int kAudioRate = 44100;
constexpr int16_t kToneAmplitude = 6000;
constexpr int kShortestToneMs = 40;

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// The drivers that show a window where a user looks; past them SDL goes on
// to ones that show nothing (offscreen, dummy) or take the console (kmsdrm).
bool ShowsAWindow(const char* driver) {
  const std::string_view name = driver == nullptr ? "" : driver;
  return name == "x11" || name == "wayland";
}

// The host whose window Xlib's handlers end: they get no argument to find
// it by. Set while the window is open.
WindowHost*& XHost() {
  static WindowHost* host = nullptr;
  return host;
}

std::string WindowTitle(std::string_view base, std::string_view name) {
  std::string title(base);
  if (!name.empty()) title += " - " + std::string(name);
  return title;
}

}  // namespace

// The library and the font come first, so a host is never built without them. If Start fails, the
// host's destructor cleans up; the caller gets null and the reason in why.
std::unique_ptr<WindowHost> WindowHost::Open(std::string_view title, std::string& why) {
  SdlLibrary sdl;
  if (!LoadSdlLibrary(sdl, why)) return nullptr;
  GlyphFont font;
  if (!LoadGlyphFont(DefaultFontPath(), font, why)) return nullptr;
  std::unique_ptr<WindowHost> host(new WindowHost(sdl, font, title));
  if (!host->Start(why)) return nullptr;
  return host;
}

WindowHost::WindowHost(const SdlLibrary& sdl, const GlyphFont& font, std::string_view title)
    : sdl_(sdl), font_(font), title_(title) {}

bool WindowHost::Start(std::string& why) {
  // The program's own handlers: an ending signal keeps the user's work.
  sdl_.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Whole-number scales drawn by repeating pixels, as the PNG shows them.
  sdl_.SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // Xlib's handlers replaced before SDL opens the display: SDL's own, which
  // it puts in front, hand on to them and put them back as it ends, so that
  // they hold to the connection's close.
  XHost() = this;
  if (Set("DISPLAY")) CatchXErrors({&WindowHost::OnXRequestFailed, &WindowHost::OnXConnectionLost});
  if (!StartVideo(why)) return false;
  int scale = 2;
  SDL_Rect usable{};
  if (sdl_.GetDisplayUsableBounds(0, &usable) == 0)
    scale = std::min(2, FittingScale(usable.w, usable.h));
  // Hidden until the renderer has it: a renderer that needs a window of
  // another kind (OpenGL's) makes it again, and the first one shown would
  // flash and be gone.
  window_ = sdl_.CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              kPictureWidth * scale, kPictureHeight * scale,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (window_ != nullptr) renderer_ = sdl_.CreateRenderer(window_, -1, 0);
  if (renderer_ != nullptr)
    texture_ = sdl_.CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  kPictureWidth, kPictureHeight);
  if (texture_ == nullptr) {
    why = std::string("cannot open a window: ") + sdl_.GetError();
    Close();
    return false;
  }
  sdl_.SetWindowMinimumSize(window_, kPictureWidth, kPictureHeight);
  sdl_.ShowWindow(window_);
  sdl_.StartTextInput();
  CatchEndingSignals();
  Draw(true);
  return true;
}

bool WindowHost::StartVideo(std::string& why) {
  // The user's own choice of driver is taken, and checked like the others.
  std::vector<const char*> drivers;
  std::string named;
  if (Set("SDL_VIDEODRIVER")) {
    drivers.push_back(nullptr);
    named = std::string("SDL_VIDEODRIVER=") + std::getenv("SDL_VIDEODRIVER");
  } else {
    for (const auto& [variable, driver] :
         {std::pair{"DISPLAY", "x11"}, {"WAYLAND_DISPLAY", "wayland"}}) {
      if (!Set(variable)) continue;
      named += (named.empty() ? "" : " or ") + std::string(variable) + "=" + std::getenv(variable);
      // A Wayland display is found in the runtime folder unless named by
      // its path; without either Wayland's library would only add a line.
      if (driver == std::string_view("wayland") && !Set("XDG_RUNTIME_DIR") &&
          std::getenv(variable)[0] != '/')
        named += " without XDG_RUNTIME_DIR";
      else
        drivers.push_back(driver);
    }
  }
  if (drivers.empty() && !named.empty()) {
    why = "no display answers to open a window on (" + named + ")";
    return false;
  }
  if (drivers.empty()) {
    why = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return false;
  }
  std::string errors;  // SDL's own word on each driver that failed
  for (const char* driver : drivers) {
    if (driver != nullptr) sdl_.SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (sdl_.Init(SDL_INIT_VIDEO) != 0) {
      errors += std::string(errors.empty() ? "" : "; ") + sdl_.GetError();
      continue;
    }
    if (ShowsAWindow(sdl_.GetCurrentVideoDriver())) {
      sdl_started_ = true;
      return true;
    }
    why = std::string("no display to open a window on: SDL's driver ") +
          sdl_.GetCurrentVideoDriver() + " shows none (" + named + ")";
    sdl_.Quit();
    return false;
  }
  why = "no display answers to open a window on (" + named + ": " + errors + ")";
  return false;
}

void WindowHost::OnXRequestFailed() {
  // The window destroyed, say: it ends as a closed one does.
  if (WindowHost* host = XHost()) host->close_pending_ = true;
}

void WindowHost::OnXConnectionLost() {
  // Inside Xlib, which exits should this return; SDL's calls would only
  // come back here.
  WindowHost* host = XHost();
  if (host == nullptr) EndByDefaultAction(SIGHUP);
  host->display_lost_ = true;
  host->EndForSignal(SIGHUP);
}

WindowHost::~WindowHost() {
  Close();
  // After Close, so the text reaches the terminal once the window is gone. The ending calls empty
  // kept_output_ when they write it, so nothing is written twice.
  WriteAll(1, kept_output_);
}

void WindowHost::Close() {
  if (closed_) return;
  closed_ = true;
  for (int sig : kEndingSignals) signal(sig, SIG_DFL);
  if (display_lost_) return;  // SDL would ask the server again
  if (audio_ != 0) sdl_.CloseAudioDevice(audio_);
  if (texture_ != nullptr) sdl_.DestroyTexture(texture_);
  if (renderer_ != nullptr) sdl_.DestroyRenderer(renderer_);
  if (window_ != nullptr) sdl_.DestroyWindow(window_);
  // A failed request on the way out ends nothing more; a lost connection
  // still ends as a hang-up.
  if (sdl_started_) sdl_.Quit();
  XHost() = nullptr;
}

DisplayFacts WindowHost::StartupDisplayFacts() {
  return DisplayFacts{false, true, kDisplayRows};
}

void WindowHost::NameTheWork(std::string_view name) {
  if (window_ != nullptr) sdl_.SetWindowTitle(window_, WindowTitle(title_, name).c_str());
}

// --- the screen --------------------------------------------------------------

void WindowHost::Draw(bool force) {
  const FramePhase phase = PhaseAt(Now());
  const CursorLines lines = CursorScanLines(display_.CursorTop(), display_.CursorBottom());
  const bool cursor_blinks = lines.Shown && display_.CursorCol() >= 1 &&
                             display_.CursorCol() <= kDisplayColumns && display_.CursorRow() >= 1 &&
                             display_.CursorRow() <= kDisplayRows;
  // TakeChanged stands first so that it is called on a forced draw too; after force or redraw_ the
  // || would skip it.
  bool changed = display_.TakeChanged() || force || redraw_;
  if (phase.TextBlinkOn != shown_phase_.TextBlinkOn && AnyBlinking(display_.Cells()))
    changed = true;
  if (phase.CursorBlinkOn != shown_phase_.CursorBlinkOn && cursor_blinks) changed = true;
  if (!changed) return;
  redraw_ = false;
  // The phase last drawn, not the one last seen: a phase that changes nothing visible leaves it
  // alone.
  shown_phase_ = phase;
  const std::vector<uint8_t> pixels = FramePixels(display_, phase, font_);
  uint32_t palette[16];
  // The top byte makes each colour opaque in the ARGB texture.
  for (int c = 0; c < 16; ++c) palette[c] = 0xFF000000u | VgaColour(c);
  argb_.resize(pixels.size());
  for (size_t i = 0; i < pixels.size(); ++i) argb_[i] = palette[pixels[i] & 15];
  sdl_.UpdateTexture(texture_, nullptr, argb_.data(), kPictureWidth * 4);
  int width = 0, height = 0;
  sdl_.GetRendererOutputSize(renderer_, &width, &height);
  // Kept for TakeMotion, which measures cells at the size they are shown.
  scale_ = FittingScale(width, height);
  // Centred, with black around it: in 1500 x 900 the scale is 2 and the picture starts at (110,
  // 50).
  const SDL_Rect place{(width - kPictureWidth * scale_) / 2, (height - kPictureHeight * scale_) / 2,
                       kPictureWidth * scale_, kPictureHeight * scale_};
  sdl_.SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  sdl_.RenderClear(renderer_);
  sdl_.RenderCopy(renderer_, texture_, nullptr, &place);
  sdl_.RenderPresent(renderer_);
}

// --- input -------------------------------------------------------------------

int64_t WindowHost::NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void WindowHost::Pump(int timeout_ms) {
  // Short waits: the blink's next phase, a signal, the end of the timeout.
  int wait = kLongestWaitMs;
  // A negative timeout means no end, so only the other limits apply.
  if (timeout_ms >= 0) wait = std::min(wait, timeout_ms);
  // At 1040 ms, 1040 % 125 = 40, so the next phase is 85 ms away and the 50 ms limit wins.
  const int to_phase = kCursorBlinkPhaseMs - static_cast<int>(Now() % kCursorBlinkPhaseMs);
  wait = std::max(0, std::min(wait, to_phase));
  SDL_Event event;
  if (wait > 0 ? sdl_.WaitEventTimeout(&event, wait) : sdl_.PollEvent(&event)) {
    // The rest of the queue is emptied too, so that one frame shows the effect of all of it.
    TakeEvent(event);
    while (sdl_.PollEvent(&event)) TakeEvent(event);
  }
  ActOnEndings();
  Draw(false);
}

void WindowHost::ActOnEndings() {
  if (const int sig = g_ending_signal; sig != 0) {
    // The shell's interrupt is the break, as Ctrl-C in the window.
    if (sig == SIGINT) {
      g_ending_signal = 0;
      GiveBreak();
    } else {
      EndForSignal(sig);
    }
  }
  // A closed window is a closed terminal: a hang-up.
  if (close_pending_) EndForSignal(SIGHUP);
}

void WindowHost::TakeEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      close_pending_ = true;
      break;
    case SDL_WINDOWEVENT:
      TakeWindowEvent(event.window);
      break;
    case SDL_KEYDOWN:
      if (const auto out = keyboard_.Press(event.key.keysym)) {
        if (out->kind == KeyboardOutput::Kind::Break)
          GiveBreak();
        else
          GiveKey(out->key, out->modifiers);
      }
      break;
    case SDL_KEYUP:
      if (const auto out = keyboard_.Release(event.key.keysym)) GiveKey(out->key, out->modifiers);
      break;
    case SDL_TEXTINPUT:
      for (const PcKey key : keyboard_.Text(event.text.text)) GiveKey(key, kNoModifier);
      break;
    case SDL_MOUSEMOTION:
      if (grabbed_) TakeMotion(event.motion.xrel, event.motion.yrel);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (grabbed_) TakeButton(event.button.button, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    default:
      break;
  }
}

void WindowHost::TakeWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      Grab(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      Grab(false);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      close_pending_ = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
      redraw_ = true;
      break;
    default:
      break;
  }
}

void WindowHost::Grab(bool grab) {
  // A repeated focus event must not drop the leftover motion again.
  if (grab == grabbed_) return;
  // The mouse is the program's alone while the window has the focus, and
  // the desktop's again once it leaves; buttons held are let go then.
  grabbed_ = grab;
  sdl_.SetRelativeMouseMode(grab ? SDL_TRUE : SDL_FALSE);
  motion_.Reset();
  // The release may go to another window, so the program is told now that no button is held.
  if (!grab && held_ != 0) {
    held_ = 0;
    GiveButtons();
  }
}

void WindowHost::TakeMotion(int dx, int dy) {
  const CellSteps steps = motion_.Add(dx, dy, scale_);
  // Less than a cell stays in motion_: at scale 2 a cell is 16 wide, so two moves of 10 give 0
  // steps and then 1, with 4 left over.
  if (steps == CellSteps{}) return;
  InputEvent event = InputEvent::Of(InputEvent::Kind::Mouse);
  event.mouse.action = MouseReport::Action::By;
  event.mouse.Col = steps.Cols;
  event.mouse.Row = steps.Rows;
  event.mouse.Held = held_;
  Give(event);
}

void WindowHost::TakeButton(uint8_t button, bool down) {
  const uint8_t bit = button == SDL_BUTTON_LEFT ? 1 : button == SDL_BUTTON_RIGHT ? 2 : 0;
  if (bit == 0) return;  // the PC's driver knew two buttons
  // Bit 1 is the left button and bit 2 the right: right pressed while left is held gives 3.
  const uint8_t held = down ? (held_ | bit) : (held_ & ~bit);
  // Nothing changed, as when a button that Grab already let go is released.
  if (held == held_) return;
  held_ = held;
  GiveButtons();
}

void WindowHost::GiveButtons() {
  InputEvent event = InputEvent::Of(InputEvent::Kind::Mouse);
  event.mouse.action = MouseReport::Action::Buttons;
  event.mouse.Held = held_;
  event.mouse.Col = event.mouse.Row = 0;
  Give(event);
}

void WindowHost::GiveKey(PcKey key, uint8_t modifiers) {
  InputEvent event = InputEvent::Of(InputEvent::Kind::Key);
  event.key = key;
  event.modifiers = modifiers;
  Give(event);
}

// --- the tone and the way out --------------------------------------------------

void WindowHost::PlayTone(int hertz, int milliseconds) {
  Draw(false);
  // The device is opened at the first tone and tried only once, so a failure is not repeated at
  // each tone.
  if (!audio_tried_) {
    audio_tried_ = true;
    // Silent where there is no audio device: the tone's time still passes.
    if (sdl_.InitSubSystem(SDL_INIT_AUDIO) == 0) {
      SDL_AudioSpec want{}, have{};
      want.freq = kAudioRate;
      want.format = AUDIO_S16SYS;
      want.channels = 1;
      want.samples = 1024;
      // No callback is given, so the samples are queued; with no changes allowed, SDL converts
      // them if the device wants another format.
      audio_ = sdl_.OpenAudioDevice(nullptr, 0, &want, &have, 0);
    }
  }
  if (audio_ != 0) {
    // A tone of no length (a refusal's click) is still heard; the one
    // before it gives way.
    const int length = std::max(milliseconds, kShortestToneMs);
    const std::vector<int16_t> wave = SquareWave(hertz, length, kAudioRate, kToneAmplitude);
    sdl_.ClearQueuedAudio(audio_);
    // A frequency that cannot be sampled, such as 0, gives an empty wave: silence for the time
    // asked.
    if (!wave.empty()) {
      sdl_.QueueAudio(audio_, wave.data(), static_cast<uint32_t>(wave.size() * sizeof(int16_t)));
      // A device opens paused, and this starts it.
      sdl_.PauseAudioDevice(audio_, 0);
    }
  }
  // The time asked, not the lengthened one: a tone of 0 ms sounds for 40 ms while the program goes
  // on.
  Sleep(milliseconds);
}

void WindowHost::WriteStandardOutput(std::string_view bytes) {
  kept_output_.append(bytes);
}

void WindowHost::EndForSignal(int sig) {
  g_ending_signal = 0;
  // The work is kept before anything is taken down, and what there is to say joins the held
  // output, written after Close.
  WriteStandardOutput(KeepWork());
  WriteStandardOutput(TakeEndingNotes());
  RemoveTemporaryFiles();
  Close();
  WriteAll(1, std::exchange(kept_output_, std::string()));
  // Comes last, after Close has put the default actions back.
  EndByDefaultAction(sig);
}

void WindowHost::EndProgramOnHost(int exit_code) {
  RemoveTemporaryFiles();  // a break may end a long copy part-way
  Close();
  // std::exit does not run the destructors of objects on the stack, so the held output is written
  // here.
  WriteAll(1, std::exchange(kept_output_, std::string()));
  std::exit(exit_code);
}

}  // namespace platform
