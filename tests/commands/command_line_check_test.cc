// SPDX-License-Identifier: MIT
// check: fresh, stale (with the unified diff), and the files it cannot
// judge; and the diff itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "commands/unified_diff.h"
#include "support/command_line_run.h"
#include "support/designer_run.h"

using namespace testkit;

namespace {

// Reads in binary so that line ends and high bytes stay as they are. A file that cannot be opened
// gives an empty string and no error here, so a wrong name shows up as a failing check.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::filesystem::path(TESTS_SOURCE_DIR) / "designer" / "pascal" / name,
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The markers take a column of their own: in row 3 the | stands in column 7, the picture in 8 to
// 13 and EUR in 15 to 17, the columns that the rig's --string option colours.
const std::string kForm = ScreenFile({"Name: [XXXXXXXX", "", "Total |999.99 EUR"});

// A folder holding FORM.txt and FORM.PAS converted from it.
struct CheckRig {
  // EXPECT and not ASSERT, since ASSERT returns from the function it fails in, which a constructor
  // does not allow; after a failed conversion the test runs on.
  CheckRig() {
    folder.Write("FORM.txt", kForm);
    const CommandOutcome made =
        RunCommand({"convert", "FORM.txt", "--screen-colour", "Blue", "--text-colour", "White",
                    "--string", "3:15-17:Yellow+blink"});
    EXPECT_EQ(made.status, 0) << made.err;
  }
  // As a member it is built before the constructor's body runs, so the relative names used there
  // already land in the temporary folder.
  TempFolder folder{TempFolder::kAsWorkingDirectory};
};

TEST(CommandLineCheck, AFreshSourcePassesSilently) {
  CheckRig rig;
  // With the design alone, check derives FORM.PAS from FORM.txt; with both names it takes the
  // source given.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"check", "FORM.txt"}, {"check", "FORM.txt", "FORM.PAS"}}) {
    const CommandOutcome outcome = RunCommand(args);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
  }
}

// The pair comes from the fixtures and not from a conversion in the test, so a converter whose
// output changes fails here even where a source it has just made still passes.
TEST(CommandLineCheck, TheGoldenPairIsFresh) {
  TempFolder folder{TempFolder::kAsWorkingDirectory};
  folder.Write("golden_screen.txt", Fixture("golden_screen.txt"));
  folder.Write("golden_screen.PAS", Fixture("golden_screen.PAS"));
  const CommandOutcome outcome = RunCommand({"check", "golden_screen.txt"});
  EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
}

TEST(CommandLineCheck, AStaleSourceShowsTheDifferingLines) {
  CheckRig rig;
  // A label changed, and the coloured string's text with it.
  rig.folder.Write("FORM.txt", ScreenFile({"Name: [XXXXXXXX", "", "Summe |999.99 USD"}));
  const std::string before = rig.folder.Read("FORM.PAS");

  const CommandOutcome outcome = RunCommand({"check", "FORM.txt"});

  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "");
  const std::string blanks(63, ' ');
  EXPECT_EQ(outcome.out,
            "--- FORM.PAS\n"
            "+++ FORM.PAS converted from FORM.txt now\n"
            "@@ -15,7 +15,7 @@\n"
            " Begin\n"
            " FastWrite(1,1,attr(White,Blue),'Name:" +
                std::string(75, ' ') +
                "');\n"
                " FastWrite(1,2,attr(White,Blue),'" +
                std::string(80, ' ') +
                "');\n"
                "-FastWrite(1,3,attr(White,Blue),'Total" +
                std::string(75, ' ') +
                "');\n"
                "+FastWrite(1,3,attr(White,Blue),'Summe" +
                std::string(75, ' ') +
                "');\n"
                " FastWrite(1,4,attr(White,Blue),'" +
                std::string(80, ' ') +
                "');\n"
                " FastWrite(1,5,attr(White,Blue),'" +
                std::string(80, ' ') +
                "');\n"
                " FastWrite(1,6,attr(White,Blue),'" +
                std::string(80, ' ') +
                "');\n"
                "@@ -37,7 +37,7 @@\n"
                " FastWrite(1,22,attr(White,Blue),'" +
                std::string(80, ' ') +
                "');\n"
                " FastWrite(1,23,attr(White,Blue),'" +
                std::string(80, ' ') +
                "');\n"
                " FastWrite(1,24,attr(White,Blue),'" +
                std::string(80, ' ') +
                "');\n"
                "-WriteAT(15,3,Yellow+Blink,Blue,'EUR');\n"
                "+WriteAT(15,3,Yellow+Blink,Blue,'USD');\n"
                " Create_Fields(2);\n"
                " Add_Field(1,2,2,2,2,8,1);\n"
                " Add_Field(2,1,1,1,1,8,3);\n");
  EXPECT_EQ(rig.folder.Read("FORM.PAS"), before) << "check only reads";
}

