#include "platform/terminal/picture_bound.h"

#include <algorithm>
#include <array>
#include <limits>
#include <set>
#include <vector>

#include "platform/cp437.h"

namespace platform {

namespace {

constexpr size_t kShortestErase = 3;  // ESC [ K, ESC [ X
constexpr size_t kClearBytes = 4;     // ESC [ 2 J
constexpr size_t kNone = std::numeric_limits<size_t>::max();

size_t Digits(int n) {
  size_t d = 1;
  while (n >= 10) n /= 10, ++d;
  return d;
}

// ESC [ n final, the count left out when it is 1.
size_t Counted(int n) {
  return 3 + (n > 1 ? Digits(n) : 0);
}

size_t GlyphBytes(uint8_t ch) {
  return Cp437GlyphUtf8(ch).size();
}

bool IsBlank(uint8_t ch) {
  return ch == ' ' || ch == 0;
}

// Forward along a row from a known column: CUF, or tabs (stops every eight
// columns) and CUF for the rest.
size_t Forward(int col, int to_col) {
  size_t best = Counted(to_col - col);
  int stop = (to_col / 8) * 8;
  if (stop > col) {
    size_t tabs = static_cast<size_t>(stop / 8 - col / 8);
    best = std::min(best, tabs + (to_col > stop ? Counted(to_col - stop) : 0));
  }
  return best;
}

size_t Horizontal(int col, int to_col) {
  size_t cha = 3 + (to_col > 0 ? Digits(to_col + 1) : 0);
  size_t from_start = 1 + (to_col > 0 ? Forward(0, to_col) : 0);
  size_t best = std::min(cha, from_start);
  if (col < 0) return best;
  if (col == to_col) return 0;
  if (to_col > col) return std::min(best, Forward(col, to_col));
  return std::min({best, Counted(col - to_col), static_cast<size_t>(col - to_col)});
}

size_t Vertical(int row, int to_row) {
  size_t vpa = 3 + (to_row > 0 ? Digits(to_row + 1) : 0);
  if (row == to_row) return 0;
  if (to_row > row)
    return std::min({vpa, Counted(to_row - row), static_cast<size_t>(to_row - row)});
  return std::min({vpa, Counted(row - to_row), static_cast<size_t>(2 * (row - to_row))});
}

struct Position {
  int col, row;  // col -1: not known
};

// The changed cells and what it takes at least to show them.
class Bound {
 public:
  Bound(const ShownPicture& shown, const CellBuffer& wanted, const WantedCursor& cursor,
        const TerminalLooks& looks)
      : shown_(shown), wanted_(wanted), cursor_(cursor), looks_(looks) {
    for (int i = 0; i < kDisplayCells; ++i) changed_[i] = shown.Cells[i] != wanted[i];
    for (int i = 0; i < kDisplayCells; ++i) erasable_[i] = Erasable(wanted[i]);
  }

  // Row by row, every run of changed cells is reached; after a clear, the
  // runs of blanks it gave need not be.
  size_t Total() const {
    size_t by_rows = kNone, by_clear = kNone;
    Glyphs(by_rows, by_clear);
    size_t best = by_rows + Moves(false);
    if (by_clear != kNone) best = std::min(best, by_clear + Moves(true));
    return best + Colours() + CursorLooks();
  }

 private:
  bool Erasable(const ScreenCell& cell) const {
    return IsBlank(cell.Character) && (looks_.erase_line || looks_.erase_cells) &&
           ErasesAsBlank(cell.Attribute, looks_);
  }
  // Blanks an erase in one background gives alike.
  int Group(uint8_t attribute) const {
    return looks_.depth == ColourDepth::Mono ? 0 : (attribute >> 4) & 7;
  }

