// SPDX-License-Identifier: MIT
// Whole runs that save over files a plain create may write: a writable file
// in a folder the user cannot write, another owner's mode-666 file in a
// sticky folder, a file with a second name, a group-writable file of another
// owner, a symbolic link. The run succeeds, and the file stays the same file:
// its links, owner, group and mode. Runs go on as an ordinary user in a
// child process.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "designer/program_start.h"
#include "kit/key_reader.h"
#include "platform/terminal/scripted_host.h"
#include "support/designer_run.h"
#include "support/monkey_script.h"
#include "support/ordinary_user.h"
#include "support/program_run.h"

using namespace platform;
using namespace kit;
using namespace designer;
using namespace design;
using namespace testkit;

namespace fs = std::filesystem;

namespace {

const std::string kScreen = [] {
  std::string bytes;
  for (int k = 0; k < 24; ++k) bytes += Padded(k == 1 ? "Name: [XXXXXXXX" : "Old") + "\r\n";
  return bytes;
}();

struct Facts {
  ino_t inode = 0;
  uid_t owner = 0;
  gid_t group = 0;
  mode_t mode = 0;
  nlink_t links = 0;
  bool operator==(const Facts&) const = default;
};

Facts FactsOf(const fs::path& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return {st.st_ino, st.st_uid, st.st_gid, static_cast<mode_t>(st.st_mode & 07777), st.st_nlink};
}

std::set<std::string> Entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

void Put(const fs::path& path, const std::string& bytes, mode_t mode, uid_t owner = 0,
         gid_t group = 0) {
  std::ofstream(path, std::ios::binary) << bytes;
  chown(path.c_str(), owner, group);
  chmod(path.c_str(), mode);
}

void Folder(const fs::path& path, mode_t mode) {
  fs::create_directory(path);
  chmod(path.c_str(), mode);
}

struct Case {
  const char* what;
  std::function<void(const fs::path& dir)> arrange;  // done as root
  const char* typed;                                 // the name typed at the editor's prompt
  fs::path written;                                  // the file that gets the new rows
  fs::path watched;                                  // a folder that must keep its names
  std::set<std::string> added = {};                  // names the run may add there
};

TEST(SaveReplaces, WhereverAPlainCreateCouldAndKeepsTheFile) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to set up other users' files";
  const gid_t group = kOrdinaryUser;
  const Case cases[] = {
      {"a writable screen file in a folder the user cannot write",
       [](const fs::path& d) {
         Folder(d / "locked", 0755);
         Put(d / "locked/FORM.txt", kScreen, 0666);
         Put(d / "locked/FORM.PAS", "old output\r\n", 0666);
         chmod((d / "locked").c_str(), 0555);
       },
       "locked/FORM", "locked/FORM.txt", "locked"},
      {"another owner's mode-666 file in a sticky folder",
       [](const fs::path& d) {
         Folder(d / "sticky", 01777);
         Put(d / "sticky/FORM.txt", kScreen, 0666);
       },
       "sticky/FORM",
       "sticky/FORM.txt",
       "sticky",
       {"FORM.PAS"}},
      {"a group-writable file of another owner",
       [group](const fs::path& d) {
         Folder(d / "shared", 0777);
         Put(d / "shared/FORM.txt", kScreen, 0664, 0, group);
       },
       "shared/FORM",
       "shared/FORM.txt",
       "shared",
       {"FORM.PAS"}},
      {"a file with a second name",
       [](const fs::path& d) {
         Folder(d / "linked", 0777);
         Put(d / "linked/FORM.txt", kScreen, 0666);
         fs::create_hard_link(d / "linked/FORM.txt", d / "linked/other name.txt");
       },
       "linked/FORM",
       "linked/other name.txt",
       "linked",
       {"FORM.PAS"}},
      {"a symbolic link to a file in a folder the user cannot write",
       [](const fs::path& d) {
         Folder(d / "locked", 0755);
         Put(d / "locked/real.txt", kScreen, 0666);
         chmod((d / "locked").c_str(), 0555);
         Folder(d / "links", 0777);
         fs::create_symlink("../locked/real.txt", d / "links/FORM.txt");
       },
       "links/FORM", "locked/real.txt", "locked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkFolder folder;
    const fs::path dir = folder.Path();
    chmod(dir.c_str(), 0755);
    c.arrange(dir);
    const fs::path typed = dir / (std::string(c.typed) + ".txt");
    const bool link = fs::is_symlink(typed);
    const Facts before = FactsOf(dir / c.written);
    std::set<std::string> entries = Entries(dir / c.watched);
    entries.insert(c.added.begin(), c.added.end());

    const ChildOutcome child = RunAsOrdinaryUser([&] {
      ScriptedHost host;
      EditScript(host, c.typed, "Z");
      const RunOutcome outcome = RunUntilEnd(host, [&host] { RunScreenDesigner(host); });
      return std::to_string(outcome.exit_code) + ":" + outcome.standard_output;
    });
    if (!child.skip.empty()) GTEST_SKIP() << child.skip;
    EXPECT_EQ(child.text, "0:") << "the run did not end normally";
    EXPECT_EQ(folder.Read(c.written.string()), "Z" + kScreen.substr(1));
    EXPECT_EQ(FactsOf(dir / c.written), before) << "not the same file any more";
    EXPECT_EQ(fs::is_symlink(typed), link);
    EXPECT_EQ(Entries(dir / c.watched), entries);
    const fs::path output = dir / (std::string(c.typed) + ".PAS");
    EXPECT_EQ(SourceProblems(folder.Read(fs::relative(output, dir).string()), 1), "");
  }
}

TEST(SaveReplaces, ConvertsWritingOneLinkedOutputTakeTurns) {
  // A linked output is written in place; writers that did not take turns
  // would mix their bytes or cut each other's off. Each writer writes its
  // own colours, so a mixture shows.
  WorkFolder folder;
  folder.Write("FORM.txt", kScreen);
  constexpr int kRounds = 25, kWriters = 6;
  auto args = [](int writer, const std::string& output) {
    return std::vector<std::string>{"convert", "FORM.txt",      "--screen-colour",
                                    "1",       "--text-colour", std::to_string(writer + 2),
                                    "-o",      output};
  };
  std::set<std::string> whole;  // what each writer alone writes
  for (int w = 0; w < kWriters; ++w) {
    ASSERT_EQ(RunProgram(args(w, "alone.PAS"), folder.Path()).status, 0);
    whole.insert(folder.Read("alone.PAS"));
  }
  ASSERT_EQ(whole.size(), static_cast<size_t>(kWriters));
  fs::create_symlink("real.PAS", fs::path(folder.Path()) / "FORM.PAS");
  int refused = 0;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<std::thread> writers;
    std::vector<int> statuses(kWriters, -1);
    for (int w = 0; w < kWriters; ++w)
      writers.emplace_back(
          [&, w] { statuses[w] = RunProgram(args(w, "FORM.PAS"), folder.Path()).status; });
    for (std::thread& t : writers) t.join();
    refused += static_cast<int>(
        std::count_if(statuses.begin(), statuses.end(), [](int status) { return status != 0; }));
    ASSERT_TRUE(whole.count(folder.Read("real.PAS")))
        << "after round " << round << " the output is no writer's whole source";
  }
  EXPECT_LT(refused, kRounds * kWriters) << "no convert wrote the output";
  EXPECT_TRUE(fs::is_symlink(fs::path(folder.Path()) / "FORM.PAS"));
}

}  // namespace
