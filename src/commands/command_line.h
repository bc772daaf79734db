// SPDX-License-Identifier: MIT
// The command line: convert, check, lint, show and try, reached only
// through arguments. With none the program is the full-screen designer; main decides.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/command_io.h"

namespace commands {

enum ExitStatus : int {
  kExitSuccess = 0,
  kExitFinding = 1,  // a stale source, a warning
  kExitTrouble = 2,  // a usage error or a failure
};

// The arguments after the program's name; gives the exit status.
int RunCommandLine(const std::vector<std::string>& args, platform::CommandIo& io);

}  // namespace commands
