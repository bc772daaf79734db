#include <sys/stat.h>

#include "commands/command_line.h"
#include "commands/command_run.h"
#include "edit/edit_run.h"
#include "platform/cp437.h"
#include "platform/terminal/terminal_host.h"

namespace commands {

int RunEdit(const std::vector<std::string>& args, platform::CommandIo& io) {
  CommandRun run(io, "edit");
  ParsedArguments parsed;
  int status = kExitSuccess;
  if (!run.Arguments(args, parsed, status)) return status;
  if (parsed.operands.size() > 1) {
    return run.Usage("one design at a time: '" + parsed.operands[1] + "' is one too many");
  }
  const std::string path = parsed.operands.empty() ? std::string() : parsed.operands[0];
  // A name that stands for something other than a file cannot be edited;
  // say so before the terminal is taken.
  struct stat st {};
  if (!path.empty() && stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    return run.Fail("cannot edit " + path + ": not a regular file");
  }
  platform::TerminalHost host;
  return edit::RunEditor(host, platform::Utf8NameToCp437(path));
}

}  // namespace commands
