// SPDX-License-Identifier: MIT
#include "pascal/pascal_build.h"

#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "support/tmux_session.h"

namespace testkit {

namespace fs = std::filesystem;

// Runs shell lines and builds the fpc commands of the Pascal tests. RunCommand reads the pipe to
// its end before pclose collects the status, so a child with much output does not block on a full
// pipe; a failed popen leaves status -1 and no output. CompileUnits has to fill its folder before
// CompileProgram is pointed at it through `units`.
CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  int status = pclose(pipe);
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  // A child ended by SIGKILL (9) gives 137, the number a shell would report.
  if (WIFSIGNALED(status)) result.status = 128 + WTERMSIG(status);
  return result;
}

bool HaveFreePascal() {
  return RunCommand("command -v fpc").status == 0;
}

std::string UnitsFolder() {
  return PASCAL_UNITS_DIR;
}

std::string TestProgramsFolder() {
  return std::string(TESTS_SOURCE_DIR) + "/pascal";
}

CommandResult CompileUnits(const std::string& folder) {
  // iokit brings in the other units.
  return RunCommand("fpc -Mtp -vw -FU" + ShellQuote(folder) + " " +
                    ShellQuote(UnitsFolder() + "/iokit.pas"));
}

std::string ProgramFor(const std::string& source) {
  fs::path p(source);
  return (p.parent_path() / p.stem()).string();
}

// The cd makes -FE. mean the source's own folder, which is where ProgramFor expects the
// executable. A relative `units` would be looked up from that folder too.
CommandResult CompileProgram(const std::string& source, const std::string& units) {
  fs::path p(source);
  return RunCommand("cd " + ShellQuote(p.parent_path().string()) + " && fpc -Mtp -vw -Fu" +
                    ShellQuote(units) + " -Fi" + ShellQuote(TestProgramsFolder()) + " -FE. " +
                    ShellQuote(p.filename().string()));
}

std::vector<std::string> WarningLines(const std::string& report) {
  std::vector<std::string> lines;
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);) {
    if (line.find("Warning:") != std::string::npos || line.find("Error:") != std::string::npos ||
        line.find("Fatal:") != std::string::npos)
      lines.push_back(line);
  }
  return lines;
}

}  // namespace testkit
