// SPDX-License-Identifier: MIT
// What the window shows of the display, as the PC's screen showed it: the
// cells in the font's glyphs and the 16 VGA colours (the PNG picture's
// pixels), blinking cells without their foreground in the blink's off
// phase, and the cursor's scan lines in its cell's foreground colour while
// the cursor's blink is on. Pure.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/display.h"
#include "platform/pictures/picture_render.h"

namespace platform {

// The PC's blink rates: characters about twice a second, the cursor about
// four times (each phase's length in milliseconds).
constexpr int kTextBlinkPhaseMs = 250;
constexpr int kCursorBlinkPhaseMs = 125;

// The scan lines (0-15 of a 16-line cell) the cursor covers, or none when
// its shape hides it. A shape within the first 8 lines is the colour
// adapter's 8-line cell and is drawn twice as tall, as the VGA's own BIOS
// drew it; a taller shape is drawn as it was set.
struct CursorLines {
  bool Shown = false;
  int First = 0, Last = 0;
  bool operator==(const CursorLines&) const = default;
};
CursorLines CursorScanLines(uint8_t top, uint8_t bottom);

struct FramePhase {
  bool TextBlinkOn = true;    // blinking characters shown
  bool CursorBlinkOn = true;  // the cursor shown
};
FramePhase PhaseAt(uint32_t milliseconds);

// 640 x 400 colour numbers, a byte a pixel.
std::vector<uint8_t> FramePixels(const Display& display, FramePhase phase, const GlyphFont& font);

// Whether any cell blinks: the frame changes with the text's phase only then.
bool AnyBlinking(const CellBuffer& cells);

// The largest whole scale at which the 640 x 400 picture fits in an area of
// this size, at least 1.
int FittingScale(int width, int height);

}  // namespace platform
