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

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <algorithm>
#include <cstring>

#include "design/source_upload.h"

// The page's upload check for a file named as a generated C or Python
// source: the program's own strict reader, so that the page takes exactly
// what convert, check and try take. Writes why not (at most why_size - 1
// bytes, and a zero) and returns its length; 0 when the file is one.
extern "C" EMSCRIPTEN_KEEPALIVE int page_source_problem(const char* name, const char* bytes,
                                                        int length, char* why, int why_size) {
  const std::string problem = design::COrPythonSourceProblem(
      name, std::string_view(bytes, static_cast<size_t>(std::max(length, 0))));
  if (why_size <= 0) return 0;
  const size_t n = std::min(problem.size(), static_cast<size_t>(why_size - 1));
  std::memcpy(why, problem.data(), n);
  why[n] = '\0';
  return static_cast<int>(n);
}
#endif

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
