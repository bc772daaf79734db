// SPDX-License-Identifier: MIT
#include "platform/pumped_host.h"

namespace platform {

namespace {

// How often the source is looked at while taken events wait: a break or a
// signal is seen this soon however many keys wait.
constexpr int64_t kLookAgainMs = 10;

}  // namespace

InputEvent PumpedHost::WaitForInput(int timeout_ms) {
  // Events already taken come first: pumping more before they are given
  // would only let a flood of input pile up (a burst's keys, a paste), and
  // a look for each would cost a system call a key. With events waiting the
  // source is looked at now and then, so that a break or a signal is seen.
  if (events_.empty() || NowMs() - last_look_ms_ >= kLookAgainMs) Look(0);
  if (events_.empty() && !break_pending_ && timeout_ms != 0) {
    ShowDisplay();  // only before waiting: keys typed ahead are taken first
    const int64_t until = timeout_ms < 0 ? -1 : NowMs() + timeout_ms;
    while (events_.empty() && !break_pending_) {
      const int64_t left = until < 0 ? -1 : until - NowMs();
      if (until >= 0 && left <= 0) break;
      Look(static_cast<int>(left));
    }
  }
  if (break_pending_) EndOnBreak(*this);
  if (events_.empty()) return InputEvent{};
  InputEvent event = std::move(events_.front());
  events_.pop_front();
  return event;
}

void PumpedHost::AttendToInput() {
  Look(0);
  if (break_pending_) EndOnBreak(*this);
}

void PumpedHost::Look(int timeout_ms) {
  last_look_ms_ = NowMs();
  Pump(timeout_ms);
}

void PumpedHost::Sleep(int milliseconds) {
  const int64_t until = NowMs() + milliseconds;
  for (int64_t left = milliseconds; left > 0; left = until - NowMs()) Look(static_cast<int>(left));
}

std::vector<InputEvent> PumpedHost::Pause(int milliseconds) {
  ShowDisplay();
  Sleep(milliseconds);
  Look(0);
  // The mouse's events that wait now are taken as having come during the
  // pause: a burst that came with the press before it (a double click)
  // counts once, as a polled mouse counted it.
  return TakeMouseEvents(events_);
}

}  // namespace platform
