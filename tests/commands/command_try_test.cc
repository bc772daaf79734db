// SPDX-License-Identifier: MIT
// try on the command line: a screen file or a generated source, the keys
// from a file, the final screen and the values printed, and its exit
// statuses; bad input runs nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "commands/command_run.h"
#include "support/command_line_run.h"
#include "support/files.h"
#include "support/temp_folder.h"

using namespace testkit;

namespace {

// Runs try on files in a temporary folder and checks its status, the screen and the field values
// it prints. The fixture writes one design with three fields, and the keys come from a file, so no
// terminal is needed. Keys fill the fields in order, a tab moving to the next; F10 or Esc ends the
// run with 0, Ctrl-C with 255, and unusable input gives 2 with nothing on standard output. One
// test converts the design first and runs the generated source instead.
struct TryOutcome {
  int status;
  std::string out, err;
};

// Calls the command directly, so args must not begin with the word "try", unlike those for
// RunCommand.
TryOutcome Try(const std::vector<std::string>& args) {
  RecordingIo io;
  const int status = commands::RunTry(args, io);
  return {status, io.out, io.err};
}

class TryCommand : public testing::Test {
 protected:
  void SetUp() override {
    // Rows count from 0 here, so rows[1] is the second screen line. Each replacement is as long as
    // the span it covers (24 and 15), which keeps the rows 80 wide.
    std::vector<std::string> rows(24, std::string(80, ' '));
    rows[1].replace(2, 24, "Name: [XXXXXXXX Age: ~99");
    rows[2].replace(2, 15, "Price: |9999.99");
    WriteFile(Design(), CrLfLines(rows));
  }
  std::string Design() const { return (folder_ / "FORM.txt"); }
  // There is one key file per folder, so a second call in a test overwrites the keys of the first.
  std::string Keys(const std::string& bytes) const {
    WriteFile((folder_ / "keys"), bytes);
    return (folder_ / "keys");
  }
  static void AddColours(std::vector<std::string>& args) {
    for (const char* a : {"--screen-colour", "blue", "--text-colour", "yellow"}) args.push_back(a);
  }
  TempFolder folder_;
};

TEST_F(TryCommand, AScreenFileFilledByKeysPrintsTheScreenAndTheValues) {
  // The x typed in the Age field is refused, so "4x2" leaves 42. The closing escape sequence is
  // F10.
  std::vector<std::string> args = {Design(), "--keys", Keys("Ann Lee\t4x2\t19.95\x1b[21~")};
  AddColours(args);
  const TryOutcome run = Try(args);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // The output has all 24 rows without trailing blanks: an empty one, the two with fields, and 21
  // more empty ones. Each marker has become a blank, hence two blanks after "Name:". Price shows
  // four: one from the design, one for the marker and two because 19.95 is set to the right in
  // seven places.
  EXPECT_EQ(run.out, "\n  Name:  Ann Lee  Age:  42\n  Price:    19.95\n" + std::string(21, '\n') +
                         "items[1].s = 'Ann Lee'\nitems[2].b = 42\nitems[3].r = 19.95\n");
  // Nothing was written beside the design.
  EXPECT_FALSE(std::filesystem::exists((folder_ / "FORM.PAS")));
}

TEST_F(TryCommand, JsonHoldsTheScreenAndTheValues) {
  std::vector<std::string> args = {Design(), "--json", "--keys", Keys("O'K\\\x1b")};
  AddColours(args);
  const TryOutcome run = Try(args);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.substr(0, 13), "{\"screen\":[\"\"");
  // Esc gave up the first field's change.
  EXPECT_NE(
      run.out.find("\"end\":\"Esc\",\"fields\":[{\"field\":1,\"member\":\"s\",\"value\":\"\"}"),
      std::string::npos)
      << run.out;
}

TEST_F(TryCommand, CtrlCEndsWith255AndNoValues) {
  // Byte 3 is Ctrl-C. What was typed before it still shows on the printed screen, but no values
  // follow.
  std::vector<std::string> args = {Design(), "--keys", Keys("Ann\x03more")};
  AddColours(args);
  const TryOutcome run = Try(args);
  EXPECT_EQ(run.status, 255);
  EXPECT_NE(run.out.find("Name:  Ann"), std::string::npos);
  EXPECT_EQ(run.out.find("items["), std::string::npos);
}

// A bracketed paste among the keys is typed, as in a terminal, where try
// does not ask for pastes.
TEST_F(TryCommand, APasteAmongTheKeysIsTyped) {
  std::vector<std::string> args = {Design(), "--keys",
                                   Keys("\x1b[200~Ann Lee\t42\x1b[201~\t19.95\x1b[21~")};
  AddColours(args);
  const TryOutcome run = Try(args);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("items[1].s = 'Ann Lee'\nitems[2].b = 42\nitems[3].r = 19.95\n"),
            std::string::npos)
      << run.out;
}

TEST_F(TryCommand, AGeneratedSourceRunsWithItsOwnColours) {
  // The design's colours go into the source here, so the run below gives none.
  std::vector<std::string> convert = {"convert", Design(), "-o", (folder_ / "FORM.PAS")};
  AddColours(convert);
  ASSERT_EQ(RunCommand(convert).status, 0);
  const TryOutcome run = Try({(folder_ / "FORM.PAS"), "--keys", Keys("Bo\t7\x1b[21~")});
  EXPECT_EQ(run.status, 0) << run.err;
  // F10 came while the second field was being filled, so the third was not reached and prints as
  // 0.0.
  EXPECT_NE(run.out.find("items[1].s = 'Bo'\nitems[2].b = 7\nitems[3].r = 0.0\n"),
            std::string::npos)
      << run.out;
}

TEST_F(TryCommand, BadInputIsOneLineOnStandardErrorAndNothingRuns) {
  WriteFile((folder_ / "BAD.PAS"), "Uses fastkit,iokit,misckit,crt,dos;\r\nnot ours\r\n");
  const std::vector<std::vector<std::string>> cases = {
      {},
      {Design()},  // a screen file needs its colours
      {Design(), Design(), "--screen-colour", "blue", "--text-colour", "white"},
      {(folder_ / "missing.txt"), "--like", Design()},
      {(folder_ / "BAD.PAS")},
      {Design(), "--screen-colour", "yellow", "--text-colour", "white"},
      {Design(), "--screen-colour", "blue", "--text-colour", "white", "--keys",
       (folder_ / "no-keys")},
      {Design(), "--frobnicate"},
  };
  for (const std::vector<std::string>& args : cases) {
    SCOPED_TRACE(args.empty() ? "no arguments" : args.back());
    const TryOutcome run = Try(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // This must stop the test: for an empty text size() - 1 wraps round to npos, which is also
    // what find returns, and the one-line check below would pass.
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_EQ(run.err.rfind("screen-designer try: ", 0), 0u) << run.err;
  }
}

TEST_F(TryCommand, TheCommandLineKnowsTryAndItsHelp) {
  const CommandOutcome help = RunCommand({"--help"});
  EXPECT_NE(help.out.find("try FILE"), std::string::npos);
  const TryOutcome usage = Try({"--help"});
  EXPECT_EQ(usage.status, 0);
  EXPECT_NE(usage.out.find("iokit.pas"), std::string::npos);
  EXPECT_NE(usage.out.find("README"), std::string::npos);
}

}  // namespace
