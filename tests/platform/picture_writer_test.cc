// SPDX-License-Identifier: MIT
#include "platform/terminal/picture_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/terminal/terminal_facts.h"
#include "platform/vga_colours.h"

using namespace platform;

namespace {

// The standard VGA palette's nearest entries of the xterm 256-colour cube
// (levels 0, 95, 135, 175, 215, 255) and grey ramp (8 + 10k), worked out by
// hand: AA is nearest 175, 55 nearest 95; AAAAAA and 555555 are nearer the
// greys 168 (248) and 88 (240) than any cube colour.
constexpr int kVga256[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                             240, 63, 83, 87, 203, 207, 227, 231};

TEST(PictureWriter, VgaColoursMapToTheNearest256ColourEntries) {
  for (int c = 0; c < 16; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(Nearest256(VgaColour(c)), kVga256[c]);
  }
  // Exact cube and ramp colours map to themselves.
  EXPECT_EQ(Nearest256(0x5f87af), 16 + 36 * 1 + 6 * 2 + 3);
  EXPECT_EQ(Nearest256(0x808080), 244);
}

TEST(PictureWriter, AttributeChangesAreGoldenPerColourDepth) {
  struct Case {
    const char* name;
    int from;
    uint8_t to;
    ColourDepth depth;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"unknown to yellow on blue, 256", -1, 0x1E, ColourDepth::Colours256,
       "\x1b[0;38;5;227;48;5;19m"},
      {"unknown to yellow on blue, 16", -1, 0x1E, ColourDepth::Colours16, "\x1b[0;93;44m"},
      {"unknown to yellow on blue, 8", -1, 0x1E, ColourDepth::Colours8, "\x1b[0;1;33;44m"},
      // Red and blue swap places between the two numberings.
      {"red on cyan, 16", -1, 0x34, ColourDepth::Colours16, "\x1b[0;31;46m"},
      {"brown on green, 16", -1, 0x26, ColourDepth::Colours16, "\x1b[0;33;42m"},
      {"light blue, 16", -1, 0x09, ColourDepth::Colours16, "\x1b[0;94;40m"},
      {"blinking white on red, 256", -1, 0xCF, ColourDepth::Colours256,
       "\x1b[0;5;38;5;231;48;5;124m"},
      {"same attribute: nothing", 0x1E, 0x1E, ColourDepth::Colours256, ""},
      {"foreground alone", 0x07, 0x0F, ColourDepth::Colours256, "\x1b[38;5;231m"},
      {"background alone", 0x07, 0x47, ColourDepth::Colours16, "\x1b[41m"},
      {"blink off alone", 0x87, 0x07, ColourDepth::Colours256, "\x1b[25m"},
      {"blink on alone", 0x07, 0x87, ColourDepth::Colours16, "\x1b[5m"},
      {"bright off on 8 colours", 0x0F, 0x07, ColourDepth::Colours8, "\x1b[22m"},
      // Without bright colours a bright colour over its own dark form takes
      // the colour farthest from the background.
      {"white on light gray, 8", -1, 0x7F, ColourDepth::Colours8, "\x1b[0;1;30;47m"},
      {"light blue on blue, 8", -1, 0x19, ColourDepth::Colours8, "\x1b[0;1;37;44m"},
      {"dark gray on black, 8", -1, 0x08, ColourDepth::Colours8, "\x1b[0;1;37;40m"},
      {"yellow on brown, 8", -1, 0x6E, ColourDepth::Colours8, "\x1b[0;1;37;43m"},
      {"white on light gray, 16", -1, 0x7F, ColourDepth::Colours16, "\x1b[0;97;47m"},
      // The Linux console turns intensity on with 90-97 and off only with 22.
      {"bright off on 16 colours", 0x0F, 0x07, ColourDepth::Colours16, "\x1b[22;37m"},
      {"bright to bright on 16 colours", 0x0F, 0x0E, ColourDepth::Colours16, "\x1b[93m"},
      {"bright on on 16 colours", 0x07, 0x0F, ColourDepth::Colours16, "\x1b[97m"},
      {"mono normal", -1, 0x07, ColourDepth::Mono, "\x1b[0m"},
      {"mono reverse", -1, 0x70, ColourDepth::Mono, "\x1b[0;7m"},
      {"mono intense", -1, 0x0F, ColourDepth::Mono, "\x1b[0;1m"},
      {"mono underline", -1, 0x01, ColourDepth::Mono, "\x1b[0;4m"},
      {"mono colours that look alike", 0x07, 0x03, ColourDepth::Mono, ""},
      {"mono reverse off: a reset is shorter", 0x70, 0x07, ColourDepth::Mono, "\x1b[0m"},
      {"mono reverse off, intense kept", 0x1F, 0x0F, ColourDepth::Mono, "\x1b[27m"},
      {"mono bright text on light gray is not reversed", -1, 0x7F, ColourDepth::Mono, "\x1b[0;1m"},
      {"mono dark text on light gray is", -1, 0x74, ColourDepth::Mono, "\x1b[0;7m"},
      {"mono bright text on red is", -1, 0x49, ColourDepth::Mono, "\x1b[0;1;7m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AttributeChange(c.from, c.to, c.depth), c.want);
  }
}

TEST(PictureWriter, CursorMovesAreTheShortest) {
  struct Case {
    int col, row, to_col, to_row;
    std::string want;
  };
  const std::vector<Case> cases = {
      {0, 0, 0, 0, ""},
      {-1, -1, 0, 0, "\x1b[H"},
      {-1, -1, 4, 2, "\x1b[3;5H"},
      {-1, -1, 0, 6, "\x1b[7H"},
      {-1, -1, 79, 24, "\x1b[25;80H"},
      {5, 3, 6, 3, "\x1b[C"},
      {5, 3, 9, 3, "\x1b[4C"},
      {5, 3, 3, 3, "\b\b"},
      {50, 3, 20, 3, "\x1b[21G"},
      {50, 3, 45, 3, "\x1b[5D"},
      {10, 3, 0, 3, "\r"},
      {10, 3, 10, 5, "\x1b[2B"},
      {10, 5, 10, 4, "\x1b[A"},
      {-1, 12, 0, 13, "\x1b[B\r"},  // the column after the last one is not known
      {-1, 12, 30, 12, "\x1b[31G"},
      {70, 20, 2, 3, "\x1b[4;3H"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.col << "," << c.row << " -> " << c.to_col << "," << c.to_row);
    TerminalLooks csi_moves;
    csi_moves.takes_lf = csi_moves.takes_ri = csi_moves.takes_ht = csi_moves.takes_vpa = false;
    EXPECT_EQ(CursorMove(c.col, c.row, c.to_col, c.to_row, csi_moves), c.want);
  }
}

TEST(PictureWriter, CursorMoveSizeIsTheMovesLength) {
  TerminalLooks csi_only;
  csi_only.takes_cr = csi_only.takes_bs = csi_only.takes_lf = false;
  csi_only.takes_ri = csi_only.takes_ht = csi_only.takes_vpa = false;
  for (const TerminalLooks& looks : {TerminalLooks{}, csi_only}) {
    // Every place, the unknown ones too, to every third cell.
    for (int row = -1; row < kDisplayRows; ++row)
      for (int col = -1; col < kDisplayColumns; ++col)
        for (int to = 0; to < kDisplayCells; to += 3) {
          int to_col = to % kDisplayColumns, to_row = to / kDisplayColumns;
          ASSERT_EQ(CursorMoveSize(col, row, to_col, to_row, looks),
                    CursorMove(col, row, to_col, to_row, looks).size())
              << col << "," << row << " -> " << to_col << "," << to_row;
        }
  }
}

// VGA colours 0-7 in ANSI order: red and blue swap.
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// How a cell is drawn: the colours (-1 the terminal's own) and renditions.
struct Look {
  int fg = -1, bg = -1;
  bool bold = false, blink = false, reverse = false, underline = false;
};

std::string Text(const Look& l) {
  return std::to_string(l.fg) + "/" + std::to_string(l.bg) + (l.bold ? "b" : "") +
         (l.blink ? "k" : "") + (l.reverse ? "r" : "") + (l.underline ? "u" : "");
}

// A terminal as far as the writer uses one: cursor moves, renditions,
// erasing, glyphs; no wrapping at the right edge. An erased cell keeps only
// the background: the one in force with bce, else the terminal's own.
struct MiniTerminal {
  struct Cell {
    std::string glyph = " ";
    std::string sgr;  // the renditions in force, as a canonical text
    bool erased = false;
  };
  explicit MiniTerminal(bool erase_takes_colour = true) : bce(erase_takes_colour) {}
  bool bce;
  std::vector<Cell> cells = std::vector<Cell>(kDisplayCells);
  int col = 0, row = 0;
  Look now;
  bool cursor_visible = true;
  int cursor_style = 0;

