// SPDX-License-Identifier: MIT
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

struct Position {
  int col, row;  // col -1: not known
};

// The changed cells and what it takes at least to show them, from the
// terminal as it is, or from the screen cleared first to the blanks of one
// background (`clear_group`).
class Bound {
 public:
  Bound(const ShownPicture& shown, const CellBuffer& wanted, const WantedCursor& cursor,
        const TerminalLooks& looks, int clear_group = -1)
      : shown_(shown), wanted_(wanted), cursor_(cursor), looks_(looks), clear_group_(clear_group) {
    for (int i = 0; i < kDisplayCells; ++i) {
      erasable_[i] = Erasable(wanted[i]);
      // The clear shows every blank of its background as wanted.
      changed_[i] = clear_group < 0 ? shown.Cells[i] != wanted[i]
                                    : !(erasable_[i] && Group(wanted[i].Attribute) == clear_group);
    }
    // The colours that are in force at some time anyway.
    if (shown.Attribute >= 0) in_force_[shown.Attribute] = true;
    for (int i = 0; i < kDisplayCells; ++i)
      if (changed_[i] && !erasable_[i]) in_force_[wanted[i].Attribute] = true;
  }

  LowerBoundParts Parts() const {
    LowerBoundParts parts;
    parts.clear = clear_group_ >= 0 ? kClearBytes : 0;
    parts.blanks = ErasedBlanks();
    parts.glyphs = Glyphs() - parts.blanks;
    parts.moves = Moves();
    parts.colours = Colours();
    parts.cursor = CursorLooks();
    return parts;
  }

  // Blanks an erase in one background gives alike.
  static int Group(uint8_t attribute, const TerminalLooks& looks) {
    return looks.depth == ColourDepth::Mono ? 0 : (attribute >> 4) & 7;
  }

 private:
  bool Erasable(const ScreenCell& cell) const {
    return IsBlank(cell.Character) && (looks_.erase_line || looks_.erase_cells) &&
           ErasesAsBlank(cell.Attribute, looks_);
  }
  int Group(uint8_t attribute) const { return Group(attribute, looks_); }

  // The changed cells that are not blanks an erase gives: their glyphs; the
  // changed blanks: ErasedBlanks.
  size_t Glyphs() const {
    size_t written = 0;
    for (int i = 0; i < kDisplayCells; ++i)
      if (changed_[i] && !erasable_[i]) written += GlyphBytes(wanted_[i].Character);
    return written + ErasedBlanks();
  }

  // Row by row and background by background, the pieces of blanks side by
  // side that hold changed ones. A piece costs the least of writing its
  // changed blanks, one erase over them (ECH over their span; EL where the
  // piece reaches the row's end), or some written and one erase over the
  // rest. Several pieces may go in one erase over
  // what lies between them, which then takes a move back at least to each
  // cell between to write it again.
  size_t ErasedBlanks() const {
    size_t total = 0;
    for (int row = 0; row < kDisplayRows; ++row) {
      struct Pieces {
        int count = 0;
        size_t sum = 0;
        int first = -1, last = -1;  // the first and last changed blank
        bool to_end = false;        // the last reaches the row's end
      };
      std::array<Pieces, 8> groups{};
      const int first = row * kDisplayColumns, row_end = first + kDisplayColumns;
      for (int i = first; i < row_end;) {
        if (!erasable_[i]) {
          ++i;
          continue;
        }
        const int group = Group(wanted_[i].Attribute);
        int end = i, changed = 0, first_changed = -1, last_changed = -1;
        for (; end < row_end && erasable_[end] && Group(wanted_[end].Attribute) == group; ++end)
          if (changed_[end]) {
            ++changed, last_changed = end;
            if (first_changed < 0) first_changed = end;
          }
        if (changed > 0) {
          Pieces& p = groups[group];
          p.sum += PieceCost(changed, last_changed - first_changed + 1, end == row_end);
          ++p.count, p.last = last_changed, p.to_end = end == row_end;
          if (p.first < 0) p.first = first_changed;
        }
        i = end;
      }
      for (const Pieces& p : groups) {
        if (p.count == 0) continue;
        size_t cost = p.sum;
        // One erase over all, and a move back at least between each two.
        if (p.count > 1)
          cost = std::min(
              cost, EraseCost(p.last - p.first + 1, p.to_end) + static_cast<size_t>(p.count - 1));
        total += cost;
      }
    }
    return total;
  }

