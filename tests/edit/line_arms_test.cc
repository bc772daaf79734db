// SPDX-License-Identifier: MIT
#include "edit/line_arms.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "edit/design_grid.h"
#include "platform/cp437.h"
#include "platform/utf8.h"

using namespace edit;

namespace {

constexpr uint8_t O = kNoArm, S = kSingle, D = kDouble;

// Each box character as Unicode draws it, with the arms its picture has.
struct GlyphCase {
  const char* glyph;  // UTF-8
  Arms arms;          // up, down, left, right
};

const std::vector<GlyphCase> kGlyphCases = {
    {"│", {S, S, O, O}}, {"║", {D, D, O, O}}, {"─", {O, O, S, S}}, {"═", {O, O, D, D}},
    {"┌", {O, S, O, S}}, {"┐", {O, S, S, O}}, {"└", {S, O, O, S}}, {"┘", {S, O, S, O}},
    {"╔", {O, D, O, D}}, {"╗", {O, D, D, O}}, {"╚", {D, O, O, D}}, {"╝", {D, O, D, O}},
    {"╒", {O, S, O, D}}, {"╕", {O, S, D, O}}, {"╘", {S, O, O, D}}, {"╛", {S, O, D, O}},
    {"╓", {O, D, O, S}}, {"╖", {O, D, S, O}}, {"╙", {D, O, O, S}}, {"╜", {D, O, S, O}},
    {"├", {S, S, O, S}}, {"┤", {S, S, S, O}}, {"┬", {O, S, S, S}}, {"┴", {S, O, S, S}},
    {"╠", {D, D, O, D}}, {"╣", {D, D, D, O}}, {"╦", {O, D, D, D}}, {"╩", {D, O, D, D}},
    {"╞", {S, S, O, D}}, {"╡", {S, S, D, O}}, {"╟", {D, D, O, S}}, {"╢", {D, D, S, O}},
    {"╤", {O, S, D, D}}, {"╥", {O, D, S, S}}, {"╧", {S, O, D, D}}, {"╨", {D, O, S, S}},
    {"┼", {S, S, S, S}}, {"╬", {D, D, D, D}}, {"╪", {S, S, D, D}}, {"╫", {D, D, S, S}},
};

uint8_t Code(const char* utf8) {
  const platform::Utf8Character c = platform::DecodeUtf8(utf8);
  const int code = platform::UnicodeToCp437(c.code_point);
  EXPECT_GE(code, 0) << utf8;
  return static_cast<uint8_t>(code);
}

TEST(LineArms, EveryBoxCharacterOfTheCodePageBothWays) {
  std::set<uint8_t> seen;
  for (const GlyphCase& c : kGlyphCases) {
    SCOPED_TRACE(c.glyph);
    const uint8_t code = Code(c.glyph);
    seen.insert(code);
    EXPECT_EQ(GlyphFor(c.arms), code);
    ASSERT_TRUE(ArmsOf(code).has_value());
    EXPECT_EQ(*ArmsOf(code), c.arms);
  }
  EXPECT_EQ(seen.size(), 40u);
  // Every other character has no arms: the block shades, letters, blanks.
  for (int code = 0; code < 256; ++code) {
    if (!seen.count(static_cast<uint8_t>(code))) {
      EXPECT_FALSE(ArmsOf(static_cast<uint8_t>(code))) << code;
    }
  }
}

TEST(LineArms, LoneArmsShowAsTheirLineAndNoArmsAsABlank) {
  EXPECT_EQ(GlyphFor(Arms{S, O, O, O}), Code("│"));
  EXPECT_EQ(GlyphFor(Arms{O, D, O, O}), Code("║"));
  EXPECT_EQ(GlyphFor(Arms{O, O, S, O}), Code("─"));
  EXPECT_EQ(GlyphFor(Arms{O, O, O, D}), Code("═"));
  EXPECT_EQ(GlyphFor(Arms{}), ' ');
}

TEST(LineArms, AnArmRestylesTheOtherArmOfItsAxisOnly) {
  EXPECT_EQ(WithArm(Arms{S, S, S, O}, Side::Up, D), (Arms{D, D, S, O}));
  EXPECT_EQ(WithArm(Arms{O, S, O, O}, Side::Right, D), (Arms{O, S, O, D}));
  EXPECT_EQ(WithoutArm(Arms{S, S, S, S}, Side::Left), (Arms{S, S, O, S}));
}

// The expected glyph of a set of arms as the table above draws it, with a
// lone arm made into its whole line.
uint8_t ExpectedGlyph(Arms a) {
  if (a.Empty()) return ' ';
  if (a.up == O && a.down == O && (a.left == O || a.right == O))
    a.left = a.right = a.left | a.right;
  if (a.left == O && a.right == O && (a.up == O || a.down == O)) a.up = a.down = a.up | a.down;
  for (const GlyphCase& c : kGlyphCases) {
    if (c.arms == a) return Code(c.glyph);
  }
  ADD_FAILURE() << "no glyph for the arms " << int(a.up) << int(a.down) << int(a.left)
                << int(a.right);
  return 0;
}

const Side kSides[] = {Side::Up, Side::Down, Side::Left, Side::Right};

// Random walks of the pens and the eraser over a small part of the design;
// the arms are kept beside by the rule that each stroke gives both cells the
// arm and restyles the other arm on that axis.
TEST(LineArms, RandomStrokesShowTheirArmsAndReadBackFromTheFile) {
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    DesignGrid grid;
    std::array<Arms, kGridCells> model{};
    const auto pick = [&random](int n) {
      return static_cast<int>(random() % static_cast<unsigned>(n));
    };
    for (int walk = 0; walk < 8; ++walk) {
      int col = 30 + pick(8), row = 8 + pick(8);
      const int tool = pick(5);  // 0, 1: single; 2, 3: double; 4: eraser
      for (int step = 0, steps = 1 + pick(12); step < steps; ++step) {
        const Side side = kSides[pick(4)];
        int c = col, r = row;
        StepTowards(side, c, r);
        if (!DesignGrid::Inside(c, r)) continue;
        Arms& from = model[static_cast<size_t>(DesignGrid::At(col, row))];
        Arms& to = model[static_cast<size_t>(DesignGrid::At(c, r))];
        if (tool == 4) {
          EXPECT_TRUE(EraseStroke(grid, col, row, side));
          from.On(side) = O;
          to.On(Opposite(side)) = O;
        } else {
          const uint8_t style = tool < 2 ? S : D;
          EXPECT_TRUE(DrawStroke(grid, col, row, side, style));
          from.On(side) = style;
          if (from.On(Opposite(side)) != O) from.On(Opposite(side)) = style;
          to.On(Opposite(side)) = style;
          if (to.On(side) != O) to.On(side) = style;
        }
        col = c;
        row = r;
      }
    }
    DesignGrid loaded;
    loaded.sheet = grid.sheet;
    ReadArms(loaded);
    for (int row = 1; row <= kGridRows; ++row) {
      for (int col = 1; col <= kGridColumns; ++col) {
        const Arms drawn = model[static_cast<size_t>(DesignGrid::At(col, row))];
        const Arms read = loaded.ArmsAt(col, row);
        ASSERT_EQ(grid.ArmsAt(col, row), drawn) << col << "," << row;
        ASSERT_EQ(grid.Char(col, row), ExpectedGlyph(drawn)) << col << "," << row;
        // Read back, the screen is the same and every drawn arm is there;
        // an arm more only where two line ends meet without a stroke
        // between them, which a character cannot tell from a joined line.
        ASSERT_EQ(GlyphFor(read), grid.Char(col, row)) << col << "," << row;
        for (const Side side : kSides) {
          if (drawn.On(side) != O) {
            ASSERT_EQ(read.On(side), drawn.On(side)) << col << "," << row;
            continue;
          }
          if (read.On(side) == O) continue;
          int c = col, r = row;
          StepTowards(side, c, r);
          const Arms beside = model[static_cast<size_t>(DesignGrid::At(c, r))];
          ASSERT_NE(drawn.On(Opposite(side)), O) << col << "," << row;
          ASSERT_EQ(beside.On(Opposite(side)), O) << col << "," << row;
          ASSERT_NE(beside.On(side), O) << col << "," << row;
        }
      }
    }
  }
}

