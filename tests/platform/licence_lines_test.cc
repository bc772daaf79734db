// SPDX-License-Identifier: MIT
// Every source the project ships or builds with says its licence in its
// first comment, so a file copied out of the tree (a runtime a user ships in
// a program) still carries it. Generated sources are the user's, and fixtures
// are data: neither is looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(TESTS_SOURCE_DIR).parent_path();

bool IsSource(const fs::path& path) {
  static const std::vector<std::string> endings = {".cc", ".h",  ".c",     ".inc", ".pas",
                                                   ".py", ".sh", ".cmake", ".js"};
  const std::string name = path.filename().string();
  if (name == "CMakeLists.txt" || name == "Makefile") return true;
  for (const std::string& ending : endings) {
    if (name.ends_with(ending)) return true;
  }
  return false;
}

bool IsLeftOut(const fs::path& relative) {
  const std::string text = relative.generic_string();
  return text.find("/corpus/") != std::string::npos ||
         text.find("/fixtures/") != std::string::npos || text.starts_with("build") ||
         text.find("node_modules") != std::string::npos || text.starts_with(".git");
}

TEST(LicenceLines, EverySourceSaysItsLicenceAtItsTop) {
  std::vector<std::string> folders = {"src",   "tests", "pascal", "c",   "python",
                                      "tools", "bench", "cmake",  "web", ".ci"};
  int looked_at = 0;
  for (const std::string& folder : folders) {
    if (!fs::exists(kRoot / folder)) continue;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kRoot / folder)) {
      const fs::path relative = fs::relative(entry.path(), kRoot);
      if (!entry.is_regular_file() || IsLeftOut(relative)) continue;
      if (!IsSource(entry.path()) && relative.generic_string() != ".ci/run") continue;
      ++looked_at;
      const std::string head = testkit::ReadFile(entry.path()).substr(0, 300);
      EXPECT_NE(head.find("SPDX-License-Identifier: MIT"), std::string::npos)
          << relative.generic_string() << " does not say its licence in its first lines";
    }
  }
  for (const char* top : {"CMakeLists.txt", "Makefile"}) {
    ++looked_at;
    const std::string head = testkit::ReadFile(kRoot / top).substr(0, 300);
    EXPECT_NE(head.find("SPDX-License-Identifier: MIT"), std::string::npos) << top;
  }
  EXPECT_GT(looked_at, 300);
  EXPECT_NE(testkit::ReadFile(kRoot / "LICENSE").find("MIT License"), std::string::npos);
}

}  // namespace