  std::string Sgr() const { return Text(now); }

  void Erase(int from, int to) {
    for (int i = from; i < to; ++i)
      cells[i] = Cell{" ", "erased/" + std::to_string(bce ? now.bg : -1), true};
  }

  void Apply(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
      unsigned char c = static_cast<unsigned char>(s[i]);
      if (c == 0x1b) {
        ASSERT_LT(i + 1, s.size());
        if (s[i + 1] == 'M') {  // reverse index, never off the top
          ASSERT_GT(row, 0) << "reverse index at the top would scroll";
          --row;
          i += 2;
          continue;
        }
        ASSERT_EQ(s[i + 1], '[') << "only CSI sequences and reverse index are expected";
        size_t j = i + 2;
        bool priv = j < s.size() && s[j] == '?';
        if (priv) ++j;
        std::vector<int> p;
        std::string num;
        while (j < s.size() && ((s[j] >= '0' && s[j] <= '9') || s[j] == ';')) {
          if (s[j] == ';') {
            p.push_back(num.empty() ? 0 : std::stoi(num));
            num.clear();
          } else {
            num += s[j];
          }
          ++j;
        }
        p.push_back(num.empty() ? 0 : std::stoi(num));
        bool space = j < s.size() && s[j] == ' ';
        if (space) ++j;
        ASSERT_LT(j, s.size());
        Csi(priv, space, p, s[j]);
        i = j + 1;
        continue;
      }
      if (c == '\r') {
        col = 0;
        ++i;
        continue;
      }
      if (c == '\b') {
        col = std::max(0, col - 1);
        ++i;
        continue;
      }
      if (c == '\n') {  // output processing is off: the column stays
        ASSERT_LT(row, kDisplayRows - 1) << "a line feed at the bottom would scroll";
        ++row;
        ++i;
        continue;
      }
      if (c == '\t') {  // stops every 8 columns, the last column after the last
        col = std::min((col / 8 + 1) * 8, kDisplayColumns - 1);
        ++i;
        continue;
      }
      ASSERT_GE(c, 0x20) << "unexpected control byte " << int(c);
      size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      Cell& cell = cells[row * kDisplayColumns + col];
      cell = Cell{std::string(s.substr(i, n)), Sgr(), false};
      if (col < kDisplayColumns - 1) ++col;
      i += n;
    }
  }

  void Csi(bool priv, bool space, const std::vector<int>& p, char f) {
    auto n = [&](size_t k) { return k < p.size() && p[k] > 0 ? p[k] : 1; };
    if (priv) {
      ASSERT_EQ(p[0], 25);
      cursor_visible = f == 'h';
      return;
    }
    if (space) {
      ASSERT_EQ(f, 'q');
      cursor_style = p[0];
      return;
    }
    int here = row * kDisplayColumns + col;
    switch (f) {
      case 'H':
        row = n(0) - 1, col = n(1) - 1;
        break;
      case 'A':
        row -= n(0);
        break;
      case 'B':
        row += n(0);
        break;
      case 'C':
        col += n(0);
        break;
      case 'D':
        col -= n(0);
        break;
      case 'G':
        col = n(0) - 1;
        break;
      case 'd':
        row = n(0) - 1;
        break;
      case 'J':
        ASSERT_EQ(p[0], 2) << "only the whole display is erased";
        Erase(0, kDisplayCells);
        break;
      case 'K':
        ASSERT_EQ(p[0], 0) << "only to the end of the line is erased";
        Erase(here, (row + 1) * kDisplayColumns);
        break;
      case 'X':
        Erase(here, std::min(here + n(0), (row + 1) * kDisplayColumns));
        break;
      case 'm':
        for (size_t k = 0; k < p.size(); ++k) {
          int v = p[k];
          if (v == 0)
            now = Look{};
          else if (v == 1)
            now.bold = true;
          else if (v == 22)
            now.bold = false;
          else if (v == 4)
            now.underline = true;
          else if (v == 24)
            now.underline = false;
          else if (v == 5)
            now.blink = true;
          else if (v == 25)
            now.blink = false;
          else if (v == 7)
            now.reverse = true;
          else if (v == 27)
            now.reverse = false;
          else if (v >= 30 && v <= 37)
            now.fg = v - 30;
          else if (v >= 90 && v <= 97)
            now.fg = v - 90 + 8;
          else if (v >= 40 && v <= 47)
            now.bg = v - 40;
          else if ((v == 38 || v == 48) && k + 2 < p.size() && p[k + 1] == 5) {
            (v == 38 ? now.fg : now.bg) = p[k + 2];
            k += 2;
          } else
            ADD_FAILURE() << "unexpected rendition " << v;
        }
        break;
      default:
        ADD_FAILURE() << "unexpected sequence " << f;
    }
    ASSERT_TRUE(row >= 0 && row < kDisplayRows && col >= 0 && col < kDisplayColumns)
        << "cursor moved off the display: " << col << "," << row;
  }
};

