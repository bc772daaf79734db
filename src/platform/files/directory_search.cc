// SPDX-License-Identifier: MIT
#include "platform/files/directory_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "platform/cp437.h"
#include "platform/files/file_name_pattern.h"

namespace platform {

namespace {

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

bool IsDotEntry(std::string_view name) {
  return name == "." || name == "..";
}

}  // namespace

bool DirectorySearch(std::string_view pattern) {
  std::string text = Cp437NameToUtf8(pattern);
  size_t slash = text.rfind('/');
  std::string folder = slash == std::string::npos ? "." : text.substr(0, slash == 0 ? 1 : slash);
  std::string name = slash == std::string::npos ? text : text.substr(slash + 1);
  if (name.empty()) return false;

  // A folder that may be searched but not listed still tells whether a name
  // is there: an existing file is never taken for a new one.
  struct stat st {};
  if (lstat(text.c_str(), &st) == 0) return true;

  std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
  if (!dir) return false;
  // "." and ".." are found only by their own names, not by a wildcard.
  bool wants_dot_entry = IsDotEntry(name);
  while (const dirent* entry = readdir(dir.get())) {
    std::string_view entry_name = entry->d_name;
    if (IsDotEntry(entry_name) != wants_dot_entry) continue;
    if (NameMatchesPattern(entry_name, name)) return true;
  }
  return false;
}

}  // namespace platform
