// SPDX-License-Identifier: MIT
// The command line as the real program: exit statuses, standard output and
// error apart, files left alone on bad input, and show's default on a real
// terminal against a pipe.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "e2e/e2e_support.h"
#include "support/child_run.h"
#include "support/program_run.h"
#include "support/tmux_session.h"

using namespace testkit;

namespace {

// Starts the built program in a temporary folder and judges it from outside, by its exit status,
// its two output streams and the files left behind. Status 0 means done or up to date, 1 that
// check or lint found something, and 2 that the command could not be carried out. Most tests write
// this design as FORM.txt and convert it to FORM.PAS, which later commands read for its colours.
// Two tests need more than a plain run: one shows the form in a real terminal, the other sends
// signals to running conversions.
const std::string kDesign = ScreenFile({"Name: [XXXXXXXX", "", "Total |999.99 EUR"});

TEST(CommandLineProgram, ConvertsChecksAndReportsThroughItsExitStatus) {
  TempFolder folder;
  const auto run = [&folder](const std::vector<std::string>& args) {
    return RunProgram(args, folder.Path());
  };
  WriteFile(folder / "FORM.txt", kDesign);

  const ProgramOutcome version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  // rfind from position 0 tests for a prefix, so the version number itself is left open.
  EXPECT_EQ(version.out.rfind("screen-designer ", 0), 0u);
  EXPECT_EQ(version.err, "");

  // No output is named, so FORM.PAS follows from the input's name. The string 3:15-17 is the EUR
  // of row 3: the field fills columns 7 to 13 and column 14 is blank.
  const ProgramOutcome convert =
      run({"convert", "FORM.txt", "--screen-colour", "Blue", "--text-colour", "White", "--string",
           "3:15-17:Yellow+blink"});
  EXPECT_EQ(convert.status, 0) << convert.err;
  EXPECT_EQ(convert.out + convert.err, "");
  ASSERT_TRUE(Exists(folder / "FORM.PAS"));

  const ProgramOutcome fresh = run({"check", "FORM.txt"});
  EXPECT_EQ(fresh.status, 0);
  EXPECT_EQ(fresh.out + fresh.err, "");

  // The new words are as long as the old ones, so USD stands in columns 15 to 17 too and differs
  // from EUR in its text alone.
  WriteFile(folder / "FORM.txt", ScreenFile({"Name: [XXXXXXXX", "", "Summe |999.99 USD"}));
  const ProgramOutcome stale = run({"check", "FORM.txt"});
  EXPECT_EQ(stale.status, 1);
  // The minus line is what FORM.PAS holds and the plus line what the design now gives. Both carry
  // Yellow+Blink, so check took the colours from the old source.
  EXPECT_NE(stale.out.find("-WriteAT(15,3,Yellow+Blink,Blue,'EUR');\n"), std::string::npos);
  EXPECT_NE(stale.out.find("+WriteAT(15,3,Yellow+Blink,Blue,'USD');\n"), std::string::npos);
  EXPECT_EQ(stale.err, "");

  // The make rule's step: re-converted in the old colours, fresh again.
  const ProgramOutcome again = run({"convert", "FORM.txt", "--like", "FORM.PAS", "-o", "FORM.PAS"});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(run({"check", "FORM.txt", "FORM.PAS"}).status, 0);

  WriteFile(folder / "notes.txt", ScreenFile({"Notes [optional]"}));
  const ProgramOutcome lint = run({"lint", "notes.txt"});
  EXPECT_EQ(lint.status, 1);
  // The bracket is the 7th character of row 1. A finding is a result, so it goes to standard
  // output and standard error stays empty.
  EXPECT_EQ(lint.out.rfind("notes.txt:1:7: warning: ", 0), 0u) << lint.out;
  EXPECT_EQ(lint.err, "");
}

TEST(CommandLineProgram, BadInputGetsOneLineOnStandardErrorAndNoFile) {
  TempFolder folder;
  WriteFile(folder / "FORM.txt", kDesign);
  // The first case swaps two colours that are accepted the other way round. A check with no
  // FORM.PAS to compare gives 2, not the 1 of a stale source.
  const std::vector<std::vector<std::string>> cases = {
      {"convert", "FORM.txt", "--screen-colour", "White", "--text-colour", "Blue"},
      {"convert", "FORM.txt", "--like", "FORM.txt"},
      {"convert", "GONE.txt", "--screen-colour", "1", "--text-colour", "2"},
      {"check", "FORM.txt"},
      {"show", "GONE.txt"},
      {"frobnicate"},
  };
  for (const auto& args : cases) {
    // The remainder keeps the index in range: for the lone "frobnicate" 1 % 1 is 0, so the word is
    // repeated instead of reading past the end.
    SCOPED_TRACE(args[0] + " " + args[1 % args.size()]);
    const ProgramOutcome outcome = RunProgram(args, folder.Path());
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err.rfind("screen-designer", 0), 0u);
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    // The folder is shared by all cases, so a file left by one would also show up in those after
    // it.
    EXPECT_EQ(Entries(folder.Path()), std::vector<std::string>{"FORM.txt"});
  }
}

