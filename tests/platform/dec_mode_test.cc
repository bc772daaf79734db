// SPDX-License-Identifier: MIT
// The terminal's private modes, by golden bytes: the bytes a run sends at its
// start and end must stay what terminals understand.
#include "platform/terminal/dec_mode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

TEST(DecMode, BuildsSetResetSaveAndRestoreBytes) {
  EXPECT_EQ(DecSet({DecMode::kAutoWrap}), "\x1b[?7h");
  EXPECT_EQ(DecReset({DecMode::kAutoWrap}), "\x1b[?7l");
  EXPECT_EQ(DecSet({DecMode::kCursorVisible}), "\x1b[?25h");
  EXPECT_EQ(DecSave({DecMode::kMetaSendsEscape}), "\x1b[?1036s");
  EXPECT_EQ(DecRestore({DecMode::kMetaSendsEscape}), "\x1b[?1036r");
  EXPECT_EQ(DecSet({}), "");
}

TEST(DecMode, GivesSeveralModesInTheOrderAsked) {
  EXPECT_EQ(DecSet({DecMode::kMouseClicks, DecMode::kMouseButtonMotion, DecMode::kMouseSgr}),
            "\x1b[?1000h\x1b[?1002h\x1b[?1006h");
  EXPECT_EQ(DecReset({DecMode::kMouseSgr, DecMode::kMouseButtonMotion, DecMode::kMouseClicks}),
            "\x1b[?1006l\x1b[?1002l\x1b[?1000l");
}

// Menus and prompts want all motion, the editor only the buttons; every
// change costs the fewest bytes that leave the terminal in the mode asked.
TEST(DecMode, MouseReportChangesGoBetweenTheModes) {
  using enum MouseReports;
  struct Case {
    MouseReports from, to;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {kOff, kButtons, "\x1b[?1000h\x1b[?1002h\x1b[?1006h"},
      {kOff, kAnyMotion, "\x1b[?1000h\x1b[?1003h\x1b[?1006h"},
      {kButtons, kAnyMotion, "\x1b[?1003h"},
      {kAnyMotion, kButtons, "\x1b[?1003l\x1b[?1002h"},
      {kButtons, kOff, "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l"},
      {kAnyMotion, kOff, "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l"},
      {kButtons, kButtons, ""},
      {kAnyMotion, kAnyMotion, ""},
      {kOff, kOff, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.from) << " to " << int(c.to));
    EXPECT_EQ(MouseReportChange(c.from, c.to), c.bytes);
  }
}

}  // namespace