  // The changed cells' glyphs, with the changed blanks an erase could show
  // erased row by row, or by a clear of the whole screen.
  void Glyphs(size_t& by_rows, size_t& by_clear) const {
    std::array<std::array<size_t, 8>, kDisplayRows> per_row{};
    size_t written = 0;
    for (int i = 0; i < kDisplayCells; ++i) {
      if (!changed_[i]) continue;
      if (erasable_[i])
        ++per_row[i / kDisplayColumns][Group(wanted_[i].Attribute)];
      else
        written += GlyphBytes(wanted_[i].Character);
    }
    auto erased = [&](int except_group) {
      size_t sum = 0;
      for (const auto& row : per_row)
        for (int g = 0; g < 8; ++g)
          if (g != except_group) sum += std::min(row[g], kShortestErase);
      return sum;
    };
    by_rows = written + erased(-1);
    // A clear to one group's blank, and every cell then written that is
    // not that blank (the changed ones are counted already).
    for (int g = 0; g < 8; ++g) {
      size_t after_clear = kClearBytes + erased(g);
      for (int i = 0; i < kDisplayCells; ++i)
        if (!changed_[i] && !(erasable_[i] && Group(wanted_[i].Attribute) == g))
          after_clear += GlyphBytes(wanted_[i].Character);
      by_clear = std::min(by_clear, written + after_clear);
    }
  }

  bool AllErasable(std::pair<int, int> run) const {
    for (int i = run.first; i < run.second; ++i)
      if (!erasable_[i]) return false;
    return true;
  }

  // The runs of changed cells on each row: begin, end.
  std::vector<std::pair<int, int>> Runs() const {
    std::vector<std::pair<int, int>> runs;
    for (int i = 0; i < kDisplayCells;) {
      if (!changed_[i]) {
        ++i;
        continue;
      }
      int end = i + 1, row_end = (i / kDisplayColumns + 1) * kDisplayColumns;
      while (end < row_end && changed_[end]) ++end;
      runs.emplace_back(i, end);
      i = end;
    }
    return runs;
  }

  // Where a run leaves the cursor: after its last cell (not known at the
  // last column), or on any of its blanks an erase started at.
  std::vector<Position> Leaves(std::pair<int, int> run) const {
    std::vector<Position> at;
    int last = run.second - 1;
    int col = last % kDisplayColumns;
    at.push_back({col + 1 < kDisplayColumns ? col + 1 : -1, last / kDisplayColumns});
    for (int i = run.first; i < run.second; ++i)
      if (erasable_[i]) at.push_back({i % kDisplayColumns, i / kDisplayColumns});
    return at;
  }

  // The fewest bytes from `from` to cell `to`: a move, or writing again the
  // unchanged cells between them on the row.
  size_t Reach(Position from, int to) const {
    int to_col = to % kDisplayColumns, to_row = to / kDisplayColumns;
    size_t best = ShortestMoveBytes(from.col, from.row, to_col, to_row);
    if (from.row == to_row && from.col >= 0 && from.col < to_col) {
      size_t again = 0;
      for (int j = to - (to_col - from.col); j < to && again < best; ++j) {
        if (changed_[j]) return best;
        again += GlyphBytes(wanted_[j].Character);
      }
      best = std::min(best, again);
    }
    return best;
  }

  size_t Moves(bool after_clear) const {
    const auto runs = Runs();
    std::vector<std::vector<Position>> leaves;
    for (const auto& run : runs) leaves.push_back(Leaves(run));
    const Position start{shown_.Col, shown_.Row};
    size_t total = 0;
    for (size_t r = 0; r < runs.size(); ++r) {
      if (after_clear && AllErasable(runs[r])) continue;
      size_t entry = kNone;
      for (int c = runs[r].first; c < runs[r].second; ++c) {
        entry = std::min(entry, Reach(start, c));
        for (size_t o = 0; o < runs.size() && entry > 0; ++o)
          if (o != r)
            for (const Position& p : leaves[o]) entry = std::min(entry, Reach(p, c));
      }
      total += entry;
    }
    if (!Visible()) return total;
    const int cursor_cell = (cursor_.Row - 1) * kDisplayColumns + cursor_.Col - 1;
    size_t last = runs.empty() ? Reach(start, cursor_cell) : kNone;
    for (const auto& at : leaves)
      for (const Position& p : at) last = std::min(last, Reach(p, cursor_cell));
    return total + last;
  }

