// SPDX-License-Identifier: MIT
// The program itself in a child process.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/temp_folder.h"

namespace testkit {

struct ProgramOutcome {
  int status = -1;  // the exit status, or 128 + the signal
  std::string out;
  std::string err;
};

// Runs the program with the arguments in the folder, its standard input
// /dev/null and its output read through pipes (so not a terminal);
// `stdout_file` names a file to take standard output instead. Killed after
// 30 seconds.
ProgramOutcome RunProgram(const std::vector<std::string>& args, const std::string& folder = ".",
                          const std::optional<std::string>& stdout_file = std::nullopt);

}  // namespace testkit
