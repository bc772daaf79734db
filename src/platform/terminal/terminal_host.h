// The host the program runs on: a Linux terminal. The 2,000 cells live in
// memory and only the changed ones go to the terminal, whenever the program
// waits for a key or pauses. Keys arrive as PC characters and scan codes,
// the mouse as a virtual pointer that real motion moves cell by cell.
#pragma once

#include <termios.h>

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/host.h"
#include "platform/terminal/dec_mode.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/picture_writer.h"

namespace platform {

class TerminalHost : public Host {
 public:
  // Starts the console: raw keyboard, mouse reports, the signal handlers.
  // Without any terminal the program cannot run and ends with exit code 1.
  TerminalHost();
  ~TerminalHost() override;
  TerminalHost(const TerminalHost&) = delete;
  TerminalHost& operator=(const TerminalHost&) = delete;

  ScreenCell ReadCell(int cell) override;
  void WriteCell(int cell, ScreenCell value) override;
  void WriteChar(int cell, uint8_t ch) override;
  void WriteAttr(int cell, uint8_t attribute) override;
  void SetCursorPos(int col, int row) override;
  void GetCursorPos(int& col, int& row) override;
  void SetCursorShape(uint8_t top, uint8_t bottom) override;
  void GetCursorShape(uint8_t& top, uint8_t& bottom) override;
  void ClearScreen() override;
  DisplayFacts StartupDisplayFacts() override;
  bool KeyWaiting() override;
  uint8_t ReadRawKey() override;
  void AttendToInput() override;
  bool MouseReset() override;
  void MouseMoveTo(int col, int row) override;
  MouseState MouseRead() override;
  int MousePressCount(int button) override;
  void WantMouseMotion(bool motion) override;
  void Pause(int milliseconds) override;
  void PlayTone(int hertz, int milliseconds) override;
  void WriteStandardOutput(std::string_view bytes) override;

 protected:
  [[noreturn]] void EndProgramOnHost(int exit_code) override;
  void WorkKeeperChanged(bool set) override;

 private:
  static bool Inside(int cell) { return cell >= 0 && cell < kDisplayCells; }
  void Flush();
  // The picture writer has set the cursor's shape for the first time.
  void NoteShapeSet();
  // Waits up to timeout_ms (-1: no limit) for input or a signal and takes
  // what came.
  void Pump(int timeout_ms);
  void Sleep(int milliseconds);
  void TakeWakeBytes();
  // What the signals asked for, at a wait: a stop, the terminal taken again
  // after one, a resize, an ending.
  void ActOnSignals();
  void StopForShell();
  void TakeTerminalAgain();
  [[noreturn]] void EndForSignal();
  void TakeInput(const TerminalInput& input);
  void TakeMouse(const MouseReport& report);
  void TakeCursorStyle(int style);
  void CheckSize();
  void WaitWhileTooSmall();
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
  bool shape_set_ = false;    // the program has set the cursor's shape
  bool ending_ = false;       // the last picture is going out
  KeyDecoder decoder_;

  CellBuffer cells_{};
  bool dirty_ = true;
  ShownPicture shown_;
  bool too_small_ = false;
  bool resize_pending_ = false;
  bool stop_pending_ = false, continue_pending_ = false, end_pending_ = false;
  // Gone on in the background: the terminal is another job's, untouched
  // until a continue finds this process its foreground again.
  bool background_ = false;
  int cursor_col_ = 1, cursor_row_ = 1;
  uint8_t cursor_top_ = 6, cursor_bottom_ = 7;

  std::deque<uint8_t> keys_;
  bool break_pending_ = false;

  MouseState mouse_{};
  std::array<int, 2> presses_{};
  std::array<bool, 2> clicked_{};  // pressed since the last MouseRead
  int last_report_col_ = -1, last_report_row_ = -1;
  bool mouse_unread_ = false;
  MouseState last_read_{};       // what MouseRead gave last
  bool mouse_may_give_ = false;  // that may have been a mouse code
  bool pausing_ = false;         // input being taken came during a pause
  int moved_in_pause_col_ = 0, moved_in_pause_row_ = 0;

  std::string kept_output_;
  bool put_back_ = false;
};

}  // namespace platform
