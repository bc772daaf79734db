// SPDX-License-Identifier: MIT
// The monkey test: whole runs of the program on the scripted host, from
// start-up to the exit code, driven by seeded random keys and mouse actions.
// After every run: it ended (no crash, no hang), its exit code is one the
// program may give and standard output says the matching thing, nothing was
// written past the 2,000 display cells, every screen file it saved is 24
// lines of 80 characters, every source it generated is well formed and fits
// the screen file it came from, and nothing else in its folder changed.
//
// Replaying and longer runs:
//   MONKEY_SEED=1234 designer_tests --gtest_filter='Monkey.*'   one seed only
//   MONKEY_RUNS=5000 designer_tests --gtest_filter='Monkey.*'   seeds 1 to 5000
// A failing run names its seed in the failure message.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "designer/program_start.h"
#include "platform/terminal/scripted_device.h"
#include "platform/terminal/scripted_host.h"
#include "support/designer_run.h"
#include "support/monkey_script.h"

using namespace platform;
using namespace designer;
using namespace design;
using namespace testkit;

namespace fs = std::filesystem;

namespace {

constexpr int kDefaultRuns = 500;
// A normal end, the run-time error numbers of the file operations, a break.
constexpr int kNamedExitCodes[] = {0, 2, 3, 5, 100, 101, 150, 255};
constexpr int kMaxReportedFailures = 10;
// A key never needs more host calls than a few full redraws; a run that makes
// this many without taking any input is in a loop that does not read keys.
constexpr long kHostCallsWithoutInput = 1'000'000;
// The backstop for a loop that does not even touch the host.
constexpr auto kRunDeadline = std::chrono::seconds(120);

// ---------------------------------------------------------------------------
// Hang detection.

struct NoInputProgress {};

// Counts the host calls made since the program last took input, and stops a
// run that keeps calling without ever reading.
class GuardedDevice : public ScriptedDevice {
 public:
  long MostCallsWithoutInput() const { return most_; }

  ScreenCell ReadCell(int cell) override {
    Tick();
    return ScriptedDevice::ReadCell(cell);
  }
  void WriteCell(int cell, ScreenCell value) override {
    Tick();
    ScriptedDevice::WriteCell(cell, value);
  }
  void WriteChar(int cell, uint8_t ch) override {
    Tick();
    ScriptedDevice::WriteChar(cell, ch);
  }
  void WriteAttr(int cell, uint8_t attribute) override {
    Tick();
    ScriptedDevice::WriteAttr(cell, attribute);
  }
  void SetCursorPos(int col, int row) override {
    Tick();
    ScriptedDevice::SetCursorPos(col, row);
  }
  void GetCursorPos(int& col, int& row) override {
    Tick();
    ScriptedDevice::GetCursorPos(col, row);
  }
  void ClearScreen() override {
    Tick();
    ScriptedDevice::ClearScreen();
  }
  std::vector<InputEvent> Pause(int milliseconds) override {
    Tick();
    return ScriptedDevice::Pause(milliseconds);
  }
  void PlayTone(int hertz, int milliseconds) override {
    Tick();
    ScriptedDevice::PlayTone(hertz, milliseconds);
  }
  // Every look for input takes a key or a mouse action off the script, or
  // finds its end; a run that keeps calling without looking is stuck.
  InputEvent WaitForInput(int timeout_ms) override {
    calls_ = 0;
    return ScriptedDevice::WaitForInput(timeout_ms);
  }

