// SPDX-License-Identifier: MIT
// A text file as the program uses it: open for reading and read lines, or
// create and write lines. Every operation's outcome is tested at once; a
// failure ends the program with the run-time error report.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/files/file_errors.h"
#include "platform/files/file_line_reader.h"
#include "platform/files/file_replacement.h"

namespace platform {
class Host;
}  // namespace platform

namespace platform {

class TextFile {
 public:
  explicit TextFile(Host& host);
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // The name is code page 437 bytes, converted to the host's UTF-8.
  void OpenForReading(std::string_view name);
  // A line: its bytes up to the first 13, 26 or the end, at most `limit`
  // of them; the rest of a long line is skipped, and one 10 right after the
  // 13. Past a 26 or the end every line is empty. A long read looks after
  // the host's input now and then, so a break request still ends it.
  std::string ReadLine(size_t limit);
  // Whether the name stands for the file last opened for reading.
  bool NamesTheFileRead(std::string_view name) const;

  // Created beside its name and moved over it only when closed successfully,
  // so a failure leaves an old file of that name as it was; where that would
  // not give the same file back, written in place (file_replacement.h). A
  // file made anew gets `new_file_mode` less the umask.
  void Create(std::string_view name);
  void Create(std::string_view name, unsigned new_file_mode);
  void WriteLine(std::string_view bytes);  // the bytes, then 13 10
  // Every byte of the named regular file, as it stands.
  void WriteCopyOf(std::string_view name);
  void Close();

  bool IsOpen() const { return fd_ >= 0; }

 private:
  Host& host_;
  int fd_ = -1;
  bool writing_ = false;
  LineReader reader_;
  size_t unattended_ = 0;  // bytes read since the host last looked at its input
  bool read_known_ = false;
  uint64_t read_device_ = 0, read_inode_ = 0;  // the file last opened for reading
  WriteTarget target_;                         // what a created file replaces when closed
  OpenedOutput output_;                        // the descriptor being written, and its temporary

  // Closes the descriptor and removes an unfinished temporary, silently.
  void Discard();
  // Cleans up first, so no temporary outlives the report, then reports.
  [[noreturn]] void Fail(int code, FileErrorLocation where);
  void CheckOpen(bool for_writing, FileErrorLocation where);
  long ReadSome(uint8_t* buffer, size_t size);
  bool SkipHole();
};

}  // namespace platform
