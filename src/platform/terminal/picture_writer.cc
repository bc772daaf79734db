// SPDX-License-Identifier: MIT
#include "platform/terminal/picture_writer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/cp437.h"
#include "platform/vga_colours.h"

namespace platform {

namespace {

const std::array<std::string, 256>& Glyphs() {
  static const std::array<std::string, 256> glyphs = [] {
    std::array<std::string, 256> g;
    for (int i = 0; i < 256; ++i) g[i] = Cp437GlyphUtf8(static_cast<uint8_t>(i));
    return g;
  }();
  return glyphs;
}

// The 256-colour entries of the VGA colours, worked out once.
const std::array<uint8_t, 16>& Vga256() {
  static const std::array<uint8_t, 16> table = [] {
    std::array<uint8_t, 16> t{};
    for (int c = 0; c < 16; ++c) t[c] = Nearest256(VgaColour(c));
    return t;
  }();
  return table;
}

// What an attribute looks like in the terminal's terms.
struct Rendition {
  std::string fg, bg;  // colour parameters, empty on a monochrome terminal
  bool bold = false, underline = false, blink = false, reverse = false;
  // A bright foreground of the forms 90-97, which the Linux console shows by
  // turning intensity on, and turns off again only with 22 or 0.
  bool bright = false;
};

// The ANSI number (0..7) of the foreground a terminal without bright colours
// shows for `fg`: its own colour, bold where it is bright. A bright colour
// over its own dark form (light gray under white, blue under light blue)
// would then read as one colour wherever bold does not brighten, so it takes
// the colour farthest from that background instead.
int EightColourForeground(int fg, int bg) {
  if (fg < 8 || (fg & 7) != bg) return AnsiOrder(fg & 7);
  return bg == 7 ? AnsiOrder(0) : AnsiOrder(7);
}

// Whether a monochrome terminal shows the attribute in reverse video. A
// coloured background is a bar, shown reversed (the colour menus, the input
// fields, the status row), except light gray under bright text: that is the
// highlight bar of a menu whose window is itself coloured, so it shows the
// other way round from the window.
bool MonoReverse(int fg, int bg) {
  return bg != 0 && !(bg == 7 && fg >= 8);
}

// The renditions without the colours.
Rendition FlagsOf(uint8_t a, ColourDepth depth) {
  Rendition r;
  int fg = a & 15, bg = (a >> 4) & 7;
  r.blink = a & 128;
  if (depth == ColourDepth::Colours8) r.bold = fg & 8;
  if (depth == ColourDepth::Colours16) r.bright = fg & 8;
  if (depth == ColourDepth::Mono) {
    // The intense bit is bold; colour 1 on black underlines, as on the
    // monochrome adapter.
    r.bold = fg & 8;
    r.reverse = MonoReverse(fg, bg);
    r.underline = !r.reverse && (fg & 7) == 1;
  }
  return r;
}

Rendition RenditionOf(uint8_t a, ColourDepth depth) {
  Rendition r = FlagsOf(a, depth);
  int fg = a & 15, bg = (a >> 4) & 7;
  switch (depth) {
    case ColourDepth::Colours256:
      r.fg = "38;5;" + std::to_string(Vga256()[fg]);
      r.bg = "48;5;" + std::to_string(Vga256()[bg]);
      break;
    case ColourDepth::Colours16:
      r.fg = std::to_string((fg < 8 ? 30 : 90) + AnsiOrder(fg & 7));
      r.bg = std::to_string(40 + AnsiOrder(bg));
      break;
    case ColourDepth::Colours8:
      r.fg = std::to_string(30 + EightColourForeground(fg, bg));
      r.bg = std::to_string(40 + AnsiOrder(bg));
      break;
    case ColourDepth::Mono:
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

bool InsideDisplay(int col, int row) {
  return col >= 1 && col <= kDisplayColumns && row >= 1 && row <= kDisplayRows;
}

}  // namespace

int AnsiOrder(int colour) {
  static constexpr std::array<int, 8> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsi[colour & 7];
}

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
  // Bright to plain: the intensity that 90-97 turned on goes off.
  if (f.bright && !t.bright) p.push_back("22");
  if (f.fg != t.fg) p.push_back(t.fg);
  if (f.bg != t.bg) p.push_back(t.bg);
  if (p.empty()) return "";
  std::string change = Csi(p, 'm');
  return change.size() <= reset.size() ? change : reset;
}

namespace {

size_t Digits(int n) {
  size_t d = 1;
  while (n >= 10) n /= 10, ++d;
  return d;
}

// One part of a move: a sequence and how often it goes out.
struct Part {
  enum Kind { kNone, kCup, kCha, kVpa, kCr, kCuf, kCub, kCud, kCuu, kBs, kHt, kLf, kRi };
  Kind kind = kNone;
  int n = 0;  // the count, or the column (kCha) or row (kVpa, kCup) from 0
  int m = 0;  // kCup: the column from 0

