#include <string>
#include <vector>

#include "designer/command_line.h"
#include "designer/program_start.h"
#include "platform/command_io.h"
#include "platform/terminal_host.h"
#include "try/command_try.h"

int main(int argc, char** argv) {
  // Without arguments the program is the full-screen designer; arguments
  // make it a command.
  if (argc <= 1) {
    platform::TerminalHost host;  // the console starts first
    designer::RunScreenDesigner(host);
  }
  const std::vector<std::string> args(argv + 1, argv + argc);
  platform::SystemCommandIo io;
  return designer::RunCommandLine(args, io, {{"try", tryform::RunTry}});
}
