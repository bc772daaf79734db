// SPDX-License-Identifier: MIT
// What every command shares: its messages on standard error, each one line
// that names the command, and the reading of its input files.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commands/command_options.h"
#include "design/screen_image.h"
#include "design/source_parser.h"
#include "platform/terminal/command_io.h"

namespace commands {

class CommandRun {
 public:
  CommandRun(platform::CommandIo& io, std::string_view command) : io_(io), command_(command) {}

  platform::CommandIo& Io() { return io_; }

  // The design a run of several is at: each message after this names it
  // ("DESIGN: MESSAGE" unless the message names it as "DESIGN:" already).
  void AtDesign(std::string design) { design_ = std::move(design); }

  // "screen-designer COMMAND: MESSAGE" on standard error, the message's
  // control bytes shown safely (platform/shown_text.h); the trouble status.
  int Fail(std::string_view message);
  // The same, pointing to the command's usage.
  int Usage(std::string_view message);
  // "screen-designer COMMAND: note: MESSAGE": something to know about a run
  // that succeeds.
  void Note(std::string_view message);

  // The arguments sorted out; false after a usage message. With --help the
  // usage has been printed and `status` says how that went.
  bool Arguments(const std::vector<std::string>& args, ParsedArguments& parsed, int& status);

  // A whole file; false after the message.
  bool Read(const std::string& path, std::string& bytes);
  // A screen file's rows as the converter loads them, streamed: a file of any
  // size that the editor opens.
  bool ReadDesign(const std::string& path, design::ScreenImage& image);
  // A source this program generated, read strictly; its bytes too.
  bool ReadSource(const std::string& path, design::ParsedSource& source, std::string& bytes);
  // Parses bytes read as a source; false after the message.
  bool ParseSource(const std::string& path, const std::string& bytes, design::ParsedSource& source);
  bool Write(const std::string& path, std::string_view bytes);
  // Standard output; false after the message.
  bool Out(std::string_view bytes);

 private:
  platform::CommandIo& io_;
  std::string command_;
  std::string design_;
};

// The worst of two exit statuses: trouble over a finding over success.
inline int WorstStatus(int a, int b) {
  return a > b ? a : b;
}

// The message for a source that does not parse: FILE:LINE: ...
std::string NotOursMessage(const std::string& path, const design::SourceParseError& error);

int RunConvert(const std::vector<std::string>& args, platform::CommandIo& io);
int RunCheck(const std::vector<std::string>& args, platform::CommandIo& io);
int RunLint(const std::vector<std::string>& args, platform::CommandIo& io);
int RunShow(const std::vector<std::string>& args, platform::CommandIo& io);
// The form of a generated source or a screen file, run as the program
// generated from it runs it: 0 when it ends by F10 or Esc, 255 on Ctrl-C.
int RunTry(const std::vector<std::string>& args, platform::CommandIo& io);
// The editor of today's kind for the same screen files, full-screen: 0 when
// it is quit.
int RunEdit(const std::vector<std::string>& args, platform::CommandIo& io);

}  // namespace commands