TEST(CommandLineProgram, AFullStandardOutputIsAFailure) {
  // Every write to /dev/full fails for lack of space, so a program that ignored the result of
  // writing or flushing would end with 0 here.
  const ProgramOutcome outcome = RunProgram({"--help"}, ".", "/dev/full");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.err, "screen-designer: cannot write to standard output\n");
}

// Into a pipe show writes plain text; on a terminal, colours.
TEST(CommandLineProgram, ShowsInColourOnATerminalAndAsTextIntoAPipe) {
  TempFolder folder;
  WriteFile(folder / "FORM.txt", kDesign);
  // The string covers columns 1 to 4 only. The colon in column 5 keeps the row's yellow, which the
  // terminal check below relies on.
  ASSERT_EQ(RunProgram({"convert", "FORM.txt", "--screen-colour", "Blue", "--text-colour", "Yellow",
                        "--string", "1:1-4:LightRed"},
                       folder.Path())
                .status,
            0);

  const ProgramOutcome piped = RunProgram({"show", "FORM.PAS"}, folder.Path());
  EXPECT_EQ(piped.status, 0);
  // The fields as the running form shows them: the real's point in its place.
  EXPECT_EQ(piped.out.rfind("Name:\n\nTotal     .   EUR\n", 0), 0u) << piped.out;
  EXPECT_EQ(piped.out.find('\x1b'), std::string::npos);
  // Without fields the point in column 11 goes too, but EUR must stay in column 15.
  const ProgramOutcome rows = RunProgram({"show", "FORM.PAS", "--no-fields"}, folder.Path());
  EXPECT_EQ(rows.out.rfind("Name:\n\nTotal         EUR\n", 0), 0u) << rows.out;

  // exec puts show in the shell's place, so the exit status waited for is its own.
  TmuxSession session("exec " + ShellQuote(SCREEN_DESIGNER_BINARY) + " show " +
                      ShellQuote(folder / "FORM.PAS"));
  ASSERT_TRUE(session.Started());
  EXPECT_EQ(session.WaitForExit(), 0);
  const Picture picture = TakePicture(session);
  EXPECT_EQ(picture.Glyphs(1, 1, 5), "Name:");
  EXPECT_EQ(picture.Fore(1, 1), 12) << "the string in light red";
  EXPECT_EQ(picture.Back(1, 1), 1);
  EXPECT_EQ(picture.Fore(5, 1), 14) << "the row in yellow";
  // Column 40 lies well past the last text of row 3, which ends in column 17.
  EXPECT_EQ(picture.Back(40, 3), 1) << "on blue to the row's end";
}

