// A text file as the program uses it: open for reading and read lines, or
// create and write lines. Every operation's outcome is tested at once; a
// failure ends the program with the run-time error report.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_errors.h"
#include "platform/file_line_reader.h"
#include "platform/file_replacement.h"
#include "platform/host.h"

namespace platform {

class TextFile {
 public:
  explicit TextFile(Host& host) : host_(host) {}
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // The name is code page 437 bytes, converted to the host's UTF-8.
  void OpenForReading(std::string_view name);
  // A line: its bytes up to the first 13, 26 or the end, at most `limit`
  // of them; the rest of a long line is skipped, and one 10 right after the
  // 13. Past a 26 or the end every line is empty.
  std::string ReadLine(size_t limit);

  // Created beside its name and moved over it only when closed successfully,
  // so a failure leaves an old file of that name as it was.
  void Create(std::string_view name);
  void WriteLine(std::string_view bytes);  // the bytes, then 13 10
  void Close();

  bool IsOpen() const { return fd_ >= 0; }

 private:
  Host& host_;
  int fd_ = -1;
  bool writing_ = false;
  LineReader reader_;
  WriteTarget target_;   // what a created file replaces when closed
  OpenedOutput output_;  // the descriptor being written, and its temporary

  // Closes the descriptor and removes an unfinished temporary, silently.
  void Discard();
  // Cleans up first, so no temporary outlives the report, then reports.
  [[noreturn]] void Fail(int code, FileErrorLocation where);
  void CheckOpen(bool for_writing, FileErrorLocation where);
};

}  // namespace platform