  size_t Colours() const {
    std::set<int> needed;
    for (int i = 0; i < kDisplayCells; ++i)
      if (changed_[i] && !erasable_[i]) needed.insert(wanted_[i].Attribute);
    std::set<int> from = needed;
    from.insert(shown_.Attribute);
    size_t total = 0;
    for (int a : needed) {
      if (a == shown_.Attribute) continue;
      size_t best = kNone;
      for (int p : from)
        if (p != a)
          best = std::min(best, AttributeChange(p, static_cast<uint8_t>(a), looks_.depth).size());
      total += best;
    }
    return total;
  }

  bool Visible() const {
    return ShapeVisible(cursor_.Top, cursor_.Bottom) && cursor_.Col >= 1 &&
           cursor_.Col <= kDisplayColumns && cursor_.Row >= 1 && cursor_.Row <= kDisplayRows;
  }

  size_t CursorLooks() const {
    if (!Visible()) return shown_.CursorVisible != 0 ? 6 : 0;  // ESC [ ? 2 5 l
    size_t bytes = shown_.CursorVisible != 1 ? 6 : 0;
    int style = ShapeIsUnderline(cursor_.Top, cursor_.Bottom) ? 1 : 0;
    if (looks_.cursor_styles && shown_.CursorStyle != style) bytes += 5;  // ESC [ n SP q
    return bytes;
  }

  const ShownPicture& shown_;
  const CellBuffer& wanted_;
  const WantedCursor& cursor_;
  const TerminalLooks& looks_;
  std::array<bool, kDisplayCells> changed_{};
  std::array<bool, kDisplayCells> erasable_{};
};

}  // namespace

size_t ShortestMoveBytes(int col, int row, int to_col, int to_row) {
  if (col == to_col && row == to_row && col >= 0) return 0;
  size_t cup =
      3 + (to_row > 0 ? Digits(to_row + 1) : 0) + (to_col > 0 ? 1 + Digits(to_col + 1) : 0);
  if (row < 0) return cup;
  return std::min(cup, Vertical(row, to_row) + Horizontal(col, to_col));
}

size_t PictureLowerBound(const ShownPicture& shown, const CellBuffer& wanted,
                         const WantedCursor& cursor, const TerminalLooks& looks) {
  if (shown.Valid) return Bound(shown, wanted, cursor, looks).Total();
  // Unknown: cleared first to the commonest blank that erases alike.
  std::array<int, 256> count{};
  for (const ScreenCell& cell : wanted)
    if (IsBlank(cell.Character)) ++count[cell.Attribute];
  int blank = -1;
  for (int a = 0; a < 256; ++a)
    if (count[a] > 0 && ErasesAsBlank(static_cast<uint8_t>(a), looks) &&
        (blank < 0 || count[a] > count[blank]))
      blank = a;
  ShownPicture cleared;
  cleared.Valid = true;
  cleared.Row = 0;  // the clear goes home first, as no place is known
  cleared.Col = 0;
  if (blank < 0) {
    // Nothing erases alike: every cell is written.
    cleared.Cells.fill(ScreenCell{1, 0});
    for (int i = 0; i < kDisplayCells; ++i)
      if (cleared.Cells[i] == wanted[i]) cleared.Cells[i] = ScreenCell{2, 0};
    return kClearBytes + Bound(cleared, wanted, cursor, looks).Total();
  }
  cleared.Cells.fill(ScreenCell{32, static_cast<uint8_t>(blank)});
  cleared.Attribute = blank;
  return AttributeChange(-1, static_cast<uint8_t>(blank), looks.depth).size() + kClearBytes +
         Bound(cleared, wanted, cursor, looks).Total();
}

}  // namespace platform
