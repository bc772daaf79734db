// SPDX-License-Identifier: MIT
// The sweep of faults over every path that writes a file: each path runs
// once under strace to list its system calls, then once for each call that
// touches the output (its folder or the rescue files' places) with an I/O
// error injected there, and once killed there (SIGKILL, which no program
// sees). Afterwards each output is the old file or the new one, whole; the
// inputs are untouched; a failed save left a rescue file with the design
// wherever the README promises one; a backup holds the old file whenever
// the new one replaced a file that needed it; and nothing else is left but
// what the README names (after a kill, the save's hidden temporary).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_run.h"
#include "support/files.h"
#include "support/temp_folder.h"

using namespace testkit;

namespace fs = std::filesystem;

namespace {

// The calls a fault is injected at, as strace names them.
const std::set<std::string> kSwept = {
    "open",         "openat",     "creat",     "write",           "pwrite64",
    "writev",       "fsync",      "fdatasync", "rename",          "renameat",
    "renameat2",    "close",      "ftruncate", "fchmod",          "fchmodat",
    "fchown",       "fchownat",   "fgetxattr", "fsetxattr",       "flistxattr",
    "fremovexattr", "getxattr",   "lgetxattr", "setxattr",        "lsetxattr",
    "listxattr",    "llistxattr", "stat",      "lstat",           "fstat",
    "newfstatat",   "statx",      "mkdir",     "copy_file_range", "sendfile",
};
// Calls whose first argument (the first two for a rename) is a path.
const std::set<std::string> kPathCalls = {
    "open",     "openat",   "creat",      "rename",   "renameat",  "renameat2", "fchmodat",
    "fchownat", "getxattr", "lgetxattr",  "setxattr", "lsetxattr", "listxattr", "llistxattr",
    "stat",     "lstat",    "newfstatat", "statx",    "mkdir",
};

struct Call {
  std::string name;
  int occurrence = 0;  // the how-manyth call of its name, from 1
  size_t line = 0;     // in the listing
};

struct Listing {
  std::vector<Call> touching;  // the swept calls that touch the folders
  size_t mark = 0;             // the line of the save's start mark, or 0
};

bool Under(const std::string& path, const std::vector<std::string>& folders) {
  for (const std::string& f : folders)
    if (path == f || path.rfind(f + "/", 0) == 0) return true;
  return false;
}

bool Touches(const std::string& name, const std::string& args, const std::string& cwd,
             const std::vector<std::string>& folders) {
  // Descriptors as strace -y shows them; the working folder's own mark
  // (AT_FDCWD<...>) says nothing about the call's path.
  static const std::regex fd_path(R"((AT_FDCWD|\d+)<([^>]*)>)");
  for (std::sregex_iterator it(args.begin(), args.end(), fd_path), end; it != end; ++it) {
    if ((*it)[1] != "AT_FDCWD" && Under((*it)[2], folders)) return true;
  }
  if (!kPathCalls.count(name)) return false;
  static const std::regex quoted(R"re("((?:[^"\\]|\\.)*)")re");
  int paths = name.rfind("rename", 0) == 0 ? 2 : 1;
  for (std::sregex_iterator it(args.begin(), args.end(), quoted), end; it != end && paths > 0;
       ++it, --paths) {
    std::string path = (*it)[1];
    if (path.empty() || path[0] != '/') path = cwd + "/" + path;
    if (Under(path, folders)) return true;
  }
  return false;
}

Listing ReadListing(const std::string& log, const std::string& cwd,
                    const std::vector<std::string>& folders) {
  Listing listing;
  std::map<std::string, int> seen;
  std::istringstream in(ReadFile(log));
  std::string text;
  for (size_t line = 1; std::getline(in, text); ++line) {
    const size_t paren = text.find('(');
    if (paren == std::string::npos || text.rfind("---", 0) == 0 || text.rfind("+++", 0) == 0)
      continue;
    const std::string name = text.substr(0, paren);
    const int occurrence = ++seen[name];
    if (name == "getppid") listing.mark = line;
    if (kSwept.count(name) && Touches(name, text.substr(paren), cwd, folders))
      listing.touching.push_back({name, occurrence, line});
  }
  return listing;
}

// Every regular file below the folder, by its path inside it.
std::map<std::string, std::string> FilesBelow(const fs::path& folder) {
  std::map<std::string, std::string> files;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    if (it->is_regular_file())
      files[fs::relative(it->path(), folder).string()] = ReadFile(it->path());
  }
  return files;
}

enum class Kind { kCommand, kInteractive, kRescue };

struct WritePath {
  const char* name;
  Kind kind;
  std::vector<std::string> args;              // of the program (the first: which one)
  std::map<std::string, std::string> before;  // the folder's files before the run
  std::vector<std::string> outputs;           // the names the run writes
  bool backup = false;                        // the first output's old file needs NAME~
};

void PrintTo(const WritePath& path, std::ostream* os) {
  *os << path.name;
}

std::string ScreenFile(const std::vector<std::string>& rows) {
  std::string bytes;
  for (size_t k = 0; k < 24; ++k) {
    std::string row = k < rows.size() ? rows[k] : "";
    row.resize(80, ' ');
    bytes += row + "\r\n";
  }
  return bytes;
}

struct RunResult {
  int status = -1;
  std::string out;
  std::map<std::string, std::string> work, state;  // the folders' files afterwards
  std::string work_folder, state_folder;           // where they were
};

class Sweep {
 public:
  explicit Sweep(const WritePath& path) : path_(path) {}

  // A run in fresh folders, under strace with these options.
  RunResult Run(const std::vector<std::string>& strace_options) {
    TempFolder work(TempFolder::kAside, "sweep-work"), state(TempFolder::kAside, "sweep-state");
    for (const auto& [name, bytes] : path_.before) work.Write(name, bytes);
    std::vector<std::string> argv = {"strace", "-qq"};
    argv.insert(argv.end(), strace_options.begin(), strace_options.end());
    argv.push_back("--");
    argv.push_back(path_.args[0] == "driver" ? SAVE_DRIVER_BINARY : SCREEN_DESIGNER_BINARY);
    argv.insert(argv.end(), path_.args.begin() + 1, path_.args.end());
    ChildOptions options;
    options.folder = work.Path().string();
    options.err = ChildOptions::kDiscard;
    const std::string s = state.Path().string(), cache = cache_.Path().string();
    options.before_exec = [s, cache] {
      setenv("XDG_STATE_HOME", s.c_str(), 1);
      setenv("HOME", s.c_str(), 1);
      setenv("TMPDIR", s.c_str(), 1);
      setenv("XDG_CACHE_HOME", cache.c_str(), 1);
      // The leak checker stops the world through ptrace, which strace holds.
      setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
      return std::string();
    };
    const ChildResult child = RunExecutable(argv, options);
    return {child.Status(),       child.out, FilesBelow(work.Path()), FilesBelow(state.Path()),
            work.Path().string(), s};
  }

  // The clean run, listed: what each output becomes, the calls to sweep.
  void List() {
    TempFolder logs(TempFolder::kAside, "sweep-log");
    const std::string log = logs / "calls";
    // A first run fills what the program caches (show's glyphs), so that
    // every later run makes the same calls as the listed one.
    Run({"-o", "/dev/null"});
    clean_ = Run({"-y", "-s", "256", "-o", log});
    listing_ = ReadListing(log, clean_.work_folder, {clean_.work_folder, clean_.state_folder});
  }

  const RunResult& Clean() const { return clean_; }
  const Listing& Calls() const { return listing_; }
  int CleanStatus() const { return path_.kind == Kind::kRescue ? 129 : 0; }

  // The design the run holds: what the editor saves, or what a rescue keeps.
  std::string Design() const {
    if (path_.kind == Kind::kRescue) {
      for (const auto& [name, bytes] : clean_.state) return bytes;
      return "(no rescue file)";
    }
    return clean_.work.at(path_.outputs[0]);
  }

  void Check(const RunResult& r, const Call& call, bool killed) const {
    const std::string& first = path_.outputs[0];
    const bool failed = !killed && r.status != CleanStatus();
    const bool after_mark = listing_.mark != 0 && call.line > listing_.mark;
    // Each output: the old one or the new one, whole.
    for (const std::string& out : path_.outputs) {
      const bool had = path_.before.count(out) > 0, has = r.work.count(out) > 0;
      const bool is_old = had ? has && r.work.at(out) == path_.before.at(out) : !has;
      const bool is_new = has && clean_.work.count(out) && r.work.at(out) == clean_.work.at(out);
      EXPECT_TRUE(is_old || is_new) << out << " is neither the old file nor the new one";
    }
    // The inputs stay, and nothing is left but the outputs, the backup and,
    // after a kill, a hidden temporary of the save.
    std::set<std::string> allowed;
    for (const auto& [name, bytes] : path_.before) allowed.insert(name);
    for (const std::string& out : path_.outputs) allowed.insert(out);
    if (path_.backup) allowed.insert(first + "~");
    const std::regex temporary(R"(\.(.+)[.~][A-Za-z0-9]{6})");
    for (const auto& [name, bytes] : r.work) {
      std::smatch m;
      const bool hidden =
          std::regex_match(name, m, temporary) &&
          std::find(path_.outputs.begin(), path_.outputs.end(), m[1].str()) != path_.outputs.end();
      EXPECT_TRUE(allowed.count(name) || (killed && hidden)) << "left behind: " << name;
      if (path_.before.count(name) &&
          std::find(path_.outputs.begin(), path_.outputs.end(), name) == path_.outputs.end()) {
        EXPECT_EQ(bytes, path_.before.at(name)) << "the input " << name << " changed";
      }
    }
    // A backup is the old file whole, and it is there once the new one is.
    if (path_.backup) {
      bool kept = r.work.count(first + "~") && r.work.at(first + "~") == path_.before.at(first);
      for (const auto& [name, bytes] : r.state) kept = kept || bytes == path_.before.at(first);
      if (r.work.count(first + "~")) {
        EXPECT_EQ(r.work.at(first + "~"), path_.before.at(first)) << "a backup that is not whole";
      }
      if (r.work.count(first) && r.work.at(first) == clean_.work.at(first)) {
        EXPECT_TRUE(kept) << "the old " << first << " was replaced with no backup";
      }
    }
    // A failed save keeps the design in a rescue file, and an ending while
    // edit holds unsaved changes does, a fault in one place or not (the
    // README: the next place takes it).
    const bool saved = r.work.count(first) && path_.kind != Kind::kRescue &&
                       r.work.at(first) == clean_.work.at(first);
    const bool promised =
        path_.kind == Kind::kRescue || (path_.kind == Kind::kInteractive && failed && !saved);
    if (!killed && after_mark && promised) {
      bool rescued = false;
      for (const auto& [name, bytes] : r.state) rescued = rescued || bytes == Design();
      EXPECT_TRUE(rescued) << "no rescue file holds the design; the run said: " << r.out;
    }
    // Only a kill leaves a rescue file or a copy aside that is not whole.
    if (!killed) {
      for (const auto& [name, bytes] : r.state) {
        const bool whole = bytes == Design() || (path_.backup && bytes == path_.before.at(first));
        EXPECT_TRUE(whole) << "a file in the rescue places that is not whole: " << name;
      }
    }
  }

 private:
  const WritePath& path_;
  TempFolder cache_{TempFolder::kAside, "sweep-cache"};
  RunResult clean_;
  Listing listing_;
};

// Files the paths start from, made by the program itself.
struct Fixtures {
  std::string design = ScreenFile({"Name: [XXXXXXXXXX   Code ]9999", "", "Total |999.99"});
  std::string other = ScreenFile({"Other: [XXXX"});
  std::string old_source, old_png;
  std::string notes = "notes, not a screen file\n";

  Fixtures() {
    TempFolder folder;
    folder.Write("OTHER.txt", other);
    const std::string out = folder / "OTHER.PAS", png = folder / "OTHER.png";
    RunExecutable({SCREEN_DESIGNER_BINARY, "convert", folder / "OTHER.txt", "--screen-colour",
                   "blue", "--text-colour", "yellow", "-o", out});
    RunExecutable({SCREEN_DESIGNER_BINARY, "show", folder / "OTHER.txt", "--png", png});
    old_source = ReadFile(out);
    old_png = ReadFile(png);
  }
};

std::vector<WritePath> Paths() {
  static const Fixtures f;
  const std::vector<std::string> colours = {"--screen-colour", "blue", "--text-colour", "yellow"};
  std::vector<std::string> convert = {"screen-designer", "convert", "FORM.txt"};
  convert.insert(convert.end(), colours.begin(), colours.end());
  convert.insert(convert.end(), {"-o", "OUT.PAS"});
  return {
      {"convert",
       Kind::kCommand,
       convert,
       {{"FORM.txt", f.design}, {"OUT.PAS", f.old_source}},
       {"OUT.PAS"}},
      {"show_png",
       Kind::kCommand,
       {"screen-designer", "show", "FORM.txt", "--png", "OUT.png"},
       {{"FORM.txt", f.design}, {"OUT.png", f.old_png}},
       {"OUT.png"}},
      {"designer_save",
       Kind::kInteractive,
       {"driver", "designer", "FORM"},
       {{"FORM.txt", f.design}},
       {"FORM.txt", "FORM.PAS"}},
      {"designer_save_with_backup",
       Kind::kInteractive,
       {"driver", "designer", "NOTES"},
       {{"NOTES.txt", f.notes}},
       {"NOTES.txt", "NOTES.PAS"},
       true},
      {"edit_save",
       Kind::kInteractive,
       {"driver", "edit", "FORM.txt"},
       {{"FORM.txt", f.design}},
       {"FORM.txt"}},
      {"edit_save_with_backup",
       Kind::kInteractive,
       {"driver", "edit", "NOTES.txt"},
       {{"NOTES.txt", f.notes}},
       {"NOTES.txt"},
       true},
      {"edit_rescue",
       Kind::kRescue,
       {"driver", "rescue", "FORM.txt"},
       {{"FORM.txt", f.design}},
       {"FORM.txt"}},
  };
}

class SaveSweep : public testing::TestWithParam<WritePath> {};

TEST_P(SaveSweep, EveryFaultLeavesTheOldFileOrTheNew) {
  const WritePath& path = GetParam();
  Sweep sweep(path);
  sweep.List();
  ASSERT_EQ(sweep.Clean().status, sweep.CleanStatus()) << sweep.Clean().out;
  for (const std::string& out : path.outputs) {
    if (path.kind != Kind::kRescue) {
      ASSERT_TRUE(sweep.Clean().work.count(out)) << out << " was not written";
    }
  }
  ASSERT_FALSE(sweep.Calls().touching.empty());
  if (path.kind != Kind::kCommand) {
    ASSERT_NE(sweep.Calls().mark, 0u) << "no mark in the listing";
  }
  int failed = 0;
  for (const Call& call : sweep.Calls().touching) {
    const std::string at = call.name + ":when=" + std::to_string(call.occurrence);
    for (const bool killed : {false, true}) {
      SCOPED_TRACE((killed ? "killed at " : "EIO at ") + at + " (listing line " +
                   std::to_string(call.line) + ")");
      const RunResult r =
          sweep.Run({"-o", "/dev/null", "-e", "trace=" + call.name, "-e",
                     "inject=" + call.name + (killed ? ":signal=KILL" : ":error=EIO") +
                         ":when=" + std::to_string(call.occurrence)});
      sweep.Check(r, call, killed);
      if (!killed && r.status != sweep.CleanStatus()) ++failed;
      if (HasFailure()) return;  // one case in full, not hundreds
    }
  }
  // The figures of the sweep: how many calls, how many of the faults made
  // the run fail (the others were taken in its stride: a fallback, a retry).
  std::cout << "  " << path.name << ": " << sweep.Calls().touching.size()
            << " calls touch the output, each with an I/O error and a kill; " << failed
            << " of the errors failed the run\n";
  EXPECT_GT(failed, 0) << "no injected fault took";
}

INSTANTIATE_TEST_SUITE_P(WritePaths, SaveSweep, testing::ValuesIn(Paths()),
                         [](const testing::TestParamInfo<WritePath>& param_info) {
                           return std::string(param_info.param.name);
                         });

}  // namespace