  size_t Size() const {
    // ESC [ n final, the parameter left out where it is the default 1.
    auto csi = [](int param) { return 3 + (param > 1 ? Digits(param) : 0); };
    switch (kind) {
      case kNone:
        return 0;
      case kCup:
        return 3 + (n > 0 || m > 0 ? Digits(n + 1) : 0) + (m > 0 ? 1 + Digits(m + 1) : 0);
      case kCha:
      case kVpa:
        return csi(n + 1);
      case kCuf:
      case kCub:
      case kCud:
      case kCuu:
        return csi(n);
      case kCr:
        return 1;
      case kBs:
      case kHt:
      case kLf:
        return static_cast<size_t>(n);
      case kRi:
        return 2 * static_cast<size_t>(n);
    }
    return 0;
  }

  void AppendTo(std::string& out) const {
    auto csi = [&](int param, char final) {
      out += "\x1b[";
      if (param > 1) out += std::to_string(param);
      out += final;
    };
    switch (kind) {
      case kNone:
        break;
      case kCup:
        out += "\x1b[";
        if (n > 0 || m > 0) out += std::to_string(n + 1);
        if (m > 0) out += ';', out += std::to_string(m + 1);
        out += 'H';
        break;
      case kCha:
        csi(n + 1, 'G');
        break;
      case kVpa:
        csi(n + 1, 'd');
        break;
      case kCuf:
        csi(n, 'C');
        break;
      case kCub:
        csi(n, 'D');
        break;
      case kCud:
        csi(n, 'B');
        break;
      case kCuu:
        csi(n, 'A');
        break;
      case kCr:
        out += '\r';
        break;
      case kBs:
        out.append(static_cast<size_t>(n), '\b');
        break;
      case kHt:
        out.append(static_cast<size_t>(n), '\t');
        break;
      case kLf:
        out.append(static_cast<size_t>(n), '\n');
        break;
      case kRi:
        for (int k = 0; k < n; ++k) out += "\x1bM";
        break;
    }
  }
};

// A whole move: at most a vertical part and three horizontal ones.
struct Way {
  std::array<Part, 4> parts{};
  size_t Size() const {
    size_t size = 0;
    for (const Part& p : parts) size += p.Size();
    return size;
  }
};

using Along = std::array<Part, 3>;  // the horizontal parts of a move

size_t SizeOf(const Along& along) {
  return along[0].Size() + along[1].Size() + along[2].Size();
}

// Keeps the shorter of `best` and `candidate`; of equal ones the first.
void Consider(Along& best, const Along& candidate) {
  if (SizeOf(candidate) < SizeOf(best)) best = candidate;
}

// The last tab stop the writer uses: a tab from there would go to the last
// column, or wherever the terminal keeps its margin.
constexpr int kLastTabStop = (kDisplayColumns - 1) / 8 * 8;

// Back along a row by n columns.
Part Back(int n, const TerminalLooks& looks) {
  Part cub{Part::kCub, n};
  if (looks.takes_bs && static_cast<size_t>(n) <= cub.Size()) return {Part::kBs, n};
  return cub;
}

// Forward along a row from a known column: CUF, or tabs to a stop and then
// on or back; after `first` (a CR or nothing).
Along Forward(Part first, int col, int to_col, const TerminalLooks& looks) {
  Along best = {first, Part{Part::kCuf, to_col - col}, Part{}};
  if (!looks.takes_ht) return best;
  const int stop = std::min(to_col / 8 * 8, kLastTabStop);
  if (stop > col) {
    Part rest = to_col > stop ? Part{Part::kCuf, to_col - stop} : Part{};
    Consider(best, {first, Part{Part::kHt, stop / 8 - col / 8}, rest});
  }
  const int past = (to_col / 8 + 1) * 8;
  if (past > col && past <= kLastTabStop)
    Consider(best, {first, Part{Part::kHt, past / 8 - col / 8}, Back(past - to_col, looks)});
  return best;
}

// The horizontal part of a move along one row; col -1 when not known.
Along Horizontal(int col, int to_col, const TerminalLooks& looks) {
  if (col >= 0 && col == to_col) return {};
  Along best = {Part{Part::kCha, to_col}, Part{}, Part{}};
  if (looks.takes_cr) {
    if (to_col == 0) Consider(best, {Part{Part::kCr}, Part{}, Part{}});
    if (to_col > 0) Consider(best, Forward(Part{Part::kCr}, 0, to_col, looks));
  }
  if (col < 0) return best;
  if (to_col > col) Consider(best, Forward(Part{}, col, to_col, looks));
  if (to_col < col) Consider(best, {Back(col - to_col, looks), Part{}, Part{}});
  return best;
}

Part Vertical(int row, int to_row, const TerminalLooks& looks) {
  if (row == to_row) return {};
  Part best = to_row > row ? Part{Part::kCud, to_row - row} : Part{Part::kCuu, row - to_row};
  auto consider = [&](Part p) {
    if (p.Size() < best.Size()) best = p;
  };
  if (to_row > row && looks.takes_lf) consider({Part::kLf, to_row - row});
  if (to_row < row && looks.takes_ri) consider({Part::kRi, row - to_row});
  if (looks.takes_vpa) consider({Part::kVpa, to_row});
  return best;
}

Way BestWay(int col, int row, int to_col, int to_row, const TerminalLooks& looks) {
  Way cup;
  cup.parts[0] = {Part::kCup, to_row, to_col};
  if (row < 0) return cup;
  Way relative;
  relative.parts[0] = Vertical(row, to_row, looks);
  const Along along = Horizontal(col, to_col, looks);
  for (size_t k = 0; k < along.size(); ++k) relative.parts[k + 1] = along[k];
  return relative.Size() < cup.Size() ? relative : cup;
}

}  // namespace

std::string CursorMove(int col, int row, int to_col, int to_row, const TerminalLooks& looks) {
  if (col == to_col && row == to_row && col >= 0 && row >= 0) return "";
  std::string out;
  for (const Part& p : BestWay(col, row, to_col, to_row, looks).parts) p.AppendTo(out);
  return out;
}

size_t CursorMoveSize(int col, int row, int to_col, int to_row, const TerminalLooks& looks) {
  if (col == to_col && row == to_row && col >= 0 && row >= 0) return 0;
  return BestWay(col, row, to_col, to_row, looks).Size();
}

size_t MoveSizes::Size(int col, int row, int to_col, int to_row) {
  if (col == to_col && row == to_row && col >= 0 && row >= 0) return 0;
  // As BestWay: the absolute move, or a vertical and a horizontal part.
  const size_t cup = Part{Part::kCup, to_row, to_col}.Size();
  if (row < 0) return cup;
  uint8_t& down = down_[static_cast<size_t>(row * kDisplayRows + to_row)];
  if (down == kUnknown) down = static_cast<uint8_t>(Vertical(row, to_row, looks_).Size());
  uint8_t& along = along_[static_cast<size_t>((col + 1) * kDisplayColumns + to_col)];
  if (along == kUnknown) along = static_cast<uint8_t>(SizeOf(Horizontal(col, to_col, looks_)));
  return std::min(cup, static_cast<size_t>(down) + along);
}

bool ShapeVisible(uint8_t top, uint8_t bottom) {
  return top <= bottom;
}

bool ShapeIsUnderline(uint8_t top, uint8_t bottom) {
  return bottom - top + 1 <= 2;
}

bool ErasesAsBlank(uint8_t attribute, const TerminalLooks& looks) {
  Rendition r = FlagsOf(attribute, looks.depth);
  if (r.reverse || r.underline || r.blink) return false;
  // No colour set: the terminal's own background, which any erase gives.
  return looks.depth == ColourDepth::Mono || looks.erase_takes_colour;
}

namespace {

// The characters that show as a plain space.
bool IsBlank(uint8_t character) {
  return character == ' ' || character == 0;
}

// The background an erase gives with this attribute's colours set: blanks
// of one group look alike, whatever their foreground.
int EraseGroup(uint8_t attribute, const TerminalLooks& looks) {
  return looks.depth == ColourDepth::Mono ? 0 : (attribute >> 4) & 7;
}

// Whether `cell` shows just as a cell erased with `attribute` in force.
bool ShowsAsErased(const ScreenCell& cell, uint8_t attribute, const TerminalLooks& looks) {
  return IsBlank(cell.Character) && ErasesAsBlank(cell.Attribute, looks) &&
         ErasesAsBlank(attribute, looks) &&
         EraseGroup(cell.Attribute, looks) == EraseGroup(attribute, looks);
}

// The colours to set, from `from` (-1 not known), for an erase that shows
// blanks of `blank`: the foreground does not show, so any of the group's
// colours will do; the one that costs least with the change on to `next`
// (-1: none known, -2: none that counts), of equal ones `blank` itself.
uint8_t EraseColour(int from, uint8_t blank, int next, const TerminalLooks& looks) {
  if (from >= 0 && ShowsAsErased(ScreenCell{32, blank}, static_cast<uint8_t>(from), looks))
    return static_cast<uint8_t>(from);
  // Nothing known to follow: the blank's own colours, likeliest later
  // (-1), or the cheapest to change into (-2).
  if (next == -1) return blank;
  auto cost = [&](uint8_t a) {
    size_t bytes = AttributeChange(from, a, looks.depth).size();
    if (next >= 0 && next != a)
      bytes += AttributeChange(a, static_cast<uint8_t>(next), looks.depth).size();
    return bytes;
  };
  uint8_t best = blank;
  size_t best_cost = cost(blank);
  const int background = looks.depth == ColourDepth::Mono ? 0 : (blank >> 4) & 7;
  for (int fg = 0; fg < 16; ++fg) {
    const auto a = static_cast<uint8_t>(fg | background << 4);
    if (a == blank || !ShowsAsErased(ScreenCell{32, blank}, a, looks)) continue;
    const size_t c = cost(a);
    if (c < best_cost) best = a, best_cost = c;
  }
  return best;
}

// One update: the changed cells, each written or, in runs of blanks,
// erased. In screen order, or piece by piece (a piece: changed cells side
// by side on a row in one colour), the next piece always the one that costs
// least to reach from where the last left the cursor and the colours: a
// window drawn over the screen then sets each colour once or so, not once
// a row.
class Drawing {
 public:
  enum class Order { Screen, CheapestNext };

