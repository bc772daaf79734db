// SPDX-License-Identifier: MIT
#include "support/temp_folder.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <stdexcept>
#include <vector>

#include "support/files.h"
#include "support/generated_sources.h"

namespace testkit {

namespace fs = std::filesystem;

// Makes a folder with a unique name, gives access to the files in it and removes it at the end.
// When it is also the working directory, the earlier one is remembered, and a non-empty
// `previous_` tells the destructor to go back. Objects used this way must therefore end in the
// reverse order of their making.
TempFolder::TempFolder(Use use, std::string_view prefix) {
  const std::string pattern = (fs::temp_directory_path() / prefix).string() + "-XXXXXX";
  // mkdtemp writes the final name over the X's, so it needs a writable copy ending in NUL.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
  path_ = buffer.data();
  if (use == kAsWorkingDirectory) {
    previous_ = fs::current_path();
    fs::current_path(path_);
  }
}

TempFolder::~TempFolder() {
  // Comes first, while the folder still holds its files.
  KeepGeneratedSources(path_.string());
  std::error_code ignored;
  if (!previous_.empty()) fs::current_path(previous_, ignored);
  // A test may have taken away the modes that removing needs.
  chmod(path_.c_str(), 0700);
  // chmod follows links, so links are skipped to leave targets outside the folder alone. The
  // iterator enters a folder only when it advances, after the body has restored that folder's
  // modes.
  for (const auto& e : fs::recursive_directory_iterator(path_, ignored))
    if (!e.is_symlink(ignored)) chmod(e.path().c_str(), e.is_directory(ignored) ? 0700 : 0600);
  fs::remove_all(path_, ignored);
}

void TempFolder::Write(std::string_view name, std::string_view bytes) const {
  if (!WriteFile(path_ / name, bytes))
    throw std::runtime_error("cannot write " + std::string(name));
}

std::string TempFolder::Read(std::string_view name) const {
  return ReadFile(path_ / name);
}

bool TempFolder::Exists(std::string_view name) const {
  return fs::exists(path_ / name);
}

std::set<std::string> TempFolder::Entries() const {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(path_)) names.insert(e.path().filename().string());
  return names;
}

// Looks at the top level only. A link to a regular file counts as one, since is_regular_file
// follows links.
std::map<std::string, std::string> TempFolder::Files() const {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(path_)) {
    if (e.is_regular_file()) files[e.path().filename().string()] = ReadFile(e.path());
  }
  return files;
}

}  // namespace testkit
