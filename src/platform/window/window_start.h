// SPDX-License-Identifier: MIT
// The window host, for whoever starts the program: it opens the window, or
// says in one line why it cannot (no SDL2 installed, no display, a build
// without the window). Needs no SDL to be included.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/host.h"

namespace platform {

// The title's beginning; the design's name follows it where there is one.
inline constexpr std::string_view kWindowTitle = "screen-designer";

std::unique_ptr<Host> OpenWindowHost(std::string& why);

}  // namespace platform
