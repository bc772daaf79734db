// SPDX-License-Identifier: MIT
// edit's command line: what it refuses before the terminal is taken.
#include <gtest/gtest.h>

#include <string>

#include "support/command_line_run.h"
#include "support/files.h"
#include "support/temp_folder.h"

using namespace testkit;

namespace {

// Both ways in which --like can find no generated source give the same message and status 2:
// missing.PAS does not exist, hand.PAS does but is plain Pascal. F.txt is not there either, and
// the refusal still names the --like file.
TEST(EditCommand, LikeNeedsASourceThisProgramGenerated) {
  TempFolder folder{TempFolder::kAsWorkingDirectory};
  folder.Write("hand.PAS", "program hand; begin end.\r\n");
  for (const char* like : {"missing.PAS", "hand.PAS"}) {
    const CommandOutcome outcome = RunCommand({"edit", "F.txt", "--like", like});
    EXPECT_EQ(outcome.status, 2) << like;
    EXPECT_EQ(outcome.err, "screen-designer edit: cannot take the colours of " + std::string(like) +
                               ": no source this program generated is there\n");
    EXPECT_EQ(outcome.out, "");
  }
}

}  // namespace
