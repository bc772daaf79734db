// SPDX-License-Identifier: MIT
#include "platform/terminal/scripted_device.h"

#include <utility>

namespace platform {

// Plays a script from its front: a read takes the next entry, a pause takes the leading run marked
// for it, and attending takes only a break. They share the queue through state_, which is null
// until a ScriptedHost takes the device, so none may run before that.
DisplayFacts ScriptedDevice::StartupDisplayFacts() {
  DisplayFacts facts;
  facts.Monochrome = state_->monochrome;
  return facts;
}

std::vector<InputEvent> ScriptedDevice::Pause(int milliseconds) {
  ScriptState& s = *state_;
  s.pauses.push_back(milliseconds);
  std::vector<InputEvent> during;
  // Stops at the first unmarked entry, so a marked one behind a key stays queued.
  while (!s.script.empty() && s.script.front().during_pause) {
    if (s.mouse_present) during.push_back(s.script.front().event);
    s.script.pop_front();
  }
  return during;
}

InputEvent ScriptedDevice::WaitForInput(int timeout_ms) {
  ScriptState& s = *state_;
  // Without a mouse, mouse actions in the script have nowhere to go.
  while (!s.mouse_present && !s.script.empty() && s.script.front().IsMouse()) s.script.pop_front();
  if (s.script.empty()) {
    // Only a zero timeout counts as not waiting: 50 or -1 throws at once.
    if (timeout_ms == 0) return InputEvent{};
    throw ScriptExhausted();
  }
  ScriptState::Entry entry = std::move(s.script.front());
  s.script.pop_front();
  if (entry.is_break && s.break_is_key) {
    entry.event = InputEvent::Of(InputEvent::Kind::Key);
    entry.event.key = Ordinary(3);
    entry.event.modifiers = kCtrl;
  } else if (entry.is_break) {
    EndOnBreak(*this);
  }
  if (entry.event.kind == InputEvent::Kind::Key) ++s.raw_keys_read;
  return entry.event;
}

void ScriptedDevice::AttendToInput() {
  ScriptState& s = *state_;
  ++s.attend_count;
  if (!s.script.empty() && s.script.front().is_break && !s.break_is_key) {
    s.script.pop_front();
    EndOnBreak(*this);
  }
}

}  // namespace platform
