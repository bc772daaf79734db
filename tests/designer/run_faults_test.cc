// SPDX-License-Identifier: MIT
// Whole runs of the program against faults of the real file system: full
// disks, places that cannot be written, missing folders, folders where files
// should be, a screen file that vanishes before the conversion, and screen
// files that are no proper screen files at all. Each run happens in a child
// process, so a fault can be arranged there (a limit, a mount, another user)
// without touching this process, and a run that hangs is killed at a time bound
// instead of stopping the tests.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "designer/program_start.h"
#include "platform/terminal/scripted_device.h"
#include "platform/terminal/scripted_host.h"
#include "support/child_run.h"
#include "support/designer_run.h"
#include "support/fields.h"
#include "support/monkey_script.h"
#include "support/ordinary_user.h"

using namespace platform;
using namespace kit;
using namespace designer;
using namespace design;
using namespace testkit;

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::seconds kChildLimit{120};  // far beyond any run; only a hang gets there
constexpr off_t kOneGigabyte = off_t{1} << 30;

// ---------------------------------------------------------------------------
// A run in a child process.

using Entries = std::map<std::string, std::string>;
// Sets up the fault in the run's folder; gives the reason when it cannot.
using Arrange = std::function<std::string(const fs::path& run_in)>;

struct ChildRun {
  std::string skip;       // the fault could not be arranged here
  bool finished = false;  // the child came back: no hang, no crash
  bool ended = false;     // the program ended (not: the script ran out)
  int exit_code = -1;
  std::string output;
  Entries before, after;     // the folder as the child saw it around the run
  long bytes_read = -1;      // read by the run, when the system tells
  long peak_growth_kb = -1;  // growth of the peak memory during the run
};

void PutEntries(std::string& to, const Entries& entries) {
  PutField(to, std::to_string(entries.size()));
  for (const auto& [name, bytes] : entries) {
    PutField(to, name);
    PutField(to, bytes);
  }
}

Entries TakeEntries(const std::string& from, size_t& pos) {
  Entries entries;
  for (int n = std::stoi(TakeField(from, pos)); n > 0; --n) {
    std::string name = TakeField(from, pos);
    entries[name] = TakeField(from, pos);
  }
  return entries;
}

// A number from a "name: value" line of a file under /proc, or -1.
long ProcNumber(const char* file, const std::string& name) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, name.size() + 1, name + ":") == 0)
      return std::stol(line.substr(name.size() + 1));
  }
  return -1;
}

// What the child does: arrange, look, run, look again, report.
std::string ChildWork(const fs::path& run_in, ScriptedHost& host, const Arrange& arrange) {
  std::string message;
  std::string reason = arrange(run_in);
  PutField(message, reason);
  if (!reason.empty()) return message;
  const Entries before = Snapshot(run_in);
  fs::current_path(run_in);
  const long read_before = ProcNumber("/proc/self/io", "rchar");
  const long peak_before = ProcNumber("/proc/self/status", "VmHWM");
  const RunOutcome outcome = RunUntilEnd(host, [&host] { RunScreenDesigner(host); });
  const long read_after = ProcNumber("/proc/self/io", "rchar");
  const long peak_after = ProcNumber("/proc/self/status", "VmHWM");
  PutField(message, outcome.ended ? "1" : "0");
  PutField(message, std::to_string(outcome.exit_code));
  PutField(message, outcome.standard_output);
  PutField(message, std::to_string(read_before < 0 ? -1 : read_after - read_before));
  PutField(message, std::to_string(peak_before < 0 ? -1 : peak_after - peak_before));
  PutEntries(message, before);
  PutEntries(message, Snapshot(run_in));
  return message;
}

