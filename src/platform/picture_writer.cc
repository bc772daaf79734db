/*
 * Turns the difference between the picture a terminal shows and the cells wanted into escape
 * sequences and UTF-8 glyphs, picking the shorter of several encodings. UpdatePicture walks the
 * cells row by row; for a changed one CursorMove gets there, AttributeChange sets the look through
 * RenditionOf, and the glyph follows. ShownPicture carries the terminal's state from call to call,
 * so each result must reach the terminal whole and in order. A column, row or attribute of -1
 * means unknown and rules out encodings that depend on it.
 */
#include "platform/picture_writer.h"

#include <vector>

#include "platform/cp437.h"

namespace {

constexpr std::array<uint32_t, 16> kVgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

const std::array<std::string, 256>& Glyphs() {
  // Built on the first call and kept, so drawing a cell costs a lookup and not a conversion.
  static const std::array<std::string, 256> glyphs = [] {
    std::array<std::string, 256> g;
    for (int i = 0; i < 256; ++i) g[i] = Cp437GlyphUtf8(static_cast<uint8_t>(i));
    return g;
  }();
  return glyphs;
}

// What an attribute looks like in the terminal's terms.
struct Rendition {
  std::string fg, bg;  // colour parameters, empty on a monochrome terminal
  bool bold = false, underline = false, blink = false, reverse = false;
};

Rendition RenditionOf(uint8_t a, ColourDepth depth) {
  Rendition r;
  // Bit 7 is blink, which leaves the background three bits: colours 0 to 7 only.
  int fg = a & 15, bg = (a >> 4) & 7;
  r.blink = a & 128;
  switch (depth) {
    case ColourDepth::Colours256:
      r.fg = "38;5;" + std::to_string(Nearest256(VgaColour(fg)));
      r.bg = "48;5;" + std::to_string(Nearest256(VgaColour(bg)));
      break;
    case ColourDepth::Colours16:
      // Attribute 0x1E is colour 14 on 1: 90 + 3 gives 93 here and 40 + 4 gives 44 below. With
      // eight colours it becomes bold 33 on 44.
      r.fg = std::to_string((fg < 8 ? 30 : 90) + AnsiOrder(fg & 7));
      r.bg = std::to_string(40 + AnsiOrder(bg));
      break;
    case ColourDepth::Colours8:
      r.fg = std::to_string(30 + AnsiOrder(fg & 7));
      r.bg = std::to_string(40 + AnsiOrder(bg));
      r.bold = fg & 8;
      break;
    case ColourDepth::Mono:
      // As the monochrome adapter shows attributes: a background is reverse
      // video, colour 1 on black underlines, the intense bit is bold.
      r.bold = fg & 8;
      r.reverse = bg != 0;
      r.underline = !r.reverse && (fg & 7) == 1;
      break;
  }
  return r;
}

std::string Csi(const std::vector<std::string>& params, char final) {
  std::string s = "\x1b[";
  for (size_t i = 0; i < params.size(); ++i) {
    if (i) s += ';';
    s += params[i];
  }
  s += final;
  return s;
}

std::vector<std::string> FullParams(const Rendition& r) {
  std::vector<std::string> p = {"0"};
  if (r.bold) p.push_back("1");
  if (r.underline) p.push_back("4");
  if (r.blink) p.push_back("5");
  if (r.reverse) p.push_back("7");
  if (!r.fg.empty()) p.push_back(r.fg);
  if (!r.bg.empty()) p.push_back(r.bg);
  return p;
}

std::string Count(const char* intro, int n, char final) {
  std::string s = intro;
  // A missing count means 1 to the terminal, so a single step saves a byte.
  if (n != 1) s += std::to_string(n);
  s += final;
  return s;
}

// The horizontal part of a move along one row; col -1 when not known.
std::string HorizontalMove(int col, int to_col) {
  std::string best = "\x1b[" + std::to_string(to_col + 1) + "G";
  auto consider = [&](std::string s) {
    if (s.size() < best.size()) best = std::move(s);
  };
  if (to_col == 0) consider("\r");
  if (to_col > 0) consider("\r" + Count("\x1b[", to_col, 'C'));
  if (col >= 0) {
    if (col == to_col) return "";
    if (to_col > col) consider(Count("\x1b[", to_col - col, 'C'));
    if (to_col < col) {
      consider(Count("\x1b[", col - to_col, 'D'));
      // Two columns back is two bytes against four for "\x1b[2D". From four columns on, backspaces
      // are no shorter, so the bound loses nothing.
      if (col - to_col <= 4) consider(std::string(col - to_col, '\b'));
    }
  }
  return best;
}

bool InsideDisplay(int col, int row) {
  return col >= 1 && col <= kDisplayColumns && row >= 1 && row <= kDisplayRows;
}

}  // namespace

