#include "platform/terminal/command_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/files/file_replacement.h"
#include "platform/terminal/terminal_facts.h"
#include "platform/write_all.h"

namespace platform {

namespace {

std::string Reason(int err) {
  return std::strerror(err);
}

}  // namespace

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

bool SystemCommandIo::ReadFile(const std::string& path, std::string& bytes, std::string& error) {
  // A FIFO or a device is refused before it is opened, so nothing waits or
  // reads without end.
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    error = Reason(errno);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    error = Reason(EISDIR);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = "not a regular file";
    return false;
  }
  const int fd = open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = Reason(errno);
    return false;
  }
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    error = "not a regular file";
    return false;
  }
  bytes.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = Reason(errno);
      close(fd);
      return false;
    }
    if (n == 0) break;
    if (bytes.size() + static_cast<size_t>(n) > kMaxFileBytes) {
      error = "larger than 64 MiB";
      close(fd);
      return false;
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return true;
}

bool SystemCommandIo::WriteFile(const std::string& path, std::string_view bytes,
                                std::string& error) {
  WriteTarget target;
  OpenedOutput output;
  int err = FindWriteTarget(path, target);
  if (err == 0) err = OpenOutput(target, output);
  if (err == 0) {
    err = WriteAll(output.fd, bytes);
    if (err != 0) {
      AbandonOutput(output);
    } else {
      err = FinishOutput(target, output);
    }
  }
  if (err != 0) error = Reason(err);
  return err == 0;
}

bool SystemCommandIo::SameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  if (stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace platform
