// SPDX-License-Identifier: MIT
// The command line's own rules: dispatch, --help and --version, and the
// arguments the Unix way.
#include "commands/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/command_options.h"
#include "commands/command_table.h"
#include "commands/command_usage.h"
#include "support/command_line_run.h"

using namespace testkit;

namespace {

using commands::KnownOption;
using commands::ParsedArguments;

// Runs whole command lines with their output recorded in memory and compares the exit status,
// standard output and standard error with exact texts. Requests for help or the version end with 0
// and write to standard output; a wrong command line ends with 2 and one message on standard
// error. The usage texts are taken from the command table, so a new entry there is checked without
// a change here. The last test hands argument lists straight to the argument parser.
TEST(CommandLine, PrintsUsageAndVersionOnStandardOutput) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"-h"}, {"--help", "convert"}}) {
    const CommandOutcome outcome = RunCommand(args);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, commands::kProgramUsage);
    EXPECT_EQ(outcome.err, "");
  }
  for (const commands::Command& entry : commands::CommandTable()) {
    const std::string command(entry.name);
    SCOPED_TRACE(command);
    const std::string usage(entry.usage);
    // rfind with position 0 looks at the start of the text alone, so this means "begins with". The
    // blank after the name stops a longer name with the same beginning from matching.
    EXPECT_EQ(usage.rfind("Usage: screen-designer " + command + " ", 0), 0u);
    EXPECT_NE(commands::kProgramUsage.find("  " + command + " "), std::string::npos);
    // --help wins wherever it stands, whatever else is wrong.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{command, "--help"}, {command, "x", "--bad", "-h"}}) {
      const CommandOutcome outcome = RunCommand(args);
      EXPECT_EQ(outcome.status, 0);
      EXPECT_EQ(outcome.out, usage);
      EXPECT_EQ(outcome.err, "");
    }
  }
  const CommandOutcome version = RunCommand({"--version"});
  EXPECT_EQ(version.status, 0);
  // The macro has to be a string literal, because the compiler joins the three pieces into one.
  EXPECT_EQ(version.out, "screen-designer " SCREEN_DESIGNER_TEST_VERSION "\n");
}

TEST(CommandLine, UsageLinesFitATerminal) {
  std::vector<std::string_view> texts = {commands::kProgramUsage};
  for (const commands::Command& entry : commands::CommandTable()) texts.push_back(entry.usage);
  for (std::string_view text : texts) {
    size_t start = 0;
    // Each round moves start just past a line feed: for "ab\ncd\n" it goes 0, 3, 6 and ends equal
    // to the size. Text after the last line feed would leave it short of the size, which the check
    // below the loop catches.
    for (size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1) {
      EXPECT_LE(end - start, 79u) << text.substr(start, end - start);
    }
    EXPECT_EQ(start, text.size()) << "ends with a line feed";
  }
}

TEST(CommandLine, RefusesUnknownCommandsAndOptions) {
  // The prefix tells how far the command line was understood: a wrong first word is reported by
  // the program, a wrong argument after a known command by that command, which also points to its
  // own help. An empty file name is refused in both spellings, even when both colours are given.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"compile", "x"},
       "screen-designer: unknown command 'compile' (see screen-designer --help)\n"},
      {{"--verbose"}, "screen-designer: unknown option '--verbose' (see screen-designer --help)\n"},
      {{"lint", "-q", "x"},
       "screen-designer lint: unknown option '-q' (see screen-designer lint --help)\n"},
      {{"--version", "extra"},
       "screen-designer: --version takes no arguments: 'extra' is one too many (see "
       "screen-designer --help)\n"},
      {{"convert", "FORM.txt", "--like", ""},
       "screen-designer convert: --like needs a file name (see screen-designer convert --help)\n"},
      {{"convert", "FORM.txt", "--screen-colour", "1", "--text-colour", "2", "--like="},
       "screen-designer convert: --like needs a file name (see screen-designer convert --help)\n"},
  };
  for (const auto& [args, message] : cases) {
    const CommandOutcome outcome = RunCommand(args);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, message);
  }
}

TEST(CommandLine, AFailedStandardOutputIsAFailure) {
  RecordingIo io;
  io.out_fails = true;
  EXPECT_EQ(commands::RunCommandLine({"--version"}, io), 2);
  EXPECT_EQ(io.err, "screen-designer: cannot write to standard output\n");
  // Emptied so that the next comparison can match only what the second run wrote.
  io.err.clear();
  EXPECT_EQ(commands::RunCommandLine({"show", "--help"}, io), 2);
  EXPECT_EQ(io.err, "screen-designer show: cannot write to standard output\n");
}

TEST(CommandOptions, SortsArgumentsTheUnixWay) {
  // The flag says whether the option takes a value.
  const std::vector<KnownOption> known = {{"--like", true}, {"-o", true}, {"--ansi", false}};
  struct Case {
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<std::string> operands;
    bool help = false;
  };
  // A value may be attached or be the next argument, whatever it looks like: "-o --ansi" gives -o
  // the value "--ansi". A long option splits at its first equals sign, so "--like=x=y" yields
  // "x=y". A lone "-" is an operand. The first "--" ends the options and is dropped; everything
  // after it, a second "--" included, is an operand.
  const std::vector<Case> cases = {
      {{"a", "--like", "x", "b"}, {{"--like", "x"}}, {"a", "b"}},
      {{"--like=x=y", "a"}, {{"--like", "x=y"}}, {"a"}},
      {{"--like="}, {{"--like", ""}}, {}},
      {{"-oOUT", "-o", "two"}, {{"-o", "OUT"}, {"-o", "two"}}, {}},
      {{"--ansi", "-", "--", "--ansi", "-o", "--"}, {{"--ansi", ""}}, {"-", "--ansi", "-o", "--"}},
      {{"-o", "--ansi"}, {{"-o", "--ansi"}}, {}},
      {{"a", "-h"}, {}, {"a"}, true},
  };
  for (const Case& c : cases) {
    ParsedArguments parsed;
    std::string error;
    ASSERT_TRUE(commands::ParseArguments(c.args, known, parsed, error)) << error;
    EXPECT_EQ(parsed.options, c.options);
    EXPECT_EQ(parsed.operands, c.operands);
    EXPECT_EQ(parsed.help, c.help);
  }
  // Long names must be given in full, so "--lik" is not taken for "--like".
  const std::vector<std::pair<std::vector<std::string>, std::string>> refused = {
      {{"--lik", "x"}, "unknown option '--lik'"},       {{"-x"}, "unknown option '-x'"},
      {{"--like"}, "option '--like' needs a value"},    {{"a", "-o"}, "option '-o' needs a value"},
      {{"--ansi=1"}, "option '--ansi' takes no value"},
  };
  for (const auto& [args, message] : refused) {
    ParsedArguments parsed;
    std::string error;
    EXPECT_FALSE(commands::ParseArguments(args, known, parsed, error));
    EXPECT_EQ(error, message);
  }
}

}  // namespace
