#include "platform/terminal/scripted_host.h"

#include <algorithm>

namespace platform {

ScriptedHost::ScriptedHost() = default;

ScriptedHost& ScriptedHost::Add(InputEvent event) {
  script_.push_back({std::move(event)});
  return *this;
}

ScriptedHost& ScriptedHost::Event(const InputEvent& event) {
  return Add(event);
}

ScriptedHost& ScriptedHost::KeyWith(PcKey key, uint8_t modifiers) {
  InputEvent event = InputEvent::Of(InputEvent::Kind::Key);
  event.key = key;
  event.modifiers = modifiers;
  return Add(event);
}

ScriptedHost& ScriptedHost::Key(uint8_t ch) {
  return KeyWith(Ordinary(ch), kNoModifier);
}

ScriptedHost& ScriptedHost::Keys(std::string_view chars) {
  for (char c : chars) Key(static_cast<uint8_t>(c));
  return *this;
}

ScriptedHost& ScriptedHost::Extended(uint8_t scan) {
  return KeyWith(ExtendedKey(scan), kNoModifier);
}

ScriptedHost& ScriptedHost::Paste(std::string_view utf8) {
  InputEvent event = InputEvent::Of(InputEvent::Kind::Paste);
  event.paste = std::string(utf8);
  return Add(event);
}

ScriptedHost& ScriptedHost::Mouse(MouseReport report) {
  InputEvent event = InputEvent::Of(InputEvent::Kind::Mouse);
  event.mouse = report;
  return Add(event);
}

ScriptedHost& ScriptedHost::Break() {
  script_.push_back({InputEvent{}, true});
  return *this;
}

ScriptedHost& ScriptedHost::AddMouse(MouseReport::Action action, int col, int row, uint8_t held) {
  MouseReport report{action, -1, col, row};
  report.Held = held;
  return Mouse(report);
}

ScriptedHost& ScriptedHost::MouseBy(int dcol, int drow) {
  return AddMouse(MouseReport::Action::By, dcol, drow);
}

ScriptedHost& ScriptedHost::MouseTo(int col, int row) {
  return AddMouse(MouseReport::Action::To, col, row);
}

ScriptedHost& ScriptedHost::MouseButtons(bool left, bool right) {
  return AddMouse(MouseReport::Action::Buttons, 0, 0,
                  static_cast<uint8_t>((left ? 1 : 0) | (right ? 2 : 0)));
}

ScriptedHost& ScriptedHost::DuringPause() {
  if (!script_.empty() && IsMouse(script_.back())) script_.back().during_pause = true;
  return *this;
}

std::vector<InputEvent> ScriptedHost::Pause(int milliseconds) {
  pauses_.push_back(milliseconds);
  std::vector<InputEvent> during;
  while (!script_.empty() && script_.front().during_pause) {
    if (mouse_present_) during.push_back(script_.front().event);
    script_.pop_front();
  }
  return during;
}

std::string ScriptedHost::RowText(int row) const {
  std::string text;
  for (int col = 1; col <= 80; ++col) text.push_back(static_cast<char>(Cell(col, row).Character));
  return text;
}

InputEvent ScriptedHost::WaitForInput(int timeout_ms) {
  // Without a mouse, mouse actions in the script have nowhere to go.
  while (!mouse_present_ && !script_.empty() && IsMouse(script_.front())) script_.pop_front();
  if (script_.empty()) {
    if (timeout_ms == 0) return InputEvent{};
    throw ScriptExhausted();
  }
  Entry entry = std::move(script_.front());
  script_.pop_front();
  if (entry.is_break) EndOnBreak(*this);
  if (entry.event.kind == InputEvent::Kind::Key) ++raw_keys_read_;
  return entry.event;
}

void ScriptedHost::AttendToInput() {
  ++attend_count_;
  if (!script_.empty() && script_.front().is_break) {
    script_.pop_front();
    EndOnBreak(*this);
  }
}

}  // namespace platform