  Drawing(ShownPicture& shown, const CellBuffer& wanted, const WantedCursor& cursor,
          const TerminalLooks& looks, MoveSizes& moves, bool under_todo = false,
          bool cheap_blanks = false)
      : shown_(shown),
        wanted_(wanted),
        cursor_(cursor),
        looks_(looks),
        moves_(moves),
        under_todo_(under_todo),
        cheap_blanks_(cheap_blanks) {
    visible_ = ShapeVisible(cursor.Top, cursor.Bottom) && InsideDisplay(cursor.Col, cursor.Row);
    if (visible_) cursor_cell_ = (cursor.Row - 1) * kDisplayColumns + cursor.Col - 1;
    FindPieces();
  }

  // The pieces there are to draw.
  int Pieces() const { return static_cast<int>(pieces_.size()); }
  // Whether a changed blank could be erased or shown in other colours, and
  // whether one shares its row with other changed cells: else the ways that
  // differ only there draw alike.
  bool ChangedBlanks() const { return changed_blanks_; }
  bool BlanksBesideOthers() const { return blanks_beside_others_; }

  std::string Run(Order order) {
    if (order == Order::Screen) {
      for (const Piece& p : pieces_) DrawCells(p.begin, p.end);
    } else {
      for (size_t k = 0; k < pieces_.size(); ++k) left_.push_back(static_cast<int>(k));
      while (auto next = CheapestPiece()) DrawCells(next->begin, next->end);
    }
    shown_.Valid = true;
    PlaceCursor();
    return out_;
  }

