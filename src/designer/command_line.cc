/*
 * Dispatches on the first argument: a built-in command or one from the more list gets the
 * arguments after its name and its exit status is passed on unchanged, while usage and version
 * texts go through Say.
 */
#include "designer/command_line.h"

#include "designer/command_run.h"
#include "designer/command_usage.h"

#ifndef SCREEN_DESIGNER_VERSION
#error "the build gives the version"
#endif

namespace designer {

namespace {

// A failed write turns into exit status 2, with the reason on standard error.
int Say(platform::CommandIo& io, std::string_view text) {
  if (io.WriteOut(text)) return kExitSuccess;
  io.WriteErr("screen-designer: cannot write to standard output\n");
  return kExitTrouble;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, platform::CommandIo& io,
                   const std::vector<MoreCommand>& more) {
  if (args.empty()) return Say(io, ProgramUsage());
  const std::string& first = args[0];
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (first == "convert") return RunConvert(rest, io);
  if (first == "check") return RunCheck(rest, io);
  if (first == "lint") return RunLint(rest, io);
  if (first == "show") return RunShow(rest, io);
  // The built-in names are tried first, so an entry here called "show" would not be reached.
  for (const MoreCommand& command : more) {
    if (first == command.name) return command.run(rest, io);
  }
  if (first == "--help" || first == "-h") return Say(io, ProgramUsage());
  if (first == "--version") return Say(io, "screen-designer " SCREEN_DESIGNER_VERSION "\n");
  const std::string what = first.starts_with("-") ? "unknown option" : "unknown command";
  io.WriteErr("screen-designer: " + what + " '" + first + "' (see screen-designer --help)\n");
  return kExitTrouble;
}

}  // namespace designer
