// SPDX-License-Identifier: MIT
// Running the command line in this process, with the standard streams kept
// in strings; the files stay real, in the working folder.
#pragma once

#include <string>
#include <vector>

#include "platform/terminal/command_io.h"
#include "support/program_run.h"

namespace testkit {

// The system's files, but standard output and error into strings and a
// chosen answer to whether standard output is a terminal.
class RecordingIo : public platform::SystemCommandIo {
 public:
  bool WriteOut(std::string_view bytes) override;
  bool WriteErr(std::string_view bytes) override;
  bool OutIsTerminal() override { return terminal; }
  platform::TerminalLooks OutLooks() override { return looks; }

  std::string out;
  std::string err;
  bool terminal = false;
  bool out_fails = false;  // standard output refuses every write
  platform::TerminalLooks looks;
};

struct CommandOutcome {
  int status = -1;
  std::string out;
  std::string err;
};

// commands::RunCommandLine with the arguments after the program's name.
CommandOutcome RunCommand(const std::vector<std::string>& args, bool terminal = false);

}  // namespace testkit
