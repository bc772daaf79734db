// SPDX-License-Identifier: MIT
// The README's pictures: the runs reach the screens the captions describe,
// and the committed images show exactly what the renderer draws of them now.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pictures/picture_render.h"
#include "support/files.h"
#include "support/png_decode.h"
#include "support/readme_screens.h"
#include "support/screen_region.h"

using namespace platform;
using namespace testkit;

namespace {

// Whether a row shows the text (code page 437 bytes) anywhere.
bool Shows(const CellBuffer& cells, std::string_view text) {
  for (int row = 1; row <= kDisplayRows; ++row)
    if (Region(cells, 1, row, kDisplayColumns, row).find(Glyphs(text)) != std::string::npos)
      return true;
  return false;
}

TEST(ReadmePictures, TheRunsReachTheScreensTheCaptionsDescribe) {
  std::vector<ReadmeScreen> screens = ReadmeScreens();
  ASSERT_EQ(screens.size(), 5u);
  EXPECT_EQ(screens[0].Name, "main-menu");
  EXPECT_TRUE(Shows(screens[0].Cells, "Main Menu"));
  EXPECT_TRUE(Shows(screens[0].Cells,
                    "\x10"
                    "F1 Edit a Screen"));

  EXPECT_EQ(screens[1].Name, "editing");
  const CellBuffer& editing = screens[1].Cells;
  EXPECT_EQ(Region(editing, 10, 4, 61, 4), Glyphs("\xC9" + std::string(50, '\xCD') + "\xBB"));
  EXPECT_EQ(Region(editing, 10, 15, 61, 15), Glyphs("\xC8" + std::string(50, '\xCD') + "\xBC"));
  EXPECT_EQ(Region(editing, 10, 8, 42, 8), "║ Name:     [XXXXXXXXXXXXXXXXXXXX");
  EXPECT_EQ(Region(editing, 1, 25, 9, 25), "F1 Draw  ");
  // Typing mode is on: its label blinks white on red.
  EXPECT_EQ(editing[24 * kDisplayColumns + 10].Attribute, 0xCF);

  EXPECT_EQ(screens[2].Name, "converting");
  const CellBuffer& converting = screens[2].Cells;
  EXPECT_TRUE(Shows(converting, "FOR TEXT"));
  EXPECT_TRUE(Shows(converting, "\x10P Bright White"));
  EXPECT_TRUE(Shows(converting, "Name:   "));
  EXPECT_FALSE(Shows(converting, "[XXX"));  // the markers blanked

  EXPECT_EQ(screens[3].Name, "trying");
  const CellBuffer& trying = screens[3].Cells;
  EXPECT_TRUE(Shows(trying, "Customer:   Jane Doe"));
  EXPECT_TRUE(Shows(trying, "Account:    10442"));  // the letter refused
  EXPECT_TRUE(Shows(trying, "Branch:   19 "));

  EXPECT_EQ(screens[4].Name, "edit");
  const CellBuffer& edit = screens[4].Cells;
  EXPECT_EQ(Region(edit, 1, 25, 23, 25), "ORDER.txt | Type | 7:15");
  // The block from "Customer:" to "Quantity:" in reverse, the rest as drawn.
  for (const int row : {5, 6, 7}) {
    EXPECT_EQ(edit[static_cast<size_t>((row - 1) * kDisplayColumns + 5)].Attribute, 0x70) << row;
    EXPECT_EQ(edit[static_cast<size_t>((row - 1) * kDisplayColumns + 15)].Attribute, 0x07) << row;
  }
  EXPECT_EQ(edit[static_cast<size_t>(7 * kDisplayColumns + 5)].Attribute, 0x07);
  EXPECT_EQ(Region(edit, 6, 5, 14, 5), "Customer:");
}

TEST(ReadmePictures, TheCommittedPicturesAreUpToDate) {
  GlyphFont font;
  std::string error;
  ASSERT_TRUE(LoadGlyphFont(DefaultFontPath(), font, error)) << error;
  for (const ReadmeScreen& screen : ReadmeScreens()) {
    SCOPED_TRACE(screen.Name);
    const std::string path =
        std::string(TESTS_SOURCE_DIR) + "/../docs/pictures/" + screen.Name + ".png";
    DecodedPng committed = DecodePng(ReadFile(path));
    ASSERT_TRUE(committed.Ok) << path << ": " << committed.Error;
    DecodedPng now = DecodePng(PngPicture(screen.Cells, font));
    ASSERT_TRUE(now.Ok) << now.Error;
    // Pixels, not bytes: another zlib may pack the same image differently.
    EXPECT_EQ(committed.Width, now.Width);
    EXPECT_EQ(committed.Height, now.Height);
    EXPECT_TRUE(committed.Rgb == now.Rgb) << path << " is stale: run make pictures";
  }
}

}  // namespace
