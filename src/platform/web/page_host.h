// SPDX-License-Identifier: MIT
// The host the program runs on in a web page: the PC's screen on the page's
// canvas (the window's picture, pixel for pixel, scaled by whole numbers),
// the browser's keys as the PC's, its mouse (relative, as the window's, or
// at a cell for an editor of today's kind), pastes, the tone by Web Audio
// and the clipboard. The page's script queues the browser's events; the
// host takes them, and awaits the next one where the program waits (the
// wait is a browser event by emscripten's Asyncify). Built only for the page.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pictures/picture_render.h"
#include "platform/pumped_host.h"
#include "platform/web/page_keyboard.h"
#include "platform/window/relative_motion.h"
#include "platform/window/window_frame.h"

namespace platform {

// How the page gives the mouse: as the window's relative device (the
// designer, the form run) or at the cell it points to (edit).
enum class PageMouse { kRelative, kAbsolute };

class PageHost : public PumpedHost {
 public:
  PageHost(const GlyphFont& font, PageMouse mouse);

  DisplayFacts StartupDisplayFacts() override;
  bool HasMouse() override { return true; }
  void WantMouseMotion(bool motion) override { want_motion_ = motion; }
  void WantPastes(bool pastes) override { want_pastes_ = pastes; }
  void WantBreakAsKey(bool as_key) override { break_as_key_ = as_key; }
  void CopyToClipboard(std::string_view utf8) override;
  void PlayTone(int hertz, int milliseconds) override;
  void WriteStandardOutput(std::string_view bytes) override;
  void NameTheWork(std::string_view name) override;

 protected:
  [[noreturn]] void EndProgramOnHost(int exit_code) override;
  // The page's side: takes the events the page queued, awaiting one for at
  // most timeout_ms (-1: until the blink's next phase), and redraws.
  void Pump(int timeout_ms) override;
  int64_t NowMs() override;
  void ShowDisplay() override { Draw(false); }

 private:
  void TakeKey(std::string_view code, std::string_view key, uint8_t modifiers);
  void GiveKey(const std::optional<PageKey>& out);
  void TakeMotion(int dx, int dy, int scale, int col, int row, uint8_t modifiers);
  void TakeButton(int button, bool down, int col, int row, uint8_t modifiers);
  void TakePaste(std::string text);
  void LetButtonsGo();
  void Draw(bool force);

  GlyphFont font_;
  PageMouse mouse_;
  PageKeyboard keyboard_;
  std::vector<uint32_t> rgba_;
  FramePhase shown_phase_;
  bool drawn_ = false;
  RelativeMotion motion_;
  uint8_t held_ = 0;  // bit 0 the left button, bit 1 the right
  bool want_motion_ = false;
  bool want_pastes_ = false;
  bool break_as_key_ = false;
};

// The page's host, with the font built into the page; nullptr, with the
// line that says why, when the font cannot be read.
std::unique_ptr<Host> OpenPageHost(std::string& why);

}  // namespace platform