ChildRun RunInChild(const fs::path& run_in, ScriptedHost& host, const Arrange& arrange) {
  ChildOptions options;
  options.limit = kChildLimit;
  const ChildResult child = RunForAnswer([&] { return ChildWork(run_in, host, arrange); }, options);
  const std::string& message = child.answer;
  ChildRun run;
  if (!child.Exited() || child.ExitCode() != 0 || message.empty()) return run;
  size_t pos = 0;
  run.skip = TakeField(message, pos);
  run.finished = true;
  if (!run.skip.empty()) return run;
  run.ended = TakeField(message, pos) == "1";
  run.exit_code = std::stoi(TakeField(message, pos));
  run.output = TakeField(message, pos);
  run.bytes_read = std::stol(TakeField(message, pos));
  run.peak_growth_kb = std::stol(TakeField(message, pos));
  run.before = TakeEntries(message, pos);
  run.after = TakeEntries(message, pos);
  return run;
}

// The folder a run happens in: the subfolder "run" of a fresh working
// directory, where a case may also mount a file system of its own.
fs::path RunFolderIn(const TempFolder& folder) {
  const fs::path run_in = folder.Path() / "run";
  fs::create_directory(run_in);
  return run_in;
}

// ---------------------------------------------------------------------------
// Arranging faults.

const std::string kOldScreen = ScreenFile({"Old screen", "Name: [XXXXXXXX"});
const std::string kKeptScreen = ScreenFile({"Kept", "Age: ~99"});
const std::string kOldSource = "old output\r\n";

// The files every fault case starts from: a screen file to edit or convert,
// its old output, and one more screen file nobody names.
void PutCommonFiles(const fs::path& dir) {
  WriteFile(dir / "OLD.txt", kOldScreen);
  WriteFile(dir / "OLD.PAS", kOldSource);
  WriteFile(dir / "KEEP.txt", kKeptScreen);
}

std::string Common(const fs::path& dir) {
  PutCommonFiles(dir);
  return "";
}

// A write past the limit fails (EFBIG) instead of killing the process. A
// soft limit alone may be lifted again (by the rescue of the design); with
// the hard limit as low no file can grow past it.
Arrange FileSizeLimit(rlim_t bytes, bool hard = true) {
  return [bytes, hard](const fs::path& dir) -> std::string {
    PutCommonFiles(dir);
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    if (hard) limit.rlim_max = bytes;
    return setrlimit(RLIMIT_FSIZE, &limit) == 0 ? "" : "no file size limit";
  };
}

std::string PrivateMounts() {
  if (unshare(CLONE_NEWNS) != 0) return std::string("no mount namespace: ") + strerror(errno);
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return std::string("mounts not private: ") + strerror(errno);
  return "";
}

