// SPDX-License-Identifier: MIT
// The command line's commands: one table of what each is called, what it
// takes and does, and how it runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "commands/command_options.h"
#include "platform/terminal/command_io.h"

namespace commands {

struct Command {
  std::string_view name;
  std::string_view usage;            // as `screen-designer NAME --help` prints it
  std::vector<KnownOption> options;  // besides --help, which every command takes
  int (*run)(const std::vector<std::string>& args, platform::CommandIo& io) = nullptr;
};

const std::vector<Command>& CommandTable();
// Null for a name that is no command.
const Command* FindCommand(std::string_view name);

}  // namespace commands
