#include "platform/picture_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/cp437.h"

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
      {"mono normal", -1, 0x07, ColourDepth::Mono, "\x1b[0m"},
      {"mono reverse", -1, 0x70, ColourDepth::Mono, "\x1b[0;7m"},
      {"mono intense", -1, 0x0F, ColourDepth::Mono, "\x1b[0;1m"},
      {"mono underline", -1, 0x01, ColourDepth::Mono, "\x1b[0;4m"},
      {"mono colours that look alike", 0x07, 0x03, ColourDepth::Mono, ""},
      {"mono reverse off: a reset is shorter", 0x70, 0x07, ColourDepth::Mono, "\x1b[0m"},
      {"mono reverse off, intense kept", 0x7F, 0x0F, ColourDepth::Mono, "\x1b[27m"},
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
    EXPECT_EQ(CursorMove(c.col, c.row, c.to_col, c.to_row), c.want);
  }
}

// A terminal as far as the writer uses one: cursor moves, renditions,
// erasing, glyphs; no wrapping at the right edge.
struct MiniTerminal {
  struct Cell {
    std::string glyph = " ";
    std::string sgr;  // the renditions in force, as a canonical text
  };
  std::vector<Cell> cells = std::vector<Cell>(kDisplayCells);
  int col = 0, row = 0;
  int fg = -1, bg = -1;
  bool bold = false, blink = false, reverse = false, underline = false;
  bool cursor_visible = true;
  int cursor_style = 0;

  std::string Sgr() const {
    return std::to_string(fg) + "/" + std::to_string(bg) + (bold ? "b" : "") + (blink ? "k" : "") +
           (reverse ? "r" : "") + (underline ? "u" : "");
  }

  void Apply(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
      unsigned char c = static_cast<unsigned char>(s[i]);
      if (c == 0x1b) {
        ASSERT_LT(i + 1, s.size());
        ASSERT_EQ(s[i + 1], '[') << "only CSI sequences are expected";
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
      ASSERT_GE(c, 0x20) << "unexpected control byte " << int(c);
      size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      Cell& cell = cells[row * kDisplayColumns + col];
      cell.glyph = std::string(s.substr(i, n));
      cell.sgr = Sgr();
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
      case 'J':
        for (Cell& cell : cells) cell = Cell{" ", Sgr()};
        break;
      case 'm':
        for (size_t k = 0; k < p.size(); ++k) {
          int v = p[k];
          if (v == 0)
            fg = bg = -1, bold = blink = reverse = underline = false;
          else if (v == 1)
            bold = true;
          else if (v == 22)
            bold = false;
          else if (v == 4)
            underline = true;
          else if (v == 24)
            underline = false;
          else if (v == 5)
            blink = true;
          else if (v == 25)
            blink = false;
          else if (v == 7)
            reverse = true;
          else if (v == 27)
            reverse = false;
          else if (v >= 30 && v <= 37)
            fg = v - 30;
          else if (v >= 90 && v <= 97)
            fg = v - 90 + 8;
          else if (v >= 40 && v <= 47)
            bg = v - 40;
          else if ((v == 38 || v == 48) && k + 2 < p.size() && p[k + 1] == 5) {
            (v == 38 ? fg : bg) = p[k + 2];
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

// What a cell should look like on a 256-colour terminal.
std::string Expected256(uint8_t attribute) {
  return std::to_string(kVga256[attribute & 15]) + "/" +
         std::to_string(kVga256[(attribute >> 4) & 7]) + (attribute & 128 ? "k" : "");
}

void ExpectShows(const MiniTerminal& t, const CellBuffer& want) {
  for (int i = 0; i < kDisplayCells; ++i) {
    ASSERT_EQ(t.cells[i].glyph, Cp437GlyphUtf8(want[i].Character)) << "cell " << i;
    ASSERT_EQ(t.cells[i].sgr, Expected256(want[i].Attribute)) << "cell " << i;
  }
}

CellBuffer Blank(uint8_t attribute = 7) {
  CellBuffer b;
  b.fill(ScreenCell{32, attribute});
  return b;
}

const TerminalLooks kLooks{ColourDepth::Colours256, true};
const WantedCursor kHome{1, 1, 6, 7};

// A writer already showing a blank screen with the cursor at home.
struct Shown {
  ShownPicture shown;
  MiniTerminal terminal;
  Shown() { terminal.Apply(UpdatePicture(shown, Blank(), kHome, kLooks)); }
  std::string Update(const CellBuffer& want, const WantedCursor& cursor = kHome) {
    std::string out = UpdatePicture(shown, want, cursor, kLooks);
    terminal.Apply(out);
    return out;
  }
};

TEST(PictureWriter, OnlyChangedCellsGoOut) {
  struct Change {
    int col, row;  // from 1
    ScreenCell cell;
  };
  struct Case {
    const char* name;
    std::vector<Change> changes;
    std::string want;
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
      {"the last column, then the next row",
       {{80, 1, {'a', 7}}, {1, 2, {'b', 7}}},
       "\x1b[80Ga\x1b[2Hb\x1b[H"},
      {"glyphs in UTF-8",
       {{1, 1, {1, 7}}, {2, 1, {219, 7}}, {3, 1, {0, 7}}, {4, 1, {255, 7}}},
       "\xe2\x98\xba\xe2\x96\x88 \xc2\xa0\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Shown s;
    CellBuffer want = Blank();
    for (const Change& ch : c.changes) want[(ch.row - 1) * 80 + (ch.col - 1)] = ch.cell;
    EXPECT_EQ(s.Update(want), c.want);
    ExpectShows(s.terminal, want);
    EXPECT_EQ(s.Update(want), "") << "a second update with no change sends nothing";
  }
}

TEST(PictureWriter, FirstPictureClearsAndDrawsEveryCell) {
  ShownPicture shown;
  MiniTerminal t;
  CellBuffer want = Blank(0x1F);
  want[1999] = ScreenCell{'Z', 0x4E};
  std::string out = UpdatePicture(shown, want, kHome, kLooks);
  EXPECT_EQ(out.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
  t.Apply(out);
  ExpectShows(t, want);
  EXPECT_TRUE(shown.Valid);
  // Forgetting what is shown (a resize) draws it all again.
  shown = ShownPicture{};
  EXPECT_EQ(UpdatePicture(shown, want, kHome, kLooks), out);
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

TEST(PictureWriter, RandomUpdatesAlwaysLeaveTheWantedPicture) {
  std::mt19937 random(12345);
  Shown s;
  CellBuffer want = Blank();
  for (int round = 0; round < 200; ++round) {
    int changes = static_cast<int>(random() % 60);
    if (round % 50 == 49) changes = 4000;  // now and then most of the screen
    for (int k = 0; k < changes; ++k) {
      int cell = static_cast<int>(random() % kDisplayCells);
      want[cell] = ScreenCell{static_cast<uint8_t>(random() % 256),
                              static_cast<uint8_t>(random() % 4 == 0 ? random() % 256 : 7)};
    }
    WantedCursor cursor{static_cast<int>(random() % 80) + 1, static_cast<int>(random() % 25) + 1, 6,
                        7};
    s.Update(want, cursor);
    SCOPED_TRACE(round);
    ExpectShows(s.terminal, want);
    ASSERT_EQ(s.terminal.col, cursor.Col - 1);
    ASSERT_EQ(s.terminal.row, cursor.Row - 1);
  }
}

}  // namespace
