// SPDX-License-Identifier: MIT
#include "platform/window/window_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/picture_writer.h"
#include "platform/vga_colours.h"
#include "support/png_decode.h"
#include "support/readme_screens.h"
#include "support/table_case.h"

using namespace platform;
using namespace testkit;

namespace {

// Checks the pixels FramePixels makes from a display, a blink phase and a font, together with the
// sums behind them: the cursor's scan lines, the blink phases and the window's scale. Whole
// screens are compared with the decoded PNG of the same cells, using the real font. The blink and
// cursor tests fill their font by hand instead, so that the expected colour of a pixel follows
// from the cell's attribute alone.
constexpr FramePhase kAllShown{true, true};

GlyphFont RealFont() {
  GlyphFont font;
  std::string error;
  // An EXPECT, since gtest's ASSERT macros only work in functions that return void; after a failed
  // load the test goes on with the font as it is.
  EXPECT_TRUE(LoadGlyphFont(DefaultFontPath(), font, error)) << error;
  return font;
}

uint32_t Rgb(const std::vector<uint8_t>& pixels, int x, int y) {
  // A frame holds one colour number per pixel, row after row; VgaColour turns it into the form in
  // which the decoded PNG gives its pixels.
  return VgaColour(pixels[static_cast<size_t>(y) * kPictureWidth + x]);
}

Display DisplayOf(const CellBuffer& cells) {
  Display display;
  for (int i = 0; i < kDisplayCells; ++i) display.Write(i, cells[i]);
  // The PNG picture is made from cells alone and has no cursor, so the frame must not show one
  // either.
  display.SetCursorShape(14, 0);  // hidden
  return display;
}

// Every pixel of the window's frame is the PNG picture's of the same cells:
// the README's screens, and every code in every attribute.
TEST(WindowFrame, EqualsThePngPictureOfTheSameCells) {
  const GlyphFont font = RealFont();
  std::vector<ReadmeScreen> screens = ReadmeScreens();
  ReadmeScreen all{"every-code", {}};
  // The code changes with each cell and the attribute with each seventh: cell 300 holds code 44 in
  // attribute 42.
  for (int i = 0; i < kDisplayCells; ++i)
    all.Cells[i] = {static_cast<uint8_t>(i % 256), static_cast<uint8_t>((i / 7) % 256)};
  screens.push_back(all);
  for (const ReadmeScreen& screen : screens) {
    const std::vector<uint8_t> frame = FramePixels(DisplayOf(screen.Cells), kAllShown, font);
    const DecodedPng png = DecodePng(PngPicture(screen.Cells, font));
    ASSERT_TRUE(png.Ok) << png.Error;
    ASSERT_EQ(frame.size(), static_cast<size_t>(png.Width) * png.Height);
    // Counted first and expected once, so a wrong screen gives one failure with its name, not one
    // for each pixel.
    int differing = 0;
    for (int y = 0; y < kPictureHeight; ++y)
      for (int x = 0; x < kPictureWidth; ++x) differing += Rgb(frame, x, y) != png.At(x, y);
    EXPECT_EQ(differing, 0) << screen.Name;
  }
}

TEST(WindowFrame, BlinkingCellsLoseTheirForegroundInTheOffPhase) {
  GlyphFont font;
  font.Glyphs[219].fill(0xFF);  // the full block: every pixel foreground
  Display display;
  display.SetCursorShape(14, 0);
  display.Write(0, {219, 0x9E});  // blinking yellow on blue
  display.Write(1, {219, 0x1E});  // steady yellow on blue
  const std::vector<uint8_t> on = FramePixels(display, {true, true}, font);
  const std::vector<uint8_t> off = FramePixels(display, {false, true}, font);
  // 0x9E is the blink bit, background 1 and foreground 14, so the first cell turns from 14 to 1.
  // The second, 8 pixels to the right, lacks the bit and stays 14.
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(on[y * kPictureWidth + x], 14);
      EXPECT_EQ(off[y * kPictureWidth + x], 1);
      EXPECT_EQ(off[y * kPictureWidth + 8 + x], 14);
    }
  }
  EXPECT_TRUE(AnyBlinking(display.Cells()));
  display.Write(0, {219, 0x1E});
  EXPECT_FALSE(AnyBlinking(display.Cells()));
}

using LinesCase = TestCase<std::pair<int, int>, CursorLines>;
class CursorShape : public ::testing::TestWithParam<LinesCase> {};