uint32_t VgaColour(int colour) {
  return kVgaPalette[colour & 15];
}

// PC colours hold blue in bit 0 and red in bit 2, ANSI the reverse, so those bits swap: 1 becomes
// 4, 6 becomes 3, while 2, 5 and 7 stay.
int AnsiOrder(int colour) {
  static constexpr std::array<int, 8> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsi[colour & 7];
}

// Searches the 6 x 6 x 6 cube (from 16) and the 24 greys (from 232) by squared distance; entries 0
// to 15 are left out because users can recolour them. 0xAAAAAA is 75 from the cube's 175s but 12
// from grey 168, giving 232 + 16 = 248.
uint8_t Nearest256(uint32_t rgb) {
  static constexpr std::array<int, 6> kLevels = {0, 95, 135, 175, 215, 255};
  int want[3] = {static_cast<int>((rgb >> 16) & 255), static_cast<int>((rgb >> 8) & 255),
                 static_cast<int>(rgb & 255)};
  auto distance = [&](int r, int g, int b) {
    return (r - want[0]) * (r - want[0]) + (g - want[1]) * (g - want[1]) +
           (b - want[2]) * (b - want[2]);
  };
  int best_index = 16, best = -1;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) {
        int d = distance(kLevels[r], kLevels[g], kLevels[b]);
        if (best < 0 || d < best) best = d, best_index = 16 + 36 * r + 6 * g + b;
      }
  for (int k = 0; k < 24; ++k) {
    int v = 8 + 10 * k;
    int d = distance(v, v, v);
    if (d < best) best = d, best_index = 232 + k;
  }
  return static_cast<uint8_t>(best_index);
}

// Compares setting only what differs with a full reset and takes the shorter. On a monochrome
// terminal 0x89 to 7 would need "22;24;25", so the plain reset wins. Different attributes can also
// look alike there, as 7 and 2 do, and then nothing is sent.
std::string AttributeChange(int from, uint8_t to, ColourDepth depth) {
  if (from == to) return "";
  Rendition t = RenditionOf(to, depth);
  std::string reset = Csi(FullParams(t), 'm');
  if (from < 0) return reset;
  Rendition f = RenditionOf(static_cast<uint8_t>(from), depth);
  std::vector<std::string> p;
  auto flag = [&](bool was, bool now, const char* on, const char* off) {
    if (was != now) p.push_back(now ? on : off);
  };
  flag(f.bold, t.bold, "1", "22");
  flag(f.underline, t.underline, "4", "24");
  flag(f.blink, t.blink, "5", "25");
  flag(f.reverse, t.reverse, "7", "27");
  if (f.fg != t.fg) p.push_back(t.fg);
  if (f.bg != t.bg) p.push_back(t.bg);
  if (p.empty()) return "";
  std::string change = Csi(p, 'm');
  return change.size() <= reset.size() ? change : reset;
}

