// SPDX-License-Identifier: MIT
// The Host of a cell canvas: the display alone. No input ever comes (a wait
// for it is a fault of the caller), a tone sounds nowhere, standard output
// goes nowhere, and the ending throws ProgramEnded. The scripted host's
// device derives from it and plays a script instead.
#pragma once

#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/cell_canvas.h"
#include "platform/host.h"

namespace platform {

// Thrown when a program on a canvas waits for input.
struct CanvasHasNoInput : std::logic_error {
  CanvasHasNoInput() : std::logic_error("a canvas was asked for input") {}
};

class CanvasDevice : public Host {
 public:
  DisplayFacts StartupDisplayFacts() override { return {}; }
  // Nothing by the deadline of a look that does not wait; a wait is refused.
  InputEvent WaitForInput(int timeout_ms) override;
  void AttendToInput() override {}
  bool HasMouse() override { return false; }
  std::vector<InputEvent> Pause(int /*milliseconds*/) override { return {}; }
  void PlayTone(int /*hertz*/, int /*milliseconds*/) override {}
  void WriteStandardOutput(std::string_view /*bytes*/) override {}

 protected:
  [[noreturn]] void EndProgramOnHost(int exit_code) override { throw ProgramEnded{exit_code}; }
};

}  // namespace platform