// A file system of two pages, both taken by the screen file and its old
// output before the run.
Arrange SmallFileSystem() {
  return [](const fs::path& dir) -> std::string {
    if (std::string reason = PrivateMounts(); !reason.empty()) return reason;
    if (mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=8k,mode=0755") != 0)
      return std::string("no tmpfs: ") + strerror(errno);
    PutCommonFiles(dir);
    fs::remove(dir / "KEEP.txt");
    return "";
  };
}

Arrange ReadOnlyFileSystem() {
  return [](const fs::path& dir) -> std::string {
    if (std::string reason = PrivateMounts(); !reason.empty()) return reason;
    if (mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0)
      return std::string("no tmpfs: ") + strerror(errno);
    PutCommonFiles(dir);
    if (mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
      return std::string("no read-only remount: ") + strerror(errno);
    return "";
  };
}

// Permission bits do not stop root, so a root run goes on as an ordinary
// user.
Arrange ReadOnlyFolder() {
  return [](const fs::path& dir) -> std::string {
    PutCommonFiles(dir);
    chmod(dir.parent_path().c_str(), 0755);
    chmod(dir.c_str(), 0555);
    return BecomeOrdinaryUser();
  };
}

// A link to a device this user may use in the way given (R_OK or W_OK).
Arrange WithLink(const std::string& name, const std::string& target, int use) {
  return [name, target, use](const fs::path& dir) -> std::string {
    if (access(target.c_str(), use) != 0) return "no usable " + target + " here";
    PutCommonFiles(dir);
    fs::remove(dir / name);
    fs::create_symlink(target, dir / name);
    return "";
  };
}

// A folder with a file in it, standing where a file should go.
Arrange WithFolder(const std::string& name) {
  return [name](const fs::path& dir) -> std::string {
    PutCommonFiles(dir);
    fs::create_directory(dir / name);
    WriteFile(dir / name / "inside", "kept");
    return "";
  };
}

// ---------------------------------------------------------------------------
// Scripts.

// Takes a file away from its name at the first clearing of the screen after
// the editor's F10: the one moment between the save and the conversion's
// open, which read no key in between. The file is moved out of the run's
// folder rather than removed, so the test can see what the save had written.
class FileTakingDevice : public ScriptedDevice {
 public:
  FileTakingDevice(fs::path name, fs::path keep_at)
      : name_(std::move(name)), keep_at_(std::move(keep_at)) {}

  InputEvent WaitForInput(int timeout_ms) override {
    const InputEvent event = ScriptedDevice::WaitForInput(timeout_ms);
    if (event.kind == InputEvent::Kind::Key && event.key == ExtendedKey(68)) f10_read_ = true;
    return event;
  }
  void ClearScreen() override {
    if (f10_read_ && !taken_) {
      taken_ = true;
      rename(name_.c_str(), keep_at_.c_str());
    }
    ScriptedDevice::ClearScreen();
  }

 private:
  fs::path name_, keep_at_;
  bool f10_read_ = false, taken_ = false;
};

// ---------------------------------------------------------------------------
// Fault cases: each ends with the report and its exit code, and the folder
// holds what it held before except where a case says otherwise.

// What a failed run says after the report about the design it was editing.
enum class Kept {
  kNotAsked,  // nothing: the run was not editing
  kDesign,    // where it kept the design, which is there
  kNowhere,   // that it could not keep it anywhere
};

struct FaultCase {
  const char* what;
  Arrange arrange;
  std::function<void(ScriptedHost&)> script;
  int code;                            // the expected error number
  std::set<std::string> saved = {};    // saved by the run: a proper screen file
  std::set<std::string> partial = {};  // may be left part-written (it was not there before)
  std::set<std::string> removed = {};  // taken away by the case itself
  Kept kept = Kept::kNotAsked;
  std::string edited = {};  // the name typed at the editor's prompt
};

// A case that fails while editing `edited`.
FaultCase Keeping(Kept kept, const std::string& edited, FaultCase c) {
  c.kept = kept;
  c.edited = edited;
  return c;
}

std::string ReportPattern(int code) {
  char pattern[80];
  std::snprintf(pattern, sizeof pattern, "Runtime error %03d at [0-9A-F]{4}:[0-9A-F]{4}\\.\r?\n",
                code);
  return pattern;
}

std::string RegexQuoted(const std::string& text) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  return std::regex_replace(text, special, R"(\$&)");
}

// What standard output holds after a failed run, the report first.
std::string FailurePattern(int code, Kept kept, const WorkFolder& work) {
  switch (kept) {
    case Kept::kNotAsked:
      return ReportPattern(code);
    case Kept::kDesign:
      return ReportPattern(code) + "The design was kept in " + RegexQuoted(work.KeptDesigns()) +
             "/[^/]+\\.txt\\.\r?\n";
    case Kept::kNowhere:
      return ReportPattern(code) + "The design could not be kept\\.\r?\n";
  }
  return "";
}

// What is wrong with the designs kept by a run that edited `name` (typing
// "Fault [XXXX" into row 1): one file named after it, holding the display.
std::string KeptProblems(Kept kept, const std::string& name, const WorkFolder& work) {
  const auto files = work.KeptFiles();
  if (kept != Kept::kDesign) return files.empty() ? "" : "a design was kept\n";
  if (files.size() != 1) return std::to_string(files.size()) + " designs kept\n";
  const auto& [kept_name, bytes] = *files.begin();
  std::string problems;
  const std::string base = name.substr(name.rfind('/') + 1);
  if (!std::regex_match(kept_name, std::regex(RegexQuoted(base) + "-[0-9]{8}-[0-9]{6}\\.txt")))
    problems += "kept as " + kept_name + "\n";
  if (std::string p = ScreenFileProblems(bytes); !p.empty()) problems += "the kept design " + p;
  if (bytes.substr(0, 11) != "Fault [XXXX") problems += "the kept design is not the one edited\n";
  return problems;
}

// What is wrong with the folder after a run, one finding per line.
std::string FolderProblems(const FaultCase& c, const Entries& before, const Entries& after) {
  std::string problems;
  for (const auto& [name, bytes] : before) {
    const auto now = after.find(name);
    if (c.removed.count(name)) {
      if (now != after.end()) problems += name + " is still there\n";
    } else if (now == after.end()) {
      problems += name + " disappeared\n";
    } else if (!c.saved.count(name) && now->second != bytes) {
      problems += name + " changed\n";
    }
  }
  for (const std::string& name : c.saved) {
    const auto now = after.find(name);
    if (now == after.end()) {
      problems += name + " was not saved\n";
    } else if (std::string p = ScreenFileProblems(now->second); !p.empty()) {
      problems += name + " " + p + "\n";
    }
  }
  for (const auto& [name, bytes] : after) {
    if (!before.count(name) && !c.saved.count(name) && !c.partial.count(name))
      problems += name + " was left behind\n";
  }
  return problems;
}

// Runs each case; cases whose fault cannot be arranged here are named and
// passed over, and the test is skipped when none could run.
void RunFaultCases(const std::vector<FaultCase>& cases) {
  std::string skipped;
  size_t skips = 0;
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.what);
    const WorkFolder folder;
    ScriptedHost host;
    c.script(host);
    const ChildRun run = RunInChild(RunFolderIn(folder), host, c.arrange);
    ASSERT_TRUE(run.finished) << "the run hung or crashed";
    if (!run.skip.empty()) {
      skipped += std::string(c.what) + ": " + run.skip + "\n";
      ++skips;
      continue;
    }
    EXPECT_TRUE(run.ended) << "the script ran out";
    EXPECT_EQ(run.exit_code, c.code);
    EXPECT_TRUE(std::regex_match(run.output, std::regex(FailurePattern(c.code, c.kept, folder))))
        << run.output;
    EXPECT_EQ(FolderProblems(c, run.before, run.after), "");
    EXPECT_EQ(KeptProblems(c.kept, c.edited, folder), "");
  }
  if (skips == cases.size()) GTEST_SKIP() << skipped;
  if (skips > 0) std::printf("not arranged here:\n%s", skipped.c_str());
}

