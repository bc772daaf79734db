// SPDX-License-Identifier: MIT
#include "platform/window/relative_motion.h"

#include <algorithm>

#include "platform/pictures/picture_render.h"

namespace platform {

namespace {

// Whole cells of `total`, the rest kept in it (toward zero either way).
int TakeCells(int& total, int cell) {
  const int cells = total / cell;
  total -= cells * cell;
  return cells;
}

}  // namespace

CellSteps RelativeMotion::Add(int dx, int dy, int scale) {
  scale = std::max(scale, 1);
  // A turn back drops what was left over from the other way: a jitter about
  // one place does not walk the pointer off.
  if ((dx < 0 && left_x_ > 0) || (dx > 0 && left_x_ < 0)) left_x_ = 0;
  if ((dy < 0 && left_y_ > 0) || (dy > 0 && left_y_ < 0)) left_y_ = 0;
  left_x_ += dx;
  left_y_ += dy;
  return {TakeCells(left_x_, kGlyphWidth * scale), TakeCells(left_y_, kGlyphHeight * scale)};
}

}  // namespace platform
