// SPDX-License-Identifier: MIT
#include "designer/coloured_strings.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "design/coloured_string_pieces.h"
#include "designer/colour_choices.h"
#include "designer/designer.h"
#include "designer/program_start.h"
#include "kit/cell_writes.h"
#include "kit/key_reader.h"
#include "platform/terminal/scripted_host.h"
#include "support/designer_run.h"

using namespace platform;
using namespace kit;
using namespace designer;
using namespace design;
using namespace testkit;

namespace {

// Row k of the test image: the alphabet over and over, shifted so that row 3
// reads ABCDEFGHIJKLMNOPQRST... and no two neighbouring rows agree.
std::string AlphabetRow(int k) {
  std::string row;
  for (int c = 1; c <= 80; ++c) row.push_back(static_cast<char>('A' + (c - 1 + k - 3 + 26) % 26));
  return row;
}

constexpr int kShortRow = 5;  // holds "ABC" only

// What the conversion has done by the time the strings are picked: the kit
// started, colours chosen (white on blue) and the image
// redisplayed in them.
struct PickingRig : StartedDesigner {
  PickingRig() {
    for (int r = 1; r <= 24; ++r) d.Image.Row(r) = AlphabetRow(r);
    d.Image.Row(kShortRow) = "ABC";
    d.Colours.ScreenColourName = "Blue";
    d.Colours.TextColourName = "White";
    d.Colours.RedisplayFore = 15;
    d.Colours.RedisplayBack = 1;
    RedisplayImage(kit, d.Image, d.Colours);
  }
};

// The keys that pick columns start..end of a row (from the cursor's home at
// column 1, row 1), then choose a colour, answer the blink question and
// answer the third message.
std::vector<KeyCode> PieceKeys(int row, int start, int end,
                               std::vector<KeyCode> colour = {kKeyEnter}, KeyCode blink = kKeyEnter,
                               KeyCode go_on = kKeyF10) {
  std::vector<KeyCode> keys(static_cast<size_t>(row - 1), kKeyDown);
  keys.insert(keys.end(), static_cast<size_t>(start - 1), kKeyRight);
  keys.push_back(kKeyEnter);
  if (end >= start) {
    keys.insert(keys.end(), static_cast<size_t>(end - start), kKeyRight);
  } else {
    keys.insert(keys.end(), static_cast<size_t>(start - end), kKeyLeft);
  }
  keys.push_back(kKeyEnter);
  keys.insert(keys.end(), colour.begin(), colour.end());
  keys.push_back(blink);
  keys.push_back(go_on);
  return keys;
}

std::string Blanked(std::string row, int c1, int c2) {
  for (int c = c1; c <= c2; ++c) row[static_cast<size_t>(c - 1)] = ' ';
  return row;
}

TEST(BlankPickedPiece, BlanksInPlaceOrPadsShortRows) {
  const std::string full = AlphabetRow(3);
  struct Case {
    const char* name;
    std::string row;
    int c1, c2;
    std::string expected;
  } cases[] = {
      {"inside a full row", full, 10, 14, "ABCDEFGHI     " + full.substr(14)},
      {"to the end of a full row", full, 75, 80, full.substr(0, 74) + "      "},
      {"one character", full, 1, 1, " " + full.substr(1)},
      {"end left of the start", full, 10, 5, full},
      {"row ends inside the piece", "ABCDEFGHIJK", 10, 14, "ABCDEFGHI     "},
      {"row ends just before the piece", "ABCDEFGHI", 10, 14, "ABCDEFGHI     "},
      {"row ends well before the piece", "ABC", 10, 12, "ABC   "},
      {"empty row", "", 1, 3, "   "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Text80 row(std::string_view{c.row});
    BlankPickedPiece(row, c.c1, c.c2);
    EXPECT_EQ(row.Str(), c.expected);
  }
}

TEST(PickColouredStrings, OnePieceGivesOneEntryAndBlanksTheImage) {
  const std::string row3 = AlphabetRow(3);
  struct Case {
    const char* name;
    std::vector<KeyCode> keys;
    int row, column;
    std::string text;
    std::string row_after;
  } cases[] = {
      {"Enter twice at the start", PieceKeys(1, 1, 1), 1, 1, AlphabetRow(1).substr(0, 1),
       Blanked(AlphabetRow(1), 1, 1)},
      {"columns 10 to 14 of row 3", PieceKeys(3, 10, 14), 3, 10, "JKLMN",
       "ABCDEFGHI     " + row3.substr(14)},
      {"a piece ending in column 80", PieceKeys(3, 75, 80), 3, 75, row3.substr(74),
       Blanked(row3, 75, 80)},
      {"Right stops at column 80", PieceKeys(3, 79, 83), 3, 79, row3.substr(78),
       Blanked(row3, 79, 80)},
      {"an end left of the start", PieceKeys(3, 10, 5), 3, 10, "", row3},
      {"the last row", PieceKeys(24, 1, 3), 24, 1, AlphabetRow(24).substr(0, 3),
       Blanked(AlphabetRow(24), 1, 3)},
      {"Down stops at row 24", PieceKeys(26, 2, 2), 24, 2, AlphabetRow(24).substr(1, 1),
       Blanked(AlphabetRow(24), 2, 2)},
      // Up and Down are ignored while the end is picked: the piece stays in row 3.
      {"Up and Down ignored at the end",
       {kKeyDown, kKeyDown, kKeyRight, kKeyEnter, kKeyUp, kKeyDown, kKeyDown, kKeyRight, kKeyEnter,
        kKeyEnter, kKeyEnter, kKeyF10},
       3,
       2,
       "BC",
       Blanked(row3, 2, 3)},
      // Up and Left at the edges, and keys that mean nothing here, change nothing.
      {"edges and other keys at the start",
       {kKeyUp, kKeyLeft, 'x', kKeyF1, kKeyEsc, kKeyEnter, kKeyEnter, kKeyEnter, kKeyEnter,
        kKeyF10},
       1,
       1,
       AlphabetRow(1).substr(0, 1),
       Blanked(AlphabetRow(1), 1, 1)},
      // The display shows blanks beyond the short row's end; the image row
      // gets its blanks appended.
      {"a row shorter than the start column", PieceKeys(kShortRow, 10, 12), kShortRow, 10, "   ",
       "ABC   "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PickingRig rig;
    rig.PressKeys(c.keys);

    PickColouredStrings(rig.d);

    EXPECT_TRUE(rig.host.ScriptDone());
    const ColouredStringTable& t = rig.d.Strings;
    ASSERT_EQ(t.StringCount, 1);
    EXPECT_EQ(t.Entries[1].StringColumn, c.column);
    EXPECT_EQ(t.Entries[1].StringRow, c.row);
    EXPECT_EQ(t.Entries[1].StringText.Str(), c.text);
    EXPECT_EQ(t.Entries[1].StringColourName.Str(), "Black");
    EXPECT_EQ(rig.d.Image.Row(c.row).Str(), c.row_after);
    for (int r = 1; r <= 24; ++r) {
      if (r == c.row) continue;
      EXPECT_EQ(rig.d.Image.Row(r).Str(), r == kShortRow ? "ABC" : AlphabetRow(r)) << "row " << r;
    }
  }
}

TEST(PickColouredStrings, ColourAndBlinkMakeTheColourName) {
  struct Case {
    std::vector<KeyCode> colour;
    KeyCode blink;
    const char* name;
  } cases[] = {
      {{'M'}, 'Y', "LightRed+Blink"},
      {{'M'}, 'N', "LightRed"},
      {{'m'}, kKeyEnter, "LightRed"},  // the question offers no first
      {{'P'}, 'y', "White+Blink"},
      {{'O'}, 'Y', "Yellow+Blink"},
      {{kKeyEsc}, kKeyEsc, "Black"},  // Esc takes the highlighted topic
      {{kKeyDown, kKeyDown, kKeyDown, kKeyEsc}, 'N', "Cyan"},
      {{kKeyUp, kKeyEnter}, 'n', "White"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PickingRig rig;
    rig.PressKeys(PieceKeys(3, 10, 14, c.colour, c.blink));
    PickColouredStrings(rig.d);
    EXPECT_TRUE(rig.host.ScriptDone());
    EXPECT_EQ(rig.d.Strings.Entries[1].StringColourName.Str(), c.name);
  }
}

TEST(PickColouredStrings, AnyKeyButF10GoesOnToTheNextPiece) {
  const KeyCode go_on_keys[] = {kKeyEnter, kKeyEsc, 'a', kKeySpace, kKeyF1, kKeyDown};
  for (KeyCode go_on : go_on_keys) {
    SCOPED_TRACE(testing::Message() << "key " << int{go_on});
    PickingRig rig;
    rig.PressKeys(PieceKeys(3, 10, 14, {'M'}, 'Y', go_on));
    // The same place again: it now holds the blanks the first piece left.
    rig.PressKeys(PieceKeys(3, 10, 14, {'O'}, 'N', go_on));
    rig.PressKeys(PieceKeys(2, 1, 2, {'B'}, 'N', kKeyF10));

    PickColouredStrings(rig.d);

    EXPECT_TRUE(rig.host.ScriptDone());
    const ColouredStringTable& t = rig.d.Strings;
    ASSERT_EQ(t.StringCount, 3);
    EXPECT_EQ(t.Entries[1].StringText.Str(), "JKLMN");
    EXPECT_EQ(t.Entries[1].StringColourName.Str(), "LightRed+Blink");
    EXPECT_EQ(t.Entries[2].StringText.Str(), "     ");
    EXPECT_EQ(t.Entries[2].StringColumn, 10);
    EXPECT_EQ(t.Entries[2].StringRow, 3);
    EXPECT_EQ(t.Entries[2].StringColourName.Str(), "Yellow");
    EXPECT_EQ(t.Entries[3].StringText.Str(), AlphabetRow(2).substr(0, 2));
    EXPECT_EQ(t.Entries[3].StringColourName.Str(), "Blue");
  }
}

// Stopping the script at a point shows the screen as the user sees it there.
struct MessageCase {
  const char* name;
  std::vector<KeyCode> keys;
  std::string message;
  int first_column;
  int cursor_col, cursor_row;
};

TEST(PickColouredStrings, MessagesOnRow25AndTheCursor) {
  const std::vector<MessageCase> cases = {
      {"start", {}, "Move Cursor to Start of String and Press Enter", 17, 1, 1},
      {"start after moving",
       {kKeyDown, kKeyDown, kKeyRight},
       "Move Cursor to Start of String and Press Enter",
       17,
       2,
       3},
      {"end",
       {kKeyDown, kKeyDown, kKeyRight, kKeyEnter, kKeyRight, kKeyUp},
       "Move Cursor to END of String and Press Enter",
       18,
       3,
       3},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.name);
    PickingRig rig;
    rig.PressKeys(c.keys);
    EXPECT_THROW(PickColouredStrings(rig.d), ScriptExhausted);
    const std::string expected =
        std::string(static_cast<size_t>(c.first_column - 1), ' ') + c.message;
    EXPECT_EQ(rig.host.RowText(25), Padded(expected));
    for (int col = 1; col <= 80; ++col) ASSERT_EQ(rig.host.Cell(col, 25).Attribute, 31) << col;
    EXPECT_EQ(rig.host.CursorCol(), c.cursor_col);
    EXPECT_EQ(rig.host.CursorRow(), c.cursor_row);
  }
}

TEST(PickColouredStrings, ThirdMessageHasABlinkingF10) {
  PickingRig rig;
  std::vector<KeyCode> keys = PieceKeys(3, 10, 14);
  keys.pop_back();  // stop at the third message
  rig.PressKeys(keys);
  EXPECT_THROW(PickColouredStrings(rig.d), ScriptExhausted);

  EXPECT_EQ(rig.host.RowText(25),
            Padded(std::string(19, ' ') + "F-10 to EXIT - Any Other Key to Continue"));
  for (int col = 1; col <= 80; ++col) {
    const bool f10 = col >= 20 && col <= 23;
    ASSERT_EQ(rig.host.Cell(col, 25).Attribute, f10 ? 158 : 31) << col;
  }
}

TEST(PickColouredStrings, EachPieceIsFollowedByAClearedAndRedisplayedScreen) {
  PickingRig rig;
  rig.d.Image.Row(12) = "short";  // the blink question's frame stood beyond it
  rig.PressKeys(PieceKeys(3, 10, 14, {'M'}, 'Y', kKeyEnter));
  EXPECT_THROW(PickColouredStrings(rig.d), ScriptExhausted);  // at the next start

  // The picked piece shows as blanks in the common colours, not in its own.
  EXPECT_EQ(rig.host.RowText(3), "ABCDEFGHI     " + AlphabetRow(3).substr(14));
  for (int col = 1; col <= 80; ++col) ASSERT_EQ(rig.host.Cell(col, 3).Attribute, attr(15, 1));
  // Beyond the short row the screen is cleared: the question's frame is gone.
  EXPECT_EQ(rig.host.RowText(12), Padded("short"));
  for (int col = 6; col <= 80; ++col) ASSERT_EQ(rig.host.Cell(col, 12).Attribute, 7) << col;
  EXPECT_EQ(rig.host.CursorCol(), 1);
  EXPECT_EQ(rig.host.CursorRow(), 1);
}

TEST(PickColouredStrings, TheFortiethPieceEndsThePickingWithTheStateIntact) {
  PickingRig rig;
  rig.d.FileName = "FORM.PAS";
  rig.d.Fields.FieldCount = 2;
  rig.d.Fields.Entries[2].FieldPicture = "999";
  for (int j = 1; j <= 40; ++j) {
    const int row = (j - 1) % 24 + 1;
    const int start = (j - 1) / 24 * 10 + 1;
    rig.PressKeys(PieceKeys(row, start, start + 2, {'O'}, 'N', kKeyEnter));
  }
  rig.PressKeys({'x'});  // never read: a full table ends the picking

  PickColouredStrings(rig.d);

  EXPECT_FALSE(rig.host.ScriptDone());
  const ColouredStringTable& t = rig.d.Strings;
  ASSERT_EQ(t.StringCount, 40);
  for (int j = 1; j <= 40; ++j) {
    SCOPED_TRACE(j);
    const int row = (j - 1) % 24 + 1;
    const int start = (j - 1) / 24 * 10 + 1;
    EXPECT_EQ(t.Entries[j].StringRow, row);
    EXPECT_EQ(t.Entries[j].StringColumn, start);
    const std::string original = row == kShortRow ? Padded("ABC") : AlphabetRow(row);
    EXPECT_EQ(t.Entries[j].StringText.Str(), original.substr(static_cast<size_t>(start - 1), 3));
    EXPECT_EQ(t.Entries[j].StringColourName.Str(), "Yellow");
  }
  EXPECT_EQ(rig.d.FileName.Str(), "FORM.PAS");
  EXPECT_EQ(rig.d.Fields.FieldCount, 2);
  EXPECT_EQ(rig.d.Fields.Entries[2].FieldPicture.Str(), "999");
  EXPECT_EQ(rig.d.Colours.ScreenColourName.Str(), "Blue");
  EXPECT_EQ(rig.d.Colours.TextColourName.Str(), "White");
}

}  // namespace
