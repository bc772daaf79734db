// SPDX-License-Identifier: MIT
#include "platform/cell_canvas.h"

#include "platform/canvas_device.h"

namespace platform {

// Forwards drawing to an in-memory device, whose display is read back by reference; a wait for
// input throws unless its timeout is 0.
InputEvent CanvasDevice::WaitForInput(int timeout_ms) {
  if (timeout_ms == 0) return InputEvent{};
  throw CanvasHasNoInput();
}

// screen_ binds to the device's display, so device_ must stay declared before it.
CellCanvas::CellCanvas() : device_(std::make_unique<CanvasDevice>()), screen_(device_->Screen()) {}

CellCanvas::~CellCanvas() = default;

Host& CellCanvas::AsHost() {
  return *device_;
}

void CellCanvas::WriteCell(int cell, ScreenCell value) {
  device_->WriteCell(cell, value);
}

void CellCanvas::Clear() {
  device_->ClearScreen();
}

}  // namespace platform
