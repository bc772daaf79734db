// SPDX-License-Identifier: MIT
// Text files against real faults of the file system: full disks, read-only
// folders and file systems, files that change under the reader, special files
// and bad contents. Faults that need a limit or a mount of their own run in a
// child process, so they never touch this process or the machine.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <sstream>

#include "platform/files/text_file.h"
#include "platform/run_time_error.h"
#include "platform/terminal/scripted_device.h"
#include "platform/terminal/scripted_host.h"
#include "support/child_run.h"
#include "support/fields.h"
#include "support/files.h"
#include "support/temp_folder.h"

using namespace platform;
using namespace testkit;

namespace fs = std::filesystem;

namespace {

std::string Entries(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    names.insert(it->path().filename().string());
  if (error) return "(cannot list: " + error.message() + ")";
  std::string joined;
  for (const auto& n : names) joined += (joined.empty() ? "" : " ") + n;
  return joined;
}

std::string ScreenFileBytes(char fill) {
  std::string bytes;
  for (int k = 0; k < 24; ++k) bytes += std::string(80, fill) + "\r\n";
  return bytes;
}

// A host that notes what the folder held at the moment the report was
// written, so a temporary removed only afterwards would show.
class FolderWatchingDevice : public ScriptedDevice {
 public:
  explicit FolderWatchingDevice(fs::path folder) : folder_(std::move(folder)) {}
  void WriteStandardOutput(std::string_view bytes) override {
    at_report_ = Entries(folder_);
    ScriptedDevice::WriteStandardOutput(bytes);
  }
  const std::string& EntriesAtReport() const { return at_report_; }

 private:
  fs::path folder_;
  std::string at_report_ = "(no report)";
};

// What a run of file operations came to.
struct Outcome {
  bool ended = false;
  int exit_code = 0;
  std::string output;       // standard output
  std::string at_report;    // the watched folder's entries when the report came
  std::string after;        // the watched folder's entries after the run
  std::string problems;     // what the run's own checks found wrong
  std::string skip_reason;  // set when the fault could not be arranged
};

using Operations = std::function<void(Host&)>;
using Check = std::function<std::string()>;  // problems found, or empty

Outcome RunHere(const fs::path& watched, const Operations& operations, const Check& check = {}) {
  Outcome out;
  auto device = std::make_unique<FolderWatchingDevice>(watched);
  const FolderWatchingDevice& watcher = *device;
  ScriptedHost host(std::move(device));
  try {
    operations(host);
  } catch (const ProgramEnded& ended) {
    out.ended = true;
    out.exit_code = ended.exit_code;
  }
  out.output = host.StandardOutput();
  out.at_report = watcher.EntriesAtReport();
  out.after = Entries(watched);
  if (check) out.problems = check();
  return out;
}

// Runs in a child process: `arrange` sets up the fault (a limit, a mount, a
// user of its own) and gives a reason when it cannot.
Outcome RunInChild(const std::function<std::string()>& arrange, const fs::path& watched,
                   const Operations& operations, const Check& check = {}) {
  const ChildResult child = RunForAnswer([&] {
    std::string message;
    std::string reason = arrange();
    Outcome out;
    if (reason.empty()) out = RunHere(watched, operations, check);
    PutField(message, reason);
    PutField(message, out.ended ? "1" : "0");
    PutField(message, std::to_string(out.exit_code));
    PutField(message, out.output);
    PutField(message, out.at_report);
    PutField(message, out.after);
    PutField(message, out.problems);
    return message;
  });
  const std::string& message = child.answer;
  Outcome out;
  if (!child.Exited() || message.empty()) {
    out.problems = "the child process died";
    return out;
  }
  size_t pos = 0;
  out.skip_reason = TakeField(message, pos);
  out.ended = TakeField(message, pos) == "1";
  out.exit_code = std::stoi(TakeField(message, pos));
  out.output = TakeField(message, pos);
  out.at_report = TakeField(message, pos);
  out.after = TakeField(message, pos);
  out.problems = TakeField(message, pos);
  return out;
}

// The program ended with this error at this operation, and the folder held
// exactly `entries` both when the report came and afterwards.
void ExpectReport(const Outcome& out, int code, FileErrorLocation where,
                  const std::string& entries) {
  EXPECT_EQ(out.problems, "");
  EXPECT_TRUE(out.ended);
  EXPECT_EQ(out.exit_code, code);
  EXPECT_EQ(out.output, RunTimeErrorReport(code, where.segment, where.offset));
  EXPECT_EQ(out.at_report, entries) << "a temporary file outlived the report";
  EXPECT_EQ(out.after, entries);
}

Operations SaveScreen(const std::string& name, int lines = 24) {
  return [name, lines](Host& host) {
    TextFile file(host);
    file.Create(name);
    for (int k = 0; k < lines; ++k) file.WriteLine(std::string(80, 'N'));
    file.Close();
  };
}

std::string MountSmallFileSystem(const fs::path& where) {
  if (unshare(CLONE_NEWNS) != 0) return std::string("no mount namespace: ") + strerror(errno);
  // Private, so nothing mounted here is seen outside this child.
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return std::string("mounts not private: ") + strerror(errno);
  if (mount("tmpfs", where.c_str(), "tmpfs", 0, "size=8k,mode=0755") != 0)
    return std::string("no tmpfs: ") + strerror(errno);
  return {};
}

// ---------------------------------------------------------------------------
// A full disk.

TEST(DiskFull, ADeviceThatIsAlwaysFullEndsTheFirstWrite) {
  struct stat before {};
  if (stat("/dev/full", &before) != 0 || !S_ISCHR(before.st_mode))
    GTEST_SKIP() << "no /dev/full here";
  TempFolder folder;
  // Once by its own name and once through a link to it: the device is
  // written, never replaced, and the link stays a link.
  fs::create_symlink("/dev/full", folder.Path() / "full.txt");
  for (const std::string& name : {std::string("/dev/full"), folder / "full.txt"}) {
    Outcome out = RunHere(folder.Path(), SaveScreen(name));
    ExpectReport(out, 101, kWriteLocation, "full.txt");
    struct stat after {};
    ASSERT_EQ(stat("/dev/full", &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode)) << name;
    EXPECT_EQ(after.st_rdev, before.st_rdev) << name;
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "full.txt")) << name;
  }
}

