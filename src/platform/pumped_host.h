// SPDX-License-Identifier: MIT
// A host whose input comes from a source it pumps: a terminal's bytes, a
// window system's events, a web page's. The queue of events taken and not
// yet given, the pending break, the wait with its deadline, AttendToInput
// and Pause are here once; a host supplies how to pump its source, its
// clock and how it shows the display.
#pragma once

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "platform/host.h"

namespace platform {

class PumpedHost : public Host {
 public:
  // What came first; before a wait the display is shown, and a pending
  // break ends the program (EndOnBreak).
  InputEvent WaitForInput(int timeout_ms) final;
  void AttendToInput() final;
  // The display shown, the time waited with the source pumped, and the
  // mouse's events that came meanwhile; keys stay for the reads.
  std::vector<InputEvent> Pause(int milliseconds) final;

 protected:
  // Waits at most timeout_ms (-1: as long as it takes, 0: not at all) for
  // the source's input or a signal, and gives what came.
  virtual void Pump(int timeout_ms) = 0;
  // Milliseconds by a clock that never goes back.
  virtual int64_t NowMs() = 0;
  // Brings what the device shows up to date with the display.
  virtual void ShowDisplay() = 0;

  // The time waited, the source pumped meanwhile (a tone's, a pause's).
  void Sleep(int milliseconds);
  void Give(InputEvent event) { events_.push_back(std::move(event)); }
  // A break request (Ctrl-C) taken: the next wait or look ends the program.
  void GiveBreak() { break_pending_ = true; }

 private:
  // Pump, noting when the source was last looked at.
  void Look(int timeout_ms);

  std::deque<InputEvent> events_;
  bool break_pending_ = false;
  int64_t last_look_ms_ = 0;
};

}  // namespace platform
