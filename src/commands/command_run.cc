// SPDX-License-Identifier: MIT
#include "commands/command_run.h"

#include "commands/command_line.h"
#include "commands/command_table.h"
#include "design/design_conversion.h"
#include "platform/shown_text.h"

namespace commands {

using namespace design;

namespace {

// Does the work the commands share: sorting out arguments, reading and writing files, and
// reporting trouble. The methods that return false have already written their message or, for
// --help, the usage, so the caller only returns a status and reports nothing more. Failure
// messages all pass through Fail, which puts the current design's name in front where the message
// lacks it.
constexpr size_t kRowWidth = 80;

// Whether the message names the file as "FILE:" at its start or after a blank.
bool Names(std::string_view message, const std::string& file) {
  // For a file a.scr both "a.scr:3: ..." and "cannot read a.scr: ..." count as naming it, but
  // "xa.scr: ..." does not.
  const std::string named = file + ":";
  return message.substr(0, named.size()) == named ||
         message.find(" " + named) != std::string_view::npos;
}

}  // namespace

int CommandRun::Fail(std::string_view message) {
  // The name is looked for before ShownText runs, while the message still holds it byte for byte.
  const std::string about = design_.empty() || Names(message, design_) ? "" : design_ + ": ";
  // Names and arguments in the message are shown safely, one line.
  io_.WriteErr("screen-designer " + command_ + ": " +
               platform::ShownText(about + std::string(message)) + "\n");
  return kExitTrouble;
}

void CommandRun::Note(std::string_view message) {
  io_.WriteErr("screen-designer " + command_ + ": note: " + platform::ShownText(message) + "\n");
}

int CommandRun::Usage(std::string_view message) {
  return Fail(std::string(message) + " (see screen-designer " + command_ + " --help)");
}

bool CommandRun::Arguments(const std::vector<std::string>& args, ParsedArguments& parsed,
                           int& status) {
  // The name given to the constructor must be one in the command table, which supplies the options
  // and the usage text.
  const Command* command = FindCommand(command_);
  std::string error;
  if (!ParseArguments(args, command->options, parsed, error)) {
    status = Usage(error);
    return false;
  }
  // Help also returns false, so the command stops here, but with success if the usage could be
  // written.
  if (parsed.help) {
    status = Out(command->usage) ? kExitSuccess : kExitTrouble;
    return false;
  }
  return true;
}

bool CommandRun::Read(const std::string& path, std::string& bytes) {
  std::string error;
  if (io_.ReadFile(path, bytes, error)) return true;
  Fail("cannot read " + path + ": " + error);
  return false;
}

bool CommandRun::ReadDesign(const std::string& path, ScreenImage& image) {
  std::vector<std::string> rows;
  std::string error;
  if (!io_.ReadLines(path, kScreenFileRows, kRowWidth, rows, error)) {
    Fail("cannot read " + path + ": " + error);
    return false;
  }
  // Rows count from 1 and the vector from 0, so row 1 takes rows[0].
  for (int k = 1; k <= kScreenFileRows; ++k) image.Row(k) = rows[static_cast<size_t>(k - 1)];
  return true;
}

std::string NotOursMessage(const std::string& path, const SourceParseError& error) {
  return path + ":" + std::to_string(error.Line) +
         ": not a source this program writes: " + error.Message;
}

bool CommandRun::ReadSource(const std::string& path, ParsedSource& source, std::string& bytes) {
  std::string error;
  const platform::RegularRead read = io_.ReadBounded(path, kMaxSourceBytes, bytes, error);
  // Too large is told apart from a failed read: the file was readable, but is longer than
  // kMaxSourceBytes allows a source to be.
  if (read == platform::RegularRead::kTooLarge) {
    Fail(path + ": not a source this program writes: " + error);
    return false;
  }
  if (read != platform::RegularRead::kRead) {
    Fail("cannot read " + path + ": " + error);
    return false;
  }
  return ParseSource(path, bytes, source);
}

bool CommandRun::ParseSource(const std::string& path, const std::string& bytes,
                             ParsedSource& source) {
  SourceParseError error;
  if (ParseGeneratedSource(bytes, source, error)) return true;
  Fail(NotOursMessage(path, error));
  return false;
}

bool CommandRun::Write(const std::string& path, std::string_view bytes) {
  std::string error;
  if (io_.WriteFile(path, bytes, error)) return true;
  Fail("cannot write " + path + ": " + error);
  return false;
}

bool CommandRun::Out(std::string_view bytes) {
  if (io_.WriteOut(bytes)) return true;
  Fail("cannot write to standard output");
  return false;
}

}  // namespace commands
