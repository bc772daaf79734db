// SPDX-License-Identifier: MIT
#include "support/work_folder.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>

namespace fs = std::filesystem;

// Makes a uniquely named folder under the system's temporary path and works in it until destroyed;
// on failure path_ stays empty, and the destructor then has nothing to undo.
WorkFolder::WorkFolder(const std::string& program) {
  std::string name = program;
  std::replace(name.begin(), name.end(), '_', '-');
  std::string folder_template = (fs::temp_directory_path() / (name + "-XXXXXX")).string();
  if (!mkdtemp(folder_template.data())) {
    std::perror((program + ": mkdtemp").c_str());
    return;
  }
  path_ = folder_template;
  previous_ = fs::current_path();
  fs::current_path(path_);
}

WorkFolder::~WorkFolder() {
  if (!Made()) return;
  // Steps out first, so that the process does not stand in the folder being deleted.
  fs::current_path(previous_);
  fs::remove_all(path_);
}