TEST(CommandLineCheck, ShowsBoxCharactersAsATerminalDoes) {
  TempFolder folder{TempFolder::kAsWorkingDirectory};
  // The design holds one byte for each box character, 0xCD for ═ and 0xCB for ╦, while the diff
  // has to show them in UTF-8.
  folder.Write("BOX.txt", ScreenFile({"\xc9\xcd\xbb"}));
  ASSERT_EQ(RunCommand({"convert", "BOX.txt", "--screen-colour", "0", "--text-colour", "7"}).status,
            0);
  folder.Write("BOX.txt", ScreenFile({"\xc9\xcb\xbb"}));
  const CommandOutcome outcome = RunCommand({"check", "BOX.txt"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.out.find("-FastWrite(1,1,attr(LightGray,Black),'╔═╗"), std::string::npos)
      << outcome.out;
  EXPECT_NE(outcome.out.find("+FastWrite(1,1,attr(LightGray,Black),'╔╦╗"), std::string::npos);
}

TEST(CommandLineCheck, CannotTellAboutMissingFilesOrOthersSources) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    // Part of the error text, looked up with find, so a case may give only its start.
    std::string message;
  };
  const std::vector<Case> cases = {
      {"no design", {"check", "NONE.txt", "FORM.PAS"}, "cannot read NONE.txt"},
      {"no source by the derived name", {"check", "OTHER.txt"}, "cannot read OTHER.PAS"},
      {"a hand-edited source",
       {"check", "FORM.txt", "EDITED.PAS"},
       "EDITED.PAS:16: not a source this program writes: expected \"FastWrite(1,1,"},
      {"a screen file for a source",
       {"check", "FORM.txt", "SCREEN.PAS"},
       "SCREEN.PAS:1: not a source this program writes"},
      {"no arguments", {"check"}, "no design given"},
      {"a source for a design", {"check", "FORM.PAS"}, "'FORM.PAS' is a source"},
      {"two sources after a design",
       {"check", "FORM.txt", "FORM.PAS", "EDITED.PAS"},
       "'EDITED.PAS' is one too many: a source follows its design"},
      {"an option", {"check", "FORM.txt", "--quiet"}, "unknown option '--quiet'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CheckRig rig;
    rig.folder.Write("OTHER.txt", kForm);
    std::string edited = rig.folder.Read("FORM.PAS");
    edited.replace(edited.find("FastWrite(1,1,"), 14, "FastWrite(1, 1,");
    rig.folder.Write("EDITED.PAS", edited);
    // A source's name over a design's bytes: it is refused on its first line by what it holds.
    rig.folder.Write("SCREEN.PAS", kForm);

    const CommandOutcome outcome = RunCommand(c.args);

    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err.rfind("screen-designer check: ", 0), 0u);
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
  }
}

// Makes one line of each letter, so that a case is written as a word and a letter's position is
// its line number.
std::vector<std::string> Lines(std::string_view letters) {
  std::vector<std::string> lines;
  for (char c : letters) lines.emplace_back(1, c);
  return lines;
}

// The format of diff -u: counts left out when 1, an empty range named by
// the line before it, hunks merged when their context would touch.
TEST(UnifiedDiff, WritesTheHunksAsDiffDoes) {
  struct Case {
    std::string before, after;
    std::string hunks;
  };
  const std::vector<Case> cases = {
      {"abc", "abc", ""},
      {"abc", "abd", "@@ -1,3 +1,3 @@\n a\n b\n-c\n+d\n"},
      {"", "a", "@@ -0,0 +1 @@\n+a\n"},
      {"a", "", "@@ -1 +0,0 @@\n-a\n"},
      {"abcdefghij", "abcdXfghij", "@@ -2,7 +2,7 @@\n b\n c\n d\n-e\n+X\n f\n g\n h\n"},
      {"abcdefghijklmnop", "Abcdefghijklmnop", "@@ -1,4 +1,4 @@\n-a\n+A\n b\n c\n d\n"},
      // Six unchanged lines between two changes: one hunk.
      {"abcdefghijklmnop", "abXdefghiYklmnop",
       "@@ -1,13 +1,13 @@\n a\n b\n-c\n+X\n d\n e\n f\n g\n h\n i\n-j\n+Y\n k\n l\n m\n"},
      // Seven: two hunks.
      {"abcdefghijklmnop", "abXdefghijYlmnop",
       "@@ -1,6 +1,6 @@\n a\n b\n-c\n+X\n d\n e\n f\n@@ -8,7 +8,7 @@\n h\n i\n j\n-k\n+Y\n l\n m\n "
       "n\n"},
      {"abc", "aXbc", "@@ -1,3 +1,4 @@\n a\n+X\n b\n c\n"},
      {"abcdefgh", "abcdefh", "@@ -4,5 +4,4 @@\n d\n e\n f\n-g\n h\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before + " -> " + c.after);
    const std::string diff = commands::UnifiedDiff(Lines(c.before), Lines(c.after), "old", "new");
    // Equal inputs give an empty text, without even the two name lines.
    EXPECT_EQ(diff, c.hunks.empty() ? "" : "--- old\n+++ new\n" + c.hunks);
  }
}

}  // namespace