 private:
  struct Piece {
    int begin, end;  // cells begin .. end - 1, on one row
  };

  // The changed cells, and the pieces they make; a row that did not
  // change is passed over whole.
  void FindPieces() {
    for (int row = 0; row < kDisplayRows; ++row) {
      const int first = row * kDisplayColumns, row_end = first + kDisplayColumns;
      static_assert(sizeof(ScreenCell) == 2, "cells compare as bytes");
      if (shown_.Valid && std::memcmp(&wanted_[first], &shown_.Cells[first],
                                      kDisplayColumns * sizeof(ScreenCell)) == 0)
        continue;
      bool blanks = false, others = false;
      for (int i = first; i < row_end; ++i) {
        todo_[i] = !shown_.Valid || shown_.Cells[i] != wanted_[i];
        if (!todo_[i]) continue;
        const bool blank =
            IsBlank(wanted_[i].Character) && ErasesAsBlank(wanted_[i].Attribute, looks_);
        blanks = blanks || blank, others = others || !blank;
      }
      changed_blanks_ = changed_blanks_ || blanks;
      blanks_beside_others_ = blanks_beside_others_ || (blanks && others);
      for (int i = first; i < row_end;) {
        if (!todo_[i]) {
          ++i;
          continue;
        }
        int end = i + 1;
        while (end < row_end && wanted_[end].Attribute == wanted_[i].Attribute) {
          if (todo_[end]) {
            ++end;
          } else if (const int gap = UnchangedGap(end, row_end, wanted_[i].Attribute); gap > 0) {
            end += gap;  // written again: cheaper than any move over it
          } else {
            break;
          }
        }
        pieces_.push_back({i, end});
        i = end;
      }
    }
  }

