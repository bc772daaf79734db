// SPDX-License-Identifier: MIT
// Lines that join by themselves: every cell of a drawing has up to four
// arms (up, down, left, right), each none, single or double, and its glyph
// is the code page 437 box character those arms ask for. Pure functions.
#pragma once

#include <cstdint>
#include <optional>

namespace edit {

enum class Side : uint8_t { Up, Down, Left, Right };
enum Style : uint8_t { kNoArm = 0, kSingle = 1, kDouble = 2 };

struct Arms {
  uint8_t up = kNoArm, down = kNoArm, left = kNoArm, right = kNoArm;
  bool operator==(const Arms&) const = default;
  bool Empty() const { return up == kNoArm && down == kNoArm && left == kNoArm && right == kNoArm; }
  uint8_t& On(Side side);
  uint8_t On(Side side) const;
};

Side Opposite(Side side);

// The box character for the arms. Code page 437 has one style per axis in
// a cell, so a set that mixes them on one axis shows the style of the up
// (or left) arm; a lone arm shows as the whole straight line of its style.
// No arms: a blank.
uint8_t GlyphFor(Arms arms);
// The arms a box character shows, or nothing for any other character.
std::optional<Arms> ArmsOf(uint8_t glyph);

// An arm of the style added on the side; the other arm on the same axis
// takes the style too, since one cell cannot show two on an axis.
Arms WithArm(Arms arms, Side side, uint8_t style);
Arms WithoutArm(Arms arms, Side side);

}  // namespace edit