// What a cell of this attribute should look like on a terminal of this depth.
Look Expected(uint8_t attribute, ColourDepth depth) {
  int fg = attribute & 15, bg = (attribute >> 4) & 7;
  Look l;
  l.blink = attribute & 128;
  switch (depth) {
    case ColourDepth::Colours256:
      l.fg = kVga256[fg], l.bg = kVga256[bg];
      break;
    case ColourDepth::Colours16:
      l.fg = fg < 8 ? kAnsi[fg] : 8 + kAnsi[fg & 7], l.bg = kAnsi[bg];
      break;
    case ColourDepth::Colours8:
      // A bright colour over its own dark form: black on light gray, else white.
      l.fg = fg >= 8 && (fg & 7) == bg ? (bg == 7 ? 0 : 7) : kAnsi[fg & 7];
      l.bg = kAnsi[bg], l.bold = fg >= 8;
      break;
    case ColourDepth::Mono:
      // Any background is reverse video but light gray under bright text.
      l.bold = fg >= 8, l.reverse = bg != 0 && !(bg == 7 && fg >= 8);
      l.underline = !l.reverse && (fg & 7) == 1;
      break;
  }
  return l;
}

// Whether a blank written in the renditions `sgr` looks as one of `want`:
// neither shows more than its background.
bool LooksAsBlank(const std::string& sgr, const Look& want) {
  const size_t bg = sgr.find('/') + 1;
  return sgr.find_first_of("kru") == std::string::npos &&
         sgr.substr(bg, sgr.find_first_of("bkru", bg) - bg) == std::to_string(want.bg);
}

// Every cell shows its glyph as written; an erased cell, or a blank written
// in other colours, only where it looks the same as the wanted blank: its
// background, nothing else.
void ExpectShows(const MiniTerminal& t, const CellBuffer& want,
                 ColourDepth depth = ColourDepth::Colours256) {
  std::array<Look, 256> looks;
  std::array<std::string, 256> texts;
  for (int a = 0; a < 256; ++a) {
    looks[a] = Expected(static_cast<uint8_t>(a), depth);
    texts[a] = Text(looks[a]);
  }
  for (int i = 0; i < kDisplayCells; ++i) {
    ASSERT_EQ(t.cells[i].glyph, Cp437GlyphUtf8(want[i].Character)) << "cell " << i;
    const Look& look = looks[want[i].Attribute];
    if (t.cells[i].erased) {
      ASSERT_FALSE(look.reverse || look.underline || look.blink)
          << "cell " << i << " erased, but a blank of " << int(want[i].Attribute) << " shows "
          << texts[want[i].Attribute];
      ASSERT_EQ(t.cells[i].sgr, "erased/" + std::to_string(look.bg)) << "cell " << i;
    } else if (t.cells[i].glyph == " " && !(look.reverse || look.underline || look.blink) &&
               t.cells[i].sgr != texts[want[i].Attribute]) {
      ASSERT_TRUE(LooksAsBlank(t.cells[i].sgr, look))
          << "cell " << i << ": a blank of " << texts[want[i].Attribute] << " written in "
          << t.cells[i].sgr;
    } else {
      ASSERT_EQ(t.cells[i].sgr, texts[want[i].Attribute]) << "cell " << i;
    }
  }
}

CellBuffer Blank(uint8_t attribute = 7) {
  CellBuffer b;
  b.fill(ScreenCell{32, attribute});
  return b;
}

// xterm-256color, and a terminal of the same colours that erases nothing.
// The moves most golden cases here are written for: CSI, CR and BS; the
// short moves (LF, RI, HT, VPA) have cases of their own.
TerminalLooks CsiMoves(TerminalLooks looks) {
  looks.takes_lf = looks.takes_ri = looks.takes_ht = looks.takes_vpa = false;
  return looks;
}
const TerminalLooks kXterm{ColourDepth::Colours256, true};
const TerminalLooks kLooks = CsiMoves(kXterm);
const TerminalLooks kNoErase = CsiMoves({ColourDepth::Colours256, true, false, false, false});
// xterm-256color larger than the picture: no erase of the picture's colours
// may reach the cells outside it, neither a clear nor one to the row's end.
TerminalLooks Larger(TerminalLooks looks) {
  looks.clear_in_colour = false;
  looks.erase_line = false;
  return looks;
}
const TerminalLooks kLarger = Larger(kLooks);
const WantedCursor kHome{1, 1, 6, 7};

// A writer already showing a picture (a blank screen unless told) with the
// cursor at home.
struct Shown {
  explicit Shown(const TerminalLooks& with_looks = kLooks, const CellBuffer& start = Blank())
      : looks(with_looks), terminal(with_looks.erase_takes_colour) {
    terminal.Apply(UpdatePicture(shown, start, kHome, looks));
  }
  TerminalLooks looks;
  ShownPicture shown;
  MiniTerminal terminal;
  std::string Update(const CellBuffer& want, const WantedCursor& cursor = kHome) {
    std::string out = UpdatePicture(shown, want, cursor, looks);
    terminal.Apply(out);
    return out;
  }
};

