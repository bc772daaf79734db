// SPDX-License-Identifier: MIT
// The host the program runs on when it has a window of its own: the PC's
// screen (640 x 400 pixels of 8 x 16 glyphs in the 16 VGA colours, scaled by
// a whole number), its keyboard with scan codes, its relative mouse and its
// speaker, by SDL2. Closing the window ends the program as a closed
// terminal does; Ctrl-C is the break.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pictures/picture_render.h"
#include "platform/pumped_host.h"
#include "platform/window/pc_keyboard.h"
#include "platform/window/relative_motion.h"
#include "platform/window/sdl_library.h"
#include "platform/window/window_frame.h"

namespace platform {

class WindowHost : public PumpedHost {
 public:
  // Opens the window titled `title`; nullptr, with the line that says why,
  // when there is no SDL2, no display or no font.
  static std::unique_ptr<WindowHost> Open(std::string_view title, std::string& why);
  ~WindowHost() override;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  DisplayFacts StartupDisplayFacts() override;
  bool HasMouse() override { return true; }
  void PlayTone(int hertz, int milliseconds) override;
  void WriteStandardOutput(std::string_view bytes) override;
  void NameTheWork(std::string_view name) override;

 protected:
  [[noreturn]] void EndProgramOnHost(int exit_code) override;
  // Waits up to timeout_ms (-1: no limit) for SDL's events and takes them,
  // redrawing as the display or the blink changes.
  void Pump(int timeout_ms) override;
  int64_t NowMs() override;  // the steady clock: SDL's ticks wrap after 49 days
  void ShowDisplay() override { Draw(false); }

 private:
  WindowHost(const SdlLibrary& sdl, const GlyphFont& font, std::string_view title);
  bool Start(std::string& why);
  bool StartVideo(std::string& why);
  void TakeEvent(const SDL_Event& event);
  void TakeWindowEvent(const SDL_WindowEvent& event);
  void TakeMotion(int dx, int dy);
  void TakeButton(uint8_t button, bool down);
  void GiveButtons();
  void GiveKey(PcKey key, uint8_t modifiers);
  void Grab(bool grab);
  void Draw(bool force);
  void ActOnEndings();
  [[noreturn]] void EndForSignal(int sig);
  // Xlib's errors, through the handlers of x_error_handlers.h.
  static void OnXRequestFailed();
  [[noreturn]] static void OnXConnectionLost();
  void Close();
  uint32_t Now() const { return sdl_.GetTicks(); }

  SdlLibrary sdl_;
  GlyphFont font_;
  std::string title_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_AudioDeviceID audio_ = 0;
  bool audio_tried_ = false;
  bool sdl_started_ = false;

  std::vector<uint32_t> argb_;  // the frame's pixels as the texture takes them
  FramePhase shown_phase_;
  bool redraw_ = true;  // the window lost its picture (shown, resized)
  int scale_ = 1;

  PcKeyboard keyboard_;
  RelativeMotion motion_;
  bool grabbed_ = false;  // the mouse is the program's (the window has the focus)
  uint8_t held_ = 0;      // bit 0 the left button, bit 1 the right
  bool close_pending_ = false;
  bool display_lost_ = false;  // nothing more may be asked of the server
  std::string kept_output_;
  bool closed_ = false;
};

}  // namespace platform
