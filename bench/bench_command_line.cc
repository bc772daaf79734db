// SPDX-License-Identifier: MIT
// What the command line costs a build: convert and check of 1,000 designs,
// each a run of the program (process start included), per file and in
// total; beside it the same work inside one process, so the share of the
// process start shows; and all 1,000 in one call, set against the floor of
// a convert, writing 1,000 files safely (written beside, synced, renamed).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commands/command_line.h"
#include "platform/terminal/command_io.h"

// Writes the designs into a temporary folder and makes it the current one, so the bare file names
// from ConvertArgs and CheckArgs resolve both in child processes and in this one. Time then runs
// one piece of work for every design in turn, counts the results that differ from the expected
// status, and hands sorted durations to Print. Run goes through Spawn and pays for a new process,
// while InProcess passes the same arguments straight to the command code. Each check pass follows
// a convert pass over the same files.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kDesigns = 1000;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Writes `text` over a row from `col`, the row's length kept.
void Put(std::string& row, size_t col, const std::string& text) {
  // The length holds only while `col` plus the text stays within the row; a longer text would make
  // it grow.
  row.replace(col, text.size(), text);
}

// Design k: a framed form of a few labelled fields, different for each k;
// every one 24 rows of 80 characters and a line end.
std::string Design(int k) {
  std::vector<std::string> rows(24, std::string(80, ' '));
  Put(rows[1], 2, "\xc9" + std::string(58, '\xcd') + "\xbb");
  Put(rows[2], 4, "CUSTOMER FORM " + std::to_string(k));
  const char* markers = "[|\\~]{";
  // Fields fill rows 4 to 14 at most, clear of the key line on row 20. Design 5 starts with "Item
  // 0: {" and 3 + 5 = 8 X's.
  for (int f = 0; f < 4 + k % 8; ++f) {
    std::string field = "Item " + std::to_string(f) + ": " + markers[(k + f) % 6] +
                        std::string(static_cast<size_t>(3 + (k + f) % 12), 'X');
    Put(rows[static_cast<size_t>(4 + f)], 4, field);
  }
  Put(rows[20], 4, "F10 Save   Esc Quit");
  std::string file;
  // Each file comes to 24 * 82 = 1968 bytes, whatever k is.
  for (const std::string& row : rows) file += row + "\r\n";
  return file;
}

// One run of a program, waited for; its exit status.
int Spawn(std::string program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(program.data());
  std::vector<std::string> copies = args;
  // The pointers are taken once `copies` is complete, and it outlives the spawn, so none of them
  // dangles.
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Only descriptor 1 is redirected; error output still shows.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) return -1;
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal gives -1, as a failed spawn does, so it cannot pass for exit status
  // 0.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int Run(const std::vector<std::string>& args) {
  return Spawn(SCREEN_DESIGNER_BINARY, args);
}

std::vector<std::string> ConvertArgs(int k) {
  const std::string name = "d" + std::to_string(k) + ".txt";
  // Design 9 gets screen colour 1 and text colour 6. The two numbers always add up to an odd sum,
  // so they never match.
  return {"convert",         name,
          "--screen-colour", std::to_string(k % 8),
          "--text-colour",   std::to_string(15 - k % 16),
          "--string",        "3:5-17:Yellow+blink",
          "--string",        "21:5-7:LightRed"};
}

std::vector<std::string> CheckArgs(int k) {
  return {"check", "d" + std::to_string(k) + ".txt"};
}

// Every design's name after the command (and the options).
std::vector<std::string> AllArgs(std::vector<std::string> args,
                                 const std::vector<std::string>& options = {}) {
  for (int k = 0; k < kDesigns; ++k) args.push_back("d" + std::to_string(k) + ".txt");
  args.insert(args.end(), options.begin(), options.end());
  return args;
}

// A convert's least work on disk: each file written beside its name,
// synced, renamed over it.
int WriteSafely(int k) {
  const std::string name = "floor" + std::to_string(k) + ".PAS", temporary = name + ".new";
  const std::string bytes(4096, 'x');
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return -1;
  const bool written =
      write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && fsync(fd) == 0;
  close(fd);
  return written && rename(temporary.c_str(), name.c_str()) == 0 ? 0 : -1;
}

