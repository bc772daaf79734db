#include <string>
#include <vector>

#include "commands/command_line.h"
#include "designer/program_start.h"
#include "platform/terminal/command_io.h"
#include "platform/terminal/command_signals.h"
#include "platform/terminal/terminal_host.h"

int main(int argc, char** argv) {
  // Without arguments the program is the full-screen designer; arguments
  // make it a command.
  if (argc <= 1) {
    platform::TerminalHost host;  // the console starts first
    designer::RunScreenDesigner(host);
  }
  const std::vector<std::string> args(argv + 1, argv + argc);
  platform::InstallCommandSignals();  // no temporary file outlives a break
  platform::SystemCommandIo io;
  return commands::RunCommandLine(args, io);
}
