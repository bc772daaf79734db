// SPDX-License-Identifier: MIT
// What the command line needs of the machine: its standard streams, whether
// standard output is a terminal and how that terminal shows colours, whole
// files read and written. The commands reach the system only through this.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/regular_file_read.h"
#include "platform/terminal/picture_writer.h"

namespace platform {

class CommandIo {
 public:
  virtual ~CommandIo() = default;

  // False when not all the bytes could be written.
  virtual bool WriteOut(std::string_view bytes) = 0;
  virtual bool WriteErr(std::string_view bytes) = 0;
  virtual bool OutIsTerminal() = 0;
  // How the terminal named by TERM shows colours, for pictures on standard
  // output.
  virtual TerminalLooks OutLooks() = 0;

  // A whole regular file; false with the reason ("No such file or directory")
  // for anything else, a folder, a device or a file over the limit.
  virtual bool ReadFile(const std::string& path, std::string& bytes, std::string& error) = 0;
  // A regular file of at most `max_bytes`, told apart by how it fails
  // (regular_file_read.h).
  virtual RegularRead ReadBounded(const std::string& path, size_t max_bytes, std::string& bytes,
                                  std::string& error) = 0;
  // The first `count` lines of a regular file of any size, read by the text
  // file's rules (file_line_reader.h), at most `limit` bytes each; false with
  // the reason.
  virtual bool ReadLines(const std::string& path, size_t count, size_t limit,
                         std::vector<std::string>& lines, std::string& error) = 0;
  // The file holds exactly the bytes afterwards, or, on a failure (false,
  // with the reason), is as it was: a regular file is replaced only when the
  // new one is complete.
  virtual bool WriteFile(const std::string& path, std::string_view bytes, std::string& error) = 0;
  // Whether both names stand for one existing file.
  virtual bool SameFile(const std::string& a, const std::string& b) = 0;
};

// The machine itself: file descriptors 1 and 2, the file system.
class SystemCommandIo : public CommandIo {
 public:
  static constexpr size_t kMaxFileBytes = 64u << 20;

  bool WriteOut(std::string_view bytes) override;
  bool WriteErr(std::string_view bytes) override;
  bool OutIsTerminal() override;
  TerminalLooks OutLooks() override;
  bool ReadFile(const std::string& path, std::string& bytes, std::string& error) override;
  RegularRead ReadBounded(const std::string& path, size_t max_bytes, std::string& bytes,
                          std::string& error) override;
  bool ReadLines(const std::string& path, size_t count, size_t limit,
                 std::vector<std::string>& lines, std::string& error) override;
  bool WriteFile(const std::string& path, std::string_view bytes, std::string& error) override;
  bool SameFile(const std::string& a, const std::string& b) override;
};

}  // namespace platform
