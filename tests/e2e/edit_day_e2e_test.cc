// SPDX-License-Identifier: MIT
// edit's newer keys in a real terminal: the command list, the field
// dialog, go to, centre, the fields list; and the alternate screen, which
// gives the user's screen back at the end.
#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_support.h"
#include "support/child_run.h"
#include "support/files.h"

using namespace testkit;

namespace {

TEST(EditDayE2e, TheCommandListFieldDialogGoToAndCentreWork) {
  DesignerInTmux run({}, "edit E.txt");
  TmuxSession& pane = run.Pane();
  ASSERT_TRUE(WaitForPicture(pane, [](const Picture& p) { return p.Shows(25, "E.txt"); }))
      << pane.Capture();
  // A field by name from the command list, at 2:3.
  pane.SendKeys({"C-g"});
  pane.SendText("2:3");
  pane.SendKeys({"Enter", "C-p"});
  ASSERT_TRUE(WaitForPicture(pane, [](const Picture& p) { return p.Shows(2, "Commands"); }))
      << pane.Capture();
  pane.SendText("new field");
  pane.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForPicture(pane, [](const Picture& p) { return p.Shows(8, "New field at 2:3"); }))
      << pane.Capture();
  pane.SendText("i");
  pane.SendKeys({"Tab", "BSpace", "Enter"});  // 10 places, then 1
  ASSERT_TRUE(WaitForPicture(pane, [](const Picture& p) {
    return p.Glyphs(3, 2, 3) == "\\9 " && p.Shows(25, "2:3");
  })) << pane.Capture();
  // A title centred on row 1.
  pane.SendKeys({"PageUp", "Home", "Home"});
  pane.SendText("Order");
  pane.SendKeys({"C-e"});
  ASSERT_TRUE(WaitForPicture(pane, [](const Picture& p) { return p.Glyphs(38, 1, 5) == "Order"; }))
      << pane.Capture();
  // F7 lists the field by its type.
  pane.SendKeys({"F7"});
  ASSERT_TRUE(WaitForPicture(pane, [](const Picture& p) { return p.Shows(3, "Integer"); }))
      << pane.Capture();
  pane.SendKeys({"Escape", "C-s"});
  ASSERT_TRUE(WaitForPicture(pane, [](const Picture& p) { return p.Shows(25, "Saved"); }))
      << pane.Capture();
  EXPECT_EQ(ReadFile(run.WorkFile("E.txt")), ScreenFile({std::string(37, ' ') + "Order", "  \\9"}));
  // "Order" painted white on blue, the source written; check finds it up to date.
  pane.SendKeys({"PageUp", "End", "Left", "C-k", "Right", "Enter"});
  ASSERT_TRUE(WaitForPicture(pane, [](const Picture& p) {
    return p.Shows(25, "White on Blue") && p.Fore(38, 1) == 15 && p.Back(38, 1) == 1 &&
           p.Fore(3, 2) == 14;
  })) << pane.Capture();
  pane.SendKeys({"F8"});
  ASSERT_TRUE(WaitForPicture(pane, [](const Picture& p) { return p.Shows(25, "Converted into"); }))
      << pane.Capture();
  pane.SendKeys({"C-q"});
  EXPECT_EQ(run.WaitForEnd(), std::optional<int>(0));
  ChildOptions in_work;
  in_work.folder = run.Work();
  const ChildResult check = RunExecutable({SCREEN_DESIGNER_BINARY, "check", "E.txt"}, in_work);
  EXPECT_EQ(check.Status(), 0) << check.out << check.err;
  EXPECT_NE(ReadFile(run.WorkFile("E.PAS")).find("WriteAT(38,1,White,Blue,'Order');"),
            std::string::npos);
}

TEST(EditDayE2e, TheAlternateScreenGivesTheUsersScreenBack) {
  TmuxSession pane("exec bash --norc --noprofile -i",
                   TmuxSession::Options{.env = {"PS1=alt$ ", "HISTFILE="}});
  ASSERT_TRUE(pane.WaitForText("alt$ ", kWait)) << pane.Capture();
  pane.SendText("echo the-users-line");
  pane.SendKey("Enter");
  ASSERT_TRUE(pane.WaitForText("the-users-line", kWait)) << pane.Capture();
  pane.SendText(ShellQuote(SCREEN_DESIGNER_BINARY) + " edit E.txt");
  pane.SendKey("Enter");
  ASSERT_TRUE(WaitForPicture(pane, [](const Picture& p) { return p.Shows(25, "E.txt"); }))
      << pane.Capture();
  EXPECT_EQ(pane.Capture().find("the-users-line"), std::string::npos);  // a screen of its own
  pane.SendKeys({"C-q"});
  ASSERT_TRUE(pane.WaitForText("edit E.txt", kWait)) << pane.Capture();
  const std::string after = pane.Capture();
  EXPECT_NE(after.find("the-users-line"), std::string::npos) << after;
  EXPECT_EQ(after.find("E.txt |"), std::string::npos) << after;  // no status row left
}

}  // namespace