TEST(DiskFull, AFileSizeLimitStopsTheSaveAndKeepsTheOldFile) {
  TempFolder folder;
  const std::string old = ScreenFileBytes('o');
  WriteFile(folder.Path() / "screen.txt", old);
  auto limit = [] {
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
    rlimit small{1000, 1000};
    return setrlimit(RLIMIT_FSIZE, &small) == 0 ? "" : "no file size limit";
  };
  struct Case {
    const char* what;
    std::string name;
    std::string entries;
  };
  const Case cases[] = {{"replacing a file", folder / "screen.txt", "screen.txt"},
                        {"a new file", folder / "fresh.txt", "screen.txt"}};
  for (const Case& c : cases) {
    Outcome out = RunInChild(limit, folder.Path(), SaveScreen(c.name));
    if (!out.skip_reason.empty()) GTEST_SKIP() << out.skip_reason;
    ExpectReport(out, 101, kWriteLocation, c.entries);
    EXPECT_EQ(ReadFile(folder.Path() / "screen.txt"), old) << c.what;
  }
}

TEST(DiskFull, ASmallFileSystemRunsOutOfSpaceMidFile) {
  TempFolder folder;
  const fs::path small = folder.Path() / "small";
  fs::create_directory(small);
  const std::string old = ScreenFileBytes('o');
  auto arrange = [&] {
    std::string reason = MountSmallFileSystem(small);
    if (reason.empty()) WriteFile(small / "screen.txt", old);
    return reason;
  };
  // The mount lives only in the child, so the child looks at the old file.
  auto old_intact = [&] {
    return ReadFile(small / "screen.txt") == old ? "" : "the old file changed";
  };
  Outcome out =
      RunInChild(arrange, small, SaveScreen((small / "screen.txt").string(), 200), old_intact);
  if (!out.skip_reason.empty()) GTEST_SKIP() << out.skip_reason;
  ExpectReport(out, 101, kWriteLocation, "screen.txt");
}

// ---------------------------------------------------------------------------
// Names a rename cannot reach.

TEST(MountedFiles, AFileMountedOnItsOwnIsWrittenInPlace) {
  // As a container gets a single file: the rename over it fails (EBUSY), so
  // only an in-place write can save it.
  TempFolder folder;
  const fs::path dir = folder.Path() / "dir";
  fs::create_directory(dir);
  WriteFile(dir / "screen.txt", "the name's own file\r\n");
  WriteFile(folder.Path() / "mounted.txt", "the mounted file\r\n");
  auto arrange = [&] {
    if (unshare(CLONE_NEWNS) != 0) return std::string("no mount namespace: ") + strerror(errno);
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      return std::string("mounts not private: ") + strerror(errno);
    if (mount((folder.Path() / "mounted.txt").c_str(), (dir / "screen.txt").c_str(), nullptr,
              MS_BIND, nullptr) != 0)
      return std::string("no bind mount: ") + strerror(errno);
    return std::string();
  };
  const std::string saved = ScreenFileBytes('N');
  auto saved_through_the_mount = [&] {
    return ReadFile(dir / "screen.txt") == saved ? "" : "the mounted file does not hold the save";
  };
  Outcome out =
      RunInChild(arrange, dir, SaveScreen((dir / "screen.txt").string()), saved_through_the_mount);
  if (!out.skip_reason.empty()) GTEST_SKIP() << out.skip_reason;
  EXPECT_FALSE(out.ended) << out.output;
  EXPECT_EQ(out.problems, "");
  EXPECT_EQ(out.after, "screen.txt") << "a temporary was left";
  EXPECT_EQ(ReadFile(folder.Path() / "mounted.txt"), saved);
  EXPECT_EQ(ReadFile(dir / "screen.txt"), "the name's own file\r\n");
}

