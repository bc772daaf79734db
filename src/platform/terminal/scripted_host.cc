#include "platform/terminal/scripted_host.h"

#include <algorithm>

namespace platform {

ScriptedHost::ScriptedHost() {
  cells_.fill(ScreenCell{32, 7});
}

ScriptedHost& ScriptedHost::Key(uint8_t ch) {
  script_.push_back({Kind::kKey, ch});
  return *this;
}

ScriptedHost& ScriptedHost::Keys(std::string_view chars) {
  for (char c : chars) Key(static_cast<uint8_t>(c));
  return *this;
}

ScriptedHost& ScriptedHost::Extended(uint8_t scan) {
  script_.push_back({Kind::kExtended, scan});
  return *this;
}

ScriptedHost& ScriptedHost::Break() {
  script_.push_back({Kind::kBreak});
  return *this;
}

ScriptedHost& ScriptedHost::MouseBy(int dcol, int drow) {
  script_.push_back({Kind::kMouseBy, dcol, drow});
  return *this;
}

ScriptedHost& ScriptedHost::MouseTo(int col, int row) {
  script_.push_back({Kind::kMouseTo, col, row});
  return *this;
}

ScriptedHost& ScriptedHost::MouseButtons(bool left, bool right) {
  script_.push_back({Kind::kButtons, left, right});
  return *this;
}

ScriptedHost& ScriptedHost::DuringPause() {
  if (!script_.empty() && IsMouse(script_.back())) script_.back().during_pause = true;
  return *this;
}

void ScriptedHost::Pause(int milliseconds) {
  pauses_.push_back(milliseconds);
  while (!script_.empty() && script_.front().during_pause) {
    ApplyMouse(script_.front());
    script_.pop_front();
  }
}

std::string ScriptedHost::RowText(int row) const {
  std::string text;
  for (int col = 1; col <= 80; ++col) text.push_back(static_cast<char>(Cell(col, row).Character));
  return text;
}

ScreenCell ScriptedHost::ReadCell(int cell) {
  return Inside(cell) ? cells_[cell] : ScreenCell{32, 7};
}

void ScriptedHost::WriteCell(int cell, ScreenCell value) {
  if (!Inside(cell)) {
    ++dropped_writes_;
    return;
  }
  cells_[cell] = value;
}

void ScriptedHost::WriteChar(int cell, uint8_t ch) {
  if (!Inside(cell)) {
    ++dropped_writes_;
    return;
  }
  cells_[cell].Character = ch;
}

void ScriptedHost::WriteAttr(int cell, uint8_t attribute) {
  if (!Inside(cell)) {
    ++dropped_writes_;
    return;
  }
  cells_[cell].Attribute = attribute;
}

void ScriptedHost::SetCursorPos(int col, int row) {
  cursor_col_ = col;
  cursor_row_ = row;
}

void ScriptedHost::GetCursorPos(int& col, int& row) {
  col = cursor_col_;
  row = cursor_row_;
}

void ScriptedHost::SetCursorShape(uint8_t top, uint8_t bottom) {
  cursor_top_ = top;
  cursor_bottom_ = bottom;
}

void ScriptedHost::GetCursorShape(uint8_t& top, uint8_t& bottom) {
  top = cursor_top_;
  bottom = cursor_bottom_;
}

void ScriptedHost::ClearScreen() {
  cells_.fill(ScreenCell{32, static_cast<uint8_t>(startup_attr_ & 0x7F)});
  SetCursorPos(1, 1);
}

bool ScriptedHost::IsMouse(const Event& e) const {
  return e.kind == Kind::kMouseBy || e.kind == Kind::kMouseTo || e.kind == Kind::kButtons;
}

bool ScriptedHost::KeyWaiting() {
  if (pending_scan_) return true;
  // Without a mouse, mouse actions in the script have nowhere to go.
  while (!mouse_present_ && !script_.empty() && IsMouse(script_.front())) script_.pop_front();
  // With a mouse, the reader asks after every look at it, and a look that
  // found a code ends the read; the next look finds the script's end.
  if (script_.empty() && mouse_present_) return false;
  if (script_.empty()) throw ScriptExhausted();
  const Event& head = script_.front();
  if (head.kind == Kind::kBreak) {
    script_.pop_front();
    EndOnBreak(*this);
  }
  return !IsMouse(head);
}

uint8_t ScriptedHost::ReadRawKey() {
  if (pending_scan_) {
    pending_scan_ = false;
    return scan_;
  }
  // Mouse actions queued before the key happen while the program waits.
  while (!script_.empty() && IsMouse(script_.front())) {
    ApplyMouse(script_.front());
    script_.pop_front();
  }
  if (script_.empty()) throw ScriptExhausted();
  Event e = script_.front();
  script_.pop_front();
  ++raw_keys_read_;
  switch (e.kind) {
    case Kind::kBreak:
      EndOnBreak(*this);
    case Kind::kExtended:
      pending_scan_ = true;
      scan_ = static_cast<uint8_t>(e.a);
      return 0;
    default:
      return static_cast<uint8_t>(e.a);
  }
}

void ScriptedHost::AttendToInput() {
  ++attend_count_;
  if (!script_.empty() && script_.front().kind == Kind::kBreak) {
    script_.pop_front();
    EndOnBreak(*this);
  }
}

bool ScriptedHost::MouseReset() {
  mouse_ = MouseState{};
  presses_ = {0, 0};
  return mouse_present_;
}

void ScriptedHost::MouseMoveTo(int col, int row) {
  mouse_.Col = col;
  mouse_.Row = row;
}

void ScriptedHost::ApplyMouse(const Event& e) {
  switch (e.kind) {
    case Kind::kMouseBy:
      mouse_.Col = std::clamp(mouse_.Col + e.a, 1, 80);
      mouse_.Row = std::clamp(mouse_.Row + e.b, 1, 25);
      break;
    case Kind::kMouseTo:
      mouse_.Col = e.a;
      mouse_.Row = e.b;
      break;
    case Kind::kButtons:
      if (e.a && !mouse_.Left) ++presses_[0];
      if (e.b && !mouse_.Right) ++presses_[1];
      mouse_.Left = e.a;
      mouse_.Right = e.b;
      break;
    default:
      break;
  }
}

MouseState ScriptedHost::MouseRead() {
  if (script_.empty() && !pending_scan_) throw ScriptExhausted();
  if (!script_.empty() && IsMouse(script_.front())) {
    ApplyMouse(script_.front());
    script_.pop_front();
  }
  return mouse_;
}

int ScriptedHost::MousePressCount(int button) {
  if (button < 0 || button > 1) return 0;
  int n = presses_[button];
  presses_[button] = 0;
  return n;
}

}  // namespace platform
