// SPDX-License-Identifier: MIT
// Any sequence of the newer edits (rows, columns, centring, fields placed,
// colours painted, inserting inside a frame), followed by as many undos,
// gives back the file and its colours; as many redos give the end again.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "edit/editor_events.h"
#include "edit/editor_session.h"
#include "support/files.h"
#include "support/temp_folder.h"

using namespace edit;
using namespace edittest;
using namespace platform;

namespace {

using Action = std::vector<InputEvent>;

std::vector<Action> NewEdits() {
  return {
      {KeyEvent(CtrlKey('R'))},
      {KeyEvent(CtrlKey('D'))},
      {KeyEvent(CtrlKey('T'))},
      {KeyEvent(CtrlKey('U'))},
      {KeyEvent(CtrlKey('E'))},
      // A field refused leaves the dialog up, with its reason: Esc leaves it.
      {KeyEvent(CtrlKey('N')), KeyEvent(13), KeyEvent(27)},
      {KeyEvent(CtrlKey('N')), KeyEvent('l'), KeyEvent(9), KeyEvent(8), KeyEvent(13), KeyEvent(27)},
      {KeyEvent(CtrlKey('K')), ScanEvent(kScanRight), KeyEvent(13)},
      {KeyEvent(CtrlKey('K')), ScanEvent(kScanDown), ScanEvent(kScanLeft), KeyEvent(13)},
      {ScanEvent(kScanIns), KeyEvent('q'), ScanEvent(kScanIns)},
      {ScanEvent(kScanIns), ScanEvent(kScanDel), ScanEvent(kScanIns)},
      // Moves and selections between them, which change nothing.
      {ScanEvent(kScanEnd)},
      {ScanEvent(kScanHome)},
      {KeyEvent(13)},
      {ScanEvent(kScanDown)},
      {ScanEvent(kScanRight)},
      {ScanEvent(kScanRight, kShift)},
      {ScanEvent(kScanDown, kShift)},
      {KeyEvent(CtrlKey('G')), KeyEvent('3'), KeyEvent(':'), KeyEvent('4'), KeyEvent(13)},
  };
}

TEST(UndoProperty, TheNewEditsUndoneGiveTheFileBack) {
  testkit::TempFolder folder;
  folder.Write("start.txt", testkit::ScreenFile(
                                {"  Order", " \xDA\xC4\xC4\xC4\xC4\xC4\xC4\xBF", " \xB3 ab   \xB3",
                                 " \xC0\xC4\xC4\xC4\xC4\xC4\xC4\xD9", "", "Name: [XXXX"}));
  const std::vector<Action> actions = NewEdits();
  for (uint32_t seed = 1; seed <= 150; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    ScriptedHost host;
    EditorSession s(host, folder / "start.txt");
    const DesignGrid start = s.Grid();
    const design::ConversionChoices start_colours = s.Colours();
    const int count = 40;
    for (int i = 0; i < count; ++i) {
      for (const InputEvent& e : actions[random() % actions.size()]) s.Handle(e);
      ASSERT_EQ(s.CurrentPanel(), Panel::kNone);
    }
    const DesignGrid end = s.Grid();
    const design::ConversionChoices end_colours = s.Colours();
    for (int i = 0; i < count; ++i) s.Handle(KeyEvent(CtrlKey('Z')));
    EXPECT_EQ(s.Grid(), start);
    EXPECT_EQ(s.Colours(), start_colours);
    EXPECT_FALSE(s.Changed());
    for (int i = 0; i < count; ++i) s.Handle(KeyEvent(CtrlKey('Y')));
    EXPECT_EQ(s.Grid(), end);
    EXPECT_EQ(s.Colours(), end_colours);
  }
}

}  // namespace