// One piece of work timed as a whole: its milliseconds, and whether it
// gave the status.
void PrintOnce(const char* what, int (*work)(), int expected_status) {
  const auto start = Clock::now();
  const int status = work();
  std::printf("%-40s total %8.1f ms%s\n", what, MsSince(start),
              status == expected_status ? "" : "   (FAILURES)");
}

struct Figures {
  double total_ms = 0;
  std::vector<double> each_ms;
  int failures = 0;
};

template <typename Work>
Figures Time(Work work, int expected_status) {
  Figures f;
  const auto start = Clock::now();
  for (int k = 0; k < kDesigns; ++k) {
    const auto one = Clock::now();
    // A failed run is counted, yet its time stays in the figures.
    if (work(k) != expected_status) ++f.failures;
    f.each_ms.push_back(MsSince(one));
  }
  f.total_ms = MsSince(start);
  std::sort(f.each_ms.begin(), f.each_ms.end());
  return f;
}

void Print(const char* what, const Figures& f) {
  // Needs `each_ms` sorted and not empty. With 1,000 times, 0.9 * 999 = 899.1 picks index 899.
  const auto at = [&f](double q) {
    return f.each_ms[static_cast<size_t>(q * static_cast<double>(f.each_ms.size() - 1))];
  };
  std::printf("%-40s total %8.1f ms   per file: median %6.3f ms, 90%% %6.3f ms, max %6.3f ms%s\n",
              what, f.total_ms, at(0.5), at(0.9), f.each_ms.back(),
              f.failures ? "   (FAILURES)" : "");
}

// The commands in this process, standard output thrown away.
class QuietIo : public platform::SystemCommandIo {
 public:
  // Returning true reports the write as done, so the command carries on as if its output had gone
  // out.
  bool WriteOut(std::string_view) override { return true; }
};

int InProcess(const std::vector<std::string>& args) {
  QuietIo io;
  return commands::RunCommandLine(args, io);
}

}  // namespace

int main() {
  std::string pattern = (fs::temp_directory_path() / "bench-command-line-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const fs::path folder = pattern;
  const fs::path previous = fs::current_path();
  fs::current_path(folder);
  size_t smallest = SIZE_MAX, largest = 0;
  for (int k = 0; k < kDesigns; ++k) {
    const std::string design = Design(k);
    smallest = std::min(smallest, design.size());
    largest = std::max(largest, design.size());
    std::ofstream("d" + std::to_string(k) + ".txt", std::ios::binary) << design;
  }

  const std::string sizes = smallest == largest
                                ? std::to_string(smallest)
                                : std::to_string(smallest) + " to " + std::to_string(largest);
  std::printf("command line: %d designs of %s bytes, 4 to 11 fields, 2 coloured strings\n",
              kDesigns, sizes.c_str());
  Print("convert, a process each", Time([](int k) { return Run(ConvertArgs(k)); }, 0));
  Print("check (fresh), a process each", Time([](int k) { return Run(CheckArgs(k)); }, 0));
  Print("convert, in one process", Time([](int k) { return InProcess(ConvertArgs(k)); }, 0));
  Print("check (fresh), in one process", Time([](int k) { return InProcess(CheckArgs(k)); }, 0));
  const std::vector<std::string> colours = {
      "--screen-colour", "1", "--text-colour", "15", "--string", "3:5-17:Yellow+blink"};
  static std::vector<std::string> convert_all, check_all;
  convert_all = AllArgs({"convert"}, colours);
  check_all = AllArgs({"check"});
  PrintOnce(
      "convert, all in one call", [] { return Run(convert_all); }, 0);
  PrintOnce(
      "check (fresh), all in one call", [] { return Run(check_all); }, 0);
  PrintOnce(
      "the floor of convert: 1,000 safe writes",
      [] {
        int failures = 0;
        for (int k = 0; k < kDesigns; ++k) failures += WriteSafely(k) != 0;
        return failures;
      },
      0);
  Print("--version, a process each (start alone)", Time([](int) { return Run({"--version"}); }, 0));
  Print("/bin/true, a process each (the floor)",
        Time([](int) { return Spawn("/bin/true", {}); }, 0));

  fs::current_path(previous);
  fs::remove_all(folder);
  return 0;
}
