// SPDX-License-Identifier: MIT
#include "support/program_run.h"

#include "support/child_run.h"

namespace testkit {

// Puts the program's own path ahead of args as argv[0], runs it in the given folder, and hands
// back the child's status and two output texts; without stdout_file, the default of ChildOptions
// stays.
ProgramOutcome RunProgram(const std::vector<std::string>& args, const std::string& folder,
                          const std::optional<std::string>& stdout_file) {
  std::vector<std::string> argv = {SCREEN_DESIGNER_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  ChildOptions options;
  options.folder = folder;
  if (stdout_file) options.out_file = *stdout_file;
  const ChildResult child = RunExecutable(argv, options);
  return {child.Status(), child.out, child.err};
}

}  // namespace testkit