auto Edit(const std::string& name) {
  return [name](ScriptedHost& host) { EditScript(host, name, "Fault [XXXX"); };
}
auto Convert(const std::string& name) {
  return [name](ScriptedHost& host) { ConvertScript(host, name); };
}

TEST(RunFaults, DiskFullDuringTheSave) {
  RunFaultCases({
      Keeping(
          Kept::kNowhere, "OLD",
          {"a file size limit, replacing a screen file", FileSizeLimit(1000), Edit("OLD"), 101}),
      Keeping(Kept::kNowhere, "NEW",
              {"a file size limit, a new screen file",
               FileSizeLimit(1000),
               Edit("NEW"),
               101,
               {},
               {"NEW.txt"}}),
      Keeping(Kept::kDesign, "OLD",
              {"a soft file size limit, which the rescue lifts", FileSizeLimit(1000, false),
               Edit("OLD"), 101}),
      Keeping(Kept::kDesign, "OLD",
              {"a full small file system", SmallFileSystem(), Edit("OLD"), 101}),
  });
}

TEST(RunFaults, DiskFullDuringTheConversion) {
  RunFaultCases({
      {"the output a link to an always full device", WithLink("OLD.PAS", "/dev/full", W_OK),
       Convert("OLD.txt"), 101},
      {"a file size limit after the save", FileSizeLimit(2500), Edit("OLD"), 101, {"OLD.txt"}},
      {"a full small file system", SmallFileSystem(), Convert("OLD.txt"), 101},
  });
}

