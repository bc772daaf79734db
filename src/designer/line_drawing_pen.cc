// SPDX-License-Identifier: MIT
#include "designer/line_drawing_pen.h"

#include <array>
#include <span>
#include <string>

#include "design/colour_settings.h"
#include "designer/editor_cursor.h"
#include "kit/cell_writes.h"
#include "kit/cursor.h"

namespace designer {

using namespace design;

using kit::KeyCode;
using kit::Kit;
using kit::kKeyDown;
using kit::kKeyF10;
using kit::kKeyF2;
using kit::kKeyLeft;
using kit::kKeyRight;
using kit::MoveCursor;
using kit::OneChar;
using kit::ReadKeyCode;
using kit::WriteAT;

namespace {

constexpr uint8_t kBlank = 32;
constexpr uint8_t kVertical = 186;    // ║
constexpr uint8_t kHorizontal = 205;  // ═

// What a neighbourhood and a cursor position can satisfy. Only ║ above or
// below and ═ beside count as a line; the cell itself is only ever asked
// whether it is blank or, once, whether it holds ═.
enum Fact : uint16_t {
  kN = 1 << 0,       // N = 186
  kS = 1 << 1,       // S = 186
  kW = 1 << 2,       // W = 205
  kE = 1 << 3,       // E = 205
  kCBlank = 1 << 4,  // C = 32
  kCLine = 1 << 5,   // C = 205
  kRow1 = 1 << 6,
  kRow24 = 1 << 7,
  kCol1 = 1 << 8,
  kCol80 = 1 << 9,
};

// One row of a direction's table: every fact in `needs` must hold.
struct PenRule {
  uint16_t needs;
  uint8_t glyph;
};

// The rows in the order they are tried; the last one needs nothing.
constexpr std::array kRightRules{
    PenRule{kW | kE | kS, 203},  // ╦
    PenRule{kW | kE | kN, 202},  // ╩
    PenRule{kN | kRow24, 200},   // ╚
    PenRule{kS | kRow1, 201},    // ╔
    PenRule{kN | kCBlank, 200},  // ╚
    PenRule{kN | kS | kW, 206},  // ╬
    PenRule{kN | kS, 204},       // ╠
    PenRule{kCBlank | kS, 201},  // ╔
    PenRule{0, 205},             // ═
};

constexpr std::array kLeftRules{
    PenRule{kW | kE | kS, 203},  // ╦
    PenRule{kW | kE | kN, 202},  // ╩
    PenRule{kN | kRow24, 188},   // ╝
    PenRule{kS | kRow1, 187},    // ╗
    PenRule{kN | kCBlank, 188},  // ╝
    PenRule{kN | kS | kE, 206},  // ╬
    PenRule{kN | kS, 185},       // ╣
    PenRule{kCBlank | kS, 187},  // ╗
    PenRule{0, 205},             // ═
};

constexpr std::array kDownRules{
    PenRule{kN | kS | kW | kCol80, 185},  // ╣
    PenRule{kN | kS | kE, 204},           // ╠
    PenRule{kN | kS | kW, 185},           // ╣
    PenRule{kW | kCol80, 187},            // ╗
    PenRule{kE | kCol1, 201},             // ╔
    PenRule{kW | kCBlank, 187},           // ╗
    PenRule{kW | kE | kN, 206},           // ╬
    PenRule{kW | kE, 203},                // ╦
    PenRule{kCBlank | kE, 201},           // ╔
    PenRule{0, 186},                      // ║
};

// Row 8 asks about the cell itself (C = 205) where Down's row 8 asks about E.
constexpr std::array kUpRules{
    PenRule{kN | kS | kW | kCol80, 185},  // ╣
    PenRule{kN | kS | kE, 204},           // ╠
    PenRule{kN | kS | kW, 185},           // ╣
    PenRule{kW | kCol80, 188},            // ╝
    PenRule{kE | kCol1, 200},             // ╚
    PenRule{kW | kCBlank, 188},           // ╝
    PenRule{kW | kE | kS, 206},           // ╬
    PenRule{kW | kCLine, 202},            // ╩
    PenRule{kCBlank | kE, 200},           // ╚
    PenRule{0, 186},                      // ║
};

uint16_t FactsOf(const Neighbourhood& cells, uint8_t col, uint8_t row) {
  uint16_t facts = 0;
  if (cells.N == kVertical) facts |= kN;
  if (cells.S == kVertical) facts |= kS;
  if (cells.W == kHorizontal) facts |= kW;
  if (cells.E == kHorizontal) facts |= kE;
  if (cells.C == kBlank) facts |= kCBlank;
  if (cells.C == kHorizontal) facts |= kCLine;
  if (row == 1) facts |= kRow1;
  if (row == 24) facts |= kRow24;
  if (col == 1) facts |= kCol1;
  if (col == 80) facts |= kCol80;
  return facts;
}

uint8_t FirstHolding(std::span<const PenRule> rules, uint16_t facts) {
  for (const PenRule& rule : rules) {
    if ((rule.needs & facts) == rule.needs) return rule.glyph;
  }
  return rules.back().glyph;
}

}  // namespace

uint8_t PenGlyph(KeyCode arrow, const Neighbourhood& cells, uint8_t col, uint8_t row) {
  const uint16_t facts = FactsOf(cells, col, row);
  switch (arrow) {
    case kKeyRight:
      return FirstHolding(kRightRules, facts);
    case kKeyLeft:
      return FirstHolding(kLeftRules, facts);
    case kKeyDown:
      return FirstHolding(kDownRules, facts);
    default:
      return FirstHolding(kUpRules, facts);
  }
}

Neighbourhood ReadNeighbourhood(Kit& kit, uint8_t col, uint8_t row) {
  Neighbourhood cells;
  cells.C = ReadCharAt(kit, col, row);
  cells.N = row == 1 ? kBlank : ReadCharAt(kit, col, row - 1);
  // Row 24's cell below is the status row's, read like any other.
  cells.S = ReadCharAt(kit, col, row + 1);
  cells.W = col == 1 ? kBlank : ReadCharAt(kit, col - 1, row);
  // The display is one run of cells: right of column 80 comes column 1 of
  // the next row, which is read as it stands.
  cells.E = col >= 80 ? ReadCharAt(kit, 1, row + 1) : ReadCharAt(kit, col + 1, row);
  return cells;
}

KeyCode DrawLines(Designer& d) {
  Kit& kit = d.kit;
  EditorState& editor = d.Editor;
  KeyCode key = 0;
  do {
    key = ReadKeyCode(kit);
    if (!IsArrow(key)) continue;
    const Neighbourhood cells = ReadNeighbourhood(kit, editor.Col, editor.Row);
    const uint8_t glyph = PenGlyph(key, cells, editor.Col, editor.Row);
    WriteAT(kit, editor.Col, editor.Row, kYellow, kBlue, OneChar(glyph));
    MoveByArrow(editor, key);
    MoveCursor(kit, editor.Col, editor.Row);
  } while (key != kKeyF2 && key != kKeyF10);
  return key;
}

}  // namespace designer
