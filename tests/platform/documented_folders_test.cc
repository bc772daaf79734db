// SPDX-License-Identifier: MIT
// Every folder of the sources is named in the README's Layout section and
// in docs/architecture.md, so that a new room cannot be added silently.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(TESTS_SOURCE_DIR).parent_path();

// The README's lines from "## Layout" to the next section.
std::string LayoutSection() {
  const std::string readme = testkit::ReadFile(kRoot / "README.md");
  const size_t from = readme.find("\n## Layout\n");
  if (from == std::string::npos) return "";
  const size_t to = readme.find("\n## ", from + 1);
  return readme.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

TEST(DocumentedFolders, EverySourceFolderIsInTheLayoutAndTheArchitecture) {
  const std::string layout = LayoutSection();
  const std::string architecture = testkit::ReadFile(kRoot / "docs" / "architecture.md");
  ASSERT_FALSE(layout.empty()) << "README.md has no Layout section";
  ASSERT_FALSE(architecture.empty());
  std::vector<std::string> folders;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kRoot / "src")) {
    if (entry.is_directory()) folders.push_back(fs::relative(entry.path(), kRoot).string());
  }
  ASSERT_GE(folders.size(), 10u);
  for (const std::string& folder : folders) {
    const std::string named = "`" + folder + "/`";
    EXPECT_NE(layout.find(named), std::string::npos) << named << " is not in README.md's Layout";
    EXPECT_NE(architecture.find(named), std::string::npos)
        << named << " is not in docs/architecture.md";
  }
}

}  // namespace
