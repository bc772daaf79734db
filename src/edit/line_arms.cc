// SPDX-License-Identifier: MIT
#include "edit/line_arms.h"

#include <array>

namespace edit {

namespace {

struct BoxGlyph {
  uint8_t code;
  Arms arms;  // up, down, left, right
};

constexpr uint8_t S = kSingle, D = kDouble, O = kNoArm;

// Every box character of code page 437, 179 to 218.
constexpr std::array<BoxGlyph, 40> kBoxGlyphs = {{
    {179, {S, S, O, O}}, {180, {S, S, S, O}}, {181, {S, S, D, O}}, {182, {D, D, S, O}},
    {183, {O, D, S, O}}, {184, {O, S, D, O}}, {185, {D, D, D, O}}, {186, {D, D, O, O}},
    {187, {O, D, D, O}}, {188, {D, O, D, O}}, {189, {D, O, S, O}}, {190, {S, O, D, O}},
    {191, {O, S, S, O}}, {192, {S, O, O, S}}, {193, {S, O, S, S}}, {194, {O, S, S, S}},
    {195, {S, S, O, S}}, {196, {O, O, S, S}}, {197, {S, S, S, S}}, {198, {S, S, O, D}},
    {199, {D, D, O, S}}, {200, {D, O, O, D}}, {201, {O, D, O, D}}, {202, {D, O, D, D}},
    {203, {O, D, D, D}}, {204, {D, D, O, D}}, {205, {O, O, D, D}}, {206, {D, D, D, D}},
    {207, {S, O, D, D}}, {208, {D, O, S, S}}, {209, {O, S, D, D}}, {210, {O, D, S, S}},
    {211, {D, O, O, S}}, {212, {S, O, O, D}}, {213, {O, S, O, D}}, {214, {O, D, O, S}},
    {215, {D, D, S, S}}, {216, {S, S, D, D}}, {217, {S, O, S, O}}, {218, {O, S, O, S}},
}};

// The index of an arm set with one style per axis: 3 x 3 x 3 x 3 entries.
constexpr int Index(Arms a) {
  return ((a.up * 3 + a.down) * 3 + a.left) * 3 + a.right;
}

constexpr std::array<uint8_t, 81> MakeGlyphTable() {
  std::array<uint8_t, 81> table{};
  for (const BoxGlyph& g : kBoxGlyphs) table[static_cast<size_t>(Index(g.arms))] = g.code;
  return table;
}

constexpr std::array<uint8_t, 81> kGlyphTable = MakeGlyphTable();

// One style for both arms of an axis, and a lone arm made whole.
void EvenAxis(uint8_t& first, uint8_t& second) {
  if (first == kNoArm) first = second;
  second = first;
}

}  // namespace

uint8_t& Arms::On(Side side) {
  switch (side) {
    case Side::Up:
      return up;
    case Side::Down:
      return down;
    case Side::Left:
      return left;
    case Side::Right:
      return right;
  }
  return up;
}

uint8_t Arms::On(Side side) const {
  return const_cast<Arms&>(*this).On(side);
}

Side Opposite(Side side) {
  switch (side) {
    case Side::Up:
      return Side::Down;
    case Side::Down:
      return Side::Up;
    case Side::Left:
      return Side::Right;
    case Side::Right:
      return Side::Left;
  }
  return side;
}

uint8_t GlyphFor(Arms arms) {
  if (arms.Empty()) return ' ';
  const bool vertical = arms.up != kNoArm || arms.down != kNoArm;
  const bool horizontal = arms.left != kNoArm || arms.right != kNoArm;
  // Only a lone arm, or arms on one axis alone, become a straight line;
  // a corner or tee keeps its open sides open.
  if (!(vertical && horizontal)) {
    if (vertical) EvenAxis(arms.up, arms.down);
    if (horizontal) EvenAxis(arms.left, arms.right);
  } else {
    if (arms.up != kNoArm && arms.down != kNoArm) arms.down = arms.up;
    if (arms.left != kNoArm && arms.right != kNoArm) arms.right = arms.left;
  }
  return kGlyphTable[static_cast<size_t>(Index(arms))];
}

std::optional<Arms> ArmsOf(uint8_t glyph) {
  if (glyph < kBoxGlyphs.front().code || glyph > kBoxGlyphs.back().code) return std::nullopt;
  return kBoxGlyphs[static_cast<size_t>(glyph - kBoxGlyphs.front().code)].arms;
}

Arms WithArm(Arms arms, Side side, uint8_t style) {
  arms.On(side) = style;
  uint8_t& other = arms.On(Opposite(side));
  if (other != kNoArm) other = style;
  return arms;
}

Arms WithoutArm(Arms arms, Side side) {
  arms.On(side) = kNoArm;
  return arms;
}

}  // namespace edit
