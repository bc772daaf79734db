// SPDX-License-Identifier: MIT
// The mouse reports the real program asks of a real terminal: all motion
// while a menu or a prompt reads keys, so that the pointer moves the
// highlight and the cursor; only the buttons and drags while the editor
// reads keys, so that a pointer crossing the window types nothing.
#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_support.h"
#include "support/poll.h"

using namespace testkit;

namespace {

// tmux's view of the tracking asked: all motion, button motion, SGR form.
std::string Tracking(const TmuxSession& s) {
  return s.Tmux({"display-message", "-p", "-t", "main",
                 "#{mouse_all_flag}#{mouse_button_flag}#{mouse_sgr_flag}"});
}

bool TrackingBecomes(const TmuxSession& s, const std::string& want) {
  return PollUntil([&] { return Tracking(s) == want; }, kWait);
}

const std::string kAllMotion = "101\n";
const std::string kButtonsOnly = "011\n";

bool TopicHighlighted(const Picture& p, int topic) {
  return p.Glyphs(11, 11 + topic, 1) == "►";
}

TEST(MouseModesE2e, MenusAndPromptsFollowThePointerTheEditorOnlyADrag) {
  DesignerInTmux run;
  ASSERT_TRUE(run.WaitForMainMenu()) << run.Pane().Capture();
  EXPECT_TRUE(TrackingBecomes(run.Pane(), kAllMotion)) << Tracking(run.Pane());
  // The pointer, no button held, where the terminal reports it, then three
  // rows lower: the highlight goes one topic down.
  run.Pane().SendBytes("\x1b[<35;40;13M\x1b[<35;40;16M");
  EXPECT_TRUE(WaitForPicture(run.Pane(), [](const Picture& p) { return TopicHighlighted(p, 2); }))
      << run.Pane().Capture();

  run.Press("F1");
  ASSERT_TRUE(run.WaitForText("Enter Filename of Screen File")) << run.Pane().Capture();
  EXPECT_TRUE(TrackingBecomes(run.Pane(), kAllMotion)) << "the name prompt";
  run.Type("m");
  run.Press("Enter");
  ASSERT_TRUE(run.WaitForText("F10 Exit")) << run.Pane().Capture();
  EXPECT_TRUE(TrackingBecomes(run.Pane(), kButtonsOnly)) << "the editor: " << Tracking(run.Pane());

  // The conversion's colour menu follows the pointer again.
  run.Press("F10");
  ASSERT_TRUE(run.WaitForText("CHOOSE COLOR")) << run.Pane().Capture();
  EXPECT_TRUE(TrackingBecomes(run.Pane(), kAllMotion)) << "the colour menu";
  run.Press("C-c");
  EXPECT_EQ(run.WaitForEnd(), 255);
  EXPECT_TRUE(TrackingBecomes(run.Pane(), "000\n")) << "all reports off at the end";
}

// urxvt reports plain motion as motion with the left button held, and
// never a press: hovering moves the highlight and chooses nothing.
TEST(MouseModesE2e, MotionClaimingAHeldButtonWithNoPressChoosesNothing) {
  TmuxSession::Options options;
  options.term = "rxvt-unicode";
  DesignerInTmux run(options);
  ASSERT_TRUE(run.WaitForMainMenu()) << run.Pane().Capture();
  run.Pane().SendBytes("\x1b[<32;40;13M\x1b[<32;40;16M");
  EXPECT_TRUE(WaitForPicture(run.Pane(), [](const Picture& p) { return TopicHighlighted(p, 2); }))
      << run.Pane().Capture();
  EXPECT_EQ(run.Pane().Capture().find("Enter Filename"), std::string::npos);
  // A real click still chooses: the press, then the release.
  run.Pane().SendBytes("\x1b[<0;40;13M\x1b[<0;40;13m");
  EXPECT_TRUE(run.WaitForText("Enter Filename to Convert")) << run.Pane().Capture();
  run.Press("C-c");
  EXPECT_EQ(run.WaitForEnd(), 255);
}

}  // namespace
