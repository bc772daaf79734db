// SPDX-License-Identifier: MIT
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "commands/command_line.h"
#include "commands/host_choice.h"
#include "designer/program_start.h"
#include "platform/shown_text.h"
#include "platform/terminal/command_io.h"
#include "platform/terminal/command_signals.h"

int main(int argc, char** argv) {
  // Without arguments the program is the full-screen designer in this
  // terminal; --window alone gives it a window of its own. Other arguments
  // make it a command.
  const std::vector<std::string> args(argv + 1, argv + argc);
  const bool window = args.size() == 1 && args[0] == "--window";
  if (args.empty() || window) {
    std::string why;
    std::unique_ptr<platform::Host> host = commands::MakeHost(
        window ? commands::HostKind::kWindow : commands::HostKind::kTerminal, why);
    if (!host) {
      std::fprintf(stderr, "screen-designer: %s\n", platform::ShownText(why).c_str());
      return 2;  // a failure, as the commands' exit status says
    }
    designer::RunScreenDesigner(*host);
  }
  platform::InstallCommandSignals();  // no temporary file outlives a break
  platform::SystemCommandIo io;
  const int code = commands::RunCommandLine(args, io);
#ifdef __EMSCRIPTEN__
  // A page's run has waited for events: main's own return would come back
  // to no one there, so the page learns of the end by the exit.
  std::exit(code);
#endif
  return code;
}
