// SPDX-License-Identifier: MIT
#include "designer/colour_choices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designer/designer.h"
#include "designer/program_start.h"
#include "kit/cell_writes.h"
#include "kit/frames.h"
#include "kit/key_reader.h"
#include "platform/terminal/scripted_host.h"
#include "support/designer_run.h"

using namespace platform;
using namespace kit;
using namespace designer;
using namespace design;
using namespace testkit;

namespace {

// A started kit and a designer on it.
struct ColourRig : StartedDesigner {};

// The rig with a screen image whose 24 rows each fill the whole width.
class ColourChoicesTest : public ::testing::Test, protected ColourRig {
 protected:
  ColourChoicesTest() {
    // Rows are padded to the full 80 columns because a redisplay reaches only as far as a row's
    // text. Shorter rows would leave cells that ExpectImageShownIn counts as wrong.
    for (int r = 1; r <= 24; ++r) d.Image.Row(r) = Padded("row " + std::to_string(r), 80);
  }

  // Every cell of rows 1 to 24 shows the image in this attribute.
  void ExpectImageShownIn(uint8_t attribute) {
    for (int r = 1; r <= 24; ++r) {
      EXPECT_EQ(host.RowText(r), d.Image.Row(r).Str()) << "row " << r;
      for (int c = 1; c <= 80; ++c) {
        // The fatal form leaves the helper at the first wrong cell, which avoids up to 1920
        // reports of the same mistake.
        ASSERT_EQ(host.Cell(c, r).Attribute, attribute) << "column " << c << " row " << r;
      }
    }
  }
};

// Holds the keys for each of the two menus, then the colour names and numbers expected from them.
// The numbers run one below the topic's place in the menu.
struct ChoiceCase {
  const char* name;
  std::vector<KeyCode> screen_keys;
  std::vector<KeyCode> text_keys;
  const char* screen_name;
  const char* text_name;
  uint8_t back;
  uint8_t fore;
};

TEST(ColourChoices, BothChoicesStoreNamesAndRedisplay) {
  // Letters pick a topic by its place in the alphabet, in either case: P is the 16th topic and
  // gives colour 15, i is the 9th and gives 8, M is the 13th and gives 12. Function keys count the
  // same way, so kKeyF1 + 7 is the eighth topic, Light Gray. The stored name can differ from the
  // topic shown: Bright White is stored as White.
  const std::vector<ChoiceCase> cases = {
      {"Enter at once in both menus", {kKeyEnter}, {kKeyEnter}, "Black", "Black", 0, 0},
      {"Blue and Bright White", {kKeyDown, kKeyEnter}, {'P'}, "Blue", "White", 1, 15},
      {"Light Gray by its function key", {kKeyF1 + 7}, {'i'}, "LightGray", "DarkGray", 7, 8},
      // Up from the first topic wraps to the last: the screen menu ends at Light Gray.
      {"Up wraps to the last background",
       {kKeyUp, kKeyEnter},
       {kKeyUp, kKeyEnter},
       "LightGray",
       "White",
       7,
       15},
      // A function key past the eighth topic chooses nothing.
      {"F9 is no background", {kKeyF1 + 8, kKeyEnter}, {kKeyEnter}, "Black", "Black", 0, 0},
      {"Esc takes the highlighted topic",
       {kKeyDown, kKeyDown, kKeyEsc},
       {kKeyEsc},
       "Green",
       "Black",
       2,
       0},
      {"Esc after moving in the text menu",
       {kKeyEsc},
       {kKeyDown, kKeyDown, kKeyDown, kKeyEsc},
       "Black",
       "Cyan",
       0,
       3},
      {"Light Red on Red", {kKeyF1 + 4}, {'M'}, "Red", "LightRed", 4, 12},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new rig for each case, so no colour or unread key carries over from the one before.
    ColourRig rig;
    ScriptedHost& fresh_host = rig.host;
    Designer& fresh = rig.d;
    // The keys for both menus are queued before either opens. The first menu must take exactly its
    // own share, or the second starts with the wrong key.
    for (KeyCode k : c.screen_keys) Press(fresh_host, k);
    for (KeyCode k : c.text_keys) Press(fresh_host, k);
    fresh.Image.Row(1) = Padded("first row", 80);

    ChooseScreenColour(rig.kit, fresh.Image, fresh.Colours);
    ChooseTextColour(rig.kit, fresh.Image, fresh.Colours);

    // Shows that the two menus together used up the queued keys.
    EXPECT_TRUE(fresh_host.ScriptDone());
    EXPECT_EQ(fresh.Colours.ScreenColourName.Str(), c.screen_name);
    EXPECT_EQ(fresh.Colours.TextColourName.Str(), c.text_name);
    EXPECT_EQ(fresh.Colours.RedisplayBack, c.back);
    EXPECT_EQ(fresh.Colours.RedisplayFore, c.fore);
    // Row 1 lies under neither menu, so it shows the last redisplay.
    for (int col = 1; col <= 80; ++col) {
      ASSERT_EQ(fresh_host.Cell(col, 1).Attribute, attr(c.fore, c.back)) << col;
    }
    EXPECT_EQ(fresh_host.RowText(1), fresh.Image.Row(1).Str());
  }
}

TEST_F(ColourChoicesTest, ScreenChoiceRedisplaysInWhiteOnTheNewBackground) {
  d.Colours.RedisplayFore = 12;  // whatever the rows were shown in before
  d.Colours.RedisplayBack = 0;
  // Puts the rows on the screen in the old colours first, so that the check at the end proves they
  // were shown again.
  RedisplayImage(kit, d.Image, d.Colours);
  PressKeys({kKeyF1 + 2});  // Green

  ChooseScreenColour(kit, d.Image, d.Colours);

  // The screen choice sets the foreground to 15 but stores no text colour name, as the check below
  // shows; that name waits for the text choice.
  EXPECT_EQ(d.Colours.RedisplayFore, 15);
  EXPECT_EQ(d.Colours.RedisplayBack, 2);
  EXPECT_EQ(d.Colours.ScreenColourName.Str(), "Green");
  EXPECT_TRUE(d.Colours.TextColourName.Empty());
  // The menu's window is gone and every row shows white on green.
  ExpectImageShownIn(attr(15, 2));
}

TEST_F(ColourChoicesTest, TextChoiceKeepsTheBackground) {
  // O is the 15th topic, Yellow, with the number 14. Together with Blue, number 1, this gives the
  // attribute checked below.
  PressKeys({kKeyF1 + 1, 'O'});  // Blue, then Yellow
  ChooseScreenColour(kit, d.Image, d.Colours);
  ChooseTextColour(kit, d.Image, d.Colours);
  ExpectImageShownIn(attr(14, 1));
}

TEST_F(ColourChoicesTest, ShortRowsAreRedisplayedOnlyAsFarAsTheyReach) {
  // Fills the screen, row 25 included, with a character and attribute that the image does not use,
  // so an untouched cell can be told from a written one.
  FillArea(kit, 1, 1, 80, 25, 4, 0, 'z');
  // The fixture filled these rows to full width, so they are emptied before two of them are set.
  for (int r = 1; r <= 24; ++r) d.Image.Row(r).Clear();
  d.Image.Row(5) = "ABC";
  d.Image.Row(7) = std::string(80, 'F');  // a full row must not run into row 8
  d.Colours.RedisplayFore = 14;
  d.Colours.RedisplayBack = 1;

  RedisplayImage(kit, d.Image, d.Colours);

  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      // The 3 cells of row 5 and the 80 of row 7 are the ones that may change.
      const bool written = (r == 5 && c <= 3) || r == 7;
      const ScreenCell cell = host.Cell(c, r);
      if (written) {
        ASSERT_EQ(cell.Attribute, attr(14, 1)) << c << "," << r;
        ASSERT_EQ(cell.Character, r == 5 ? "ABC"[c - 1] : 'F') << c << "," << r;
      } else {
        ASSERT_EQ(cell, (ScreenCell{'z', 4})) << c << "," << r;
      }
    }
  }
}

