// SPDX-License-Identifier: MIT
#include "platform/files/regular_file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

RegularRead Refuse(RegularRead kind, std::string reason, std::string& error) {
  error = std::move(reason);
  return kind;
}

RegularRead NotRegular(const struct stat& st, std::string& error) {
  return Refuse(RegularRead::kNotRegular,
                S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "not a regular file", error);
}

// Closed whichever way the reading ends.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

}  // namespace

std::string SizeText(size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

int OpenRegularFile(const std::string& path, RegularRead& why, std::string& error) {
  error.clear();
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    why = Refuse(errno == ENOENT ? RegularRead::kMissing : RegularRead::kFailed,
                 std::strerror(errno), error);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    why = NotRegular(st, error);
    return -1;
  }
  // Without blocking: should a FIFO have taken the name since, the open
  // does not wait for a writer, and fstat finds it out.
  const int fd = open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    why = Refuse(RegularRead::kFailed, std::strerror(errno), error);
    return -1;
  }
  if (fstat(fd, &st) != 0) {
    why = Refuse(RegularRead::kFailed, std::strerror(errno), error);
    close(fd);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    why = NotRegular(st, error);
    close(fd);
    return -1;
  }
  why = RegularRead::kRead;
  return fd;
}

RegularRead ReadRegularFile(const std::string& path, size_t max_bytes, std::string& bytes,
                            std::string& error) {
  bytes.clear();
  RegularRead why = RegularRead::kRead;
  const Descriptor file{OpenRegularFile(path, why, error)};
  if (file.fd < 0) return why;
  struct stat st {};
  if (fstat(file.fd, &st) != 0) return Refuse(RegularRead::kFailed, std::strerror(errno), error);
  // One byte past the bound tells a file that is too large; the size stat
  // gave only sizes the buffer, since the file may grow or shrink meanwhile.
  bytes.reserve(std::min(static_cast<size_t>(st.st_size), max_bytes) + 1);
  char buffer[65536];
  while (bytes.size() <= max_bytes) {
    const size_t want = std::min(sizeof buffer, max_bytes + 1 - bytes.size());
    const ssize_t n = read(file.fd, buffer, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Refuse(RegularRead::kFailed, std::strerror(errno), error);
    if (n == 0) return RegularRead::kRead;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  bytes.resize(max_bytes);
  return Refuse(RegularRead::kTooLarge, "larger than " + SizeText(max_bytes), error);
}

}  // namespace platform