  // One erase over `span` cells, the last at the row's end or not.
  size_t EraseCost(int span, bool to_end) const {
    size_t cost = kNone;
    if (looks_.erase_cells) cost = Counted(span);
    if (looks_.erase_line && to_end) cost = std::min(cost, kShortestErase);
    return cost;
  }

  size_t PieceCost(int changed, int span, bool to_end) const {
    size_t cost = std::min(static_cast<size_t>(changed), EraseCost(span, to_end));
    // Some written, an erase over the rest: it spans them at least.
    for (int w = 1; w < changed && looks_.erase_cells; ++w)
      cost = std::min(cost, static_cast<size_t>(w) + Counted(changed - w));
    return cost;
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
  // unchanged cells between them on the row. Written again they need their
  // colours: one no changed cell needs, nor in force at the start, takes a
  // change of its own, 4 bytes at least (ESC [ n m).
  size_t Reach(Position from, int to) const {
    int to_col = to % kDisplayColumns, to_row = to / kDisplayColumns;
    size_t best = moves_.Size(from.col, from.row, to_col, to_row);
    if (from.row == to_row && from.col >= 0 && from.col < to_col) {
      size_t again = 0;
      int last_colour = -1;
      for (int j = to - (to_col - from.col); j < to && again < best; ++j) {
        if (changed_[j]) return best;
        again += GlyphBytes(wanted_[j].Character);
        const uint8_t colour = wanted_[j].Attribute;
        if (!in_force_[colour] && colour != last_colour) again += 4;
        last_colour = colour;
      }
      best = std::min(best, again);
    }
    return best;
  }

  // Beyond this many ways worked out for the cells before the entries, a
  // byte each is taken instead (a screen of changes).
  static constexpr size_t kMostWork = 200000;

  // A run that begins with a blank may be entered by an erase from farther
  // left, over the cells before it: the least way to such a start from
  // `points`, and to write again what the erase wipes there (an unchanged
  // cell that is not a blank of the run's background, a byte at least).
  // kNone where the run begins with a glyph.
  size_t EraseFromLeft(int first, const std::vector<Position>& points) const {
    if (!erasable_[first]) return kNone;
    const int group = Group(wanted_[first].Attribute);
    size_t best = kNone, wiped = 0;
    for (int u = first - 1; u >= first - first % kDisplayColumns && wiped < best; --u) {
      if (!changed_[u] && !(erasable_[u] && Group(wanted_[u].Attribute) == group)) ++wiped;
      for (const Position& p : points) best = std::min(best, Reach(p, u) + wiped);
    }
    return best;
  }

  // Whether an erase could come into the run from the cell before without
  // wiping anything.
  bool ErasesInFromLeft(int first) const {
    if (!erasable_[first] || first % kDisplayColumns == 0) return false;
    const int u = first - 1;
    return changed_[u] ||
           (erasable_[u] && Group(wanted_[u].Attribute) == Group(wanted_[first].Attribute));
  }

  // Each run is entered once at least: the first drawn from where the
  // cursor stands at the start, every other from where another run left
  // the cursor. The cursor's place at the end is reached from where the
  // last run drawn left it; a run both first and last (of two or more) was
  // drawn in two goes, and came back into from where another left the
  // cursor, a byte at least.
  size_t Moves() const {
    const auto runs = Runs();
    const Position start{shown_.Col, shown_.Row};
    const size_t n = runs.size();
    const bool visible = Visible();
    const int cursor_cell = (cursor_.Row - 1) * kDisplayColumns + cursor_.Col - 1;
    if (n == 0) return visible ? Reach(start, cursor_cell) : 0;
    std::vector<std::vector<Position>> leaves;
    for (const auto& run : runs) leaves.push_back(Leaves(run));
    std::vector<size_t> from_start(n, kNone), from_others(n, kNone), out(n, 0), back_in(n, kNone);
    size_t all_from_others = 0;
    size_t places = 1;
    for (const auto& at : leaves) places += at.size();
    // Worked out only where that takes little time; a byte at least else.
    const bool full = places * static_cast<size_t>(kDisplayColumns) * n <= kMostWork;
    for (size_t r = 0; r < n; ++r) {
      const int first = runs[r].first;
      // Where another run left the cursor.
      std::vector<Position> others;
      for (size_t o = 0; o < n && full; ++o)
        if (o != r) others.insert(others.end(), leaves[o].begin(), leaves[o].end());
      // In by an erase from farther left, from the start or from where
      // another run left the cursor.
      const size_t left_from_start = EraseFromLeft(first, {start});
      const size_t left_from_others = full ? EraseFromLeft(first, others) : kNone;
      // Come in past the run's first cell, and the first takes another way
      // in: from the start, from where another run left the cursor or from
      // after this one's end (drawn first), or by an erase from farther
      // left; a byte at least.
      size_t before = 1;
      if (full) {
        const Position after_end = leaves[r].front();
        before = std::min({left_from_start, left_from_others, EraseFromLeft(first, {after_end}),
                           Reach(start, first), Reach(after_end, first)});
        for (const Position& p : others) before = std::min(before, Reach(p, first));
        before = std::max<size_t>(before, 1);
      }
      for (int c = first; c < runs[r].second; ++c) {
        const size_t back = c == first ? 0 : before;
        from_start[r] = std::min(from_start[r], Reach(start, c) + back);
        // Past the least possible, only coming back in (anywhere) is left
        // to find, and only where that takes little time.
        for (size_t o = 0; o < n && (from_others[r] > back || (full && back_in[r] > 1)); ++o)
          if (o != r)
            for (const Position& p : leaves[o]) {
              const size_t way = Reach(p, c);
              from_others[r] = std::min(from_others[r], way + back);
              back_in[r] = std::min(back_in[r], way);
            }
      }
      from_start[r] = std::min(from_start[r], left_from_start);
      if (full) {
        from_others[r] = std::min(from_others[r], left_from_others);
      } else if (ErasesInFromLeft(first)) {
        from_others[r] = std::min<size_t>(from_others[r], 1);
      }
      if (n > 1) all_from_others += from_others[r];
      // Coming back in, anywhere from another run: a byte at least.
      back_in[r] = full ? std::max<size_t>(back_in[r], 1) : 1;
      if (visible) {
        out[r] = kNone;
        for (const Position& p : leaves[r]) out[r] = std::min(out[r], Reach(p, cursor_cell));
      }
    }
    if (n == 1) return from_start[0] + out[0];
    // With `first` drawn first and `last` last: the first's way from the
    // others is not taken; without a cursor to place no run need be last.
    // The two least of each side find the best pair of two runs.
    std::vector<size_t> base(n);
    for (size_t r = 0; r < n; ++r) base[r] = from_start[r] + all_from_others - from_others[r];
    auto two_least = [n](const std::vector<size_t>& v) {
      size_t a = 0, b = n;
      for (size_t r = 1; r < n; ++r)
        if (v[r] < v[a])
          b = a, a = r;
        else if (b == n || v[r] < v[b])
          b = r;
      return std::pair<size_t, size_t>(a, b);
    };
    const auto [f1, f2] = two_least(base);
    if (!visible) return base[f1];
    const auto [l1, l2] = two_least(out);
    size_t least = f1 != l1 ? base[f1] + out[l1] : std::min(base[f1] + out[l2], base[f2] + out[l1]);
    for (size_t r = 0; r < n; ++r) least = std::min(least, base[r] + out[r] + back_in[r]);
    return least;
  }

  // The change into one of the colours whose erase (and written blank)
  // shows group g, from `from`.
  size_t IntoGroup(int from, int g) const {
    size_t best = kNone;
    for (int fg = 0; fg < 16; ++fg) {
      const auto a = static_cast<uint8_t>(fg | g << 4);
      if (a == from) return 0;
      if (ErasesAsBlank(a, looks_))
        best = std::min(best, AttributeChange(from, a, looks_.depth).size());
    }
    return best;
  }

  bool ShowsGroup(int attribute, int g) const {
    return attribute >= 0 && Group(static_cast<uint8_t>(attribute)) == g &&
           ErasesAsBlank(static_cast<uint8_t>(attribute), looks_);
  }

  // Every colour the written cells need, each changed into from the colours
  // in force at the start or from another one needed; and a background
  // for the changed blanks, written or erased, and for the clear, where no
  // colour needed already gives it.
  size_t Colours() const {
    std::set<int> needed;
    std::array<bool, 8> groups{};
    for (int i = 0; i < kDisplayCells; ++i) {
      if (!changed_[i]) continue;
      if (erasable_[i])
        groups[Group(wanted_[i].Attribute)] = true;
      else
        needed.insert(wanted_[i].Attribute);
    }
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
    // Without colours an erase gives the terminal's own background.
    if (looks_.depth == ColourDepth::Mono) return total;
    // The clear comes first: its colour is reached from the start.
    if (clear_group_ >= 0 && !ShowsGroup(shown_.Attribute, clear_group_)) {
      // No such colour (no bce): the clear's blanks are all written again.
      const size_t into = IntoGroup(shown_.Attribute, clear_group_);
      if (into != kNone) total += into;
      groups[clear_group_] = false;
    }
    for (int g = 0; g < 8; ++g) {
      if (!groups[g]) continue;
      size_t best = kNone;
      for (int p : from) best = std::min(best, ShowsGroup(p, g) ? 0 : IntoGroup(p, g));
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
  const int clear_group_;
  // Worked out as asked for; Reach is const as far as what it tells goes.
  mutable MoveSizes moves_{looks_};
  std::array<bool, kDisplayCells> changed_{};
  std::array<bool, kDisplayCells> erasable_{};
  std::array<bool, 256> in_force_{};
};

// The bound from `shown`, directly or by a clear first to the blanks of
// one background; `must_clear` where the screen's content is not known.
LowerBoundParts Least(const ShownPicture& shown, const CellBuffer& wanted,
                      const WantedCursor& cursor, const TerminalLooks& looks, bool must_clear) {
  LowerBoundParts best;
  size_t least = kNone;
  if (!must_clear) best = Bound(shown, wanted, cursor, looks).Parts(), least = best.Total();
  // After a clear every cell but its blanks is written: a clear that cannot
  // come in under the best so far by that alone is not worked out.
  std::array<size_t, 8> blanks{};
  size_t others = 0;  // the glyphs of the cells no erase gives
  for (const ScreenCell& cell : wanted) {
    if (IsBlank(cell.Character) && (looks.erase_line || looks.erase_cells) &&
        ErasesAsBlank(cell.Attribute, looks))
      ++blanks[Bound::Group(cell.Attribute, looks)];
    else
      others += GlyphBytes(cell.Character);
  }
  for (int g = 0; g < 8; ++g) {
    // Where no blank erases alike, the clear goes all the same.
    if (blanks[g] == 0 && !(must_clear && g == 0)) continue;
    if (kClearBytes + others >= least) continue;
    const LowerBoundParts cleared = Bound(shown, wanted, cursor, looks, g).Parts();
    if (cleared.Total() < least) best = cleared, least = cleared.Total();
  }
  return best;
}

}  // namespace

size_t ShortestMoveBytes(int col, int row, int to_col, int to_row, const TerminalLooks& looks) {
  return CursorMoveSize(col, row, to_col, to_row, looks);
}

LowerBoundParts PictureLowerBoundParts(const ShownPicture& shown, const CellBuffer& wanted,
                                       const WantedCursor& cursor, const TerminalLooks& looks) {
  if (shown.Valid) return Least(shown, wanted, cursor, looks, false);
  // Nothing known: a clear first (the cursor home, as no place is known),
  // from colours not known.
  ShownPicture unknown;
  unknown.Valid = true;
  unknown.Col = unknown.Row = 0;
  unknown.Attribute = -1;
  return Least(unknown, wanted, cursor, looks, true);
}

size_t PictureLowerBound(const ShownPicture& shown, const CellBuffer& wanted,
                         const WantedCursor& cursor, const TerminalLooks& looks) {
  return PictureLowerBoundParts(shown, wanted, cursor, looks).Total();
}

}  // namespace platform
