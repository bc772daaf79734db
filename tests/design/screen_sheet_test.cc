// SPDX-License-Identifier: MIT
// The screen file's sheet: a load and its saved form agree, and the image
// the field scan takes is what loading the saved file would give.
#include "design/screen_sheet.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace design;

TEST(ScreenSheet, TheSavedFormOfALoadIsSavedAndLoadsBackTheSame) {
  const std::string bytes = "Name [XXXX\r\n\r\nlong " + std::string(90, 'y') + "\r\nlast";
  const ScreenSheet sheet = SheetOfImage(ScreenImageFromBytes(bytes));
  EXPECT_EQ(sheet.Row(1), "Name [XXXX" + std::string(70, ' '));
  EXPECT_EQ(sheet.Row(3), "long " + std::string(75, 'y'));
  EXPECT_EQ(sheet.Row(24), std::string(80, ' '));
  const std::string saved = SavedSheetBytes(sheet);
  EXPECT_EQ(saved.size(), kSavedSheetSize);
  EXPECT_TRUE(IsSavedSheet(saved));
  EXPECT_TRUE(SheetHoldsAll(saved, saved.size()));
  EXPECT_EQ(SheetOfImage(ScreenImageFromBytes(saved)), sheet);
}

TEST(ScreenSheet, ItsImageIsWhatItsSavedFileLoadsAs) {
  // A 13 or a 26 in a cell ends the line or the file when the saved file
  // is loaded; the image follows the load.
  for (const uint8_t stop : {uint8_t{'x'}, uint8_t{13}, uint8_t{26}}) {
    ScreenSheet sheet;
    sheet.SetRow(2, "ab [XX cd");
    sheet.Char(3, 2) = stop;
    sheet.SetRow(5, "|99.9");
    const ScreenImage image = ImageOfSheet(sheet);
    const ScreenImage loaded = ScreenImageFromBytes(SavedSheetBytes(sheet));
    for (int row = 1; row <= kSheetRows; ++row) {
      EXPECT_EQ(image.Row(row).View(), loaded.Row(row).View()) << int{stop} << " row " << row;
    }
  }
}

}  // namespace