// Strokes of one style a row and one a column, drawn in two random orders,
// give the same design: a crossing is right whatever came first.
TEST(LineArms, TheOrderOfStrokesDoesNotMatter) {
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    std::mt19937 random(seed);
    struct Stroke {
      int col, row;
      Side side;
      uint8_t style;
    };
    std::vector<Stroke> strokes;
    for (int row = 5; row < 12; ++row) {
      const uint8_t across = random() % 2 ? S : D, down = random() % 2 ? S : D;
      for (int col = 10; col < 18; ++col) {
        if (random() % 2) strokes.push_back({col, row, Side::Right, across});
        if (random() % 2) strokes.push_back({row + 5, col - 5, Side::Down, down});
      }
    }
    DesignGrid first, second;
    std::shuffle(strokes.begin(), strokes.end(), random);
    for (const Stroke& s : strokes) DrawStroke(first, s.col, s.row, s.side, s.style);
    std::shuffle(strokes.begin(), strokes.end(), random);
    for (const Stroke& s : strokes) DrawStroke(second, s.col, s.row, s.side, s.style);
    ASSERT_EQ(first, second) << "seed " << seed;
  }
}

TEST(LineArms, AFrameDrawnInOneGoIsClosedAtAllFourCorners) {
  DesignGrid grid;
  DrawFrame(grid, 2, 2, 6, 4, D);
  EXPECT_EQ(grid.Char(2, 2), Code("╔"));
  EXPECT_EQ(grid.Char(6, 2), Code("╗"));
  EXPECT_EQ(grid.Char(2, 4), Code("╚"));
  EXPECT_EQ(grid.Char(6, 4), Code("╝"));
  EXPECT_EQ(grid.Char(4, 3), ' ');
  // A single line across it joins the sides with mixed tees.
  for (int col = 2; col < 6; ++col) DrawStroke(grid, col, 3, Side::Right, S);
  EXPECT_EQ(grid.Char(2, 3), Code("╟"));
  EXPECT_EQ(grid.Char(6, 3), Code("╢"));
}

}  // namespace
