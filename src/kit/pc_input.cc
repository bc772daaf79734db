// SPDX-License-Identifier: MIT
#include "kit/pc_input.h"

#include <algorithm>
#include <string>

#include "platform/cp437.h"
#include "platform/host.h"

namespace kit {

using platform::InputEvent;
using platform::kDisplayColumns;
using platform::kDisplayRows;
using platform::MouseReport;

bool PcInput::Peek() {
  while (!ahead_) {
    InputEvent event = host_.WaitForInput(0);
    if (event.kind == InputEvent::Kind::None) return false;
    if (event.kind == InputEvent::Kind::Resize) continue;  // the host repaints by itself
    ahead_ = std::move(event);
  }
  return true;
}

bool PcInput::KeyWaiting() {
  if (!keys_.empty()) return true;
  if (!Peek() || ahead_->kind == InputEvent::Kind::Mouse) return false;
  Take(*ahead_, false);
  ahead_.reset();
  return !keys_.empty();
}

uint8_t PcInput::ReadRawKey() {
  while (keys_.empty()) {
    if (!ahead_) ahead_ = host_.WaitForInput(-1);
    const InputEvent event = std::move(*ahead_);
    ahead_.reset();
    Take(event, false);
  }
  const uint8_t key = keys_.front();
  keys_.pop_front();
  return key;
}

void PcInput::WaitForInput() {
  while (!ahead_ || ahead_->kind == InputEvent::Kind::Resize ||
         ahead_->kind == InputEvent::Kind::None) {
    ahead_ = host_.WaitForInput(-1);
  }
}

bool PcInput::MouseReset() {
  mouse_ = MouseState{};
  presses_ = {0, 0};
  moved_in_pause_col_ = moved_in_pause_row_ = 0;
  return host_.HasMouse();
}

void PcInput::MouseMoveTo(int col, int row) {
  mouse_.Col = std::clamp(col + moved_in_pause_col_, 1, kDisplayColumns);
  mouse_.Row = std::clamp(row + moved_in_pause_row_, 1, kDisplayRows);
  moved_in_pause_col_ = moved_in_pause_row_ = 0;
}

MouseState PcInput::MouseRead() {
  if (Peek() && ahead_->kind == InputEvent::Kind::Mouse) {
    TakeMouse(ahead_->mouse, false);
    ahead_.reset();
  }
  return mouse_;
}

int PcInput::MousePressCount(int button) {
  if (button < 0 || button > 1) return 0;
  return std::exchange(presses_[static_cast<size_t>(button)], 0);
}

void PcInput::Pause(int milliseconds) {
  // What was looked at before the pause came before what comes during it.
  if (ahead_) {
    Take(*ahead_, false);
    ahead_.reset();
  }
  for (const InputEvent& event : host_.Pause(milliseconds)) Take(event, true);
}

void PcInput::Take(const InputEvent& event, bool pausing) {
  switch (event.kind) {
    case InputEvent::Kind::Key:
      keys_.push_back(event.key.Character);
      if (event.key.Character == 0) keys_.push_back(event.key.Scan);
      break;
    case InputEvent::Kind::Paste:
      // The PC had no paste: its characters come as typed.
      for (char c : platform::Utf8NameToCp437(event.paste))
        keys_.push_back(static_cast<uint8_t>(c));
      break;
    case InputEvent::Kind::Mouse:
      TakeMouse(event.mouse, pausing);
      break;
    case InputEvent::Kind::None:
    case InputEvent::Kind::Resize:
      break;
  }
}

void PcInput::Move(int dcol, int drow, bool pausing) {
  mouse_.Col = std::clamp(mouse_.Col + dcol, 1, kDisplayColumns);
  mouse_.Row = std::clamp(mouse_.Row + drow, 1, kDisplayRows);
  if (pausing) moved_in_pause_col_ += dcol, moved_in_pause_row_ += drow;
}

void PcInput::TakeMouse(const MouseReport& report, bool pausing) {
  using Action = MouseReport::Action;
  // A device that tells where its pointer is only tells how far it moved
  // since its last report. A press or the wheel only says where the pointer
  // now is: where motion is reported only while a button is held, the way
  // there was not a drag.
  const bool absolute = report.action == Action::Press || report.action == Action::Release ||
                        report.action == Action::Motion || report.action == Action::Wheel ||
                        report.action == Action::Here;
  if (absolute) {
    const bool moves = report.action == Action::Motion || report.action == Action::Release;
    if (last_report_col_ > 0 && moves) {
      Move(report.Col - last_report_col_, report.Row - last_report_row_, pausing);
    }
    last_report_col_ = report.Col;
    last_report_row_ = report.Row;
  }
  switch (report.action) {
    case Action::Press:
      // One that came while the program paused is counted, but like a polled
      // mouse's it is not seen as held unless it still is.
      if (report.Button == 0) ++presses_[0], mouse_.Left = true;
      if (report.Button == 2) ++presses_[1], mouse_.Right = true;
      break;
    case Action::Release:
      if (report.Button == 0 || report.Button < 0) mouse_.Left = false;
      if (report.Button == 2 || report.Button < 0) mouse_.Right = false;
      break;
    case Action::Motion:
      mouse_.Left = report.Button == 0;
      mouse_.Right = report.Button == 2;
      break;
    case Action::By:
      Move(report.Col, report.Row, pausing);
      break;
    case Action::To:
      mouse_.Col = report.Col;
      mouse_.Row = report.Row;
      break;
    case Action::Buttons: {
      const bool left = (report.Held & 1) != 0, right = (report.Held & 2) != 0;
      if (left && !mouse_.Left) ++presses_[0];
      if (right && !mouse_.Right) ++presses_[1];
      mouse_.Left = left;
      mouse_.Right = right;
      break;
    }
    case Action::Wheel:
    case Action::Here:
      break;
  }
}

}  // namespace kit
