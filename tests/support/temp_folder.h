// SPDX-License-Identifier: MIT
// A fresh folder under the system's temporary folder for one test, removed
// with all it holds when the object goes. As the working directory it is
// entered at once and left again before it is removed.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace testkit {

class TempFolder {
 public:
  enum Use { kAside, kAsWorkingDirectory };

  // `prefix` starts the folder's name, so a folder left by a killed test
  // tells whose it was.
  explicit TempFolder(Use use = kAside, std::string_view prefix = "screen-designer-test");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The path of a name inside the folder, as text.
  std::string operator/(std::string_view name) const { return (path_ / name).string(); }

  void Write(std::string_view name, std::string_view bytes) const;  // throws when it cannot
  std::string Read(std::string_view name) const;                    // empty when missing
  bool Exists(std::string_view name) const;
  // The names the folder holds, and its regular files with their bytes.
  std::set<std::string> Entries() const;
  std::map<std::string, std::string> Files() const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;  // the working directory to go back to
};

}  // namespace testkit