// ---------------------------------------------------------------------------
// Places that cannot be written.

TEST(ReadOnly, AReadOnlyFileSystemRefusesTheCreate) {
  TempFolder folder;
  const fs::path small = folder.Path() / "ro";
  fs::create_directory(small);
  const std::string old = ScreenFileBytes('o');
  auto arrange = [&] {
    std::string reason = MountSmallFileSystem(small);
    if (!reason.empty()) return reason;
    WriteFile(small / "screen.txt", old);
    if (mount(nullptr, small.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
      return std::string("no read-only remount: ") + strerror(errno);
    return std::string();
  };
  auto old_intact = [&] {
    return ReadFile(small / "screen.txt") == old ? "" : "the old file changed";
  };
  for (const char* name : {"screen.txt", "new.txt"}) {
    Outcome out = RunInChild(arrange, small, SaveScreen((small / name).string()), old_intact);
    if (!out.skip_reason.empty()) GTEST_SKIP() << out.skip_reason;
    ExpectReport(out, 150, kCreateLocation, "screen.txt");
  }
}

// Permission bits do not stop root, so a root run drops to an ordinary user
// in the child.
std::string BecomeOrdinaryUser() {
  if (geteuid() != 0) return {};
  const uid_t nobody = 65534;
  if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
    return std::string("cannot drop root: ") + strerror(errno);
  return {};
}

TEST(ReadOnly, AFolderWithoutWritePermissionRefusesTheCreate) {
  TempFolder folder;
  chmod(folder.Path().c_str(), 0755);  // the ordinary user must reach it
  const fs::path locked = folder.Path() / "locked";
  fs::create_directory(locked);
  const std::string old = ScreenFileBytes('o');
  WriteFile(locked / "screen.txt", old);
  WriteFile(locked / "open.txt", old);
  chmod((locked / "screen.txt").c_str(), 0644);
  chmod((locked / "open.txt").c_str(), 0666);  // writable itself, in a locked folder
  chmod(locked.c_str(), 0555);
  struct Case {
    const char* what;
    const char* name;
  };
  const Case cases[] = {{"a new file", "new.txt"},
                        {"an old file the user may not write", "screen.txt"}};
  for (const Case& c : cases) {
    Outcome out = RunInChild(BecomeOrdinaryUser, locked, SaveScreen((locked / c.name).string()));
    if (!out.skip_reason.empty()) GTEST_SKIP() << out.skip_reason;
    ExpectReport(out, 5, kCreateLocation, "open.txt screen.txt");
    EXPECT_EQ(ReadFile(locked / "screen.txt"), old) << c.what;
    EXPECT_EQ(ReadFile(locked / "open.txt"), old) << c.what;
  }
  // A file anyone may write is written in place, as a plain create would.
  Outcome out = RunInChild(BecomeOrdinaryUser, locked, SaveScreen((locked / "open.txt").string()));
  EXPECT_FALSE(out.ended) << out.output;
  EXPECT_EQ(out.after, "open.txt screen.txt");
  EXPECT_EQ(ReadFile(locked / "open.txt"), ScreenFileBytes('N'));
}

TEST(ReadOnly, AFileWithoutReadPermissionCannotBeOpened) {
  TempFolder folder;
  chmod(folder.Path().c_str(), 0755);
  WriteFile(folder.Path() / "secret.txt", "x\r\n");
  chmod((folder / "secret.txt").c_str(), 0200);
  Outcome out = RunInChild(BecomeOrdinaryUser, folder.Path(), [&](Host& host) {
    TextFile file(host);
    file.OpenForReading(folder / "secret.txt");
  });
  if (!out.skip_reason.empty()) GTEST_SKIP() << out.skip_reason;
  ExpectReport(out, 5, kOpenLocation, "secret.txt");
}

TEST(CloseFailure, ANameTakenByAFolderBeforeTheCloseKeepsTheFolder) {
  TempFolder folder;
  Outcome out = RunHere(folder.Path(), [&](Host& host) {
    TextFile file(host);
    file.Create(folder / "screen.txt");
    file.WriteLine("new");
    fs::create_directory(folder.Path() / "screen.txt");
    std::ofstream(folder.Path() / "screen.txt" / "inside") << "kept";
    file.Close();
  });
  ExpectReport(out, 5, kCloseLocation, "screen.txt");
  EXPECT_EQ(ReadFile(folder.Path() / "screen.txt" / "inside"), "kept");
}

// ---------------------------------------------------------------------------
// Limits of the process.

TEST(TooManyOpenFiles, EndsTheOpenAndTheCreate) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer runtime checks memory through a pipe of its own, which it
  // cannot open once the descriptors are used up.
  GTEST_SKIP() << "needs descriptors the sanitizer runtime would take";
#endif
  TempFolder folder;
  const std::string old = ScreenFileBytes('o');
  WriteFile(folder.Path() / "screen.txt", old);
  auto use_up_descriptors = [] {
    rlimit few{32, 32};
    if (setrlimit(RLIMIT_NOFILE, &few) != 0) return "no descriptor limit";
    while (dup(0) >= 0) {
    }
    return errno == EMFILE ? "" : "descriptors did not run out";
  };
  const Operations open = [&](Host& host) {
    TextFile file(host);
    file.OpenForReading(folder / "screen.txt");
  };
  const std::pair<Operations, FileErrorLocation> cases[] = {
      {open, kOpenLocation}, {SaveScreen(folder / "screen.txt"), kCreateLocation}};
  for (const auto& [operations, where] : cases) {
    Outcome out = RunInChild(use_up_descriptors, folder.Path(), operations);
    if (!out.skip_reason.empty()) GTEST_SKIP() << out.skip_reason;
    // Without a descriptor the child cannot list the folder; this process can.
    EXPECT_TRUE(out.ended);
    EXPECT_EQ(out.exit_code, 4);
    EXPECT_EQ(out.output, RunTimeErrorReport(4, where.segment, where.offset));
    EXPECT_EQ(Entries(folder.Path()), "screen.txt");
    EXPECT_EQ(ReadFile(folder.Path() / "screen.txt"), old);
  }
}

// ---------------------------------------------------------------------------
// Files that change or fail under the reader.

TEST(ChangingFiles, AFileRemovedOrEmptiedAfterTheOpenReadsWithoutError) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> change;
    std::vector<std::string> rows;  // the first three rows read
  };
  const std::string bytes = "one\r\ntwo\r\nthree\r\n";
  const Case cases[] = {
      // The open file keeps its contents though its name is gone.
      {"removed", [](const fs::path& p) { fs::remove(p); }, {"one", "two", "three"}},
      // A file emptied under the reader has reached its end.
      {"emptied", [](const fs::path& p) { fs::resize_file(p, 0); }, {"", "", ""}},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    WriteFile(folder.Path() / "screen.txt", bytes);
    ScriptedHost host;
    TextFile file(host);
    file.OpenForReading(folder / "screen.txt");
    c.change(folder.Path() / "screen.txt");
    std::vector<std::string> rows;
    for (int k = 0; k < 3; ++k) rows.push_back(file.ReadLine(80));
    file.Close();
    EXPECT_EQ(rows, c.rows) << c.what;
    EXPECT_EQ(host.StandardOutput(), "") << c.what;
  }
}