  // The unchanged cells from `i` that a piece may take in, when a changed
  // cell in the same colour follows: at most two, each one byte of ASCII, so
  // that writing them again costs less than the shortest move past them (a
  // word's letters then go out together, as a reader of the bytes expects).
  // 0 when none may.
  int UnchangedGap(int i, int row_end, uint8_t attribute) const {
    constexpr int kMostGap = 2;
    for (int n = 1; n <= kMostGap && i + n <= row_end; ++n) {
      const ScreenCell& cell = wanted_[i + n - 1];
      if (todo_[i + n - 1] || cell.Attribute != attribute || cell.Character < 32 ||
          cell.Character > 126)
        return 0;
      if (i + n < row_end && todo_[i + n] && wanted_[i + n].Attribute == attribute) return n;
    }
    return 0;
  }

  // The piece whose start costs least to reach, moves and colours counted;
  // of equal ones the first on the screen. None when all are drawn.
  std::optional<Piece> CheapestPiece() {
    int best = -1;
    size_t best_cost = 0;
    for (size_t k = 0; k < left_.size();) {
      Piece& p = pieces_[static_cast<size_t>(left_[k])];
      while (p.begin < p.end && !todo_[p.begin]) ++p.begin;  // erased with an earlier piece
      if (p.begin == p.end) {
        left_.erase(left_.begin() + static_cast<long>(k));
        continue;
      }
      // The colours alone may cost as much as the best so far.
      size_t cost = ColourCost(wanted_[p.begin].Attribute);
      if (best < 0 || cost < best_cost) {
        cost += MoveCost(shown_.Col, shown_.Row, p.begin, shown_.Attribute);
        if (best < 0 || cost < best_cost) best = static_cast<int>(k), best_cost = cost;
        if (cost == 0) break;
      }
      ++k;
    }
    if (best < 0) return std::nullopt;
    const Piece chosen = pieces_[static_cast<size_t>(left_[static_cast<size_t>(best)])];
    left_.erase(left_.begin() + best);
    return chosen;
  }

  // The bytes of the change from the colours in force to `to`, kept for
  // as long as the colours in force stay.
  size_t ColourCost(uint8_t to) {
    if (shown_.Attribute == to) return 0;
    if (costs_from_ != shown_.Attribute) {
      costs_from_ = shown_.Attribute;
      costs_.fill(-1);
    }
    if (costs_[to] < 0)
      costs_[to] = static_cast<int>(AttributeChange(shown_.Attribute, to, looks_.depth).size());
    return static_cast<size_t>(costs_[to]);
  }

  // The changed cells among begin .. end - 1, in order.
  void DrawCells(int begin, int end) {
    for (int i = begin; i < end; ++i) {
      if (!todo_[i]) continue;
      if (shown_.Col != i % kDisplayColumns || shown_.Row != i / kDisplayColumns)
        out_ += MoveTo(shown_.Col, shown_.Row, i, shown_.Attribute);
      shown_.Col = i % kDisplayColumns;
      shown_.Row = i / kDisplayColumns;
      // What an erase leaves to draw (cells under it still to be written)
      // the loop takes on from the erase's start.
      if (Erased(i)) continue;
      Write(i);
    }
  }

  // The bytes that take the cursor from (col, row) to cell `to`: a move, or
  // across a short gap on the same row the gap's cells written again, in
  // the colour `attribute` in force, where they already show what they
  // should.
  std::string MoveTo(int col, int row, int to, int attribute) const {
    int to_col = to % kDisplayColumns, to_row = to / kDisplayColumns;
    const size_t move = moves_.Size(col, row, to_col, to_row);
    if (row != to_row || col < 0 || col >= to_col || to_col - col >= static_cast<int>(move))
      return CursorMove(col, row, to_col, to_row, looks_);
    std::string again;
    for (int j = to - (to_col - col); j < to && again.size() < move; ++j) {
      if (todo_[j] || wanted_[j].Attribute != attribute)
        return CursorMove(col, row, to_col, to_row, looks_);
      again += glyphs_[wanted_[j].Character];
    }
    return again.size() < move ? again : CursorMove(col, row, to_col, to_row, looks_);
  }

  // MoveTo(...).size(), without making the bytes.
  size_t MoveCost(int col, int row, int to, int attribute) const {
    int to_col = to % kDisplayColumns, to_row = to / kDisplayColumns;
    size_t move = moves_.Size(col, row, to_col, to_row);
    if (row != to_row || col < 0 || col >= to_col || to_col - col >= static_cast<int>(move))
      return move;
    size_t again = 0;
    for (int j = to - (to_col - col); j < to && again < move; ++j) {
      if (todo_[j] || wanted_[j].Attribute != attribute) return move;
      again += glyphs_[wanted_[j].Character].size();
    }
    return std::min(again, move);
  }

