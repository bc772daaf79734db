// SPDX-License-Identifier: MIT
// The real program in a terminal too small for it: while the notice shows,
// keys are dropped unseen rather than acted on blind, and a break still
// ends the program.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "e2e/e2e_support.h"

using namespace testkit;

namespace {

const std::string kNoticeLine = "this one is 60 x 25";

// Keys typed while the notice shows are given a moment to arrive before the
// terminal grows again.
void TypedUnderTheNotice(DesignerInTmux& run, const std::function<void()>& keys) {
  run.Pane().Resize(60, 25);
  ASSERT_TRUE(run.WaitForText(kNoticeLine)) << run.Pane().Capture();
  keys();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  run.Pane().Resize(80, 25);
}

TEST(SizeNoticeE2e, MainMenuTakesNoKeysUnderTheNotice) {
  DesignerInTmux run;
  ASSERT_TRUE(run.WaitForMainMenu()) << run.Pane().Capture();
  TypedUnderTheNotice(run, [&] {
    run.Press("Down");
    run.Press("Enter");
  });
  // Still the main menu in its first state, not the convert prompt.
  EXPECT_TRUE(run.WaitForMainMenu()) << run.Pane().Capture();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(MainMenuShown(run.Now())) << run.Pane().Capture();
  // The keys work again once the picture is back.
  run.Press("Down");
  EXPECT_TRUE(WaitForPicture(run.Pane(), [](const Picture& p) {
    return p.Glyphs(11, 13, 3) == "►F2";
  })) << run.Pane().Capture();
}

TEST(SizeNoticeE2e, EditorTypesNothingBlind) {
  DesignerInTmux run;
  ASSERT_TRUE(run.WaitForMainMenu()) << run.Pane().Capture();
  run.Press("F1");
  ASSERT_TRUE(run.WaitForText("Enter Filename of Screen File")) << run.Pane().Capture();
  run.Type("b");
  run.Press("Enter");
  ASSERT_TRUE(run.WaitForText("F10 Exit")) << run.Pane().Capture();
  run.Press("F2");
  TypedUnderTheNotice(run, [&] { run.Type("xyz"); });
  ASSERT_TRUE(run.WaitForText("F10 Exit")) << run.Pane().Capture();
  run.Type("a");
  EXPECT_TRUE(WaitForPicture(run.Pane(), [](const Picture& p) { return p.Glyphs(1, 1, 1) == "a"; }))
      << run.Pane().Capture();
  EXPECT_EQ(run.Now().Glyphs(1, 1, 4), "a   ");
}

TEST(SizeNoticeE2e, BreakEndsTheProgramUnderTheNotice) {
  DesignerInTmux run;
  ASSERT_TRUE(run.WaitForMainMenu()) << run.Pane().Capture();
  run.Pane().Resize(60, 25);
  ASSERT_TRUE(run.WaitForText(kNoticeLine)) << run.Pane().Capture();
  run.Press("C-c");
  EXPECT_EQ(run.WaitForEnd(), 255);
}

}  // namespace
