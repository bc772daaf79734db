// SPDX-License-Identifier: MIT
#include "platform/window/window_start.h"

#include "platform/window/window_host.h"

namespace platform {

// Hands the shared window title and the caller's why string straight to WindowHost::Open.
std::unique_ptr<Host> OpenWindowHost(std::string& why) {
  return WindowHost::Open(kWindowTitle, why);
}

}  // namespace platform
