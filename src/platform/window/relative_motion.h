// SPDX-License-Identifier: MIT
// The relative mouse: the device's motion in the window's pixels becomes
// steps of the never-shown pointer, a cell at a time, as the PC's mouse
// driver counted its motion into cells. What is left over from a move counts
// toward the next one, so slow motion moves the pointer too. Pure.
#pragma once

namespace platform {

struct CellSteps {
  int Cols = 0, Rows = 0;
  bool operator==(const CellSteps&) const = default;
};

class RelativeMotion {
 public:
  // Motion by (dx, dy) pixels of a window that shows the picture at
  // `scale`: a cell is 8 x 16 of the picture's pixels.
  CellSteps Add(int dx, int dy, int scale);
  // Leftovers dropped (the focus left and came back).
  void Reset() { left_x_ = left_y_ = 0; }

 private:
  int left_x_ = 0, left_y_ = 0;
};

}  // namespace platform
