// SPDX-License-Identifier: MIT
// The scripted host's device: a cell canvas's device (its display, its
// ending by ProgramEnded) that plays a ScriptedHost's script and notes what
// came out into its state. Only a test that watches or
// changes the host's calls needs it: it derives from this, overrides what it
// watches and hands the device to ScriptedHost's constructor.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas_device.h"
#include "platform/host.h"
#include "platform/terminal/scripted_host.h"

namespace platform {

class ScriptedDevice : public CanvasDevice {
 public:
  // The script and what came out, once a ScriptedHost holds the device.
  ScriptState& State() { return *state_; }
  const ScriptState& State() const { return *state_; }
  void SetStartupAttribute(uint8_t a) { startup_attribute_ = static_cast<uint8_t>(a & 0x7F); }

  DisplayFacts StartupDisplayFacts() override;
  // The script's next event. At its end: nothing when not waiting, else
  // ScriptExhausted. A break in the script ends the program when reached.
  InputEvent WaitForInput(int timeout_ms) override;
  // A break at the head of the script is taken here, as a break typed during
  // a long read would be; anything else waits for its read.
  void AttendToInput() override;
  bool HasMouse() override { return state_->mouse_present; }
  void WantMouseMotion(bool motion) override { state_->motion_wanted = motion; }
  void WantPastes(bool pastes) override { state_->pastes_wanted = pastes; }
  // A scripted break comes as Ctrl-C, the key, while the program asks so.
  void WantBreakAsKey(bool as_key) override { state_->break_is_key = as_key; }
  void CopyToClipboard(std::string_view utf8) override { state_->clipboard = std::string(utf8); }
  // Gives the mouse actions marked DuringPause at the head of the script.
  std::vector<InputEvent> Pause(int milliseconds) override;
  void PlayTone(int hertz, int milliseconds) override {
    state_->tones.emplace_back(hertz, milliseconds);
  }
  void WriteStandardOutput(std::string_view bytes) override {
    state_->standard_output.append(bytes);
  }

 private:
  friend class ScriptedHost;
  ScriptState* state_ = nullptr;  // the ScriptedHost's, which outlives the device
};

}  // namespace platform
