// SPDX-License-Identifier: MIT
// A display in memory: the kit's writers draw on it as on a host's screen,
// the picture writers read its cells. Nothing reads input from it, nothing
// waits; `show`'s pictures, `try --keys` and edit's running form are drawn
// on one. The test's scripted host is built on its device.
//
// The Host the kit draws through is the canvas's device (canvas_device.h):
// kept apart so that what only draws and reads cells does not compile
// host.h.
#pragma once

#include <memory>

#include "platform/display.h"

namespace platform {

class Host;
class CanvasDevice;

// Thrown when a program on a canvas (or the scripted host) ends, so that its
// caller sees the exit code.
struct ProgramEnded {
  int exit_code;
};

class CellCanvas {
 public:
  CellCanvas();
  ~CellCanvas();
  // The device keeps the display the canvas reads.
  CellCanvas(const CellCanvas&) = delete;
  CellCanvas& operator=(const CellCanvas&) = delete;

  // The host the kit draws on: a canvas goes wherever a Host& does.
  Host& AsHost();
  operator Host&() { return AsHost(); }  // NOLINT: converts freely, as a derived host would

  const Display& Screen() const { return screen_; }
  const CellBuffer& Cells() const { return screen_.Cells(); }
  ScreenCell Cell(int col, int row) const { return screen_.Cell(col, row); }
  int CursorCol() const { return screen_.CursorCol(); }
  int CursorRow() const { return screen_.CursorRow(); }
  uint8_t CursorTop() const { return screen_.CursorTop(); }
  uint8_t CursorBottom() const { return screen_.CursorBottom(); }

  // Cells put straight on (a picture drawn elsewhere); every cell a blank in
  // light gray on black, the cursor to (1, 1).
  void WriteCell(int cell, ScreenCell value);
  void Clear();

 private:
  std::unique_ptr<CanvasDevice> device_;
  const Display& screen_;  // the device's
};

}  // namespace platform