TEST(ChangingFiles, AFailingReadEndsWithDiskReadError) {
  // Reading a process's own memory at address 0 fails with an I/O error,
  // though the name is a regular file.
  const char* name = "/proc/self/mem";
  int probe = open(name, O_RDONLY);
  if (probe < 0) GTEST_SKIP() << "no " << name;
  char byte;
  bool fails = pread(probe, &byte, 1, 0) < 0 && errno == EIO;
  close(probe);
  if (!fails) GTEST_SKIP() << name << " does not fail to read here";
  TempFolder folder;
  Outcome out = RunHere(folder.Path(), [&](Host& host) {
    TextFile file(host);
    file.OpenForReading(name);
    file.ReadLine(80);
  });
  ExpectReport(out, 100, kReadLocation, "");
}

// ---------------------------------------------------------------------------
// Bad names and bad contents.

TEST(SpecialFiles, AreRefusedForReadingWithoutWaiting) {
  TempFolder folder;
  ASSERT_EQ(mkfifo((folder / "pipe.txt").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", folder.Path() / "zero.txt");
  for (const std::string& name : {folder / "pipe.txt", std::string("/dev/zero"),
                                  std::string("/dev/null"), folder / "zero.txt"}) {
    if (!fs::exists(name)) continue;
    Outcome out = RunHere(folder.Path(), [&](Host& host) {
      TextFile file(host);
      file.OpenForReading(name);
      file.ReadLine(80);
    });
    ExpectReport(out, 5, kOpenLocation, "pipe.txt zero.txt");
    EXPECT_TRUE(fs::is_fifo(folder.Path() / "pipe.txt")) << name;
  }
}

TEST(SpecialFiles, AFifoIsWrittenDirectlyAndNeverReplaced) {
  TempFolder folder;
  const std::string fifo = folder / "pipe.PAS";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Nobody reads it: the create fails at once instead of waiting.
  Outcome refused = RunHere(folder.Path(), SaveScreen(fifo));
  ExpectReport(refused, 5, kCreateLocation, "pipe.PAS");
  EXPECT_TRUE(fs::is_fifo(fifo));

  // With a reader the lines go into the pipe.
  int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  Outcome written = RunHere(folder.Path(), [&](Host& host) {
    TextFile file(host);
    file.Create(fifo);
    file.WriteLine("program Screen;");
    file.Close();
  });
  char buf[64];
  ssize_t n = read(reader, buf, sizeof buf);
  close(reader);
  EXPECT_FALSE(written.ended);
  ASSERT_GT(n, 0);
  EXPECT_EQ(std::string(buf, static_cast<size_t>(n)), "program Screen;\r\n");
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(written.after, "pipe.PAS");
}

// The reading rules written the plain way, over a whole string, to check the
// streaming reader on contents nobody would write by hand.
std::vector<std::string> ReferenceRows(const std::string& bytes, size_t limit, int count) {
  std::vector<std::string> rows;
  size_t pos = 0;
  bool stopped = false;
  for (int k = 0; k < count; ++k) {
    std::string row;
    while (!stopped && pos < bytes.size() && bytes[pos] != 13 && bytes[pos] != 26) {
      if (row.size() < limit) row += bytes[pos];
      ++pos;
    }
    if (pos >= bytes.size() || bytes[pos] == 26) stopped = true;
    if (!stopped) {
      ++pos;  // the 13
      if (pos < bytes.size() && bytes[pos] == 10) ++pos;
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(BadContents, BinaryGarbageReadsByTheRules) {
  TempFolder folder;
  std::mt19937 random(20240611);
  for (int round = 0; round < 40; ++round) {
    // Few 26s, so most rounds get past the first lines.
    std::uniform_int_distribution<int> byte(0, 255), size(0, 3000);
    std::string bytes(static_cast<size_t>(size(random)), '\0');
    for (char& b : bytes) {
      b = static_cast<char>(byte(random));
      if (b == 26 && round % 2 == 0) b = 13;
    }
    WriteFile(folder.Path() / "garbage.txt", bytes);
    ScriptedHost host;
    TextFile file(host);
    file.OpenForReading(folder / "garbage.txt");
    std::vector<std::string> rows;
    for (int k = 0; k < 30; ++k) rows.push_back(file.ReadLine(80));
    file.Close();
    EXPECT_EQ(rows, ReferenceRows(bytes, 80, 30)) << "round " << round;
  }
}

TEST(BadContents, NulBytesAndAHugeSparseFileReadInBoundedSteps) {
  TempFolder folder;
  struct Case {
    const char* what;
    off_t size;        // of zeros
    std::string tail;  // written after them
    std::vector<std::string> rows;
  };
  const std::string nuls(80, '\0');
  const Case cases[] = {
      {"a run of NUL bytes", 10000, "", {nuls, "", ""}},
      {"a 1 GB sparse file with one line end at its far end",
       off_t{1} << 30,
       "\r\nlast\r\n",
       {nuls, "last", ""}},
  };
  for (const Case& c : cases) {
    const std::string name = folder / "zeros.txt";
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, c.size), 0);
    ASSERT_EQ(pwrite(fd, c.tail.data(), c.tail.size(), c.size),
              static_cast<ssize_t>(c.tail.size()));
    close(fd);
    ScriptedHost host;
    TextFile file(host);
    file.OpenForReading(name);
    std::vector<std::string> rows;
    for (int k = 0; k < 24; ++k) rows.push_back(file.ReadLine(80));
    file.Close();
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 3), c.rows) << c.what;
    for (int k = 3; k < 24; ++k) EXPECT_EQ(rows[k], "") << c.what << ", row " << k + 1;
    fs::remove(name);
  }
}

}  // namespace