TEST_F(ColourChoicesTest, MenusHoldTheColourTopics) {
  const MenuRecord screen = SetUpScreenColourMenu(kit);
  const MenuRecord text = SetUpTextColourMenu(kit);
  const MenuRecord string = SetUpStringColourMenu(kit);
  EXPECT_EQ(screen.TopicCount, 8);
  EXPECT_EQ(text.TopicCount, 16);
  EXPECT_EQ(string.TopicCount, 16);
  const std::vector<std::string> expected = {
      "Black",     "Blue",          "Green",     "Cyan",        "Red",         "Magenta",
      "Brown",     "Light Gray",    "Dark Gray", "Light Blue",  "Light Green", "Light Cyan",
      "Light Red", "Light Magenta", "Yellow",    "Bright White"};
  // Topics count from 1 and the list of names from 0. The screen menu holds just the first eight
  // names, the ones used as backgrounds.
  for (int k = 1; k <= 16; ++k) {
    if (k <= 8) {
      EXPECT_EQ(screen.Topic[k].Str(), expected[k - 1]);
    }
    EXPECT_EQ(text.Topic[k].Str(), expected[k - 1]);
    EXPECT_EQ(string.Topic[k].Str(), expected[k - 1]);
  }
  // The place after the last screen topic must be empty, so that no bright colour is left in the
  // record.
  EXPECT_TRUE(screen.Topic[9].Empty());
  EXPECT_EQ(screen.Heading2.Str(), "FOR SCREEN");
  EXPECT_EQ(text.Heading2.Str(), "FOR TEXT");
  EXPECT_EQ(string.Heading2.Str(), "FOR TEXT");
}

}  // namespace
