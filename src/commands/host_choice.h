// SPDX-License-Identifier: MIT
// The host a run asks for: the terminal (the default) or a window of its
// own. Every interactive command takes its host from here, so that
// `--window` means the same to each.
#pragma once

#include <memory>
#include <string>

#include "platform/host.h"

namespace commands {

enum class HostKind { kTerminal, kWindow };

// The host of that kind, started; nullptr, with the one line that says why
// (SDL2 missing, no display), when a window cannot be had. A terminal host
// that finds no terminal ends the program as it always has.
std::unique_ptr<platform::Host> MakeHost(HostKind kind, std::string& why);

}  // namespace commands
