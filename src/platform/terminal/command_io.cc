// SPDX-License-Identifier: MIT
#include "platform/terminal/command_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/files/file_line_reader.h"
#include "platform/files/file_replacement.h"
#include "platform/terminal/terminal_facts.h"
#include "platform/write_all.h"

namespace platform {

namespace {

// The rest of a long line is skipped in blocks larger than a line's buffer.
constexpr size_t kSkipBlock = 1 << 20;

std::string Reason(int err) {
  return std::strerror(err);
}

// A hole holds only zeros, so neither a 13 nor a 26: the rest of a long line
// goes on past it unread. Where the file system cannot tell, all is data.
bool SkipHole(int fd) {
  // The offset is read without being moved; a descriptor that cannot seek fails here and is simply
  // read on.
  const off_t here = lseek(fd, 0, SEEK_CUR);
  if (here < 0) return true;
#ifdef SEEK_DATA
  // This seek is itself the skip: it moves the offset to the next data, or leaves it in place when
  // it already stands on data.
  if (lseek(fd, here, SEEK_DATA) >= 0) return true;
  if (errno == ENXIO) lseek(fd, 0, SEEK_END);  // nothing but a hole up to the end
#endif
  return true;
}

}  // namespace

// WriteAll gives 0 on success and otherwise an errno value, which is dropped here; WriteFile turns
// it into a reason.
bool SystemCommandIo::WriteOut(std::string_view bytes) {
  return WriteAll(STDOUT_FILENO, bytes) == 0;
}

bool SystemCommandIo::WriteErr(std::string_view bytes) {
  return WriteAll(STDERR_FILENO, bytes) == 0;
}

bool SystemCommandIo::OutIsTerminal() {
  return isatty(STDOUT_FILENO) == 1;
}

TerminalLooks SystemCommandIo::OutLooks() {
  return ReadTerminalFacts(std::getenv("TERM"), STDOUT_FILENO).looks;
}

// Folds every outcome but kRead into false; a caller that must tell a file over the limit from a
// missing one needs ReadBounded.
bool SystemCommandIo::ReadFile(const std::string& path, std::string& bytes, std::string& error) {
  return ReadBounded(path, kMaxFileBytes, bytes, error) == RegularRead::kRead;
}

RegularRead SystemCommandIo::ReadBounded(const std::string& path, size_t max_bytes,
                                         std::string& bytes, std::string& error) {
  return ReadRegularFile(path, max_bytes, bytes, error);
}

bool SystemCommandIo::ReadLines(const std::string& path, size_t count, size_t limit,
                                std::vector<std::string>& lines, std::string& error) {
  // Lines from an earlier call are dropped at once, before the open can fail. After a read error
  // the lines read so far stay in the vector.
  lines.clear();
  RegularRead why = RegularRead::kRead;
  const int fd = OpenRegularFile(path, why, error);
  if (fd < 0) return false;
  LineReader reader(LineReader::kDefaultBufferSize, kSkipBlock);
  reader.Start(
      [fd](uint8_t* buffer, size_t size) -> long {
        for (;;) {
          const ssize_t n = read(fd, buffer, size);
          // A read interrupted by a signal is tried again; any other failure goes to the reader as
          // -1, with errno left for the reason below.
          if (n >= 0 || errno != EINTR) return static_cast<long>(n);
        }
      },
      [fd] { return SkipHole(fd); });
  std::string line;
  for (size_t k = 0; k < count; ++k) {
    if (!reader.ReadLine(limit, line)) {
      // The reason is taken before close, which may change errno.
      error = Reason(errno);
      close(fd);
      return false;
    }
    lines.push_back(line);
  }
  close(fd);
  return true;
}

bool SystemCommandIo::WriteFile(const std::string& path, std::string_view bytes,
                                std::string& error) {
  WriteTarget target;
  OpenedOutput output;
  // Each step gives 0 or an errno value and runs only if the one before it succeeded, so the
  // reason reported is that of the first failure.
  int err = FindWriteTarget(path, target);
  if (err == 0) err = OpenOutput(target, output);
  if (err == 0) {
    err = WriteAll(output.fd, bytes);
    if (err != 0) {
      // The write's own error is kept in err: giving up the output does not replace it.
      AbandonOutput(output);
    } else {
      // Finishing can fail as well, so a complete write alone is not yet success.
      err = FinishOutput(target, output);
    }
  }
  if (err != 0) error = Reason(err);
  return err == 0;
}

// stat follows symbolic links, so a link and its target, or two hard links, count as the same
// file. If either name cannot be looked up, the answer is false.
bool SystemCommandIo::SameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  if (stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0) return false;
  // An inode number is unique only within its device, so both must match.
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace platform