 private:
  void Tick() {
    most_ = std::max(most_, ++calls_);
    if (calls_ > kHostCallsWithoutInput) throw NoInputProgress{};
  }
  long calls_ = 0;
  long most_ = 0;
};

// Aborts the whole test, naming the seed, when one run takes far too long.
class Watchdog {
 public:
  Watchdog() : thread_([this] { Watch(); }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  void Arm(uint64_t seed) {
    std::lock_guard<std::mutex> lock(mutex_);
    seed_ = seed;
    armed_ = true;
    deadline_ = std::chrono::steady_clock::now() + kRunDeadline;
    wake_.notify_all();
  }
  void Disarm() {
    std::lock_guard<std::mutex> lock(mutex_);
    armed_ = false;
  }

 private:
  void Watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!quit_) {
      if (!armed_) {
        wake_.wait(lock);
      } else if (wake_.wait_until(lock, deadline_) == std::cv_status::timeout && armed_ &&
                 std::chrono::steady_clock::now() >= deadline_) {
        std::fprintf(stderr, "monkey run with seed %llu hangs; replay with MONKEY_SEED=%llu\n",
                     static_cast<unsigned long long>(seed_),
                     static_cast<unsigned long long>(seed_));
        std::abort();
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  bool quit_ = false;
  bool armed_ = false;
  uint64_t seed_ = 0;
  std::chrono::steady_clock::time_point deadline_;
  std::thread thread_;
};

// What the monkey finds in its folder: screen files of every sort (short,
// with bare line feeds, with more than 40 markers, garbage), an old output,
// a folder named like a screen file and one named like nothing in particular.
void FillFolder(const TempFolder& folder, uint64_t seed) {
  const std::string top = "\xC9" + std::string(78, '\xCD') + "\xBB";
  const std::string bottom = "\xC8" + std::string(78, '\xCD') + "\xBC";
  folder.Write("FORM.txt",
               ScreenFile({top, Padded("\xBA Name: [XXXXXXXX  Age: ~99", 79) + "\xBA",
                           Padded("\xBA Pay |9999.99 It's {999999", 79) + "\xBA", bottom}));
  folder.Write("SHORT.txt", "Title\r\n[XXX\r\nEnd");
  folder.Write("LF.txt", "one [A\ntwo ]B\nthree\n");
  std::string many;
  for (int k = 0; k < 45; ++k) many += (k % 9 == 0 ? "\r\n" : "") + std::string("\\9 ");
  folder.Write("MANY.txt", many);
  MonkeyRandom rnd(seed ^ 0x5EEDF11Eull);
  std::string garbage;
  for (int k = rnd.Between(0, 3000); k > 0; --k)
    garbage.push_back(static_cast<char>(rnd.Below(256)));
  folder.Write("GARBAGE.txt", garbage);
  folder.Write("OLD.PAS", "old output\r\n");
  fs::create_directory(folder.Path() / "DIR.txt");
  fs::create_directory(folder.Path() / "sub");
}

// Names typed at the prompts: the files above, names of nothing, names that
// cannot be a screen file, and a pattern. None holds a slash (the monkey
// never types one), so no run writes outside its folder; names in other
// folders are left to the whole-run fault tests.
const std::vector<std::string> kTypedNames = {
    "FORM", "FORM.txt", "SHORT.txt", "LF.txt", "MANY.txt", "GARBAGE.txt", "OLD", "NEW", "A",
    "",     ".",        "..",        "DIR",    "DIR.txt",  "sub",         "*",   "it's"};

bool AllCells(const ScriptedHost& host, ScreenCell cell) {
  return std::all_of(host.Cells().begin(), host.Cells().end(),
                     [&](const ScreenCell& c) { return c == cell; });
}

struct Tally {
  int runs = 0, saved = 0, converted = 0, exhausted = 0;
  std::map<int, int> exit_codes;
  long most_calls = 0;
};

// The display as it was left, row by row, for a replayed seed.
std::string DisplayPicture(const ScriptedHost& host) {
  std::string picture;
  for (int row = 1; row <= 25; ++row) {
    std::string text = host.RowText(row);
    for (char& c : text)
      c = static_cast<uint8_t>(c) < 32 || static_cast<uint8_t>(c) > 126 ? '#' : c;
    picture += text + "|\n";
  }
  return picture;
}

// Runs one seed and returns what went wrong, one problem per line. With
// `show`, the display and the folder's changes are printed as well.
std::string RunOneSeed(uint64_t seed, Tally& tally, bool show = false) {
  auto device = std::make_unique<GuardedDevice>();
  const GuardedDevice& guard = *device;
  ScriptedHost host(std::move(device));
  const MonkeyPlan plan = QueueMonkeyRun(host, seed, kTypedNames);
  std::ostringstream problems;
  TempFolder folder{TempFolder::kAsWorkingDirectory};
  FillFolder(folder, seed);
  const auto before = Snapshot(folder.Path());

  bool hung = false;
  RunOutcome outcome;
  try {
    outcome = RunUntilEnd(host, [&host] { RunScreenDesigner(host); });
  } catch (const NoInputProgress&) {
    hung = true;
  }
  const auto after = Snapshot(folder.Path());
  if (show) {
    std::printf("%s\nended %d, exit code %d, standard output \"%s\"\n%s", Describe(plan).c_str(),
                outcome.ended, outcome.exit_code, outcome.standard_output.c_str(),
                DisplayPicture(host).c_str());
    for (const auto& [name, bytes] : after) {
      const auto old = before.find(name);
      if (old == before.end() || old->second != bytes)
        std::printf("written: %s, %zu bytes\n", name.c_str(), bytes.size());
    }
  }
  ++tally.runs;
  tally.most_calls = std::max(tally.most_calls, guard.MostCallsWithoutInput());
  if (hung) return "made " + std::to_string(kHostCallsWithoutInput) + " host calls without input\n";
  if (!outcome.ended && !outcome.script_exhausted) problems << "neither ended nor ran out\n";
  if (outcome.script_exhausted) ++tally.exhausted;

  // A file saved over that the editor could not show whole is kept as
  // NAME~ first, and the last line says so: the backup holds the old bytes.
  std::string out = outcome.standard_output;
  std::set<std::string> backups;
  static const std::regex kKeptNote("The old (.+) was kept as (.+)\\.\n$");
  for (std::smatch kept; std::regex_search(out, kept, kKeptNote);) {
    const std::string name = kept[1], backup = kept[2];
    if (backup != name + "~") problems << name << " kept as " << backup << ", not beside it\n";
    const auto old = before.find(name);
    const auto now = after.find(backup);
    if (old == before.end())
      problems << "a backup of " << name << ", which was not there\n";
    else if (now == after.end())
      problems << "the note names " << backup << ", which is missing\n";
    else if (now->second != old->second)
      problems << backup << " does not hold the old bytes\n";
    backups.insert(backup);
    out.resize(static_cast<size_t>(kept.position(0)));
  }

  // The exit code and what standard output says about it.
  const int code = outcome.exit_code;
  if (outcome.ended) {
    ++tally.exit_codes[code];
    if (std::find(std::begin(kNamedExitCodes), std::end(kNamedExitCodes), code) ==
        std::end(kNamedExitCodes))
      problems << "exit code " << code << " is none the program gives\n";
    char expected[64];
    std::snprintf(expected, sizeof expected,
                  "Runtime error %03d at [0-9A-F]{4}:[0-9A-F]{4}\\.\r?\n", code);
    const bool fits = code == 0     ? out.empty()
                      : code == 255 ? std::regex_match(out, std::regex("\\^C\r?\n"))
                                    : std::regex_match(out, std::regex(expected));
    if (!fits) problems << "exit code " << code << " with standard output \"" << out << "\"\n";
  } else if (!outcome.standard_output.empty()) {
    problems << "standard output \"" << outcome.standard_output << "\" in a run that went on\n";
  }
  if (host.DroppedWrites() != 0) problems << host.DroppedWrites() << " writes past the display\n";

  // The folder: only a saved screen file and a generated source may change.
  std::vector<std::string> saved, sources;
  for (const auto& [name, bytes] : before) {
    if (!after.count(name)) problems << name << " disappeared\n";
  }
  for (const auto& [name, bytes] : after) {
    const auto old = before.find(name);
    if (old != before.end() && old->second == bytes) continue;
    if (backups.count(name)) continue;
    if (EndsWith(name, ".txt")) {
      saved.push_back(name);
      if (const std::string p = ScreenFileProblems(bytes); !p.empty())
        problems << "screen file " << name << " " << p << "\n";
    } else if (EndsWith(name, ".PAS")) {
      sources.push_back(name);
    } else {
      problems << (old == before.end() ? "new entry " : "changed entry ") << name << "\n";
    }
  }
  if (saved.size() > 1) problems << saved.size() << " screen files saved in one run\n";
  if (sources.size() > 1) problems << sources.size() << " sources written in one run\n";
  tally.saved += saved.empty() ? 0 : 1;
  tally.converted += sources.empty() ? 0 : 1;

  // A source fits its screen file: the one saved in this run, or else the one
  // in the folder whose name gives the source's name.
  for (const std::string& source : sources) {
    std::vector<std::string> origins = saved;
    if (origins.empty()) {
      for (const auto& [name, bytes] : after)
        if (!EndsWith(name, ".PAS") && OutputNameFor(name) == source) origins.push_back(name);
    }
    if (origins.size() != 1) {
      problems << source << " comes from " << origins.size() << " candidate screen files\n";
      continue;
    }
    const int fields = FieldsOf(after.at(origins.front()));
    if (const std::string p = SourceProblems(after.at(source), fields); !p.empty())
      problems << "source " << source << " of " << origins.front() << ": " << p << "\n";
  }

  // A normal end either converted (and cleared the screen) or left from the
  // main menu (and kept its blue background, writing nothing).
  if (outcome.ended && code == 0) {
    const bool converted = sources.size() == 1 && AllCells(host, ScreenCell{32, 7});
    const bool left = saved.empty() && sources.empty() && AllCells(host, ScreenCell{219, 1});
    if (!converted && !left) problems << "exit code 0 after neither a conversion nor Exit\n";
  } else if (!sources.empty()) {
    problems << "a source written in a run that did not end normally\n";
  }

  std::string text = problems.str();
  if (!text.empty()) text = Describe(plan) + "\n" + text;
  return text;
}

int EnvironmentNumber(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : fallback;
}

TEST(Monkey, WholeRunsKeepTheirInvariants) {
  std::vector<uint64_t> seeds;
  if (const char* one = std::getenv("MONKEY_SEED"); one && *one) {
    seeds.push_back(std::strtoull(one, nullptr, 10));
  } else {
    for (int s = 1; s <= EnvironmentNumber("MONKEY_RUNS", kDefaultRuns); ++s)
      seeds.push_back(static_cast<uint64_t>(s));
  }
  Watchdog watchdog;
  Tally tally;
  int failures = 0;
  for (uint64_t seed : seeds) {
    watchdog.Arm(seed);
    const std::string problems = RunOneSeed(seed, tally, seeds.size() == 1);
    watchdog.Disarm();
    if (problems.empty()) continue;
    ADD_FAILURE() << "seed " << seed << " (replay with MONKEY_SEED=" << seed << "): " << problems;
    if (++failures == kMaxReportedFailures) {
      ADD_FAILURE() << "stopped after " << failures << " failing seeds";
      break;
    }
  }

  std::ostringstream mix;
  mix << tally.runs << " runs: " << tally.saved << " saved a screen file, " << tally.converted
      << " wrote a source, " << tally.exhausted << " ran out of keys; exit codes";
  for (const auto& [code, count] : tally.exit_codes) mix << " " << code << "x" << count;
  mix << "; at most " << tally.most_calls << " host calls between inputs";
  std::printf("%s\n", mix.str().c_str());
  // The mix itself: a monkey that never reached the save or the conversion
  // would test nothing there.
  if (seeds.size() >= 100) {
    EXPECT_GE(tally.saved * 5, tally.runs) << mix.str();
    EXPECT_GE(tally.converted * 5, tally.runs) << mix.str();
  }
}

// The judges of the files, against a pair of files known to be right and
// copies of them damaged in one way each.
TEST(MonkeyChecks, AcceptTheGoldenPairAndRejectDamagedCopies) {
  const fs::path fixtures = fs::path(TESTS_SOURCE_DIR) / "designer" / "pascal";
  const std::string screen = ReadFile(fixtures / "golden_screen.txt");
  const std::string source = ReadFile(fixtures / "golden_screen.PAS");
  ASSERT_EQ(ScreenFileProblems(screen), "");
  const int fields = FieldsOf(screen);
  ASSERT_EQ(SourceProblems(source, fields), "");

  auto replaced = [](std::string s, const std::string& from, const std::string& to) {
    const size_t at = s.find(from);
    return at == std::string::npos ? std::string() : s.replace(at, from.size(), to);
  };
  struct Damage {
    const char* what;
    std::string bytes;
    int fields;
  };
  const Damage sources[] = {
      {"one field more than the screen holds", source, fields + 1},
      {"a line end without its 13", replaced(source, "Begin\r\n", "Begin\n"), fields},
      {"a bare 13", replaced(source, "Type\r\n", "Ty\rpe\r\n"), fields},
      {"no line end at the end", source.substr(0, source.size() - 2), fields},
      {"a missing row", replaced(source, "FastWrite(1,5,", "Fastwrite(1,5,"), fields},
      {"a lost last line", replaced(source, "\r\nEnd.\r\n", "\r\n"), fields},
  };
  for (const Damage& d : sources) {
    SCOPED_TRACE(d.what);
    ASSERT_FALSE(d.bytes.empty());
    EXPECT_NE(SourceProblems(d.bytes, d.fields), "");
  }
  const std::string screens[] = {screen.substr(0, 1966), screen + "\x1A",
                                 replaced(screen, "\r\n", "\n\r"), replaced(screen, "  ", " \r")};
  for (const std::string& bad : screens) {
    ASSERT_FALSE(bad.empty());
    EXPECT_NE(ScreenFileProblems(bad), "");
  }

  // Markers inside a picture are no fields; the 41st is none either.
  struct Count {
    std::string bytes;
    int fields;
  };
  const Count counts[] = {{"[AB|CD ~9\r\n]", 3},
                          {"x[1\x1A[2\r\n[3", 1},
                          {std::string(100, ' ') + "[A\r\n{", 1},
                          {"a\nb [c\r\n", 1},
                          {std::string(79, ' ') + "[XYZ \\9\r\n", 1}};
  for (const Count& c : counts) EXPECT_EQ(FieldsOf(c.bytes), c.fields) << c.bytes;
  std::string many;
  for (int k = 0; k < 45; ++k) many += "~ ";
  EXPECT_EQ(FieldsOf(many), 40);
}

}  // namespace