// A font that is no regular file, or too large to be one, is named in one
// line: no abort, no memory run out, no wait for a writer, no picture.
TEST(CommandLineProgram, APictureWithAFontThatIsNoFontIsRefusedInOneLine) {
  TempFolder folder;
  WriteFile(folder / "FORM.txt", kDesign);
  std::filesystem::create_directory(folder / "fonts");
  // Nobody ever writes to this FIFO, so a plain open for reading would hang.
  ASSERT_EQ(mkfifo((folder / "fifo.hex").c_str(), 0600), 0);
  WriteFile(folder / "huge.hex", "0041:");
  // Grows the file to one MiB above the limit. Its first bytes look like the start of a font line,
  // so its size is what must get it refused.
  std::filesystem::resize_file(folder / "huge.hex", 65u << 20);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"fonts", "fonts: cannot open: Is a directory"},
      {"fifo.hex", "fifo.hex: cannot open: not a regular file"},
      {"/dev/zero", "/dev/zero: cannot open: not a regular file"},
      {"huge.hex", "huge.hex: larger than 64 MiB, too large for a font"},
      {"missing.hex", "missing.hex: cannot open: No such file or directory"},
  };
  for (const auto& [font, message] : cases) {
    SCOPED_TRACE(font);
    const ProgramOutcome outcome =
        RunProgram({"show", "FORM.txt", "--png", "FORM.png", "--font", font}, folder.Path());
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "screen-designer show: cannot load the font: " + message + "\n");
    EXPECT_FALSE(Exists(folder / "FORM.png"));
  }
}

// Runs ended by a break or a kill request at any moment leave no temporary
// file beside the output, and the output whole: the old source or the new.
TEST(CommandLineProgram, ABreakOrAKillLeavesNoTemporaryFile) {
  TempFolder folder;
  WriteFile(folder / "FORM.txt", kDesign);
  ASSERT_EQ(RunProgram({"convert", "FORM.txt", "--screen-colour", "1", "--text-colour", "14"},
                       folder.Path())
                .status,
            0);
  // Design and colours stay the same, so each later run writes these very bytes and one comparison
  // serves whether the old or the new source is left. A cut-off file would also spoil the runs
  // after it, since they read it through --like.
  const std::string source = ReadFile(folder / "FORM.PAS");
  const auto start = [&folder] {
    ChildOptions options;
    options.folder = folder.Path().string();
    options.out = options.err = ChildOptions::kDiscard;
    return StartExecutable(
        {SCREEN_DESIGNER_BINARY, "convert", "FORM.txt", "--like", "FORM.PAS", "-o", "FORM.PAS"},
        options);
  };
  // How long one run takes here, so that the signals fall all over it.
  const auto before = std::chrono::steady_clock::now();
  int status = start().Wait().wait_status;
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const auto run_micros = std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::steady_clock::now() - before)
                              .count();
  std::mt19937 random(20240601);
  // Delays reach half as far again as the measured run: for 4000 microseconds they go from 0 to
  // 6000, so some signals come before the work, some during it and some after.
  std::uniform_int_distribution<long> delay(0, run_micros + run_micros / 2);
  int killed = 0;
  for (int i = 0; i < 300; ++i) {
    RunningChild child = start();
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    kill(child.Pid(), i % 2 == 0 ? SIGINT : SIGTERM);
    status = child.Wait().wait_status;
    // A stopped run must die of the signal itself, not turn it into an exit status; one that
    // finished first must report success.
    if (WIFSIGNALED(status)) {
      ++killed;
      EXPECT_TRUE(WTERMSIG(status) == SIGINT || WTERMSIG(status) == SIGTERM);
    } else {
      EXPECT_EQ(WEXITSTATUS(status), 0);
    }
  }
  // Without this the test could pass although every run had ended before its signal.
  EXPECT_GT(killed, 0) << "no run was stopped";
  // One look at the end is enough, as a temporary file left by any of the runs would still be
  // there.
  EXPECT_EQ(Entries(folder.Path()), (std::vector<std::string>{"FORM.PAS", "FORM.txt"}));
  EXPECT_EQ(ReadFile(folder / "FORM.PAS"), source);
}

}  // namespace
