// SPDX-License-Identifier: MIT
// Xlib ends the process, with exit 1 and a line on standard error, when the
// connection to the X server breaks (the server gone, the client killed) or
// a request fails (the window destroyed by another client): its default
// handlers. The window host puts its own in their place so that such an end
// keeps the work and ends as a hang-up does. Xlib is not linked: the library
// SDL loads for its X driver is loaded a moment before, by the same name.
#pragma once

namespace platform {

struct XErrorEnds {
  // A request failed: noted, and acted on at the host's next wait.
  void (*request_failed)() = nullptr;
  // The connection is lost: should not return, or Xlib exits.
  void (*connection_lost)() = nullptr;
};

// Installs the handlers; false when libX11 is not installed or lacks the
// setters (SDL then has no X driver either).
bool CatchXErrors(const XErrorEnds& ends);

}  // namespace platform
