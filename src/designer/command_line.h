// The command line: convert, check, lint, show and the wings' commands, reached only through
// arguments. With none the program is the full-screen designer; main decides.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/command_io.h"

namespace designer {

enum ExitStatus : int {
  kExitSuccess = 0,
  kExitFinding = 1,  // a stale source, a warning
  kExitTrouble = 2,  // a usage error or a failure
};

// A command that a wing beside the designer brings (try): its name and its
// run, which takes the arguments after the name and gives the exit status.
struct MoreCommand {
  std::string_view name;
  int (*run)(const std::vector<std::string>& args, platform::CommandIo& io);
};

// The arguments after the program's name; gives the exit status.
int RunCommandLine(const std::vector<std::string>& args, platform::CommandIo& io,
                   const std::vector<MoreCommand>& more = {});

}  // namespace designer