  int NextChange(int from) const {
    for (int i = from; i < kDisplayCells; ++i)
      if (todo_[i]) return i;
    return -1;
  }

  void SetAttribute(uint8_t attribute) {
    if (shown_.Attribute == attribute) return;
    out_ += AttributeChange(shown_.Attribute, attribute, looks_.depth);
    shown_.Attribute = attribute;
  }

  // The colours to show a blank in: with cheap_blanks, those in force where
  // they show it alike, else whichever of its background's colours costs
  // least to change into; otherwise its own.
  uint8_t BlankColour(const ScreenCell& cell) const {
    if (!cheap_blanks_) return cell.Attribute;
    return EraseColour(shown_.Attribute, cell.Attribute, -2, looks_);
  }

  void Write(int i) {
    const ScreenCell& cell = wanted_[i];
    SetAttribute(IsBlank(cell.Character) && ErasesAsBlank(cell.Attribute, looks_)
                     ? BlankColour(cell)
                     : cell.Attribute);
    out_ += glyphs_[cell.Character];
    shown_.Cells[i] = cell;
    todo_[i] = false;
    // At the last column the terminal may hold the cursor or wrap it later.
    int col = i % kDisplayColumns;
    shown_.Col = col + 1 < kDisplayColumns ? col + 1 : -1;
  }

  // What it costs to go on from (col, row) with the colour `attribute`: the
  // way to the next changed cell, or to the cursor.
  size_t GoingOn(int col, int row, int next, int attribute) const {
    if (next >= 0) return MoveCost(col, row, next, attribute);
    if (cursor_cell_ < 0) return 0;
    return moves_.Size(col, row, cursor_cell_ % kDisplayColumns, cursor_cell_ / kDisplayColumns);
  }

  // With the cursor on cell i: erases the run of blanks there when that,
  // with the way on from where the cursor stays, is shorter than writing
  // them. Under_todo: the erase also runs on under cells still to be
  // written (a title inside a window's row), to the row's last blank to be
  // drawn; they stay to be written after it.
  bool Erased(int i) {
    const ScreenCell& cell = wanted_[i];
    if ((i >= no_erase_begin_ && i < no_erase_end_) ||
        (!looks_.erase_line && !looks_.erase_cells) || !IsBlank(cell.Character) ||
        !ErasesAsBlank(cell.Attribute, looks_))
      return false;
    int row = i / kDisplayColumns, row_end = (row + 1) * kDisplayColumns;
    int run_end = i, last = i;
    for (; run_end < row_end && ShowsAsErased(wanted_[run_end], cell.Attribute, looks_); ++run_end)
      if (todo_[run_end]) last = run_end;
    // Should writing win, a later start in the same run cannot do better;
    // other runs, drawn before or after in any order, still may.
    no_erase_begin_ = i, no_erase_end_ = last + 1;
    bool under = false;
    if (under_todo_) {
      int j = run_end;
      for (; j < row_end && (todo_[j] || ShowsAsErased(wanted_[j], cell.Attribute, looks_)); ++j)
        if (todo_[j] && ShowsAsErased(wanted_[j], cell.Attribute, looks_)) last = j, under = true;
      if (under) run_end = j;
    }
    std::string erase;
    int end = last + 1;
    if (looks_.erase_cells) {
      const int n = last - i + 1;
      erase = n > 1 ? "\x1b[" + std::to_string(n) + "X" : "\x1b[X";
    }
    if (looks_.erase_line && run_end == row_end) erase = "\x1b[K", end = row_end;
    if (erase.empty()) return false;
    int next = NextChange(run_end);
    int written_col = last + 1 < row_end ? (last + 1) % kDisplayColumns : -1;
    size_t by_writing =
        static_cast<size_t>(last - i + 1) + GoingOn(written_col, row, next, cell.Attribute);
    size_t by_erasing = erase.size() + GoingOn(i % kDisplayColumns, row, next, cell.Attribute);
    if (!under && by_erasing >= by_writing) return false;
    // The erased cells take the background just set.
    // Colours in force that erase alike stay; a change goes to the blank's
    // own, which what follows is likeliest to use.
    const bool alike = shown_.Attribute >= 0 &&
                       ShowsAsErased(cell, static_cast<uint8_t>(shown_.Attribute), looks_);
    if (!alike) SetAttribute(BlankColour(cell));
    out_ += erase;
    for (int m = i; m < end; ++m) {
      if (!ShowsAsErased(wanted_[m], cell.Attribute, looks_)) continue;  // written later
      shown_.Cells[m] = wanted_[m], todo_[m] = false;
    }
    return true;
  }