TEST(RunFaults, PlacesThatCannotBeWritten) {
  RunFaultCases({
      Keeping(Kept::kDesign, "OLD",
              {"a read-only folder, the save", ReadOnlyFolder(), Edit("OLD"), 5}),
      {"a read-only folder, the conversion", ReadOnlyFolder(), Convert("OLD.txt"), 5},
      Keeping(Kept::kDesign, "NEW",
              {"a read-only file system, the save", ReadOnlyFileSystem(), Edit("NEW"), 150}),
      {"a read-only file system, the conversion", ReadOnlyFileSystem(), Convert("KEEP.txt"), 150},
  });
}

TEST(RunFaults, MissingFoldersAndFoldersInTheWay) {
  RunFaultCases({
      Keeping(Kept::kDesign, "X",
              {"a missing folder, the save after editing", Common, Edit("nodir/X"), 3}),
      {"a missing folder, the conversion", Common, Convert("nodir/X.txt"), 3},
      {"a folder named like the output", WithFolder("KEEP.PAS"), Convert("KEEP.txt"), 5},
      {"a folder named like the screen file, the editor's load", WithFolder("BOX.txt"), Edit("BOX"),
       5},
  });
}

TEST(RunFaults, ScreenFileDeletedBetweenTheEditorAndTheConversion) {
  for (const std::string name : {"OLD", "NEW"}) {
    SCOPED_TRACE(name);
    const WorkFolder folder;
    const fs::path run_in = RunFolderIn(folder);
    const fs::path taken = folder.Path() / "taken.txt";
    ScriptedHost host(std::make_unique<FileTakingDevice>(run_in / (name + ".txt"), taken));
    EditScript(host, name, "Fault [XXXX");
    const ChildRun run = RunInChild(run_in, host, Common);
    ASSERT_TRUE(run.finished) << "the run hung or crashed";
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_TRUE(std::regex_match(run.output, std::regex(ReportPattern(2)))) << run.output;
    FaultCase expected{"", Common, nullptr, 2};
    if (name == "OLD") expected.removed = {"OLD.txt"};
    EXPECT_EQ(FolderProblems(expected, run.before, run.after), "");
    // What was taken away is what the editor had saved just before.
    const std::string saved = ReadFile(taken);
    EXPECT_EQ(ScreenFileProblems(saved), "");
    EXPECT_EQ(saved.substr(0, 11), "Fault [XXXX");
  }
}

// ---------------------------------------------------------------------------
// A load that would take long stays interruptible: a break typed during it
// ends the run there, with the break's report, long before the file's end.

Arrange WithLongLine(const std::string& name, off_t size, bool sparse) {
  return [name, size, sparse](const fs::path& dir) -> std::string {
    if (sparse) {
      WriteFile(dir / name, "x");
      return truncate((dir / name).c_str(), size) == 0
                 ? ""
                 : std::string("no sparse file: ") + strerror(errno);
    }
    std::ofstream out(dir / name, std::ios::binary);
    const std::string block(1 << 20, 'x');
    for (off_t done = 0; done < size; done += static_cast<off_t>(block.size()))
      out.write(block.data(), static_cast<std::streamsize>(block.size()));
    return out ? "" : "cannot write the long file";
  };
}

TEST(LongLoads, ABreakDuringTheLoadEndsTheRunAtOnce) {
  struct Case {
    const char* what;
    Arrange arrange;
    long most_read;
  };
  const Case cases[] = {
      {"a line of 128 MB of real bytes", WithLongLine("BIG.txt", off_t{128} << 20, false),
       64L << 20},
      {"a sparse file of 64 GB", WithLongLine("BIG.txt", off_t{64} << 30, true), 16L << 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WorkFolder folder;
    ScriptedHost host;
    Press(host, kKeyF1);
    host.Keys("BIG");
    Press(host, kKeyEnter);
    host.Break();
    Press(host, kKeyF10);  // never read
    const ChildRun run = RunInChild(RunFolderIn(folder), host, c.arrange);
    ASSERT_TRUE(run.finished) << "the run hung or crashed";
    if (!run.skip.empty()) {
      std::printf("not arranged here: %s\n", run.skip.c_str());
      continue;
    }
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.exit_code, 255);
    EXPECT_EQ(run.output, "^C\n");
    if (run.bytes_read >= 0) {
      EXPECT_LT(run.bytes_read, c.most_read);
    }
    EXPECT_EQ(run.after.size(), run.before.size()) << "the run wrote something";
  }
}

