// SPDX-License-Identifier: MIT
#include "support/command_line_run.h"

#include "commands/command_line.h"

namespace testkit {

bool RecordingIo::WriteOut(std::string_view bytes) {
  // A refused write returns before the append, so out keeps just the bytes accepted earlier.
  if (out_fails) return false;
  out.append(bytes);
  return true;
}

bool RecordingIo::WriteErr(std::string_view bytes) {
  err.append(bytes);
  return true;
}

CommandOutcome RunCommand(const std::vector<std::string>& args, bool terminal) {
  RecordingIo io;
  io.terminal = terminal;
  CommandOutcome outcome;
  // Everything written goes into the local io, whose strings are copied out before it goes away.
  outcome.status = commands::RunCommandLine(args, io);
  outcome.out = io.out;
  outcome.err = io.err;
  return outcome;
}

}  // namespace testkit
