// SPDX-License-Identifier: MIT
// The host the program runs on: a Linux terminal. The 2,000 cells live in
// memory and only the changed ones go to the terminal, whenever the program
// waits for a key or pauses. Keys arrive as PC characters and scan codes,
// the mouse as a virtual pointer that real motion moves cell by cell.
#pragma once

#include <termios.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pumped_host.h"
#include "platform/terminal/dec_mode.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/picture_writer.h"

namespace platform {

class TerminalHost : public PumpedHost {
 public:
  // Starts the console: raw keyboard, mouse reports, the signal handlers.
  // Without any terminal the program cannot run and ends with exit code 1.
  TerminalHost();
  ~TerminalHost() override;
  TerminalHost(const TerminalHost&) = delete;
  TerminalHost& operator=(const TerminalHost&) = delete;

  DisplayFacts StartupDisplayFacts() override;
  bool HasMouse() override;
  void WantMouseMotion(bool motion) override;
  void WantPastes(bool pastes) override;
  void WantBreakAsKey(bool as_key) override { break_is_key_ = as_key; }
  void CopyToClipboard(std::string_view utf8) override;
  void WantAlternateScreen() override;
  void PlayTone(int hertz, int milliseconds) override;
  void WriteStandardOutput(std::string_view bytes) override;

 protected:
  [[noreturn]] void EndProgramOnHost(int exit_code) override;
  void WorkKeeperChanged(bool set, KeptOn on) override;
  // Waits up to timeout_ms (-1: no limit) for input or a signal and takes
  // what came.
  void Pump(int timeout_ms) override;
  int64_t NowMs() override;
  void ShowDisplay() override { Flush(); }

 private:
  void Flush();
  // What every way out sends, for the state the terminal is in now.
  std::string WayOut() const;
  // The picture writer has set the cursor's shape for the first time.
  void NoteShapeSet();
  void TakeWakeBytes();
  // What the signals asked for, at a wait: a stop, the terminal taken again
  // after one, a resize, an ending.
  void ActOnSignals();
  void StopForShell();
  void TakeTerminalAgain();
  [[noreturn]] void EndForSignal();
  void TakeInput(const TerminalInput& input);
  void TakeKey(PcKey key, uint8_t modifiers);
  void TakePaste(const TerminalInput& input);
  void TakeMouse(const MouseReport& report);
  // A button the program holds is let go (as a release where the pointer was).
  void EndHold();
  void TakeCursorStyle(int style);
  void CheckSize();
  bool LeftCleared() const;  // every cell a blank of the start-up attribute
  void WriteTerminal(std::string_view bytes);
  // Raw keyboard, no wrapping, mouse reports: at the start and after a stop.
  void TakeTerminal();
  void PutTerminalBack();
  [[noreturn]] void TerminalGone();

  int tty_fd_ = -1;
  bool own_fd_ = false;
  termios saved_{};
  std::array<int, 2> wake_{-1, -1};
  TerminalLooks looks_;
  bool mouse_reports_ = false;
  MouseReports mouse_mode_ = MouseReports::kButtons;  // asked of the terminal while it is ours
  std::string cursor_reset_;  // gives the terminal its own cursor shape back
  std::string enter_alternate_, leave_alternate_;
  bool alternate_ = false;  // the program asked for the alternate screen
  bool shape_set_ = false;  // the program has set the cursor's shape
  bool ending_ = false;     // the last picture is going out
  KeyDecoder decoder_;

  ShownPicture shown_;
  bool too_small_ = false;
  bool wider_ = false, taller_ = false;  // than the picture: cells outside it
  bool resize_pending_ = false;
  bool stop_pending_ = false, continue_pending_ = false, end_pending_ = false;
  // Gone on in the background: the terminal is another job's, untouched
  // until a continue finds this process its foreground again.
  bool background_ = false;

  bool pastes_wanted_ = false;
  bool break_is_key_ = false;
  int ending_signal_ = 0;     // an ending that came as a break (SIGINT) while Ctrl-C is a key
  bool button_held_ = false;  // as the terminal's reports tell it
  int last_col_ = 1, last_row_ = 1;

  std::string kept_output_;
  bool put_back_ = false;
};

}  // namespace platform