// The short moves, and a terminal whose description lacks one: it is left
// out of the choice.
TEST(PictureWriter, ShortMovesAreTakenWhereTheTerminalHasThem) {
  const TerminalLooks all;
  auto without = [](bool TerminalLooks::*move) {
    TerminalLooks looks;
    looks.*move = false;
    return looks;
  };
  struct Case {
    const char* name;
    TerminalLooks looks;
    int col, row, to_col, to_row;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"down two: line feeds", all, 10, 3, 10, 5, "\n\n"},
      {"without LF", without(&TerminalLooks::takes_lf), 10, 3, 10, 5, "\x1b[2B"},
      {"up one: reverse index", all, 10, 5, 10, 4, "\x1bM"},
      {"without RI", without(&TerminalLooks::takes_ri), 10, 5, 10, 4, "\x1b[A"},
      {"up four: CUU is shorter than four RI", all, 10, 8, 10, 4, "\x1b[4A"},
      {"far up: to the row", all, 20, 20, 20, 2, "\x1b[3d"},
      {"without VPA", without(&TerminalLooks::takes_vpa), 20, 20, 20, 2, "\x1b[18A"},
      {"column not known: LF, CR", all, -1, 12, 0, 13, "\n\r"},
      {"without CR", without(&TerminalLooks::takes_cr), -1, 12, 0, 13, "\n\x1b[G"},
      {"column not known, a tab stop: LF, CR, HT", all, -1, 12, 8, 13, "\n\r\t"},
      {"to a tab stop", all, 5, 3, 8, 3, "\t"},
      {"two tab stops", all, 1, 3, 16, 3, "\t\t"},
      {"to a far tab stop", all, 17, 3, 24, 3, "\t"},
      {"without HT", without(&TerminalLooks::takes_ht), 17, 3, 24, 3, "\x1b[7C"},
      {"a tab stop past, then back", all, 5, 3, 15, 3, "\t\t\b"},
      {"no tab to the last column", all, 70, 3, 79, 3, "\x1b[9C"},
      {"three left: backspaces", all, 50, 3, 47, 3, "\b\b\b"},
      {"without BS", without(&TerminalLooks::takes_bs), 50, 3, 47, 3, "\x1b[3D"},
      {"next row's start", all, 5, 3, 0, 4, "\n\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CursorMove(c.col, c.row, c.to_col, c.to_row, c.looks), c.want);
    // Where the move is taken, the terminal is where it should be.
    MiniTerminal t;
    t.col = std::max(c.col, 0), t.row = c.row;
    if (c.col < 0) t.col = 79;  // after the last column, where the cursor may stay
    t.Apply(c.want);
    EXPECT_EQ(t.col, c.to_col);
    EXPECT_EQ(t.row, c.to_row);
  }
}

