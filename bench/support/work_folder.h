// SPDX-License-Identifier: MIT
// A fresh temporary folder as the working folder of a benchmark's run, so
// that whatever the program measured writes lands there; the old working
// folder comes back and the folder goes when the run ends.
#pragma once

#include <filesystem>
#include <string>

class WorkFolder {
 public:
  // `program`: the benchmark's name, for the folder's and an error's.
  explicit WorkFolder(const std::string& program);
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  // False (and said on stderr) when no folder could be made.
  bool Made() const { return !path_.empty(); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_, previous_;
};
