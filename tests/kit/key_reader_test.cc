// SPDX-License-Identifier: MIT
// The key reader on the scripted host: keys, extended keys, the mouse, hooks.
#include "kit/key_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/terminal/scripted_host.h"

using namespace platform;
using namespace kit;

namespace {

class KeyReaderTest : public ::testing::Test {
 protected:
  void Start(bool mouse) {
    host.SetMousePresent(mouse);
    StartKeyReader(kit);
  }
  ScriptedHost host;
  Kit kit{host};
};

// The scan-code table, row by row: the first and last scan code of a range and
// the code of its first scan code; dropped ranges have no code.
struct ScanRange {
  int first, last;
  std::optional<int> first_code;
};
const std::vector<ScanRange> kScanTable = {
    {0, 14, {}},   {15, 15, 143},  {16, 25, 144},   {26, 29, {}},   {30, 38, 158},
    {39, 43, {}},  {44, 50, 172},  {51, 58, {}},    {59, 68, 187},  {69, 70, {}},
    {71, 73, 199}, {74, 74, {}},   {75, 75, 203},   {76, 76, {}},   {77, 77, 205},
    {78, 78, {}},  {79, 127, 207}, {128, 140, 134}, {141, 255, {}},
};

TEST_F(KeyReaderTest, EveryScanCodeIsAcceptedOrDroppedByTheTable) {
  Start(false);
  int next = 0;
  for (const ScanRange& r : kScanTable) {
    ASSERT_EQ(r.first, next) << "the table must cover every scan code once";
    next = r.last + 1;
    for (int s = r.first; s <= r.last; ++s) {
      host.Extended(static_cast<uint8_t>(s)).Key('z');
      if (r.first_code) {
        EXPECT_EQ(ReadKeyCode(kit), *r.first_code + (s - r.first)) << "scan " << s;
        EXPECT_EQ(ReadKeyCode(kit), 'z');
      } else {
        EXPECT_EQ(ReadKeyCode(kit), 'z') << "scan " << s << " should be dropped";
      }
      ASSERT_TRUE(host.ScriptDone());
    }
  }
  EXPECT_EQ(next, 256);
}

TEST_F(KeyReaderTest, NamedKeysAndSharedCodes) {
  Start(false);
  struct Case {
    const char* what;
    bool extended;
    uint8_t raw;
    KeyCode code;
  };
  const std::vector<Case> cases = {
      {"Enter", false, 13, kKeyEnter},
      {"Esc", false, 27, kKeyEsc},
      {"Backspace", false, 8, kKeyBackspace},
      {"Tab", false, 9, kKeyTab},
      {"a", false, 'a', 'a'},
      {"character 200", false, 200, 200},
      {"character 1", false, 1, 1},
      {"character 255", false, 255, 255},
      {"F1", true, 59, kKeyF1},
      {"F2", true, 60, kKeyF2},
      {"F10", true, 68, kKeyF10},
      {"Up", true, 72, kKeyUp},
      {"Down", true, 80, kKeyDown},
      {"Left", true, 75, kKeyLeft},
      {"Right", true, 77, kKeyRight},
      {"Home", true, 71, kKeyHome},
      {"End", true, 79, kKeyEnd},
      {"PgUp", true, 73, kKeyPgUp},
      {"PgDn", true, 81, kKeyPgDn},
      {"Ins", true, 82, kKeyIns},
      {"Del", true, 83, kKeyDel},
      {"Shift-Tab", true, 15, 143},
      {"Alt-D", true, 32, kKeyAltD},
      {"Alt-9", true, 128, 134},
      {"Ctrl-PgUp", true, 132, 138},
      {"Ctrl-F11 as Shift-Tab", true, 137, 143},
      {"Ctrl-F12 as Alt-Q", true, 138, 144},
      {"Alt-Q", true, 16, 144},
      {"Alt-F11 as Alt-W", true, 139, 145},
      {"Alt-F12 as Alt-E", true, 140, 146},
      {"Alt-8", true, 127, 255},
  };
  for (const Case& c : cases) {
    if (c.extended)
      host.Extended(c.raw);
    else
      host.Key(c.raw);
    EXPECT_EQ(ReadKeyCode(kit), c.code) << c.what;
  }
}

TEST_F(KeyReaderTest, ADroppedKeyWaitsInTheKeyboardWithoutPolling) {
  Start(true);
  int idle_calls = 0;
  kit.Keys.IdleHook = [&] { ++idle_calls; };
  // Keypad 5, Alt-Enter, Alt-Backspace, then a mouse move and a key: the
  // move happens while the reader sits in the keyboard, so it gives nothing.
  host.Extended(76).Extended(28).Extended(14).MouseTo(40, 20).Key('k');
  EXPECT_EQ(ReadKeyCode(kit), 'k');
  EXPECT_EQ(idle_calls, 1);
  EXPECT_EQ(host.RawKeysRead(), 4);
}

TEST_F(KeyReaderTest, StartKeyReaderDetectsTheMouseAndClearsTheHooks) {
  for (bool mouse : {false, true}) {
    ScriptedHost h;
    h.SetMousePresent(mouse);
    Kit k(h);
    k.Keys.IdleHook = [] {};
    k.Keys.AfterKeyHook = [](uint8_t&) {};
    StartKeyReader(k);
    EXPECT_EQ(k.Keys.MousePresent, mouse);
    EXPECT_EQ(k.Keys.MouseColumnThreshold, mouse ? 1 : 0);
    EXPECT_FALSE(k.Keys.IdleHook);
    EXPECT_FALSE(k.Keys.AfterKeyHook);
  }
}

TEST_F(KeyReaderTest, WithoutAMouseOnlyTheKeyboardCounts) {
  Start(false);
  host.MouseTo(40, 20).MouseButtons(true, false).Key('q');
  EXPECT_EQ(ReadKeyCode(kit), 'q');
  EXPECT_TRUE(host.Pauses().empty());
}

// One mouse position per read, measured from the centring cell (40, 13).
TEST_F(KeyReaderTest, MotionAgainstTheThresholds) {
  struct Case {
    int threshold;
    int col, row;
    std::optional<KeyCode> code;
  };
  const std::vector<Case> cases = {
      {1, 40, 15, kMouseDown},
      {1, 40, 14, {}},
      {1, 40, 11, kMouseUp},
      {1, 40, 12, {}},
      {1, 40, 25, kMouseDown},
      {1, 40, 1, kMouseUp},
      {1, 42, 13, kMouseRight},
      {1, 41, 13, {}},
      {1, 38, 13, kMouseLeft},
      {1, 39, 13, {}},
      {1, 80, 14, kMouseRight},
      {1, 1, 12, kMouseLeft},
      {2, 42, 13, {}},
      {2, 43, 13, kMouseRight},
      {2, 38, 13, {}},
      {2, 37, 13, kMouseLeft},
      {2, 40, 15, kMouseDown},
      {2, 40, 11, kMouseUp},
      // Diagonal moves give the vertical code.
      {1, 45, 15, kMouseDown},
      {1, 30, 15, kMouseDown},
      {1, 45, 11, kMouseUp},
      {2, 30, 10, kMouseUp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "threshold " << c.threshold << " at " << c.col << "," << c.row);
    Start(true);
    kit.Keys.MouseColumnThreshold = static_cast<int16_t>(c.threshold);
    host.MouseTo(c.col, c.row).Key('k');
    if (c.code) {
      EXPECT_EQ(ReadKeyCode(kit), *c.code);
      EXPECT_FALSE(host.ScriptDone());
    }
    EXPECT_EQ(ReadKeyCode(kit), 'k');  // the key was left for the next read
    EXPECT_TRUE(host.Pauses().empty());
    ASSERT_TRUE(host.ScriptDone());
  }
}

TEST_F(KeyReaderTest, EveryReadMeasuresFromTheCentreAgain) {
  Start(true);
  host.MouseBy(0, 3).MouseBy(0, 1).Key('k');
  EXPECT_EQ(ReadKeyCode(kit), kMouseDown);  // row 16
  // Row 14 from the centre, not row 17 from where the last read left it.
  EXPECT_EQ(ReadKeyCode(kit), 'k');
}

TEST_F(KeyReaderTest, ButtonsGiveTheirCodesAfterAPause) {
  struct Case {
    bool left, right;
    std::optional<KeyCode> code;
  };
  const std::vector<Case> cases = {
      {true, false, kMouseLeftButton},
      {false, true, kMouseRightButton},
      {true, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << c.right);
    ScriptedHost h;
    Kit k(h);
    StartKeyReader(k);
    h.MouseButtons(c.left, c.right).MouseButtons(false, false).Key('k');
    if (c.code) {
      EXPECT_EQ(ReadKeyCode(k), *c.code);
      EXPECT_EQ(h.Pauses(), std::vector<int>{200});
      // The presses were taken, so none is left over.
      EXPECT_EQ(k.Pc.MousePressCount(0), 0);
      EXPECT_EQ(k.Pc.MousePressCount(1), 0);
    }
    EXPECT_EQ(ReadKeyCode(k), 'k');
    EXPECT_EQ(h.Pauses().size(), c.code ? 1u : 0u);
  }
}

TEST_F(KeyReaderTest, AHeldButtonRepeatsWithItsPause) {
  Start(true);
  host.MouseButtons(false, true).MouseBy(0, 0).MouseBy(0, 0).MouseButtons(false, false).Key('k');
  EXPECT_EQ(ReadKeyCode(kit), kMouseRightButton);
  EXPECT_EQ(ReadKeyCode(kit), kMouseRightButton);
  EXPECT_EQ(ReadKeyCode(kit), kMouseRightButton);
  EXPECT_EQ(host.Pauses(), (std::vector<int>{200, 200, 200}));
  EXPECT_EQ(ReadKeyCode(kit), 'k');
  EXPECT_EQ(host.Pauses().size(), 3u);
}

// What the mouse does during the 200 ms pause after a button code: the
// presses are counted and drained, and only the buttons' state afterwards
// counts. `presses` are (left, right) going down and up during the pause.
TEST_F(KeyReaderTest, PressesDuringThePauseAreDrained) {
  struct Case {
    const char* name;
    std::vector<std::pair<bool, bool>> during_pause;
    std::vector<KeyCode> codes;  // the reads, up to the key 'q'
  };
  const std::vector<Case> cases = {
      {"a second click: a double click is one click",
       {{false, false}, {true, false}, {false, false}},
       {kMouseLeftButton, 'q'}},
      {"three more clicks",
       {{false, false},
        {true, false},
        {false, false},
        {true, false},
        {false, false},
        {true, false},
        {false, false}},
       {kMouseLeftButton, 'q'}},
      {"a right click after the left one",
       {{false, false}, {false, true}, {false, false}},
       {kMouseLeftButton, 'q'}},
      {"a second press still held after the pause: held, so its code again",
       {{false, false}, {true, false}},
       {kMouseLeftButton, kMouseLeftButton, kMouseLeftButton}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedHost h;
    Kit k(h);
    StartKeyReader(k);
    h.MouseButtons(true, false);
    for (const auto& [left, right] : c.during_pause) h.MouseButtons(left, right).DuringPause();
    h.Key('q');
    for (KeyCode code : c.codes) EXPECT_EQ(ReadKeyCode(k), code);
    if (c.codes.back() == 'q') {
      EXPECT_TRUE(h.ScriptDone());
      EXPECT_EQ(h.Pauses(), std::vector<int>{200});
      EXPECT_EQ(k.Pc.MousePressCount(0), 0) << "the presses during the pause were taken";
    }
  }
}

// A break ends the program at the next key read, whatever the mouse does:
// a button held (its code would repeat every read) or the pointer moving.
TEST_F(KeyReaderTest, ABreakEndsTheProgramWhateverTheMouseDoes) {
  struct Case {
    const char* name;
    std::function<void(ScriptedHost&)> mouse;
    int codes_before;  // mouse codes the reads give before the break
  };
  const std::vector<Case> cases = {
      {"a button held", [](ScriptedHost& h) { h.MouseButtons(true, false); }, 0},
      {"the right button held", [](ScriptedHost& h) { h.MouseButtons(false, true); }, 0},
      {"the pointer moved down", [](ScriptedHost& h) { h.MouseTo(40, 20); }, 0},
      {"a button held for two reads",
       [](ScriptedHost& h) { h.MouseButtons(true, false).MouseBy(0, 0); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedHost h;
    Kit k(h);
    StartKeyReader(k);
    c.mouse(h);
    h.Break().Key('q');
    try {
      for (int i = 0; i <= c.codes_before; ++i) {
        KeyCode code = ReadKeyCode(k);
        EXPECT_GE(code, kMouseUp) << "read " << i;
        EXPECT_LE(code, kMouseLeftButton) << "read " << i;
      }
      FAIL() << "the read should have ended the program";
    } catch (const ProgramEnded& end) {
      EXPECT_EQ(end.exit_code, 255);
      EXPECT_EQ(h.StandardOutput(), "^C\n");
    }
  }
}

TEST_F(KeyReaderTest, MotionReplacesAButtonCodeOfTheSamePass) {
  Start(true);
  // The button goes down on one read and is still held when the pointer moves.
  host.MouseButtons(true, false).MouseTo(40, 16).MouseButtons(false, false).Key('k');
  EXPECT_EQ(ReadKeyCode(kit), kMouseLeftButton);
  EXPECT_EQ(ReadKeyCode(kit), kMouseDown);
  EXPECT_EQ(host.Pauses(), (std::vector<int>{200, 200}));  // the pause is still taken
  EXPECT_EQ(ReadKeyCode(kit), 'k');
}

TEST_F(KeyReaderTest, IdleHookRunsOncePerPollingPass) {
  Start(true);
  int idle_calls = 0;
  kit.Keys.IdleHook = [&] { ++idle_calls; };
  // Each pass takes one mouse event; the pass that takes the last one also
  // finds the key waiting behind it.
  host.MouseBy(0, 0).MouseBy(1, 0).MouseBy(0, 1).Key('k');
  EXPECT_EQ(ReadKeyCode(kit), 'k');
  EXPECT_EQ(idle_calls, 3);
}

TEST_F(KeyReaderTest, AfterKeyHookSeesAndMayChangeTheCode) {
  Start(true);
  std::vector<KeyCode> seen;
  kit.Keys.AfterKeyHook = [&](uint8_t& code) {
    seen.push_back(code);
    code = 0;
  };
  host.Key('a').Extended(59).MouseTo(40, 20).Key('b');
  EXPECT_EQ(ReadKeyCode(kit), 0);
  EXPECT_EQ(ReadKeyCode(kit), 0);
  EXPECT_EQ(ReadKeyCode(kit), 0);
  EXPECT_EQ(seen, (std::vector<KeyCode>{'a', kKeyF1, kMouseDown}));
}

TEST_F(KeyReaderTest, ABreakEndsTheProgram) {
  Start(true);
  host.Break();
  try {
    ReadKeyCode(kit);
    FAIL() << "the read should have ended the program";
  } catch (const ProgramEnded& end) {
    EXPECT_EQ(end.exit_code, 255);
  }
}

}  // namespace