// ---------------------------------------------------------------------------
// Bad screen files, converted (or loaded by the editor) in whole runs. A
// regular file of any contents converts into a well-formed source; a name
// that stands for a FIFO or a device either does the same or ends with the
// report, writing nothing. None may hang.

std::string Garbage(uint64_t seed, size_t size, bool with_eof_marks, int line_every) {
  MonkeyRandom rnd(seed);
  std::string bytes;
  while (bytes.size() < size) {
    char c = static_cast<char>(rnd.Below(256));
    if (!with_eof_marks && c == '\x1A') continue;
    if (line_every > 0 && rnd.Below(line_every) == 0) c = '\r';
    bytes.push_back(c);
  }
  return bytes;
}

Arrange WithFile(const std::string& name, const std::string& bytes) {
  return [name, bytes](const fs::path& dir) -> std::string {
    WriteFile(dir / name, bytes);
    return "";
  };
}

// A sparse file of 1 GB: `head` and then nothing but a hole.
Arrange WithHugeFile(const std::string& name, const std::string& head) {
  return [name, head](const fs::path& dir) -> std::string {
    WriteFile(dir / name, head);
    if (truncate((dir / name).c_str(), kOneGigabyte) != 0)
      return std::string("no sparse file: ") + strerror(errno);
    return "";
  };
}

Arrange WithFifo(const std::string& name) {
  return [name](const fs::path& dir) -> std::string {
    return mkfifo((dir / name).c_str(), 0644) == 0 ? ""
                                                   : std::string("no FIFO: ") + strerror(errno);
  };
}

