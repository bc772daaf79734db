// SPDX-License-Identifier: MIT
// The PC's keyboard and mouse driver made of the host's input events: raw
// keys (an extended key is 0 and its scan code), a never-shown pointer that
// the mouse's motion moves cell by cell, the buttons held and the presses
// counted. The key reader asks these questions as it asked the PC.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>

#include "platform/input_event.h"

namespace platform {
class Host;
}  // namespace platform

namespace kit {

struct MouseState {
  int Col = 40;
  int Row = 13;
  bool Left = false;
  bool Right = false;
};

class PcInput {
 public:
  explicit PcInput(platform::Host& host) : host_(host) {}

  // Whether a key is waiting; never waits. A pending break request ends the
  // program here. Mouse events stay for MouseRead.
  bool KeyWaiting();
  // The next raw key, waiting for it; mouse events before it are taken.
  uint8_t ReadRawKey();
  // Waits until the host gives an event, for the next look to find.
  void WaitForInput();

  // Mouse: whether there is one (and the state cleared); the pointer put
  // into a cell; its cell and buttons now (one event taken, if one is
  // there); the presses of button 0 (left) or 1 (right) since last asked.
  bool MouseReset();
  void MouseMoveTo(int col, int row);
  MouseState MouseRead();
  int MousePressCount(int button);

  // The host's pause: what came meanwhile is taken as having come during it,
  // presses counted but not seen as they happened.
  void Pause(int milliseconds);

 private:
  bool Peek();  // fills ahead_ without waiting; true when it holds an event
  void Take(const platform::InputEvent& event, bool pausing);
  void TakeMouse(const platform::MouseReport& report, bool pausing);
  void Move(int dcol, int drow, bool pausing);

  platform::Host& host_;
  std::optional<platform::InputEvent> ahead_;
  std::deque<uint8_t> keys_;
  MouseState mouse_;
  std::array<int, 2> presses_{};
  int last_report_col_ = -1, last_report_row_ = -1;  // where the device's pointer was
  // A drag while the program paused after a button's code moves the pointer
  // from where the next read puts it, or the read would never see it.
  int moved_in_pause_col_ = 0, moved_in_pause_row_ = 0;
};

}  // namespace kit
