// SPDX-License-Identifier: MIT
#include "platform/files/directory_search.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/files/file_name_pattern.h"
#include "support/ordinary_user.h"
#include "support/temp_folder.h"

using namespace platform;
using namespace testkit;

namespace fs = std::filesystem;

namespace {

TEST(NameMatchesPattern, KnowsOnlyStarAndQuestionMark) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  const Case cases[] = {
      {"SCREEN.txt", "SCREEN.txt", true},
      {"SCREEN.txt", "screen.txt", false},  // names are told apart by case
      {"SCREEN.txt", "*.txt", true},
      {"SCREEN.txt", "*", true},
      {"SCREEN.txt", "S?REEN.txt", true},
      {"SCREEN.txt", "S??EEN.txt", true},
      {"SCREEN.txt", "SCREEN.tx?", true},
      {"SCREEN.txt", "SCREEN.txt?", false},  // ? needs a character
      {"SCREEN.txt", "SCREEN.txt*", true},   // * may be empty
      {"SCREEN.txt", "*EEN*", true},
      {"SCREEN.txt", "*EEN", false},
      {"SCREEN.txt", "S*N.t*t", true},
      {"a.b.c", "*.c", true},
      {"aaab", "*a*b", true},
      {"abab", "*ab*ab", true},
      {"abac", "*ab*ab", false},
      {"", "*", true},
      {"", "?", false},
      {"x", "", false},
      {"[a].txt", "[a].txt", true},  // brackets are plain characters
      {"a.txt", "[a].txt", false},
      {"a\\b", "a\\b", true},  // and so is a backslash
      {"ab", "a\\b", false},
      {"caf\xC3\xA9", "caf?", true},  // ? is one accented letter, not one byte
      {"caf\xC3\xA9", "caf??", false},
      {"caf\xC3\xA9", "caf\xC3\xA9", true},
      {"caf\xE9", "caf?", true},  // a stray byte is one character
      {"caf\xE9", "caf\xC3\xA9", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NameMatchesPattern(c.name, c.pattern), c.matches)
        << '"' << c.name << "\" against \"" << c.pattern << '"';
  }
}

class DirectorySearchTest : public testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(root_ / "SCREEN.txt") << "x";
    std::ofstream(root_ / "caf\xC3\xA9.txt") << "x";
    std::ofstream(root_ / ".hidden") << "x";
    fs::create_directory(root_ / "designs.txt");
    std::ofstream(root_ / "designs.txt" / "inner.txt") << "x";
    fs::create_symlink("nowhere", root_ / "dangling.txt");
  }
  // Names without a folder part search here.
  const TempFolder folder_{TempFolder::kAsWorkingDirectory, "dir-search"};
  const fs::path root_ = folder_.Path();
};

TEST_F(DirectorySearchTest, FindsFilesAndFoldersByNameOrWildcard) {
  struct Case {
    std::string pattern;
    bool found;
  };
  const std::string r = root_.string();
  const Case cases[] = {
      {"SCREEN.txt", true},       // a file in the current folder
      {r + "/SCREEN.txt", true},  // with a folder part
      {"designs.txt", true},      // a folder counts
      {r + "/designs.txt/inner.txt", true},
      {"designs.txt/*.txt", true},
      {"designs.txt/*.PAS", false},
      {"SCREEN.txt.txt", false},
      {"screen.txt", false},
      {"*.txt", true},
      {"S?REEN.txt", true},
      {"S?REEN.tx", false},
      {r + "/????????.txt", true},  // designs.txt
      {r + "/?????????.txt", false},
      {"caf\x82.txt", true},  // code page 437 é names the UTF-8 file
      {"caf?.txt", true},
      {".hidden", true},
      {"*hidden", true},       // a leading dot is an ordinary character
      {"dangling.txt", true},  // an entry, though it leads nowhere
      {".", true},             // the folder's own entries, by name only
      {"..", true},
      {r + "/designs.txt/.", true},
      {"designs.txt/?", false},  // a wildcard does not find "." or ".."
      {"designs.txt/??", false},
      {"designs.txt/.*", false},
      {"nowhere/SCREEN.txt", false},  // a bad path
      {"SCREEN.txt/x", false},        // a file as a folder
      {"*/inner.txt", false},         // wildcards only in the last part
      {r + "/designs.txt/", false},   // no name part
      {"/", false},
      {"", false},
      {"/*", true},  // the root folder holds something
  };
  for (const Case& c : cases) EXPECT_EQ(DirectorySearch(c.pattern), c.found) << c.pattern;
}

// Permission bits do not stop root, so a root run searches as an ordinary
// user in a child process. A folder that may be searched but not listed
// (0711, 0300) still tells whether a name is there; only the wildcards need
// the listing.
TEST_F(DirectorySearchTest, AFolderThatCannotBeListedFindsExactNamesOnly) {
  fs::permissions(root_, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  fs::create_directory(root_ / "locked");
  std::ofstream(root_ / "locked" / "a.txt") << "x";
  fs::create_directory(root_ / "locked" / "sub.txt");
  struct Case {
    std::string pattern;
    bool found;
  };
  const std::string locked = (root_ / "locked").string();
  const Case cases[] = {
      {locked + "/a.txt", true},   {locked + "/sub.txt", true}, {locked + "/b.txt", false},
      {locked + "/?.txt", false},  {locked + "/*", false},      {locked + "/A.txt", false},
      {locked + "/a.txt/", false},
  };
  struct Folder {
    mode_t mode;
    uid_t owner;
  };
  // Another user's 0711 folder, and the user's own 0300 one.
  for (const Folder folder : {Folder{0711, geteuid()}, Folder{0300, 65534}}) {
    if (chown(locked.c_str(), folder.owner, static_cast<gid_t>(-1)) != 0 ||
        chmod(locked.c_str(), folder.mode) != 0)
      GTEST_SKIP() << "cannot set up the folder";
    for (const Case& c : cases) {
      const ChildOutcome child =
          RunAsOrdinaryUser([&] { return std::string(DirectorySearch(c.pattern) ? "1" : "0"); });
      ASSERT_FALSE(child.died);
      if (!child.skip.empty()) GTEST_SKIP() << "cannot drop root here: " << child.skip;
      EXPECT_EQ(child.text, c.found ? "1" : "0") << c.pattern;
    }
  }
  ASSERT_EQ(chmod(locked.c_str(), 0700), 0);
  EXPECT_TRUE(DirectorySearch(locked + "/?.txt"));  // found once it can be listed
}

}  // namespace