// The devices are typed by their own names; /dev is made read-only for the
// run, so no output can land there whatever the program makes of them.
std::string DevicesReadOnly(const fs::path&) {
  if (std::string reason = PrivateMounts(); !reason.empty()) return reason;
  if (mount(nullptr, "/dev", nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
    return std::string("cannot make /dev read-only: ") + strerror(errno);
  return "";
}

struct BadFile {
  const char* what;
  Arrange arrange;
  std::function<void(ScriptedHost&)> script;
  std::string output;      // the source a normal end writes, in the run's folder
  bool regular;            // a regular file: it must convert
  std::string rows;        // bytes that give the converted rows (the file's start)
  long most_read = -1;     // the most the run may read, when it matters
  std::string saved = {};  // the screen file the editor saved, which the run converted
  std::string kept = {};   // what the saved file held before: the save keeps it as NAME~
};

TEST(BadScreenFiles, ConvertIntoAWellFormedSourceOrEndWithTheReport) {
  const std::string form = ScreenFile({"Name: [XXXXXXXX", "It's |99.99"});
  std::string nul_lines;
  for (int k = 0; k < 24; ++k) nul_lines += std::string(80, '\0') + "\r\n";
  const std::string garbage[] = {Garbage(1, 4000, true, 0), Garbage(2, 6000, false, 70),
                                 Garbage(3, 6000, false, 200)};
  const std::vector<BadFile> cases = {
      {"binary garbage", WithFile("G1.txt", garbage[0]), Convert("G1.txt"), "G1.PAS", true,
       garbage[0]},
      {"garbage without end-of-file marks", WithFile("G2.txt", garbage[1]), Convert("G2.txt"),
       "G2.PAS", true, garbage[1]},
      {"garbage in long lines", WithFile("G3.txt", garbage[2]), Convert("G3.txt"), "G3.PAS", true,
       garbage[2]},
      {"garbage loaded by the editor and saved", WithFile("G2.txt", garbage[1]), Edit("G2"),
       "G2.PAS", true, "", -1, "G2.txt", garbage[1]},
      {"24 lines of NUL bytes", WithFile("NUL.txt", nul_lines), Convert("NUL.txt"), "NUL.PAS", true,
       nul_lines},
      {"NUL bytes without a line end", WithFile("NUL.txt", std::string(3000, '\0')),
       Convert("NUL.txt"), "NUL.PAS", true, std::string(3000, '\0')},
      {"1 GB: a screen, then a hole", WithHugeFile("BIG.txt", form), Convert("BIG.txt"), "BIG.PAS",
       true, form, 1 << 20},
      {"1 GB without a line end", WithHugeFile("HOLE.txt", ""), Convert("HOLE.txt"), "HOLE.PAS",
       true, std::string(100, '\0')},
      {"a FIFO, converted", WithFifo("PIPE.txt"), Convert("PIPE.txt"), "PIPE.PAS", false, ""},
      {"a FIFO, loaded by the editor", WithFifo("PIPE.txt"), Edit("PIPE"), "PIPE.PAS", false, ""},
      {"a link to /dev/zero", WithLink("ZERO.txt", "/dev/zero", R_OK), Convert("ZERO.txt"),
       "ZERO.PAS", false, ""},
      {"a link to /dev/null", WithLink("NULL.txt", "/dev/null", R_OK), Convert("NULL.txt"),
       "NULL.PAS", false, ""},
      {"/dev/zero typed", DevicesReadOnly, Convert("/dev/zero"), "", false, ""},
      {"/dev/null typed", DevicesReadOnly, Convert("/dev/null"), "", false, ""},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.what);
    const WorkFolder folder;
    ScriptedHost host;
    c.script(host);
    const ChildRun run = RunInChild(RunFolderIn(folder), host, c.arrange);
    ASSERT_TRUE(run.finished) << "the run hung or crashed";
    if (!run.skip.empty()) {
      std::printf("not arranged here: %s: %s\n", c.what, run.skip.c_str());
      continue;
    }
    ASSERT_TRUE(run.ended) << "the script ran out";
    if (c.regular || run.exit_code == 0) {
      EXPECT_EQ(run.exit_code, 0) << run.output;
      if (c.kept.empty()) {
        EXPECT_EQ(run.output, "");
      } else {
        EXPECT_EQ(run.output, "The old " + c.saved + " was kept as " + c.saved + "~.\n");
        ASSERT_TRUE(run.after.count(c.saved + "~")) << "no " << c.saved << "~";
        EXPECT_EQ(run.after.at(c.saved + "~"), c.kept);
      }
      ASSERT_FALSE(c.output.empty()) << "a normal end after converting a device";
      ASSERT_TRUE(run.after.count(c.output)) << "no " << c.output;
      // The editor's path converts the file it saved; the others the file as it was.
      std::string rows = c.rows;
      if (!c.saved.empty()) {
        ASSERT_TRUE(run.after.count(c.saved)) << "no " << c.saved;
        rows = run.after.at(c.saved);
        EXPECT_EQ(ScreenFileProblems(rows), "");
      }
      EXPECT_EQ(SourceProblems(run.after.at(c.output), FieldsOf(rows)), "");
    } else {
      EXPECT_TRUE(std::regex_match(run.output, std::regex(ReportPattern(run.exit_code))))
          << run.output;
      EXPECT_EQ(run.after, run.before) << "a failed run wrote something";
    }
    if (c.most_read >= 0 && run.bytes_read >= 0) {
      EXPECT_LE(run.bytes_read, c.most_read);
    }
    // Reading never holds more than a small buffer, whatever the file's size.
    if (run.peak_growth_kb >= 0) {
      EXPECT_LE(run.peak_growth_kb, 64 * 1024);
    }
  }
}

}  // namespace