std::string CursorMove(int col, int row, int to_col, int to_row) {
  if (col == to_col && row == to_row && col >= 0 && row >= 0) return "";
  std::string best = "\x1b[";
  if (to_row != 0 || to_col != 0) {
    best += std::to_string(to_row + 1);
    if (to_col != 0) best += ";" + std::to_string(to_col + 1);
  }
  best += 'H';
  // Vertical steps keep the column, so a known row is enough to try a relative move;
  // HorizontalMove copes with an unknown column.
  if (row >= 0) {
    std::string vertical;
    if (to_row > row) vertical = Count("\x1b[", to_row - row, 'B');
    if (to_row < row) vertical = Count("\x1b[", row - to_row, 'A');
    std::string move = vertical + HorizontalMove(col, to_col);
    if (move.size() < best.size()) best = move;
  }
  return best;
}

bool ShapeVisible(uint8_t top, uint8_t bottom) {
  return top <= bottom;
}

bool ShapeIsUnderline(uint8_t top, uint8_t bottom) {
  return bottom - top + 1 <= 2;
}

std::string UpdatePicture(ShownPicture& shown, const CellBuffer& wanted, const WantedCursor& cursor,
                          const TerminalLooks& looks) {
  const auto& glyphs = Glyphs();
  std::string out;
  if (!shown.Valid) {
    // Colours are reset before the clear because many terminals erase with the current background.
    out += "\x1b[0m\x1b[H\x1b[2J";
    shown.Col = shown.Row = 0;
    shown.Attribute = -1;
  }
  for (int i = 0; i < kDisplayCells; ++i) {
    const ScreenCell& cell = wanted[i];
    if (shown.Valid && shown.Cells[i] == cell) continue;
    int col = i % kDisplayColumns, row = i / kDisplayColumns;
    std::string move = CursorMove(shown.Col, shown.Row, col, row);
    // Across a short gap on the same row, writing the unchanged cells again
    // can be cheaper than any move.
    if (shown.Valid && shown.Row == row && shown.Col >= 0 && shown.Col < col &&
        col - shown.Col < static_cast<int>(move.size())) {
      std::string again;
      // Starts at the cell under the cursor; the cells up to i are already right, so rewriting
      // them changes nothing. With the cursor at column 10 and the change at 12, two one-byte
      // glyphs beat the four bytes of "\x1b[2C".
      for (int j = i - (col - shown.Col); j < i && again.size() < move.size(); ++j) {
        if (shown.Cells[j].Attribute != shown.Attribute) {
          again = move;  // another colour: no good
          break;
        }
        again += glyphs[shown.Cells[j].Character];
      }
      if (again.size() < move.size()) move = again;
    }
    out += move;
    out += AttributeChange(shown.Attribute, cell.Attribute, looks.depth);
    shown.Attribute = cell.Attribute;
    out += glyphs[cell.Character];
    shown.Cells[i] = cell;
    shown.Row = row;
    // At the last column the terminal may hold the cursor or wrap it later.
    shown.Col = col + 1 < kDisplayColumns ? col + 1 : -1;
  }
  // Set only after the loop: until then the stale Cells must neither skip a cell nor fill a gap.
  shown.Valid = true;

  bool visible = ShapeVisible(cursor.Top, cursor.Bottom) && InsideDisplay(cursor.Col, cursor.Row);
  if (visible) {
    if (looks.cursor_styles) {
      int style = ShapeIsUnderline(cursor.Top, cursor.Bottom) ? 1 : 0;
      if (shown.CursorStyle != style) out += style ? "\x1b[3 q" : "\x1b[1 q";
      shown.CursorStyle = style;
    }
    // Comes after all cells, since writing them moves the cursor. The wanted place counts from 1,
    // the shown one from 0.
    out += CursorMove(shown.Col, shown.Row, cursor.Col - 1, cursor.Row - 1);
    shown.Col = cursor.Col - 1;
    shown.Row = cursor.Row - 1;
    if (shown.CursorVisible != 1) out += "\x1b[?25h";
    shown.CursorVisible = 1;
  } else if (shown.CursorVisible != 0) {
    out += "\x1b[?25l";
    shown.CursorVisible = 0;
  }
  return out;
}
