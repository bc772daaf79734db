// SPDX-License-Identifier: MIT
// The PC's keyboard and mouse driver made of input events: what the events
// of a device that reports cells, and the script's driver-level actions,
// come to in the key reader's questions.
#include "kit/pc_input.h"

#include <gtest/gtest.h>

#include <vector>

#include "kit/key_reader.h"
#include "platform/scan_codes.h"
#include "platform/terminal/scripted_host.h"

using namespace platform;
using namespace kit;

namespace {

MouseReport At(MouseReport::Action action, int button, int col, int row) {
  return MouseReport{action, button, col, row};
}

class PcInputTest : public ::testing::Test {
 protected:
  void SetUp() override { StartKeyReader(kit); }
  ScriptedHost host;
  Kit kit{host};
};

TEST_F(PcInputTest, AReportedCellMovesThePointerByWhatItMovedSinceTheLastReport) {
  // The first report only tells where the device's pointer is; each one
  // after it moves the program's own pointer by the difference.
  host.Mouse(At(MouseReport::Action::Motion, -1, 10, 5))
      .Mouse(At(MouseReport::Action::Motion, -1, 10, 8))
      .Key('k');
  EXPECT_EQ(ReadKeyCode(kit), kMouseDown);  // 3 rows down from the centre
  EXPECT_EQ(ReadKeyCode(kit), 'k');
}

TEST_F(PcInputTest, AClickBetweenTwoReadsGivesItsCodeOnce) {
  struct Case {
    const char* name;
    std::vector<MouseReport> reports;
  };
  const std::vector<Case> cases = {
      {"press and release",
       {At(MouseReport::Action::Press, 0, 40, 13), At(MouseReport::Action::Release, 0, 40, 13)}},
      {"a release with no button named",
       {At(MouseReport::Action::Press, 0, 40, 13), At(MouseReport::Action::Release, -1, 40, 13)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedHost h;
    Kit k(h);
    StartKeyReader(k);
    for (const MouseReport& r : c.reports) h.Mouse(r);
    h.Key('q');
    EXPECT_EQ(ReadKeyCode(k), kMouseLeftButton);
    EXPECT_EQ(ReadKeyCode(k), 'q');
    EXPECT_EQ(h.Pauses(), std::vector<int>{200});
  }
}

TEST_F(PcInputTest, ADoubleClickDuringThePauseCountsOnce) {
  host.Mouse(At(MouseReport::Action::Press, 0, 40, 13));
  host.Mouse(At(MouseReport::Action::Release, 0, 40, 13)).DuringPause();
  host.Mouse(At(MouseReport::Action::Press, 0, 40, 13)).DuringPause();
  host.Mouse(At(MouseReport::Action::Release, 0, 40, 13)).DuringPause();
  host.Key('q');
  EXPECT_EQ(ReadKeyCode(kit), kMouseLeftButton);
  EXPECT_EQ(ReadKeyCode(kit), 'q');
  EXPECT_EQ(kit.Pc.MousePressCount(0), 0) << "the second press was drained with the first";
}

TEST_F(PcInputTest, MotionDuringThePauseCountsAtTheNextRead) {
  // A drag while the program waits out a button's pause: the next read,
  // which puts the pointer in the centre again, starts from where it went.
  host.MouseButtons(true, false);
  host.MouseBy(0, 3).DuringPause();
  host.MouseButtons(false, false).DuringPause();
  host.Key('q');
  EXPECT_EQ(ReadKeyCode(kit), kMouseLeftButton);
  EXPECT_EQ(ReadKeyCode(kit), kMouseDown);
  EXPECT_EQ(ReadKeyCode(kit), 'q');
}

TEST_F(PcInputTest, APlaceWhereNothingActedMovesNothingButCountsForTheNextMotion) {
  host.Mouse(At(MouseReport::Action::Here, -1, 40, 13))
      .Mouse(At(MouseReport::Action::Here, -1, 40, 20))  // under a notice, say
      .Mouse(At(MouseReport::Action::Motion, -1, 40, 21))
      .Key('q');
  // Only one row from the last place: no code.
  EXPECT_EQ(ReadKeyCode(kit), 'q');
}

TEST_F(PcInputTest, KeysWithModifiersAndPastesComeAsThePcsKeys) {
  host.KeyWith(ExtendedKey(kScanUp), kShift).Paste("a\xe2\x96\x91").Key('z');
  EXPECT_EQ(ReadKeyCode(kit), kKeyUp);  // Shift changes nothing on the PC
  EXPECT_EQ(ReadKeyCode(kit), 'a');
  EXPECT_EQ(ReadKeyCode(kit), 176);  // the light shade of code page 437
  EXPECT_EQ(ReadKeyCode(kit), 'z');
}

TEST_F(PcInputTest, NothingToReadEndsTheScriptedRunInsteadOfWaitingForEver) {
  host.Key('a');
  EXPECT_EQ(ReadKeyCode(kit), 'a');
  EXPECT_THROW(ReadKeyCode(kit), ScriptExhausted);
}

}  // namespace