TEST_P(CursorShape, CoversTheScanLinesOfItsShape) {
  const auto [top, bottom] = GetParam().input;
  EXPECT_EQ(CursorScanLines(static_cast<uint8_t>(top), static_cast<uint8_t>(bottom)),
            GetParam().expected);
}

// Shapes made for 8-line cells are doubled to fill 16 lines: 6 to 7 becomes 2 * 6 = 12 to 2 * 7 +
// 1 = 15. The mono shapes stay as given, and a last line of 31 is cut to 15. An empty CursorLines
// means no cursor.
const std::vector<LinesCase> kLinesCases = {
    {"ColourUnderline", {6, 7}, {true, 12, 15}},
    {"ColourHalfBlock", {4, 7}, {true, 8, 15}},
    {"ColourBlock", {0, 7}, {true, 0, 15}},
    {"MonoUnderline", {12, 13}, {true, 12, 13}},
    {"MonoHalfBlock", {8, 13}, {true, 8, 13}},
    {"PastTheCell", {14, 31}, {true, 14, 15}},
    {"FirstBelowLast", {14, 0}, {}},
    {"HiddenByBit5", {0x20, 7}, {}},
};
INSTANTIATE_TEST_SUITE_P(Shapes, CursorShape, ::testing::ValuesIn(kLinesCases), CaseName());

TEST(WindowFrame, TheCursorIsDrawnInItsCellsForegroundWhileItsBlinkIsOn) {
  GlyphFont font;  // every glyph blank: only the cursor shows
  Display display;
  display.Write(81, {' ', 0x1C});  // light red on blue at (2, 2)
  // Cursor positions count from 1 and cells from 0: cell 81 is 80 + 1, the second column of the
  // second row.
  display.SetCursorPos(2, 2);
  display.SetCursorShape(6, 7);
  const std::vector<uint8_t> on = FramePixels(display, {true, true}, font);
  const std::vector<uint8_t> off = FramePixels(display, {true, false}, font);
  for (int y = 16; y < 32; ++y) {
    for (int x = 8; x < 16; ++x) {
      EXPECT_EQ(on[y * kPictureWidth + x], y >= 28 ? 12 : 1) << x << "," << y;
      EXPECT_EQ(off[y * kPictureWidth + x], 1);
    }
  }
  // Off the screen it is drawn nowhere.
  display.SetCursorPos(81, 2);
  // Column 81 is one past the last, and the frame must equal the one with the cursor blinked off.
  EXPECT_EQ(FramePixels(display, {true, true}, font), off);
}

TEST(WindowFrame, BlinkPhasesFollowThePcsRates) {
  // A phase includes its first millisecond but not its end: the text is still on one millisecond
  // before the boundary and off at it.
  EXPECT_TRUE(PhaseAt(0).TextBlinkOn);
  EXPECT_TRUE(PhaseAt(kTextBlinkPhaseMs - 1).TextBlinkOn);
  EXPECT_FALSE(PhaseAt(kTextBlinkPhaseMs).TextBlinkOn);
  EXPECT_TRUE(PhaseAt(2 * kTextBlinkPhaseMs).TextBlinkOn);
  EXPECT_TRUE(PhaseAt(0).CursorBlinkOn);
  EXPECT_FALSE(PhaseAt(kCursorBlinkPhaseMs).CursorBlinkOn);
  // About twice a second for the text: a whole period within 400 to 600 ms.
  EXPECT_GE(2 * kTextBlinkPhaseMs, 400);
  EXPECT_LE(2 * kTextBlinkPhaseMs, 600);
}

using ScaleCase = TestCase<std::pair<int, int>, int>;
class WindowScale : public ::testing::TestWithParam<ScaleCase> {};
TEST_P(WindowScale, IsTheLargestWholeNumberThatFits) {
  EXPECT_EQ(FittingScale(GetParam().input.first, GetParam().input.second), GetParam().expected);
}
// The smaller of width / 640 and height / 400, rounded down and at least 1: 2000 by 790 gives 3
// and 1, so 1; 300 by 200 gives 0, raised to 1.
const std::vector<ScaleCase> kScaleCases = {
    {"Exact", {640, 400}, 1},           {"Double", {1280, 800}, 2},  {"WideButLow", {2000, 790}, 1},
    {"TallButNarrow", {1300, 2000}, 2}, {"TooSmall", {300, 200}, 1}, {"Large", {2600, 1700}, 4},
};
INSTANTIATE_TEST_SUITE_P(Sizes, WindowScale, ::testing::ValuesIn(kScaleCases), CaseName());

}  // namespace
