// SPDX-License-Identifier: MIT
// A build made where SDL2's headers were missing: the terminal program
// alone, and a window asked for is refused in one line.
#include "platform/window/window_start.h"

namespace platform {

std::unique_ptr<Host> OpenWindowHost(std::string& why) {
  why =
      "this build of screen-designer has no window (SDL2's headers, libsdl2-dev, were missing "
      "when it was built)";
  return nullptr;
}

}  // namespace platform
