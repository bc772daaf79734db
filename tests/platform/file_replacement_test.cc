// SPDX-License-Identifier: MIT
// Replacing a file gives the same file back. Where a complete new file
// renamed over the name keeps everything (one link, the user's own file, a
// folder the user may write) it is renamed, so a failure leaves the old one
// whole; everywhere else the name is written in place, as a plain open for
// writing would, and keeps its links, owner, group and mode. Runs that need
// an ordinary user drop root in a child process.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <vector>

#include "platform/files/text_file.h"
#include "platform/terminal/scripted_host.h"
#include "support/files.h"
#include "support/ordinary_user.h"
#include "support/temp_folder.h"

using namespace platform;
using namespace testkit;

namespace fs = std::filesystem;

namespace {

std::set<std::string> Entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// Where the ordinary user may reach what is inside.
struct ReachableFolder : TempFolder {
  ReachableFolder() : TempFolder(kAside, "file-replacement") { chmod(Path().c_str(), 0755); }
};

// What makes a file the same file.
struct Facts {
  ino_t inode = 0;
  uid_t owner = 0;
  gid_t group = 0;
  mode_t mode = 0;
  nlink_t links = 0;
};

Facts FactsOf(const fs::path& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return {st.st_ino, st.st_uid, st.st_gid, static_cast<mode_t>(st.st_mode & 07777), st.st_nlink};
}

// Saves "new" under the name; what went wrong, or empty.
std::string Save(const std::string& name) {
  ScriptedHost host;
  try {
    TextFile file(host);
    file.Create(name);
    file.WriteLine("new");
    file.Close();
  } catch (const ProgramEnded& ended) {
    return "ended with " + std::to_string(ended.exit_code) + ": " + host.StandardOutput();
  }
  return "";
}

void MakeFolder(const fs::path& path, mode_t mode, uid_t owner = 0) {
  fs::create_directory(path);
  chown(path.c_str(), owner, static_cast<gid_t>(-1));
  chmod(path.c_str(), mode);
}

void MakeFile(const fs::path& path, mode_t mode, uid_t owner = 0, gid_t group = 0) {
  WriteFile(path, "old contents\r\n");
  chown(path.c_str(), owner, group);
  chmod(path.c_str(), mode);
}

struct Case {
  const char* what;
  // Sets the case up (as root) in the folder; gives the name to save.
  std::function<fs::path(const fs::path& dir)> arrange;
  bool as_user;      // saved by the ordinary user
  bool renamed;      // a new file took the name (else the old one was written)
  fs::path written;  // the file that must hold the new lines, from the folder
  fs::path watched;  // the folder that must hold the same names afterwards
};

TEST(FileReplacement, GivesTheSameFileBack) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to set up other users' files";
  const uid_t user = kOrdinaryUser;
  const Case cases[] = {
      {"a writable file in a folder the user cannot write",
       [](const fs::path& d) {
         MakeFolder(d / "locked", 0755);
         MakeFile(d / "locked/open.txt", 0666);
         chmod((d / "locked").c_str(), 0555);
         return d / "locked/open.txt";
       },
       true, false, "locked/open.txt", "locked"},
      {"another owner's mode-666 file in a sticky folder",
       [](const fs::path& d) {
         MakeFolder(d / "sticky", 01777);
         MakeFile(d / "sticky/theirs.txt", 0666);
         return d / "sticky/theirs.txt";
       },
       true, false, "sticky/theirs.txt", "sticky"},
      {"the user's own file in a sticky folder",
       [user](const fs::path& d) {
         MakeFolder(d / "sticky", 01777);
         MakeFile(d / "sticky/mine.txt", 0640, user, user);
         return d / "sticky/mine.txt";
       },
       true, true, "sticky/mine.txt", "sticky"},
      {"a group-writable file of another owner",
       [user](const fs::path& d) {
         MakeFolder(d / "shared", 0777);
         MakeFile(d / "shared/group.txt", 0664, 0, user);
         return d / "shared/group.txt";
       },
       true, false, "shared/group.txt", "shared"},
      {"a file with a second name",
       [](const fs::path& d) {
         MakeFile(d / "linked.txt", 0644);
         fs::create_hard_link(d / "linked.txt", d / "other name.txt");
         return d / "linked.txt";
       },
       false, false, "other name.txt", ""},
      {"a symbolic link to a writable file in a folder the user cannot write",
       [](const fs::path& d) {
         MakeFolder(d / "locked", 0755);
         MakeFile(d / "locked/target.txt", 0666);
         chmod((d / "locked").c_str(), 0555);
         MakeFolder(d / "links", 0777);
         fs::create_symlink("../locked/target.txt", d / "links/link.txt");
         return d / "links/link.txt";
       },
       true, false, "locked/target.txt", "locked"},
      {"the user's own file in the user's folder",
       [user](const fs::path& d) {
         MakeFolder(d / "home", 0755, user);
         MakeFile(d / "home/design.txt", 0600, user, user);
         return d / "home/design.txt";
       },
       true, true, "home/design.txt", "home"},
      {"another owner's file, saved by root",
       [user](const fs::path& d) {
         MakeFile(d / "theirs.txt", 0640, user, user);
         return d / "theirs.txt";
       },
       false, true, "theirs.txt", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReachableFolder folder;
    const fs::path name = c.arrange(folder.Path());
    const fs::path written = folder.Path() / c.written;
    const bool link = fs::is_symlink(name);
    const Facts before = FactsOf(written);
    const auto entries = Entries(folder.Path() / c.watched);
    std::string problems;
    if (c.as_user) {
      const ChildOutcome outcome = RunAsOrdinaryUser([&] { return Save(name.string()); });
      if (!outcome.skip.empty()) GTEST_SKIP() << outcome.skip;
      ASSERT_FALSE(outcome.died);
      problems = outcome.text;
    } else {
      problems = Save(name.string());
    }
    EXPECT_EQ(problems, "");
    EXPECT_EQ(ReadFile(written), "new\r\n");
    const Facts after = FactsOf(written);
    EXPECT_EQ(after.inode != before.inode, c.renamed);
    EXPECT_EQ(after.owner, before.owner);
    EXPECT_EQ(after.group, before.group);
    EXPECT_EQ(after.mode, before.mode);
    EXPECT_EQ(after.links, before.links);
    EXPECT_EQ(fs::is_symlink(name), link);
    EXPECT_EQ(Entries(folder.Path() / c.watched), entries) << "a temporary was left";
    if (before.links > 1) {
      EXPECT_EQ(ReadFile(name), "new\r\n") << "every name shows the new lines";
    }
  }
}

TEST(FileReplacement, ANewNameIsCreatedBesideAndRenamedWhenComplete) {
  ReachableFolder folder;
  const fs::path name = folder.Path() / "fresh.txt";
  ScriptedHost host;
  TextFile file(host);
  file.Create(name.string());
  file.WriteLine("new");
  // Until the close the name stays free; the lines wait beside it.
  EXPECT_FALSE(fs::exists(name));
  EXPECT_EQ(Entries(folder.Path()).size(), 1u);
  file.Close();
  EXPECT_EQ(ReadFile(name), "new\r\n");
  EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"fresh.txt"});
}

