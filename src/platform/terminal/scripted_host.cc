// SPDX-License-Identifier: MIT
#include "platform/terminal/scripted_host.h"

#include <memory>
#include <utility>

#include "platform/terminal/scripted_device.h"

namespace platform {

// Builds a script entry by entry and passes display calls on to the device. The key, paste and
// mouse builders fill an event and hand it to Add, while Break queues its own entry; the order of
// calls is the order of play. The device works on the same state_ through a pointer, so results
// can be read back here as the program runs.
ScriptedHost::ScriptedHost() : ScriptedHost(std::make_unique<ScriptedDevice>()) {}

// The device must not be null, as screen_ is bound through it at once; device_ therefore has to
// stay declared before screen_.
ScriptedHost::ScriptedHost(std::unique_ptr<ScriptedDevice> device)
    : device_(std::move(device)), screen_(device_->Screen()) {
  device_->state_ = &state_;
}

ScriptedHost::~ScriptedHost() = default;

Host& ScriptedHost::AsHost() {
  return *device_;
}

void ScriptedHost::SetStartupAttribute(uint8_t a) {
  device_->SetStartupAttribute(a);
}

void ScriptedHost::WriteCell(int cell, ScreenCell value) {
  device_->WriteCell(cell, value);
}

void ScriptedHost::SetCursorPos(int col, int row) {
  device_->SetCursorPos(col, row);
}

void ScriptedHost::SetCursorShape(uint8_t top, uint8_t bottom) {
  device_->SetCursorShape(top, bottom);
}

void ScriptedHost::WantMouseMotion(bool motion) {
  device_->WantMouseMotion(motion);
}

std::string ScriptedHost::KeepWork() {
  return device_->KeepWork();
}

ScriptedHost& ScriptedHost::Add(InputEvent event) {
  state_.script.push_back({std::move(event)});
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
  // The cast keeps a byte such as 0xE9 at 233 where char is signed; a UTF-8 character of two bytes
  // becomes two keys.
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
  state_.script.push_back({InputEvent{}, true});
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
  // The whole held state, not a change: both buttons give 3, and a following (false, true) gives
  // 2, with the left one up.
  return AddMouse(MouseReport::Action::Buttons, 0, 0,
                  static_cast<uint8_t>((left ? 1 : 0) | (right ? 2 : 0)));
}

ScriptedHost& ScriptedHost::DuringPause() {
  std::deque<ScriptState::Entry>& script = state_.script;
  // Marks the last entry alone, and nothing after a key or a break; several actions within one
  // pause each need their own call.
  if (!script.empty() && script.back().IsMouse()) script.back().during_pause = true;
  return *this;
}

std::string ScriptedHost::RowText(int row) const {
  std::string text;
  // Column 1 lands at index 0, and a zero character is kept, so the length is 80 whatever the row
  // holds.
  for (int col = 1; col <= 80; ++col) text.push_back(static_cast<char>(Cell(col, row).Character));
  return text;
}

}  // namespace platform
