// SPDX-License-Identifier: MIT
// Building and running Pascal programs with the shipped units, for the
// tests: Free Pascal in Turbo Pascal mode with warnings on, the units
// compiled once into a folder of their own, a run with its input from a
// file and a bound on its time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/files.h"
#include "support/temp_folder.h"

namespace testkit {

struct CommandResult {
  int status = -1;  // the exit code; 128 + the signal that ended it
  std::string output;
};

// A line for sh, its standard output and error together.
CommandResult RunCommand(const std::string& command);

bool HaveFreePascal();
// The folder of the shipped units, and of the test-only programs.
std::string UnitsFolder();
std::string TestProgramsFolder();

// Compiles the units into `folder`; the compiler's report.
CommandResult CompileUnits(const std::string& folder);
// Compiles the program `source` into an executable beside it (named after
// it without the extension), with the units compiled into `units` and the
// include files of the test-only programs.
CommandResult CompileProgram(const std::string& source, const std::string& units);
// The lines of a compiler report that warn or report an error.
std::vector<std::string> WarningLines(const std::string& report);

// The executable's path for a source.
std::string ProgramFor(const std::string& source);

}  // namespace testkit
