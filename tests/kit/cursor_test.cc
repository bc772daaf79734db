// SPDX-License-Identifier: MIT
// The cursor's position and its named shapes.
#include "kit/cursor.h"

#include <gtest/gtest.h>

#include <vector>

#include "kit/text_screen.h"
#include "platform/terminal/scripted_host.h"
#include "support/started_kit.h"

using namespace platform;
using namespace kit;
using namespace testkit;

namespace {

// The corners (1, 1) and (80, 25) are still accepted; a zero or a value past 80 or 25 in either
// coordinate must leave both where they were.
TEST(CursorTest, MoveCursorOnlyMovesOntoTheScreen) {
  struct Case {
    uint8_t col, row;
    bool moves;
  };
  const std::vector<Case> cases = {
      {1, 1, true},   {80, 25, true},  {40, 13, true}, {0, 5, false},
      {81, 5, false}, {10, 26, false}, {10, 0, false}, {255, 255, false},
  };
  for (const Case& c : cases) {
    StartedKit started;
    ScriptedHost& host = started.host;
    Kit& kit = started.kit;
    // The start (33, 7) shares no coordinate with the cases, so a move that is wrongly ignored or
    // that sets just one coordinate shows up.
    host.SetCursorPos(33, 7);
    MoveCursor(kit, c.col, c.row);
    EXPECT_EQ(host.CursorCol(), c.moves ? c.col : 33) << int(c.col) << "," << int(c.row);
    EXPECT_EQ(host.CursorRow(), c.moves ? c.row : 7) << int(c.col) << "," << int(c.row);
  }
}

// Unlike MoveCursor, PlaceCursor must take a position outside the 80 by 25 screen, so that a saved
// (90, 30) can be restored unchanged.
TEST(CursorTest, PlaceCursorPutsBackAnyPositionGetCursorGave) {
  StartedKit started;
  Kit& kit = started.kit;
  PlaceCursor(kit, 90, 30);
  uint8_t col = 0, row = 0, top = 0, bottom = 0;
  GetCursor(kit, col, row, top, bottom);
  EXPECT_EQ(col, 90);
  EXPECT_EQ(row, 30);
  PlaceCursor(kit, 12, 3);
  GetCursor(kit, col, row, top, bottom);
  EXPECT_EQ(col, 12);
  EXPECT_EQ(row, 3);
}

TEST(CursorTest, GetCursorGivesTheLowFourBitsOfTheShape) {
  ScriptedHost host;
  Kit kit(host);
  // Both values have higher bits set: 0x2E & 0x0F is 14 and 0x17 & 0x0F is 7, so a missing mask in
  // GetCursor would show.
  SetCursorShape(kit, 0x2E, 0x17);
  EXPECT_EQ(host.CursorTop(), 0x2E);  // the host keeps what was set
  uint8_t col = 0, row = 0, top = 0, bottom = 0;
  GetCursor(kit, col, row, top, bottom);
  EXPECT_EQ(top, 14);
  EXPECT_EQ(bottom, 7);
}

TEST(CursorTest, NamedShapesDependOnTheDisplay) {
  struct Case {
    const char* what;
    void (*use)(Kit&);
    bool mono;
    uint8_t top, bottom;
  };
  const std::vector<Case> cases = {
      {"half block, colour", UseHalfBlockCursor, false, 4, 7},
      {"half block, mono", UseHalfBlockCursor, true, 8, 13},
      {"underline, colour", UseUnderlineCursor, false, 6, 7},
      {"underline, mono", UseUnderlineCursor, true, 12, 13},
      {"hidden, colour", HideCursor, false, 14, 0},
      {"hidden, mono", HideCursor, true, 14, 0},
  };
  for (const Case& c : cases) {
    ScriptedHost host;
    host.SetMonochrome(c.mono);
    Kit kit(host);
    StartScreenWriter(kit);
    // The shape 1, 2 differs from every expected top and bottom, so a function that leaves either
    // line alone fails.
    SetCursorShape(kit, 1, 2);
    c.use(kit);
    uint8_t col = 0, row = 0, top = 0, bottom = 0;
    GetCursor(kit, col, row, top, bottom);
    EXPECT_EQ(top, c.top) << c.what;
    EXPECT_EQ(bottom, c.bottom) << c.what;
  }
}

}  // namespace
