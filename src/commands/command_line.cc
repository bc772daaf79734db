// SPDX-License-Identifier: MIT
#include "commands/command_line.h"

#include "commands/command_table.h"
#include "commands/command_usage.h"
#include "platform/shown_text.h"

#ifndef SCREEN_DESIGNER_VERSION
#error "the build gives the version"
#endif

namespace commands {

namespace {

// Hands the first argument to the command of that name, with the arguments after it, or answers
// --help and --version here. Commands are looked up before the program's own options, and a
// command's result is the exit status as it stands. The program's own answers go out through Say,
// which turns a failed write into the trouble status.
int Say(platform::CommandIo& io, std::string_view text) {
  if (io.WriteOut(text)) return kExitSuccess;
  io.WriteErr("screen-designer: cannot write to standard output\n");
  return kExitTrouble;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, platform::CommandIo& io) {
  if (args.empty()) return Say(io, kProgramUsage);
  const std::string& first = args[0];
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (const Command* command = FindCommand(first)) return command->run(rest, io);
  if (first == "--help" || first == "-h") return Say(io, kProgramUsage);
  // Only --version refuses further arguments; --help above ignores them.
  if (first == "--version" && !rest.empty()) {
    io.WriteErr("screen-designer: --version takes no arguments: '" + platform::ShownText(rest[0]) +
                "' is one too many (see screen-designer --help)\n");
    return kExitTrouble;
  }
  if (first == "--version") return Say(io, "screen-designer " SCREEN_DESIGNER_VERSION "\n");
  const std::string what = first.starts_with("-") ? "unknown option" : "unknown command";
  io.WriteErr("screen-designer: " + what + " '" + platform::ShownText(first) +
              "' (see screen-designer --help)\n");
  return kExitTrouble;
}

}  // namespace commands
