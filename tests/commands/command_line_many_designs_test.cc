// SPDX-License-Identifier: MIT
// convert, check and lint of several designs in one call: each as it would
// be alone, every message naming its design, the exit status the worst.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/command_line_run.h"
#include "support/designer_run.h"
#include "support/temp_folder.h"

using namespace testkit;

namespace {

// Gives convert, check and lint several designs in one call and compares the results with those of
// single calls. ThreeDesigns supplies the screen files, and convert must run before check, which
// needs the sources. One bad design must not stop those after it, and the exit status is the
// highest any design earns: 2 for a failure, 1 for findings, 0 otherwise.
const std::vector<std::string> kColours = {"--screen-colour", "Blue", "--text-colour", "White"};

// Takes args by value, so the caller's list stays unchanged while the further options are
// appended.
std::vector<std::string> Args(std::vector<std::string> args,
                              const std::vector<std::string>& more = {}) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Every line of standard error names the command and the design it is about.
void ExpectLinesName(const std::string& err, const std::string& command,
                     const std::vector<std::string>& designs) {
  std::istringstream in(err);
  std::string line;
  size_t k = 0;
  for (; std::getline(in, line); ++k) {
    // Guards designs[k] against more lines than designs. The assertion leaves only this helper,
    // and the calling test goes on.
    ASSERT_LT(k, designs.size()) << err;
    EXPECT_EQ(line.rfind("screen-designer " + command + ": ", 0), 0u) << line;
    EXPECT_NE(line.find(designs[k] + ":"), std::string::npos) << line;
  }
  // Catches too few lines. Together with the loop it asks for exactly one line for each design, in
  // the order given.
  EXPECT_EQ(k, designs.size()) << err;
}

// A and B have nothing to warn about, while the bracketed word in C gives lint one warning.
struct ThreeDesigns {
  ThreeDesigns() {
    folder.Write("A.txt", ScreenFile({"Name [XXXX"}));
    folder.Write("B.txt", ScreenFile({"Code |999"}));
    folder.Write("C.txt", ScreenFile({"Notes [optional]"}));
  }
  // Set up before the constructor's body runs, although declared after it, so the three files land
  // in this folder.
  TempFolder folder{TempFolder::kAsWorkingDirectory};
};

TEST(ManyDesigns, ConvertWritesEachAsAloneAndGoesOnPastAFault) {
  ThreeDesigns rig;
  std::vector<std::string> alone;
  for (const char* name : {"A", "B", "C"}) {
    const CommandOutcome one = RunCommand(Args({"convert", std::string(name) + ".txt"}, kColours));
    ASSERT_EQ(one.status, 0) << one.err;
    alone.push_back(rig.folder.Read(std::string(name) + ".PAS"));
  }
  // Takes the place of the source just generated: convert may overwrite a source of its own, as it
  // does with A.PAS, but must leave other text alone.
  rig.folder.Write("C.PAS", "a hand-written file\r\n");
  // A.scr leads to the same A.PAS as A.txt, which comes first in the call and keeps it.
  rig.folder.Write("A.scr", ScreenFile({"another A"}));

  const CommandOutcome all =
      RunCommand(Args({"convert", "A.txt", "missing.txt", "B.txt", "C.txt", "A.scr"}, kColours));
  EXPECT_EQ(all.status, 2);
  EXPECT_EQ(all.out, "");
  ExpectLinesName(all.err, "convert", {"missing.txt", "C.txt", "A.scr"});
  EXPECT_NE(all.err.find("is an earlier design's"), std::string::npos) << all.err;
  EXPECT_EQ(rig.folder.Read("A.PAS"), alone[0]);  // not A.scr's
  EXPECT_EQ(rig.folder.Read("B.PAS"), alone[1]);
  EXPECT_EQ(rig.folder.Read("C.PAS"), "a hand-written file\r\n");

  const CommandOutcome with_o = RunCommand(Args({"convert", "A.txt", "B.txt", "-o", "X.PAS"}));
  EXPECT_EQ(with_o.status, 2);
  // The call is refused as a whole, with one message and not one for each design, as a single
  // output name cannot serve two.
  EXPECT_EQ(std::count(with_o.err.begin(), with_o.err.end(), '\n'), 1) << with_o.err;
  EXPECT_FALSE(rig.folder.Exists("X.PAS"));
}

TEST(ManyDesigns, CheckTakesEachDesignWithItsOwnSource) {
  ThreeDesigns rig;
  ASSERT_EQ(RunCommand(Args({"convert", "A.txt", "B.txt", "C.txt"}, kColours)).status, 0);
  // A source under another name is known by its first line.
  rig.folder.Write("b-source", rig.folder.Read("B.PAS"));
  const CommandOutcome fresh = RunCommand({"check", "A.txt", "B.txt", "b-source", "C.txt"});
  EXPECT_EQ(fresh.status, 0) << fresh.err;
  EXPECT_EQ(fresh.out + fresh.err, "");

  // The picture grows from 999 to 99999 while B.PAS stays as it was, so check must print a
  // difference.
  rig.folder.Write("B.txt", ScreenFile({"Code |99999"}));
  rig.folder.Write("D.txt", ScreenFile({"no source"}));
  const CommandOutcome stale = RunCommand({"check", "A.txt", "B.txt", "C.txt", "C.PAS", "D.txt"});
  EXPECT_EQ(stale.status, 2);  // D's source is missing: the worst
  EXPECT_EQ(stale.out.rfind("--- B.PAS\n+++ B.PAS converted from B.txt now\n", 0), 0u) << stale.out;
  ExpectLinesName(stale.err, "check", {"D.txt"});

  const CommandOutcome findings = RunCommand({"check", "A.txt", "B.txt"});
  EXPECT_EQ(findings.status, 1);
  // Equal output shows that C and D added nothing to standard output; only D's missing source
  // raised the status from 1 to 2.
  EXPECT_EQ(findings.out, stale.out);
}

TEST(ManyDesigns, LintNamesEachDesignInItsLines) {
  ThreeDesigns rig;
  const CommandOutcome clean = RunCommand({"lint", "A.txt", "B.txt"});
  EXPECT_EQ(clean.status, 0);
  EXPECT_EQ(clean.out, "");
  const CommandOutcome one = RunCommand({"lint", "C.txt"});
  ASSERT_EQ(one.status, 1);
  const CommandOutcome all = RunCommand({"lint", "A.txt", "gone.txt", "C.txt", "B.txt"});
  EXPECT_EQ(all.status, 2);
  // The unreadable file and the clean designs leave no trace in the warnings, which match those of
  // C.txt alone.
  EXPECT_EQ(all.out, one.out);
  EXPECT_EQ(all.out.rfind("C.txt:1:7: warning: ", 0), 0u) << all.out;
  ExpectLinesName(all.err, "lint", {"gone.txt"});
}

}  // namespace