TEST(FileReplacement, AWrittenInPlaceFileThatCannotBeWrittenStaysAsItWas) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to set up other users' files";
  // Where the user could not write the file itself, writing in place fails
  // as a plain open would: before anything is changed.
  ReachableFolder folder;
  MakeFolder(folder.Path() / "sticky", 01777);
  MakeFile(folder.Path() / "sticky/theirs.txt", 0644);
  const ChildOutcome outcome =
      RunAsOrdinaryUser([&] { return Save((folder.Path() / "sticky/theirs.txt").string()); });
  if (!outcome.skip.empty()) GTEST_SKIP() << outcome.skip;
  EXPECT_EQ(outcome.text.substr(0, 15), "ended with 5: R");
  EXPECT_EQ(ReadFile(folder.Path() / "sticky/theirs.txt"), "old contents\r\n");
  EXPECT_EQ(Entries(folder.Path() / "sticky"), std::set<std::string>{"theirs.txt"});
}

// An access ACL as the kernel keeps it in "system.posix_acl_access": a
// version, then (tag, permissions, id) for each entry, in tag order.
std::string AccessAcl(const std::vector<std::array<uint32_t, 3>>& entries) {
  std::string bytes;
  auto put = [&bytes](uint32_t value, int size) {
    for (int k = 0; k < size; ++k) bytes.push_back(static_cast<char>((value >> (8 * k)) & 0xFF));
  };
  put(2, 4);
  for (const auto& [tag, perms, id] : entries) {
    put(tag, 2);
    put(perms, 2);
    put(id, 4);
  }
  return bytes;
}

std::string Attribute(const fs::path& path, const char* name) {
  char value[256];
  ssize_t n = getxattr(path.c_str(), name, value, sizeof value);
  return n < 0 ? "(none)" : std::string(value, static_cast<size_t>(n));
}

TEST(FileReplacement, KeepsTheAclAndTheExtendedAttributes) {
  constexpr uint32_t kUserObj = 1, kUser = 2, kGroupObj = 4, kMask = 0x10, kOther = 0x20;
  constexpr uint32_t kAnyId = 0xFFFFFFFF;
  // The owning group may only read although the mask (the group bits of
  // the mode) lets a named user write.
  const std::string acl = AccessAcl({{kUserObj, 6, kAnyId},
                                     {kUser, 6, kOrdinaryUser},
                                     {kGroupObj, 4, kAnyId},
                                     {kMask, 6, kAnyId},
                                     {kOther, 4, kAnyId}});
  ReachableFolder folder;
  const fs::path name = folder.Path() / "screen.txt";
  MakeFile(name, 0644, geteuid(), getegid());
  if (setxattr(name.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
    GTEST_SKIP() << "no ACLs here: " << strerror(errno);
  if (setxattr(name.c_str(), "user.origin", "scanned", 7, 0) != 0)
    GTEST_SKIP() << "no user attributes here: " << strerror(errno);
  const mode_t mode = FactsOf(name).mode;
  ASSERT_EQ(mode, 0664u);
  // A default ACL on the folder gives a new file one of its own.
  const std::string open_default = AccessAcl(
      {{kUserObj, 7, kAnyId}, {kGroupObj, 7, kAnyId}, {kMask, 7, kAnyId}, {kOther, 7, kAnyId}});
  setxattr(folder.Path().c_str(), "system.posix_acl_default", open_default.data(),
           open_default.size(), 0);

  ASSERT_EQ(Save(name.string()), "");
  EXPECT_EQ(ReadFile(name), "new\r\n");
  EXPECT_EQ(Attribute(name, "system.posix_acl_access"), acl) << "the ACL changed";
  EXPECT_EQ(Attribute(name, "user.origin"), "scanned");
  EXPECT_EQ(FactsOf(name).mode, mode) << "the group's rights widened";
  EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"screen.txt"});
}

}  // namespace
