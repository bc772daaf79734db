// SPDX-License-Identifier: MIT
#include "platform/window/x_error_handlers.h"

#include <dlfcn.h>

namespace platform {

namespace {

// Xlib's handler types with its structs left opaque: the handlers only need
// to be called, not to read the display or the error.
using IoErrorHandler = int (*)(void* display);
using ErrorHandler = int (*)(void* display, void* error);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);

constexpr const char* kXlibName = "libX11.so.6";

// Xlib's handlers get no argument to find an object by: where to go lives
// here, filled before they are installed.
XErrorEnds& Ends() {
  static XErrorEnds ends;
  return ends;
}

int OnRequestFailed(void*, void*) {
  Ends().request_failed();
  return 0;
}

int OnConnectionLost(void*) {
  Ends().connection_lost();
  return 0;
}

}  // namespace

bool CatchXErrors(const XErrorEnds& ends) {
  // Loaded for the rest of the run, as SDL keeps it.
  void* xlib = dlopen(kXlibName, RTLD_NOW | RTLD_LOCAL);
  if (xlib == nullptr) return false;
  auto set_io = reinterpret_cast<SetIoErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"));
  auto set_error = reinterpret_cast<SetErrorHandler>(dlsym(xlib, "XSetErrorHandler"));
  if (set_io == nullptr || set_error == nullptr) return false;
  Ends() = ends;
  set_io(OnConnectionLost);
  set_error(OnRequestFailed);
  return true;
}

}  // namespace platform
