// SPDX-License-Identifier: MIT
// Every Pascal source the designer's tests generate, compiled with the
// shipped units by Free Pascal in Turbo Pascal mode with warnings on, and
// run with its input at an end. The sources are those the test programs of
// the model, the designer and the command line, and the end-to-end tests
// that convert, generated with KEEP_GENERATED_SOURCES set, and the golden
// fixture: CTest's fixture "generated_sources" collects them into
// GENERATED_SOURCES_DIR before this test runs.
//
// No warning is accepted. A design without fields gives "array[1..0]",
// which no Pascal compiler takes; such sources must fail on that line alone.
// Files a run left unfinished (a full disk, say) or that a test put there
// itself are not generated programs and are left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "pascal/pascal_build.h"
#include "support/tmux_session.h"

using namespace testkit;

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFirstLine = "Uses fastkit,iokit,misckit,crt,dos;\r\n";
constexpr std::string_view kLastLine = "\r\nEnd.\r\n";
// What the units send last when a program ends: the terminal's own
// wrapping, colours and cursor, the cursor under the picture.
constexpr std::string_view kRestored = "\x1b[?7h\x1b[0m\x1b[?25h\x1b[25;1H\r\n";

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The N of "var   items:array[1..N] of Item_Rec;"; -1 when it is not there.
int FieldCountOf(const std::string& source) {
  static const std::regex kItems("\r\nvar   items:array\\[1\\.\\.(-?[0-9]+)\\] of Item_Rec;\r\n");
  std::smatch m;
  return std::regex_search(source, m, kItems) ? std::stoi(m[1]) : -1;
}

struct Outcome {
  std::string name;
  int fields = 0;
  CommandResult compiled;
  CommandResult ran;
  std::string screen;
};

// Compiles and runs each source of `folder`, up to eight at a time.
std::vector<Outcome> CompileAndRunAll(const std::vector<std::string>& names,
                                      const std::string& folder, const std::string& units) {
  std::vector<Outcome> outcomes(names.size());
  std::atomic<size_t> next = 0;
  auto work = [&] {
    for (size_t i = next++; i < names.size(); i = next++) {
      Outcome& o = outcomes[i];
      o.name = names[i];
      const std::string dir = folder + "/" + fs::path(names[i]).stem().string();
      fs::create_directory(dir);
      const std::string source = dir + "/" + names[i];
      fs::copy_file(folder + "/" + names[i], source);
      o.fields = FieldCountOf(ReadFile(source));
      o.compiled = CompileProgram(source, units);
      if (o.compiled.status != 0) continue;
      o.ran = RunCommand("cd " + ShellQuote(dir) + " && timeout 10 " +
                         ShellQuote(ProgramFor(source)) + " </dev/null >screen");
      o.screen = ReadFile(dir + "/screen");
    }
  };
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < std::min(8u, std::max(1u, std::thread::hardware_concurrency())); ++t)
    workers.emplace_back(work);
  for (std::thread& w : workers) w.join();
  return outcomes;
}

TEST(GeneratedSources, EveryOneCompilesWithTheUnitsWithoutWarningsAndRuns) {
  ASSERT_TRUE(HaveFreePascal()) << "Free Pascal (fpc) is not on PATH: install fp-compiler";
  TempFolder units, work;
  const CommandResult compiled_units = CompileUnits(units.Path());
  ASSERT_EQ(compiled_units.status, 0) << compiled_units.output;
  EXPECT_EQ(WarningLines(compiled_units.output), std::vector<std::string>{})
      << compiled_units.output;

  std::vector<std::string> names;
  int unfinished = 0;
  std::error_code missing;
  for (const auto& entry : fs::directory_iterator(GENERATED_SOURCES_DIR, missing)) {
    const std::string bytes = ReadFile(entry.path().string());
    if (bytes.substr(0, kFirstLine.size()) != kFirstLine || !EndsWith(bytes, kLastLine)) {
      ++unfinished;
      continue;
    }
    names.push_back(entry.path().filename().string());
    fs::copy_file(entry.path(), work / names.back());
  }
  std::sort(names.begin(), names.end());
  // The peer test's screens alone give four; the whole runs give hundreds.
  ASSERT_GE(names.size(), 50u) << "too few sources were collected in " << GENERATED_SOURCES_DIR
                               << " (CTest's fixture generated_sources collects them)";

  int with_fields = 0, without_fields = 0;
  for (const Outcome& o : CompileAndRunAll(names, work.Path(), units.Path())) {
    SCOPED_TRACE(o.name);
    ASSERT_GE(o.fields, 0) << "no items line";
    if (o.fields == 0) {
      ++without_fields;
      EXPECT_NE(o.compiled.status, 0);
      for (const std::string& line : WarningLines(o.compiled.output)) {
        const bool at_items =
            line.find("(12,") != std::string::npos && line.find("range") != std::string::npos;
        const bool summary = line.find("Fatal:") != std::string::npos ||
                             line.find("returned an error exitcode") != std::string::npos;
        EXPECT_TRUE(at_items || summary) << line;
      }
      continue;
    }
    ++with_fields;
    EXPECT_EQ(o.compiled.status, 0) << o.compiled.output;
    EXPECT_EQ(WarningLines(o.compiled.output), std::vector<std::string>{}) << o.compiled.output;
    EXPECT_EQ(o.ran.status, 0) << o.ran.output;
    EXPECT_TRUE(EndsWith(o.screen, kRestored));
  }
  std::cout << names.size() << " generated sources: " << with_fields << " compiled and ran, "
            << without_fields << " without fields refused at "
            << "array[1..0]; " << unfinished << " other .PAS files left out\n";
}

}  // namespace