  void PlaceCursor() {
    if (visible_) {
      if (looks_.cursor_styles) {
        int style = ShapeIsUnderline(cursor_.Top, cursor_.Bottom) ? 1 : 0;
        if (shown_.CursorStyle != style) out_ += style ? "\x1b[3 q" : "\x1b[1 q";
        shown_.CursorStyle = style;
      }
      // A cell or two on along the row: written again where that is shorter.
      out_ += MoveTo(shown_.Col, shown_.Row, cursor_cell_, shown_.Attribute);
      shown_.Col = cursor_.Col - 1;
      shown_.Row = cursor_.Row - 1;
      if (shown_.CursorVisible != 1) out_ += "\x1b[?25h";
      shown_.CursorVisible = 1;
    } else if (shown_.CursorVisible != 0) {
      out_ += "\x1b[?25l";
      shown_.CursorVisible = 0;
    }
  }

  ShownPicture& shown_;
  const CellBuffer& wanted_;
  const WantedCursor& cursor_;
  const TerminalLooks& looks_;
  MoveSizes& moves_;
  const bool under_todo_;
  const bool cheap_blanks_;
  bool changed_blanks_ = false, blanks_beside_others_ = false;
  const std::array<std::string, 256>& glyphs_ = Glyphs();
  std::array<bool, kDisplayCells> todo_{};  // to be written or erased
  std::vector<Piece> pieces_;
  std::vector<int> left_;  // the pieces not drawn yet, in screen order
  int costs_from_ = -2;    // the colours the costs are from; -2 none yet
  std::array<int, 256> costs_{};
  bool visible_ = false;
  int cursor_cell_ = -1;                       // where the cursor goes at the end; -1 hidden
  int no_erase_begin_ = 0, no_erase_end_ = 0;  // a run where writing won
  std::string out_;
};

// Beyond this many pieces the search for the cheapest next one costs more
// time than its bytes are worth; screen order alone is taken.
constexpr int kMostPiecesToOrder = 160;

// The changed cells drawn in whichever way sends fewest bytes: in screen
// order or the cheapest piece next; then, in the shorter order, with erases
// under cells still to be written (whether erasing a window's row whole
// before its title pays depends on the moves back to the title) and with
// blanks in the cheapest of their background's colours rather than their
// own (a blank's foreground does not show, but what follows may want it).
// Of equal ones the first: screen order, erases around what is to be
// written, blanks in their own colours.
std::string DrawChanges(ShownPicture& shown, const CellBuffer& wanted, const WantedCursor& cursor,
                        const TerminalLooks& looks) {
  const ShownPicture start = shown;
  MoveSizes moves(looks);
  Drawing in_screen_order(shown, wanted, cursor, looks, moves);
  const int pieces = in_screen_order.Pieces();
  const bool blanks = in_screen_order.ChangedBlanks();
  const bool beside = in_screen_order.BlanksBesideOthers();
  std::string best = in_screen_order.Run(Drawing::Order::Screen);
  Drawing::Order order = Drawing::Order::Screen;
  auto consider = [&](Drawing::Order way, bool under_todo, bool cheap_blanks) {
    ShownPicture candidate = start;
    std::string out =
        Drawing(candidate, wanted, cursor, looks, moves, under_todo, cheap_blanks).Run(way);
    if (out.size() < best.size()) best = std::move(out), shown = candidate, order = way;
  };
  if (pieces >= 2 && pieces <= kMostPiecesToOrder)
    consider(Drawing::Order::CheapestNext, false, false);
  // The blanks' ways, in the order that came out shorter.
  for (const bool cheap_blanks : {false, true}) {
    for (const bool under_todo : {false, true}) {
      if ((!cheap_blanks && !under_todo) || (cheap_blanks && !blanks) || (under_todo && !beside))
        continue;
      consider(order, under_todo, cheap_blanks);
    }
  }
  return best;
}

// Whether fewer than `bytes` cells of `wanted` are not blank: a first look,
// that stops early on a busy screen.
bool FewNonBlanks(const CellBuffer& wanted, size_t bytes) {
  size_t others = 0;
  for (const ScreenCell& cell : wanted)
    if (!IsBlank(cell.Character) && ++others >= bytes) return false;
  return true;
}

// The blank that fills most of `wanted` among those an erase can show, or
// -1; `others` counts the cells that are not that blank.
int ClearingBlank(const CellBuffer& wanted, const TerminalLooks& looks, int& others) {
  std::array<int, 256> count{};
  std::array<int, 8> in_group{};
  for (const ScreenCell& cell : wanted)
    if (IsBlank(cell.Character) && ErasesAsBlank(cell.Attribute, looks))
      ++count[cell.Attribute], ++in_group[EraseGroup(cell.Attribute, looks)];
  int best = -1;
  for (int a = 0; a < 256; ++a) {
    if (count[a] == 0) continue;
    const int g = EraseGroup(static_cast<uint8_t>(a), looks);
    if (best < 0 || in_group[g] > in_group[EraseGroup(static_cast<uint8_t>(best), looks)] ||
        (g == EraseGroup(static_cast<uint8_t>(best), looks) && count[a] > count[best]))
      best = a;
  }
  others = best < 0 ? kDisplayCells
                    : kDisplayCells - in_group[EraseGroup(static_cast<uint8_t>(best), looks)];
  return best;
}

// Clears the screen to blanks of `attribute`.
// With `lead_on`, in whichever of the colours that clear alike leads on best
// to the first cell then drawn; else in the blank's own.
std::string ClearAll(ShownPicture& shown, const CellBuffer& wanted, uint8_t attribute,
                     const TerminalLooks& looks, bool lead_on) {
  int next = -1;
  for (int i = 0; i < kDisplayCells && next < 0 && lead_on; ++i)
    if (!ShowsAsErased(wanted[i], attribute, looks)) next = wanted[i].Attribute;
  const int from = shown.Valid ? shown.Attribute : -1;
  attribute = EraseColour(from, attribute, next, looks);
  std::string out = AttributeChange(from, attribute, looks.depth);
  // Erasing the display leaves the cursor where it is; on an unknown screen
  // it goes home first, so that its place is known.
  if (!shown.Valid) out += "\x1b[H", shown.Col = shown.Row = 0;
  out += "\x1b[2J";
  shown.Attribute = attribute;
  for (int i = 0; i < kDisplayCells; ++i)
    shown.Cells[i] =
        ShowsAsErased(wanted[i], attribute, looks) ? wanted[i] : ScreenCell{32, attribute};
  shown.Valid = true;
  return out;
}

// The screen cleared to blanks of `blank` first, then what is not that
// blank drawn; the clear in the blank's colours or in those that lead on to
// the first cell drawn, whichever comes out shorter.
std::string ByClearing(ShownPicture& shown, const CellBuffer& wanted, const WantedCursor& cursor,
                       const TerminalLooks& looks, uint8_t blank) {
  ShownPicture led = shown;
  std::string out = ClearAll(shown, wanted, blank, looks, false);
  out += DrawChanges(shown, wanted, cursor, looks);
  std::string leading = ClearAll(led, wanted, blank, looks, true);
  if (led.Attribute == shown.Attribute && leading.size() == out.size()) return out;
  leading += DrawChanges(led, wanted, cursor, looks);
  if (leading.size() >= out.size()) return out;
  shown = led;
  return leading;
}

// The changed cells drawn; on an unknown screen, after a clear in the
// terminal's own colours, every cell.
std::string ByChanges(ShownPicture& shown, const CellBuffer& wanted, const WantedCursor& cursor,
                      const TerminalLooks& looks) {
  std::string out;
  if (!shown.Valid) {
    out = "\x1b[0m\x1b[H\x1b[2J";
    shown.Col = shown.Row = 0;
    shown.Attribute = -1;
  }
  return out + DrawChanges(shown, wanted, cursor, looks);
}

}  // namespace

std::string UpdatePicture(ShownPicture& shown, const CellBuffer& wanted, const WantedCursor& cursor,
                          const TerminalLooks& looks) {
  int others = 0;
  int blank = -1;
  ShownPicture cleared = shown;
  std::string clearing;
  if (!shown.Valid && looks.clear_in_colour) {
    // Writing every cell of an unknown screen takes a byte a cell at least:
    // a clear that comes in under that is taken without drawing both ways.
    blank = ClearingBlank(wanted, looks, others);
    if (blank >= 0) {
      clearing = ByClearing(cleared, wanted, cursor, looks, static_cast<uint8_t>(blank));
      if (clearing.size() < static_cast<size_t>(kDisplayCells)) {
        shown = cleared;
        return clearing;
      }
    }
  }
  std::string out = ByChanges(shown, wanted, cursor, looks);
  if (clearing.empty()) {
    // Clearing the screen first pays when most of it turns blank; it cannot
    // when the cells left to write alone take as many bytes.
    if (!looks.clear_in_colour || out.size() <= 4 || !FewNonBlanks(wanted, out.size() - 4))
      return out;
    blank = ClearingBlank(wanted, looks, others);
    if (blank < 0 || out.size() <= static_cast<size_t>(others) + 4) return out;
    clearing = ByClearing(cleared, wanted, cursor, looks, static_cast<uint8_t>(blank));
  }
  if (clearing.size() >= out.size()) return out;
  shown = cleared;
  return clearing;
}

}  // namespace platform
