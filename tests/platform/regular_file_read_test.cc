// SPDX-License-Identifier: MIT
// Reading a named file only when it is a regular one, up to a bound: what
// stands at the name decides, before anything can wait or fill memory.
#include "platform/files/regular_file_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

using namespace platform;
using namespace testkit;

namespace {

// One folder holds an ordinary file, an empty one, a directory, a FIFO and a link, so the reader
// must choose its answer by what the name leads to.
TEST(RegularFileRead, TellsWhatStandsAtTheName) {
  TempFolder folder;
  folder.Write("three", "abc");
  folder.Write("empty", "");
  std::filesystem::create_directory(folder / "folder");
  // Opening a FIFO to read normally blocks until a writer comes, and none does here: a reader that
  // simply opened it would hang the test.
  ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink("three", folder / "link");
  struct Case {
    std::string path;
    size_t bound;
    RegularRead kind;
    std::string bytes;
    std::string error;
  };
  // The bound is inclusive: three bytes pass a bound of 3, and an empty file passes 0. With a
  // bound of 2, the first two bytes are still handed over beside the error.
  const std::vector<Case> cases = {
      {folder / "three", 3, RegularRead::kRead, "abc", ""},
      {folder / "link", 8, RegularRead::kRead, "abc", ""},
      {folder / "empty", 0, RegularRead::kRead, "", ""},
      {folder / "three", 2, RegularRead::kTooLarge, "ab", "larger than 2 bytes"},
      {folder / "missing", 8, RegularRead::kMissing, "", "No such file or directory"},
      {folder / "folder", 8, RegularRead::kNotRegular, "", "Is a directory"},
      {folder / "fifo", 8, RegularRead::kNotRegular, "", "not a regular file"},
      {"/dev/zero", 8, RegularRead::kNotRegular, "", "not a regular file"},
      {folder / "three/x", 8, RegularRead::kFailed, "", "Not a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Starting from "old" shows that the call replaces earlier contents even when nothing is read.
    std::string bytes = "old", error;
    EXPECT_EQ(ReadRegularFile(c.path, c.bound, bytes, error), c.kind);
    EXPECT_EQ(bytes, c.bytes);
    EXPECT_EQ(error, c.error);
  }
}

// A larger unit is used for whole multiples: 1500 is no multiple of 1024, so it stays in bytes.
TEST(RegularFileRead, NamesBoundsAsTheMessagesDo) {
  EXPECT_EQ(SizeText(64u << 20), "64 MiB");
  EXPECT_EQ(SizeText(1u << 10), "1 KiB");
  EXPECT_EQ(SizeText(1500), "1500 bytes");
  EXPECT_EQ(SizeText(1), "1 byte");
}

}  // namespace
