/*
 * Loops over write(2), dropping the bytes each call took, until none are left or an error other
 * than EINTR stops it.
 */
#include "platform/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace platform {

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

}  // namespace platform
