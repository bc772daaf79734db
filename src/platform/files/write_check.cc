// SPDX-License-Identifier: MIT
#include "platform/files/write_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

// An existing regular file is judged by its own permission alone; its folder is looked at only
// when stat fails, as for a new name.
std::string WhyNotWritable(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (!S_ISREG(st.st_mode)) return "not a regular file";
    if (access(path.c_str(), W_OK) != 0) return std::strerror(errno);
    return {};
  }
  // Everything before the last slash: "a/b.txt" gives "a", "/b.txt" gives "/", and a bare "b.txt"
  // gives ".", the working folder.
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string(".")
                             : slash == 0               ? "/"
                                                        : path.substr(0, slash);
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "no folder " + folder;
  if (access(folder.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
  return {};
}

}  // namespace platform
