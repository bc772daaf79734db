// SPDX-License-Identifier: MIT
#include "platform/window/relative_motion.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/table_case.h"

using namespace platform;
using namespace testkit;

namespace {

// Each row feeds its moves to one RelativeMotion and compares the steps returned by the last call,
// so what earlier calls left over shows in the result. At scale 1 a step takes 8 units across or
// 16 down, and a larger scale multiplies both.
struct Move {
  int dx, dy, scale;
};
using MotionCase = TestCase<std::vector<Move>, CellSteps>;
class RelativeMouse : public ::testing::TestWithParam<MotionCase> {};

// The steps of the last move of the row.
TEST_P(RelativeMouse, StepsCellByCell) {
  RelativeMotion motion;
  CellSteps last;
  for (const Move& move : GetParam().input) last = motion.Add(move.dx, move.dy, move.scale);
  EXPECT_EQ(last, GetParam().expected);
}

// Turning back: 7 - 1 + 2 makes 8, which would be a step if the rest outlived the change of
// direction.
const std::vector<MotionCase> kMotionCases = {
    {"LessThanACell", {{7, 15, 1}}, {0, 0}},
    {"OneCellEachWay", {{8, 16, 1}}, {1, 1}},
    {"ScaledTwice", {{16, 16, 2}}, {1, 0}},
    {"SeveralCells", {{-40, 50, 1}}, {-5, 3}},
    {"SlowMotionAddsUp", {{3, 0, 1}, {3, 0, 1}, {3, 0, 1}}, {1, 0}},
    {"RestKeptAfterAStep", {{12, 0, 1}, {4, 0, 1}}, {1, 0}},
    {"TurningBackDropsTheRest", {{7, 0, 1}, {-1, 0, 1}, {2, 0, 1}}, {0, 0}},
    {"UpwardsAddsUp", {{0, -10, 1}, {0, -10, 1}}, {0, -1}},
    {"ScaleBelowOneCountsAsOne", {{8, 0, 0}}, {1, 0}},
};
INSTANTIATE_TEST_SUITE_P(Moves, RelativeMouse, ::testing::ValuesIn(kMotionCases), CaseName());

TEST(RelativeMouse, AResetDropsWhatWasLeft) {
  RelativeMotion motion;
  motion.Add(7, 15, 1);
  motion.Reset();
  // With the rest still there, 7 + 1 and 15 + 1 would complete a cell each way.
  EXPECT_EQ(motion.Add(1, 1, 1), CellSteps{});
}

}  // namespace
