// SPDX-License-Identifier: MIT
// The web page as a browser draws it: headless Chromium takes a screenshot,
// and the colours stand where the cells put them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/pictures/picture_render.h"
#include "support/png_decode.h"
#include "support/temp_folder.h"

using namespace platform;
using namespace testkit;

namespace {

bool HaveChromium() {
  return std::system("command -v chromium >/dev/null 2>&1") == 0;
}

void Fill(CellBuffer& cells, int col1, int row1, int col2, int row2, ScreenCell cell) {
  for (int row = row1; row <= row2; ++row)
    for (int col = col1; col <= col2; ++col) cells[(row - 1) * kDisplayColumns + col - 1] = cell;
}

// The points looked at lie well inside their areas for any monospace font
// of 16 pixels: cells 8 to 10 wide and 16 to 20 high, after the page's
// margin of 16.
TEST(HtmlPictureInBrowser, ColoursStandWhereTheCellsAre) {
  if (!HaveChromium()) GTEST_SKIP() << "chromium is not installed (tools/install-deps.sh --fuzz)";
  CellBuffer cells;
  Fill(cells, 1, 1, 80, 12, {'W', 0x1F});   // white W's on blue
  Fill(cells, 1, 13, 80, 25, {' ', 0x4F});  // blanks on red
  Fill(cells, 5, 4, 40, 8, {219, 0x1E});    // yellow full blocks on blue
  Fill(cells, 1, 1, 3, 2, {' ', 0x1F});     // a blank corner
  TempFolder folder{TempFolder::kAsWorkingDirectory};
  folder.Write("page.html", HtmlPicture(cells, 25, "check"));
  const std::string command =
      "timeout 120 chromium --headless=new --no-sandbox --disable-gpu "
      "--hide-scrollbars --user-data-dir=" +
      (folder / "profile") + " --window-size=900,600 --screenshot=" + (folder / "shot.png") +
      " file://" + (folder / "page.html") + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  DecodedPng shot = DecodePng(folder.Read("shot.png"));
  ASSERT_TRUE(shot.Ok) << shot.Error;
  ASSERT_EQ(shot.Width, 900u);
  ASSERT_EQ(shot.Height, 600u);

  EXPECT_EQ(shot.At(4, 4), 0x333333u);      // the page around the screen
  EXPECT_EQ(shot.At(20, 24), 0x0000AAu);    // the blank corner
  EXPECT_EQ(shot.At(200, 110), 0xFFFF55u);  // inside the full blocks
  EXPECT_EQ(shot.At(200, 330), 0xAA0000u);  // the red half
  // Right of the blocks, W's: white strokes on blue, and nothing else.
  int white = 0, blue = 0;
  for (int y = 70; y < 150; ++y)
    for (int x = 450; x < 640; ++x) {
      white += shot.At(x, y) == 0xFFFFFFu;
      blue += shot.At(x, y) == 0x0000AAu;
    }
  EXPECT_GT(white, 100);
  EXPECT_GT(blue, 1000);
}

}  // namespace
