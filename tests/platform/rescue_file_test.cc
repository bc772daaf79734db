// SPDX-License-Identifier: MIT
// The rescue file: where it goes (the user's state folder, else the
// temporary folder), what it is called, and that it is written whole,
// privately, never over another file, even past a file-size limit.
#include "platform/files/rescue_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "support/child_run.h"
#include "support/files.h"
#include "support/temp_folder.h"

using namespace platform;
using namespace testkit;

namespace fs = std::filesystem;

namespace {

// Flattens the places into one line each, in their order, so that a single string comparison
// checks order, prefix and the make flag together. A place with an empty prefix ends in the slash,
// as "/s/screen-designer/ (made)" does.
std::string Folders(const std::vector<RescuePlace>& places) {
  std::string text;
  for (const RescuePlace& p : places)
    text += p.folder + "/" + p.prefix + (p.make ? " (made)" : "") + "\n";
  return text;
}

TEST(RescuePlaces, StateFolderThenHomeThenTheTemporaryFolder) {
  struct Case {
    const char* what;
    const char* state;
    const char* home;
    const char* temp;
    std::string folders;
  };
  // Each usable variable adds one place, and /tmp closes the list in every case. Where the
  // temporary folder is /tmp already, it is listed once and not twice.
  const Case cases[] = {
      {"all set", "/s", "/h", "/t",
       "/s/screen-designer/ (made)\n/h/.local/state/screen-designer/ (made)\n"
       "/t/screen-designer-\n/tmp/screen-designer-\n"},
      {"the temporary folder set to /tmp itself", nullptr, nullptr, "/tmp",
       "/tmp/screen-designer-\n"},
      {"no state folder", nullptr, "/h", nullptr,
       "/h/.local/state/screen-designer/ (made)\n/tmp/screen-designer-\n"},
      {"an empty state folder counts as unset", "", "/h", "",
       "/h/.local/state/screen-designer/ (made)\n/tmp/screen-designer-\n"},
      {"relative paths are ignored", "state", "home", "tmp", "/tmp/screen-designer-\n"},
      {"nothing set", nullptr, nullptr, nullptr, "/tmp/screen-designer-\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Folders(RescuePlacesFor(c.state, c.home, c.temp)), c.folders) << c.what;
  }
}

TEST(RescueFileName, TheDesignsNameAndTheTime) {
  // A fixed time keeps the expected names independent of the clock. tm_year counts from 1900 and
  // tm_mon from 0, so month 5 is June and the stamp reads 20240611.
  std::tm when{};
  when.tm_year = 2024 - 1900;
  when.tm_mon = 5;
  when.tm_mday = 11;
  when.tm_hour = 9;
  when.tm_min = 5;
  when.tm_sec = 3;
  struct Case {
    const char* design;
    // Counts from 0, while the number in the name starts at 2: attempt 0 adds nothing, attempt 1
    // adds "-2".
    int attempt;
    const char* name;
  };
  // The stamp goes in before the final ".txt", and just that one ending is taken off:
  // "ORDER.TXT.txt" keeps its inner ".TXT".
  const Case cases[] = {
      {"ORDER.txt", 0, "ORDER-20240611-090503.txt"},
      {"ORDER.txt", 1, "ORDER-20240611-090503-2.txt"},
      {"forms/ORDER.txt", 0, "ORDER-20240611-090503.txt"},  // the folder part goes
      {"ORDER.TXT.txt", 0, "ORDER.TXT-20240611-090503.txt"},
      {".txt", 0, "design-20240611-090503.txt"},              // the name of an empty answer
      {"caf\x82.txt", 0, "caf\xC3\xA9-20240611-090503.txt"},  // code page 437 to UTF-8
  };
  for (const Case& c : cases) EXPECT_EQ(RescueFileName(c.design, when, c.attempt), c.name);
}

// The first place may be made, both of its levels being absent at first. The second has make set
// to false, so a test that wants it used must create "temp" itself.
std::vector<RescuePlace> Places(const TempFolder& folder) {
  return {{folder / "state/screen-designer", "", true},
          {folder / "temp", "screen-designer-", false}};
}

TEST(WriteRescueFile, MakesThePrivateFolderAndAPrivateFile) {
  TempFolder folder(TempFolder::kAside, "rescue-file");
  const std::string bytes(1968, 'd');
  const std::string path = WriteRescueFile(Places(folder), "ORDER.txt", bytes);
  // The real clock supplies the stamp, so only its shape is checked. The whole path must match,
  // which also rules out an empty result and a "-2" suffix.
  ASSERT_TRUE(std::regex_match(
      path, std::regex(folder / "state/screen-designer/ORDER-[0-9]{8}-[0-9]{6}\\.txt")))
      << path;
  EXPECT_EQ(ReadFile(path), bytes);
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Both levels were created by the call, so the parent has to be as private as the folder that
  // holds the file.
  for (const std::string& made : {folder / "state", folder / "state/screen-designer"}) {
    ASSERT_EQ(stat(made.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
  }
  // Kept again within the same second: a second file, the first untouched.
  const std::string second = WriteRescueFile(Places(folder), "ORDER.txt", "other");
  // Should the clock pass to the next second between the two calls, the stamps differ instead, so
  // this holds either way.
  EXPECT_NE(second, path);
  EXPECT_EQ(ReadFile(second), "other");
  EXPECT_EQ(ReadFile(path), bytes);
}

TEST(WriteRescueFile, GoesOnToTheNextPlaceWhenOneFails) {
  TempFolder folder(TempFolder::kAside, "rescue-file");
  // A file stands where the state folder should be made.
  std::ofstream(folder / "state") << "in the way";
  fs::create_directory(folder.Path() / "temp");
  const std::string path = WriteRescueFile(Places(folder), "ORDER.txt", "design");
  EXPECT_TRUE(std::regex_match(
      path, std::regex(folder / "temp/screen-designer-ORDER-[0-9]{8}-[0-9]{6}\\.txt")))
      << path;
  EXPECT_EQ(ReadFile(path), "design");
  EXPECT_EQ(ReadFile(folder / "state"), "in the way");
  // With no place left it says so.
  fs::remove_all(folder.Path() / "temp");
  // An empty path is the sign of failure. The list passed in has just these two places, so /tmp is
  // not tried here.
  EXPECT_EQ(WriteRescueFile(Places(folder), "ORDER.txt", "design"), "");
}

TEST(WriteRescueFile, FallsBackOnTmpWhenEveryPlaceSetIsUnusable) {
  // Nothing can be made under a device: each place set fails.
  const std::string path = WriteRescueFile(
      RescuePlacesFor("/dev/null/state", "/dev/null/home", "/dev/null/tmp"), "ORDER.txt", "design");
  // The looser pattern also accepts a suffix such as "-2", since /tmp is shared and the plain name
  // may be taken.
  EXPECT_TRUE(std::regex_match(path, std::regex("/tmp/screen-designer-ORDER-[0-9-]+\\.txt")))
      << path;
  EXPECT_EQ(ReadFile(path), "design");
  // This file lies outside any TempFolder, so it has to be removed by hand.
  if (!path.empty()) unlink(path.c_str());
}

TEST(WriteRescueFile, LiftsASoftFileSizeLimitWhileItWrites) {
  TempFolder folder(TempFolder::kAside, "rescue-file");
  // The limit and the signal setting belong to a whole process, so they are changed in a child and
  // leave the other tests alone.
  const ChildResult child = RunFunction([&] {
    // By default SIGXFSZ kills the process that writes past the limit; ignored, it lets the write
    // fail with EFBIG instead.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered. The hard one stays, and a process may raise its soft limit
    // up to that without privileges.
    limit.rlim_cur = 100;
    // This fails where the hard limit is already below 100, and the 2 turns into a skip in the
    // parent.
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
    // 1968 bytes cannot fit under a limit of 100, so a path comes back only if the limit was
    // lifted for the write.
    const std::string path = WriteRescueFile(Places(folder), "ORDER.txt", std::string(1968, 'd'));
    rlimit after{};
    getrlimit(RLIMIT_FSIZE, &after);
    return path.empty() ? 3 : after.rlim_cur == 100 ? 0 : 4;
  });
  ASSERT_TRUE(child.Started());
  ASSERT_TRUE(child.Exited());
  if (child.ExitCode() == 2) GTEST_SKIP() << "no file size limit here";
  EXPECT_EQ(child.ExitCode(), 0) << "3: not written, 4: the limit was not put back";
}

}  // namespace