TEST(PictureWriter, OnlyChangedCellsGoOut) {
  struct Change {
    int col, row;  // from 1
    ScreenCell cell;
  };
  struct Case {
    const char* name;
    std::vector<Change> changes;
    std::string want;
    WantedCursor cursor = kHome;
  };
  const std::vector<Case> cases = {
      {"nothing changed", {}, ""},
      {"one cell in the same colour", {{10, 5, {'A', 7}}}, "\x1b[5;10HA\x1b[H"},
      {"a run in a new colour: one colour change",
       {{1, 1, {'x', 0x1E}}, {2, 1, {'y', 0x1E}}, {3, 1, {'z', 0x1E}}},
       "\x1b[38;5;227;48;5;19mxyz\r"},
      {"a one-cell gap is written again rather than skipped",
       {{1, 1, {'a', 7}}, {3, 1, {'b', 7}}},
       "a b\r"},
      {"a long gap is skipped", {{1, 1, {'a', 7}}, {30, 1, {'b', 7}}}, "a\x1b[30Gb\r"},
      // The column after the last one is not known: the way on is absolute.
      {"the last column, then the next row",
       {{80, 1, {'a', 7}}, {1, 2, {'b', 7}}},
       "\x1b[80Ga\x1b[2Hb",
       {2, 2, 6, 7}},
      {"the last column, then back to its row's start",
       {{80, 1, {'a', 7}}, {1, 2, {'b', 7}}},
       "\x1b[Bb\x1b[1;80Ha\r"},
      {"glyphs in UTF-8",
       {{1, 1, {1, 7}}, {2, 1, {219, 7}}, {3, 1, {0, 7}}, {4, 1, {255, 7}}},
       "\xe2\x98\xba\xe2\x96\x88 \xc2\xa0\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Shown s;
    CellBuffer want = Blank();
    for (const Change& ch : c.changes) want[(ch.row - 1) * 80 + (ch.col - 1)] = ch.cell;
    EXPECT_EQ(s.Update(want, c.cursor), c.want);
    ExpectShows(s.terminal, want);
    EXPECT_EQ(s.Update(want, c.cursor), "") << "a second update with no change sends nothing";
  }
}

// A window over the screen: its cells, and a shadow of another colour to
// its left and below. Row by row would change the colours twice a row; the
// cheapest piece next sets each colour once: the shadow down its column
// and along its row, then the window's rows.
TEST(PictureWriter, AWindowAndItsShadowSetEachColourOnce) {
  Shown s;
  CellBuffer want = Blank();
  auto put = [&](int col, int row, ScreenCell cell) { want[(row - 1) * 80 + col - 1] = cell; };
  for (int row = 2; row <= 4; ++row)
    for (int col = 3; col <= 5; ++col) put(col, row, {'F', 0x1E});
  for (int row = 3; row <= 5; ++row) put(2, row, {'#', 0x08});
  for (int col = 3; col <= 4; ++col) put(col, 5, {'#', 0x08});
  EXPECT_EQ(s.Update(want),
            "\x1b[3;2H\x1b[38;5;240m#\x1b[B\b#\x1b[B\b###\x1b[A\b\b\x1b[38;5;227;48;5;19mFFF"
            "\x1b[2;3HFFF\x1b[3;3HFFF\x1b[H");
  ExpectShows(s.terminal, want);
  // With line feeds, reverse indexes and backspaces the same order costs
  // fewer bytes.
  Shown xterm(kXterm);
  EXPECT_EQ(xterm.Update(want),
            "\n\n\x1b[C\x1b[38;5;240m#\n\b#\n\b###\x1bM\b\b\x1b[38;5;227;48;5;19mFFF"
            "\x1bM\b\b\bFFF\x1bM\b\b\bFFF\x1b[H");
  ExpectShows(xterm.terminal, want);
}

TEST(PictureWriter, FirstPictureClearsAndDrawsEveryCell) {
  CellBuffer want = Blank(0x1F);
  want[1999] = ScreenCell{'Z', 0x4E};
  struct Case {
    const char* name;
    TerminalLooks looks;
  };
  for (const Case& c : {Case{"erasing nothing", kNoErase}, Case{"with bce", kLooks},
                        Case{"larger than the picture", kLarger}}) {
    SCOPED_TRACE(c.name);
    ShownPicture shown;
    MiniTerminal t(c.looks.erase_takes_colour);
    std::string out = UpdatePicture(shown, want, kHome, c.looks);
    t.Apply(out);
    ExpectShows(t, want);
    EXPECT_TRUE(shown.Valid);
    // Forgetting what is shown (a resize) draws it all again.
    shown = ShownPicture{};
    EXPECT_EQ(UpdatePicture(shown, want, kHome, c.looks), out);
    if (!c.looks.erase_takes_colour) {
      // The terminal's own colours are not known: every cell is written.
      EXPECT_EQ(out.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
      EXPECT_GT(out.size(), 2000u);
    } else if (!c.looks.clear_in_colour) {
      // Cleared in the terminal's own colours, the one clear; the blue rows
      // erased cell by cell within the picture, the last one's up to Z.
      EXPECT_EQ(out.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
      EXPECT_EQ(out.find("\x1b[2J", 8), std::string::npos);
      EXPECT_EQ(out.find("\x1b[K"), std::string::npos);
      EXPECT_NE(out.find("\x1b[80X"), std::string::npos);
      EXPECT_NE(out.find("\x1b[79X"), std::string::npos);
    } else {
      // The blue background set, with the foreground of the last cell, the
      // only one then written: its change is the background alone.
      EXPECT_EQ(out,
                "\x1b[0;38;5;227;48;5;19m\x1b[H\x1b[2J\x1b[25;80H\x1b[48;5;124mZ"
                "\x1b[3 q\x1b[H\x1b[?25h");
    }
  }
}

TEST(PictureWriter, CursorShapesShowAsTheTerminalCan) {
  struct Case {
    const char* name;
    WantedCursor cursor;
    bool styles;
    std::string want;
  };
  // The writer starts from a shown picture with an underline cursor at home.
  const std::vector<Case> cases = {
      {"same cursor: nothing", {1, 1, 6, 7}, true, ""},
      {"mono underline is an underline too", {1, 1, 12, 13}, true, ""},
      {"lower half shows as a block", {1, 1, 4, 7}, true, "\x1b[1 q"},
      {"mono lower half", {1, 1, 8, 13}, true, "\x1b[1 q"},
      {"no shapes on this terminal", {1, 1, 4, 7}, false, ""},
      {"top above bottom hides it", {1, 1, 14, 0}, true, "\x1b[?25l"},
      {"a position off the display hides it", {81, 1, 6, 7}, true, "\x1b[?25l"},
      {"row 0 hides it", {5, 0, 6, 7}, true, "\x1b[?25l"},
      {"moved", {5, 25, 6, 7}, true, "\x1b[25;5H"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShownPicture shown;
    TerminalLooks looks{ColourDepth::Colours256, c.styles};
    UpdatePicture(shown, Blank(), kHome, looks);
    EXPECT_EQ(UpdatePicture(shown, Blank(), c.cursor, looks), c.want);
    EXPECT_EQ(UpdatePicture(shown, Blank(), c.cursor, looks), "");
  }
  // Shown again after hiding.
  ShownPicture shown;
  UpdatePicture(shown, Blank(), {1, 1, 14, 0}, kLooks);
  EXPECT_EQ(UpdatePicture(shown, Blank(), {3, 2, 6, 7}, kLooks), "\x1b[3 q\x1b[2;3H\x1b[?25h");
}

// The screen the erase cases start from: "Hello, world" at the start of row
// 3 and a row 10 full of X, which keeps clearing the whole screen dear.
CellBuffer Text() {
  CellBuffer b = Blank();
  const std::string hello = "Hello, world";
  for (size_t k = 0; k < hello.size(); ++k)
    b[2 * 80 + k] = ScreenCell{static_cast<uint8_t>(hello[k]), 7};
  for (int k = 0; k < 80; ++k) b[9 * 80 + k] = ScreenCell{'X', 7};
  return b;
}

TEST(PictureWriter, BlanksAreErasedWhereThatIsShorterAndLooksTheSame) {
  const TerminalLooks mono = CsiMoves({ColourDepth::Mono, false, false, true, true});
  TerminalLooks no_bce = kLooks;
  no_bce.erase_takes_colour = false;
  TerminalLooks no_ech = kLooks;
  no_ech.erase_cells = false;
  TerminalLooks no_el = kLooks;
  no_el.erase_line = false;
  struct Case {
    const char* name;
    TerminalLooks looks;
    int from, to;     // row 3's columns (from 1) that change ...
    ScreenCell cell;  // ... to this
    std::string want;
  };
  const std::string row_of_blanks(80, ' ');
  const std::vector<Case> cases = {
      {"the row's end blank: erase in line", kLooks, 1, 80, {' ', 7}, "\x1b[3H\x1b[K\x1b[H"},
      {"character 0 is a blank too", kLooks, 1, 12, {0, 7}, "\x1b[3H\x1b[K\x1b[H"},
      {"blanks inside the row: erase characters",
       kLooks,
       6,
       11,
       {' ', 7},
       "\x1b[3;6H\x1b[6X\x1b[H"},
      {"two blanks are shorter written", kLooks, 5, 6, {' ', 7}, "\x1b[3;5H  \x1b[H"},
      // White or light gray on black: an erased blank shows the same.
      {"the colours in force erase blanks of another foreground",
       kLooks,
       1,
       80,
       {' ', 0x0F},
       "\x1b[3H\x1b[K\x1b[H"},
      {"the background is set before the erase",
       kLooks,
       1,
       80,
       {' ', 0x17},
       "\x1b[3H\x1b[48;5;19m\x1b[K\x1b[H"},
      {"without ECH the blanks inside the row are written",
       no_ech,
       6,
       11,
       {' ', 7},
       "\x1b[3;6H      \x1b[H"},
      {"without EL the row's end is erased by characters",
       no_el,
       1,
       80,
       {' ', 7},
       "\x1b[3H\x1b[12X\x1b[H"},
      {"without bce no colour is erased", no_bce, 1, 80, {' ', 7}, "\x1b[3H            \x1b[H"},
      {"a blinking blank is written",
       kLooks,
       1,
       80,
       {' ', 0x87},
       "\x1b[3H\x1b[5m" + row_of_blanks + "\x1b[H"},
      {"monochrome: a plain blank is erased without bce",
       mono,
       1,
       80,
       {' ', 7},
       "\x1b[3H\x1b[K\x1b[H"},
      {"monochrome: a reverse blank is written",
       mono,
       1,
       80,
       {' ', 0x70},
       "\x1b[3H\x1b[7m" + row_of_blanks + "\x1b[H"},
      {"monochrome: an underlined blank is written",
       mono,
       1,
       80,
       {' ', 0x01},
       "\x1b[3H\x1b[4m" + row_of_blanks + "\x1b[H"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Shown s(c.looks, Text());
    CellBuffer want = Text();
    for (int col = c.from; col <= c.to; ++col) want[2 * 80 + col - 1] = c.cell;
    EXPECT_EQ(s.Update(want), c.want);
    ExpectShows(s.terminal, want, c.looks.depth);
    EXPECT_EQ(s.Update(want), "") << "what was erased is known as shown";
  }
}

TEST(PictureWriter, ErasingLosesWhenTheCursorMustComeBackFarther) {
  // "ello" blank: ECH takes as many bytes as the blanks, and from where it
  // leaves the cursor the way to the changed "o" is one byte longer than
  // writing the three cells in between again.
  Shown s(kLooks, Text());
  CellBuffer want = Text();
  for (int col = 2; col <= 5; ++col) want[2 * 80 + col - 1] = ScreenCell{' ', 7};
  want[2 * 80 + 8] = ScreenCell{'X', 7};
  EXPECT_EQ(s.Update(want), "\x1b[3;2H    , wX\x1b[H");
  ExpectShows(s.terminal, want);
}

TEST(PictureWriter, ScreenTurningBlankIsClearedWhole) {
  Shown s(kLooks, Text());
  CellBuffer want = Blank();
  want[0] = ScreenCell{'H', 7};
  want[1] = ScreenCell{'i', 7};
  EXPECT_EQ(s.Update(want), "\x1b[2JHi\r");
  ExpectShows(s.terminal, want);
  EXPECT_EQ(s.Update(want), "");
  // Where the screen cannot be erased in the blank's colours, it is not.
  TerminalLooks no_bce = kLooks;
  no_bce.erase_takes_colour = false;
  Shown plain(no_bce, Text());
  std::string out = plain.Update(want);
  EXPECT_EQ(out.find("\x1b[2J"), std::string::npos) << out;
  ExpectShows(plain.terminal, want);
  // Nor where the terminal is larger than the picture.
  Shown larger(kLarger, Text());
  out = larger.Update(want);
  EXPECT_EQ(out.find("\x1b[2J"), std::string::npos) << out;
  ExpectShows(larger.terminal, want);
}

TEST(PictureWriter, ErasedCellsMustLookLikeWrittenBlanks) {
  const TerminalLooks mono{ColourDepth::Mono, false, false, true, true};
  TerminalLooks mono_bce = mono;
  mono_bce.erase_takes_colour = true;
  TerminalLooks no_bce = kLooks;
  no_bce.erase_takes_colour = false;
  const TerminalLooks eight{ColourDepth::Colours8, false, true, true, true};
  struct Case {
    TerminalLooks looks;
    uint8_t attribute;
    bool want;
  };
  const std::vector<Case> cases = {
      {kLooks, 0x07, true},  {kLooks, 0x17, true},  {kLooks, 0x70, true},   {kLooks, 0x87, false},
      {no_bce, 0x07, false}, {no_bce, 0x00, false}, {eight, 0x0F, true},    {eight, 0x8F, false},
      {mono, 0x07, true},    {mono, 0x0F, true},    {mono, 0x70, false},    {mono, 0x01, false},
      {mono, 0x09, false},   {mono, 0x87, false},   {mono_bce, 0x07, true}, {mono_bce, 0x10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "attribute " << int(c.attribute) << " depth "
                                    << int(c.looks.depth) << " bce " << c.looks.erase_takes_colour);
    EXPECT_EQ(ErasesAsBlank(c.attribute, c.looks), c.want);
  }
}

// What the writer may erase comes from the terminal's description, as the
// terminfo database installed here gives it.
TEST(PictureWriter, TerminalDescriptionsTellWhatMayBeErased) {
  struct Case {
    const char* term;
    bool bce, el, ech;
  };
  const std::vector<Case> cases = {
      {"xterm-256color", true, true, true},
      {"tmux-256color", false, true, false},  // its description claims no bce
      {"vt100", false, true, false},          // EL with padding still counts
      {"no-such-terminal", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    TerminalLooks looks = ReadTerminalFacts(c.term, 1).looks;
    EXPECT_EQ(looks.erase_takes_colour, c.bce);
    EXPECT_EQ(looks.erase_line, c.el);
    EXPECT_EQ(looks.erase_cells, c.ech);
  }
}

// The colours and the cursor's way back come from the description too, and
// from the name where the description says less than the terminal does.
TEST(PictureWriter, TerminalDescriptionsTellTheColoursAndTheCursorShapeBack) {
  struct Case {
    const char* term;
    ColourDepth depth;
    std::string cursor_reset;  // what gives the terminal its cursor shape back
  };
  const std::vector<Case> cases = {
      {"xterm-256color", ColourDepth::Colours256, "\x1b[2 q"},
      // xterm's own plain description counts 8 colours; xterm takes 256.
      {"xterm", ColourDepth::Colours256, "\x1b[2 q"},
      // 8 colours described, the bright foregrounds taken all the same.
      {"linux", ColourDepth::Colours16, ""},
      {"tmux", ColourDepth::Colours16, "\x1b[2 q"},
      {"screen", ColourDepth::Colours16, ""},
      {"rxvt", ColourDepth::Colours16, ""},
      // 8 colours and nothing known of bright ones.
      {"ansi", ColourDepth::Colours8, ""},
      {"vt100", ColourDepth::Mono, ""},
      {"dumb", ColourDepth::Mono, ""},
      {"no-such-terminal", ColourDepth::Mono, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    TerminalFacts facts = ReadTerminalFacts(c.term, 1);
    EXPECT_EQ(facts.looks.depth, c.depth);
    EXPECT_EQ(facts.cursor_reset, c.cursor_reset);
  }
  EXPECT_EQ(DepthForTerminal(8, "xterm-color"), ColourDepth::Colours16);
  EXPECT_EQ(DepthForTerminal(8, "mlterm"), ColourDepth::Colours256);
  EXPECT_EQ(DepthForTerminal(8, "mlterm2"), ColourDepth::Colours256);
  EXPECT_EQ(DepthForTerminal(16, "xterm-16color"), ColourDepth::Colours256);
  EXPECT_EQ(DepthForTerminal(8, "xterm-new"), ColourDepth::Colours256);
  EXPECT_EQ(DepthForTerminal(8, "linux"), ColourDepth::Colours16);
  EXPECT_EQ(DepthForTerminal(-1, "xterm"), ColourDepth::Mono);
  EXPECT_EQ(DepthForTerminal(8, "vt220"), ColourDepth::Colours8);
  EXPECT_EQ(DepthForTerminal(0, "xterm-mono"), ColourDepth::Mono);
  EXPECT_EQ(DepthForTerminal(256, "linux"), ColourDepth::Colours256);
}

// The short moves the writer may take, as the descriptions installed here
// give them: a move missing, or sent otherwise, is not taken.
TEST(PictureWriter, TerminalDescriptionsTellTheShortMoves) {
  struct Case {
    const char* term;
    bool cr, bs, lf, ri, ht, vpa;
  };
  // The tab never: where its stops stand is the user's setting, which no
  // terminal tells.
  const std::vector<Case> cases = {
      {"xterm-256color", true, true, true, true, false, true},
      {"tmux-256color", true, true, true, true, false, true},
      {"vt100", true, true, true, true, false, false},  // no VPA
      // Its one-left and one-down are CSI sequences; no reverse index.
      {"ansi", true, false, false, false, false, true},
      {"no-such-terminal", false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    const TerminalLooks looks = ReadTerminalFacts(c.term, 1).looks;
    EXPECT_EQ(looks.takes_cr, c.cr);
    EXPECT_EQ(looks.takes_bs, c.bs);
    EXPECT_EQ(looks.takes_lf, c.lf);
    EXPECT_EQ(looks.takes_ri, c.ri);
    EXPECT_EQ(looks.takes_ht, c.ht);
    EXPECT_EQ(looks.takes_vpa, c.vpa);
  }
}

// Where the Backspace key sends 127, a lone 8 is Ctrl-Backspace.
TEST(PictureWriter, TerminalDescriptionsTellWhatBackspaceSends) {
  struct Case {
    const char* term;
    bool sends_127;
  };
  for (const Case& c : {Case{"xterm-256color", true}, Case{"xterm", true}, Case{"linux", true},
                        Case{"rxvt-unicode-256color", true}, Case{"vt100", false},
                        Case{"no-such-terminal", false}}) {
    SCOPED_TRACE(c.term);
    EXPECT_EQ(ReadTerminalFacts(c.term, 1).backspace_sends_127, c.sends_127);
  }
}

// How an attribute shows when it is set on a terminal in an unknown state.
Look LookOf(uint8_t attribute, ColourDepth depth) {
  MiniTerminal t;
  t.Apply(AttributeChange(-1, attribute, depth));
  return t.now;
}

// Text in a colour other than its background's can be read on the PC; it
// must be on every colour terminal, also where bold does not brighten.
TEST(PictureWriter, EveryColourPairThatDiffersOnThePcDiffersOnTheTerminal) {
  for (ColourDepth depth :
       {ColourDepth::Colours256, ColourDepth::Colours16, ColourDepth::Colours8}) {
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < 16; ++fg) {
        if (fg == bg) continue;
        SCOPED_TRACE(testing::Message() << "depth " << int(depth) << " fg " << fg << " bg " << bg);
        Look look = LookOf(static_cast<uint8_t>(fg | bg << 4), depth);
        EXPECT_NE(look.fg, -1);
        EXPECT_NE(look.fg, look.bg);
        EXPECT_FALSE(look.reverse);
      }
    }
  }
}

// The pairs of the program's own screens that tell one thing from another:
// on every terminal the two must look different, and in a menu by reverse
// video or bold, as the colours would show it.
TEST(PictureWriter, HighlightsStandOutOnEveryTerminal) {
  struct Case {
    const char* what;
    uint8_t plain, marked;
    bool menu;
  };
  const std::vector<Case> cases = {
      {"main menu: a topic, the highlighted topic", 0x49, 0x7F, true},
      {"main menu: a topic, the pointer before the highlighted one", 0x49, 0x7E, true},
      {"colour menu: a topic, the highlighted topic", 0x1F, 0x0E, true},
      {"status row: a mode's label, the active one", 0x1E, 0xCF, false},
      {"editor: a loaded row, typed text", 0x0F, 0x1E, false},
      {"prompt: its text, the input field", 0x0F, 0x70, false},
  };
  for (ColourDepth depth : {ColourDepth::Colours256, ColourDepth::Colours16, ColourDepth::Colours8,
                            ColourDepth::Mono}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << ", depth " << int(depth));
      Look plain = LookOf(c.plain, depth), marked = LookOf(c.marked, depth);
      EXPECT_NE(Text(plain), Text(marked));
      if (c.menu && depth == ColourDepth::Mono) {
        EXPECT_TRUE(plain.reverse != marked.reverse || plain.bold != marked.bold);
      }
    }
  }
}

TEST(PictureWriter, RandomUpdatesAlwaysLeaveTheWantedPicture) {
  struct Case {
    const char* name;
    TerminalLooks looks;
  };
  const std::vector<Case> terminals = {
      {"xterm-256color", kXterm},
      {"xterm-256color moving by CSI, CR and BS", kLooks},
      {"256 colours erasing nothing", kNoErase},
      {"xterm-256color larger than the picture", Larger(kXterm)},
      {"256 colours without bce", {ColourDepth::Colours256, true, false, true, true}},
      {"16 colours with bce", {ColourDepth::Colours16, true, true, true, true}},
      {"8 colours with bce", {ColourDepth::Colours8, false, true, true, true}},
      {"monochrome without bce", {ColourDepth::Mono, false, false, true, true}},
      {"monochrome with bce", {ColourDepth::Mono, false, true, true, true}},
      {"ansi: no BS, LF, RI nor HT",
       {ColourDepth::Colours8, false, false, true, true, true, false, false, false, false, true}},
  };
  constexpr uint8_t kBlankColours[] = {0x07, 0x17, 0x70, 0x87, 0x01, 0x0F};
  for (const Case& c : terminals) {
    SCOPED_TRACE(c.name);
    std::mt19937 random(12345);
    Shown s(c.looks);
    CellBuffer want = Blank();
    for (int round = 0; round < 200; ++round) {
      int changes = static_cast<int>(random() % 60);
      if (round % 50 == 49) changes = 4000;  // now and then most of the screen
      for (int k = 0; k < changes; ++k) {
        int cell = static_cast<int>(random() % kDisplayCells);
        want[cell] = ScreenCell{static_cast<uint8_t>(random() % 256),
                                static_cast<uint8_t>(random() % 4 == 0 ? random() % 256 : 7)};
      }
      // Runs of blanks, as windows closing leave them, and now and then a
      // screen cleared.
      for (int k = static_cast<int>(random() % 4); k > 0; --k) {
        int cell = static_cast<int>(random() % kDisplayCells);
        int length = static_cast<int>(random() % 100);
        ScreenCell blank{static_cast<uint8_t>(random() % 3 == 0 ? 0 : 32),
                         kBlankColours[random() % std::size(kBlankColours)]};
        for (int m = cell; m < std::min(cell + length, kDisplayCells); ++m) want[m] = blank;
      }
      if (round % 40 == 17) want = Blank(kBlankColours[random() % std::size(kBlankColours)]);
      WantedCursor cursor{static_cast<int>(random() % 80) + 1, static_cast<int>(random() % 25) + 1,
                          6, 7};
      s.Update(want, cursor);
      SCOPED_TRACE(round);
      ExpectShows(s.terminal, want, c.looks.depth);
      ASSERT_EQ(s.terminal.col, cursor.Col - 1);
      ASSERT_EQ(s.terminal.row, cursor.Row - 1);
      ASSERT_EQ(s.Update(want, cursor), "") << "the writer knows what it showed";
    }
  }
}

}  // namespace

namespace {

// Writes `text` from column `col` of row `row` (from 1) in `attribute`.
void PutText(CellBuffer& cells, int col, int row, std::string_view text, uint8_t attribute) {
  for (size_t k = 0; k < text.size(); ++k) {
    cells[static_cast<size_t>((row - 1) * kDisplayColumns + col - 1) + k] =
        ScreenCell{static_cast<uint8_t>(text[k]), attribute};
  }
}

}  // namespace

// Words with a blank or two between them that already shows go out in one
// piece, the blank written again: cheaper than any move past it, and the
// bytes then read as the text does, whatever order the rows take.
TEST(PictureWriter, ABlankOrTwoBetweenWordsIsWrittenAgainRatherThanMovedOver) {
  struct Case {
    std::string_view text;
    bool together;
  };
  const std::vector<Case> cases = {
      {"Main Menu", true},
      {"Two  gaps", true},
      {"Far   off", false},  // three blanks: a move may be cheaper
  };
  TerminalLooks no_tabs = kXterm;  // as every terminal's facts give it
  no_tabs.takes_ht = false;
  for (const TerminalLooks& looks : {kLooks, no_tabs}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.text));
      CellBuffer want = Blank(0x1F);
      PutText(want, 21, 4, "Editor and Converter", 0x1F);
      PutText(want, 27, 5, c.text, 0x1F);
      Shown writer(looks, Blank(0x1F));
      const std::string out = writer.Update(want);
      ExpectShows(writer.terminal, want);
      if (c.together) {
        EXPECT_NE(out.find(c.text), std::string::npos) << out;
      }
    }
  }
}

