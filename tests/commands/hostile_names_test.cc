// SPDX-License-Identifier: MIT
// Names that would steer a terminal (an escape sequence that sets the title
// and the colours, a bell, a line feed that forges a line of its own) reach
// standard output and error only as their code page 437 glyphs: every
// command's "cannot read" line, lint's warnings, check's diff.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/command_line_run.h"
#include "support/files.h"
#include "support/temp_folder.h"

using namespace testkit;

namespace {

// A title, a colour and a forged lint line of its own.
const std::string kHostile = "\x1B]0;owned\x07\x1B[41m\nforged.txt:1:1: warning: x";
// As the messages show it.
const std::string kShown =
    "\xE2\x86\x90]0;owned\xE2\x80\xA2\xE2\x86\x90[41m\xE2\x97\x99"
    "forged.txt:1:1: warning: x";

// No control byte but the line feeds that end the lines, which are `lines`.
void ExpectPlainLines(const std::string& text, size_t lines) {
  size_t ends = 0;
  for (const char c : text) {
    if (c == '\n') {
      ++ends;
      continue;
    }
    EXPECT_FALSE(static_cast<uint8_t>(c) < 0x20 || c == '\x7F')
        << "a control byte " << static_cast<int>(c) << " in: " << text;
  }
  EXPECT_EQ(ends, lines) << text;
  if (!text.empty()) {
    EXPECT_EQ(text.back(), '\n');
  }
}

TEST(HostileNames, EveryCommandSaysItCannotReadTheNameShownSafely) {
  TempFolder folder(TempFolder::kAsWorkingDirectory);
  const std::vector<std::vector<std::string>> runs = {
      {"convert", kHostile},
      {"check", kHostile},
      {"lint", kHostile},
      {"show", kHostile},
      {"show", "--png", "x.png", kHostile},
      {"try", kHostile},
  };
  for (const std::vector<std::string>& args : runs) {
    SCOPED_TRACE(args[0]);
    const CommandOutcome outcome = RunCommand(args);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    ExpectPlainLines(outcome.err, 1);
    EXPECT_NE(outcome.err.find("cannot read " + kShown), std::string::npos) << outcome.err;
  }
}

TEST(HostileNames, ArgumentsEchoedInUsageLinesAreShownSafely) {
  TempFolder folder(TempFolder::kAsWorkingDirectory);
  const std::vector<std::vector<std::string>> runs = {
      {kHostile},
      {"show", "a.txt", kHostile},
      {"convert", "--" + kHostile},
      {"--version", kHostile},
  };
  for (const std::vector<std::string>& args : runs) {
    SCOPED_TRACE(args.size());
    const CommandOutcome outcome = RunCommand(args);
    EXPECT_EQ(outcome.status, 2);
    ExpectPlainLines(outcome.err, 1);
    EXPECT_NE(outcome.err.find(kShown), std::string::npos) << outcome.err;
  }
}

TEST(HostileNames, LintLinesStayOneLineEach) {
  TempFolder folder(TempFolder::kAsWorkingDirectory);
  std::vector<std::string> rows(24, std::string(80, ' '));
  rows[0].replace(0, 16, "Notes [optional]");
  rows[2].replace(0, 11, "Dir C:\\TEMP");
  WriteFile(kHostile, CrLfLines(rows));
  const CommandOutcome outcome = RunCommand({"lint", kHostile});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "");
  ExpectPlainLines(outcome.out, 2);
  EXPECT_EQ(outcome.out.rfind(kShown + ":1:7: warning: ", 0), 0u) << outcome.out;
  EXPECT_NE(outcome.out.find("\n" + kShown + ":3:7: warning: "), std::string::npos);
}

TEST(HostileNames, ChecksDiffNamesTheFilesSafely) {
  TempFolder folder(TempFolder::kAsWorkingDirectory);
  std::vector<std::string> rows(24, std::string(80, ' '));
  rows[0].replace(0, 11, "Name: [XXXX");
  WriteFile(kHostile, CrLfLines(rows));
  const std::string source = kHostile + ".pas";
  ASSERT_EQ(RunCommand({"convert", "--screen-colour", "blue", "--text-colour", "yellow", "-o",
                        source, kHostile})
                .status,
            0);
  rows[0].replace(0, 11, "Code: [XXXX");
  WriteFile(kHostile, CrLfLines(rows));
  const CommandOutcome outcome = RunCommand({"check", kHostile, source});
  EXPECT_EQ(outcome.status, 1);
  for (const char c : outcome.out) {
    if (c != '\n') {
      EXPECT_FALSE(static_cast<uint8_t>(c) < 0x20 || c == '\x7F') << outcome.out;
    }
  }
  EXPECT_EQ(outcome.out.rfind("--- " + kShown + ".pas", 0), 0u) << outcome.out;
}

}  // namespace
