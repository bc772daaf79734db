// SPDX-License-Identifier: MIT
// The colours a compiled program paints in, for the terminal TERM names,
// against the designer's own decision for the same name and environment:
// the system's descriptions, and made-up ones in a folder of their own, in
// both the 16-bit and the 32-bit form of the numbers. The program is a
// probe that paints an X in each attribute it is given, its output a file.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pascal/pascal_build.h"
#include "platform/terminal/picture_writer.h"
#include "platform/terminal/terminal_facts.h"
#include "support/tmux_session.h"

using namespace platform;
using namespace testkit;

namespace {

// Yellow on blue, black on light gray, light blue on black (underlined
// without colours), white on light gray, blinking light red on blue, light
// blue on blue (which eight colours cannot show as it is).
const std::vector<uint8_t> kAttributes = {0x1E, 0x70, 0x09, 0x7F, 0x9C, 0x19};

// An environment variable set for as long as the object lives.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class TerminalColours : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!HaveFreePascal()) return;
    folder_ = std::make_unique<TempFolder>();
    ASSERT_EQ(CompileUnits(folder_->Path()).status, 0);
    WriteFile((*folder_ / "screen_probe.pas"),
              ReadFile(TestProgramsFolder() + "/screen_probe.pas"));
    const CommandResult c = CompileProgram((*folder_ / "screen_probe.pas"), folder_->Path());
    ASSERT_EQ(c.status, 0) << c.output;
    EXPECT_EQ(WarningLines(c.output), std::vector<std::string>{}) << c.output;
  }
  static void TearDownTestSuite() { folder_.reset(); }

  void SetUp() override {
    if (!HaveFreePascal()) GTEST_FAIL() << "Free Pascal (fpc) is not on PATH: install fp-compiler";
    ASSERT_TRUE(folder_);
  }

  // The renditions the probe sends for kAttributes under TERM=term, with
  // the rest of the environment this process has.
  static std::vector<std::string> ProbeRenditions(const std::string& term) {
    std::string command = "cd " + ShellQuote(folder_->Path().string()) +
                          " && env TERM=" + ShellQuote(term) + " ./screen_probe";
    for (uint8_t a : kAttributes) command += " " + std::to_string(a);
    const CommandResult run = RunCommand(command + " < /dev/null > painted");
    EXPECT_EQ(run.status, 0) << run.output;
    return RenditionsOfFirstRow(ReadFile((*folder_ / "painted")));
  }

  // The designer's renditions of kAttributes for TERM=term.
  static std::vector<std::string> DesignerRenditions(const std::string& term, ColourDepth& depth) {
    depth = ReadTerminalFacts(term.c_str(), STDOUT_FILENO).looks.depth;
    std::vector<std::string> renditions;
    for (uint8_t a : kAttributes) renditions.push_back(AttributeChange(-1, a, depth));
    return renditions;
  }

  // The rendition in front of each X of the first row, which the probe
  // paints from its first cell on.
  static std::vector<std::string> RenditionsOfFirstRow(const std::string& output) {
    std::vector<std::string> renditions;
    const std::string home = "\x1b[1;1H";
    size_t at = output.find(home);
    if (at == std::string::npos) return renditions;
    at += home.size();
    while (output.compare(at, 2, "\x1b[") == 0) {
      const size_t end = output.find('m', at);
      if (end == std::string::npos || end + 1 >= output.size() || output[end + 1] != 'X') break;
      renditions.push_back(output.substr(at, end + 1 - at));
      at = end + 2;
    }
    return renditions;
  }

  static std::unique_ptr<TempFolder> folder_;
};

std::unique_ptr<TempFolder> TerminalColours::folder_;

TEST_F(TerminalColours, TheSystemsDescriptionsGiveTheDesignersColours) {
  for (const char* term : {"xterm", "xterm-256color", "vt100", "linux", "screen", "tmux-256color",
                           "dumb", "no-such-terminal", "", "../x/xterm"}) {
    SCOPED_TRACE(std::string("TERM=") + term);
    ColourDepth depth;
    const std::vector<std::string> designer = DesignerRenditions(term, depth);
    EXPECT_EQ(ProbeRenditions(term), designer);
  }
}

// A compiled description: the header, the names, a flag byte each, the
// byte that puts the numbers at an even place, the numbers (-1 absent) in
// 16 or 32 bits, and an empty string section.
std::string Description(const std::string& names, int flags, const std::vector<int32_t>& numbers,
                        bool wide) {
  std::string bytes;
  auto put = [&](int32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  put(wide ? 01036 : 0432, 2);
  put(static_cast<int32_t>(names.size() + 1), 2);
  put(flags, 2);
  put(static_cast<int32_t>(numbers.size()), 2);
  put(0, 2);  // strings
  put(0, 2);  // the strings' table
  bytes += names;
  bytes += '\0';
  bytes.append(static_cast<size_t>(flags), '\0');
  if (bytes.size() % 2 == 1) bytes += '\0';
  for (int32_t n : numbers) put(n, wide ? 4 : 2);
  return bytes;
}

// The numbers up to colors (the fourteenth), which is `colours`.
std::vector<int32_t> NumbersWithColours(int32_t colours) {
  std::vector<int32_t> numbers = {80, 8, 24};
  numbers.resize(13, -1);
  numbers.push_back(colours);
  numbers.push_back(64);  // pairs
  return numbers;
}

TEST_F(TerminalColours, MadeUpDescriptionsInTheirOwnFolderGiveTheDesignersColours) {
  struct Case {
    const char* term;
    std::string description;
    ColourDepth want;
  };
  const std::string eight_narrow = Description("probe-8|eight", 2, NumbersWithColours(8), false);
  const std::vector<Case> cases = {
      {"probe-8", eight_narrow, ColourDepth::Colours8},
      {"probe-16", Description("probe-16", 3, NumbersWithColours(16), true),
       ColourDepth::Colours16},
      {"probe-direct", Description("probe-direct", 1, NumbersWithColours(1 << 24), true),
       ColourDepth::Colours256},
      {"probe-256", Description("probe-256", 0, NumbersWithColours(256), false),
       ColourDepth::Colours256},
      {"probe-none", Description("probe-none", 2, {80, 8, 24}, false), ColourDepth::Mono},
      {"probe-cancelled", Description("probe-cancelled", 2, NumbersWithColours(-2), false),
       ColourDepth::Mono},
      {"probe-cut", eight_narrow.substr(0, 30), ColourDepth::Mono},
      {"probe-odd", "\x1a\x03" + eight_narrow.substr(2), ColourDepth::Mono},
      // 8 colours, but xterm takes 256, the Linux console the bright ones.
      {"xterm", Description("xterm", 2, NumbersWithColours(8), false), ColourDepth::Colours256},
      {"linux", Description("linux", 2, NumbersWithColours(8), true), ColourDepth::Colours16},
  };
  TempFolder descriptions;
  const ScopedEnv terminfo("TERMINFO", descriptions.Path().string());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("TERM=") + c.term);
    std::filesystem::create_directories(descriptions.Path() / std::string(1, c.term[0]));
    ASSERT_TRUE(WriteFile(descriptions.Path() / std::string(1, c.term[0]) / c.term, c.description));
    ColourDepth depth;
    const std::vector<std::string> designer = DesignerRenditions(c.term, depth);
    EXPECT_EQ(depth, c.want);
    EXPECT_EQ(ProbeRenditions(c.term), designer);
  }
}

}  // namespace