// A window whose pieces go out of screen order (the shadow, then the window
// from its bottom row up): a short run of blanks written at the bottom must
// not keep the long runs of the rows above from being erased.
TEST(PictureWriter, BlanksAreErasedInPiecesDrawnOutOfScreenOrder) {
  CellBuffer want = Blank(0x17);
  for (int row = 2; row <= 5; ++row) {
    PutText(want, 3, row, std::string(28, ' '), 0x4E);
    PutText(want, 2, row + 1, "#", 0x08);
  }
  PutText(want, 10, 2, "Title", 0x4F);
  PutText(want, 3, 5, "  F3 Exit", 0x4E);
  for (const TerminalLooks& looks : {kLooks, kXterm}) {
    Shown s(looks, Blank(0x17));
    const std::string out = s.Update(want);
    ExpectShows(s.terminal, want);
    EXPECT_EQ(out.find(std::string(6, ' ')), std::string::npos) << out;
  }
}

// The cursor a cell or two on along its row, over cells in the colours in
// force: they are written again (a byte each) rather than moved over
// (ESC [ C, ESC [ 2 C); in other colours, or farther, it moves.
// "Hello, world" on row 3, the cursor on its "e".
TEST(PictureWriter, TheCursorGoesOnByWritingCellsAgainWhereShorter) {
  struct Case {
    const char* name;
    int col;  // the cursor's column on row 3, from 1; it starts at 2
    std::string want;
  };
  const std::vector<Case> cases = {
      {"one on", 3, "e"},
      {"two on", 4, "el"},
      {"four on: a move is shorter", 6, "\x1b[6G"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Shown s(kLooks, Text());
    s.Update(Text(), WantedCursor{2, 3, 6, 7});
    EXPECT_EQ(s.Update(Text(), WantedCursor{c.col, 3, 6, 7}), c.want);
    ASSERT_EQ(s.terminal.col, c.col - 1);
    ExpectShows(s.terminal, Text());
  }
  Shown coloured(kLooks, Blank(0x17));
  coloured.Update(Blank(0x17), WantedCursor{2, 3, 6, 7});
  CellBuffer want = Blank(0x17);
  want[2 * 80 + 5] = ScreenCell{'x', 0x1E};  // leaves the colours in force yellow on blue
  coloured.Update(want, WantedCursor{2, 3, 6, 7});
  EXPECT_EQ(coloured.Update(want, WantedCursor{3, 3, 6, 7}), "\x1b[C")
      << "the cell between is in other colours";
}
