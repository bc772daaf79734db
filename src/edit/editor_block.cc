// SPDX-License-Identifier: MIT
// The pens and the block: strokes that join lines, and a selected block
// copied, cut, pasted, filled, moved and framed; the mouse, which selects
// or draws.
#include <algorithm>

#include "edit/editor_modes.h"
#include "edit/editor_session.h"
#include "platform/cp437.h"
#include "platform/utf8.h"

namespace edit {

using platform::MouseReport;

namespace {

// Draws lines with the pens and handles a rectangular block over the session's design grid. The
// block is spanned by a stored anchor and the session's cursor, so it grows and shrinks as the
// cursor moves. Edits take their writable grid from the session's Change, while reads go through
// Grid. Fill and Frame dereference the selection unchecked, so their callers must make sure that
// one exists. Mouse turns a drag into either a growing selection or pen strokes, depending on the
// current mode.
uint8_t PenStyle(Mode mode) {
  return mode == Mode::kDoublePen ? kDouble : kSingle;
}

}  // namespace

// --- the pens -----------------------------------------------------------------

void PenMode::Choose(EditorSession& s, Mode mode) {
  mode_ = mode;
  if (s.Blocks().Selecting() && (mode == Mode::kSinglePen || mode == Mode::kDoublePen)) {
    s.Blocks().Frame(s, PenStyle(mode));
  }
}

// Works on a copy of the grid, so a stroke that cannot be drawn leaves design and cursor alone.
// Retracing a line that is already there still moves the cursor, but does not ask for a change.
void PenMode::Stroke(EditorSession& s, int dcol, int drow) {
  const Side side = dcol < 0   ? Side::Left
                    : dcol > 0 ? Side::Right
                    : drow < 0 ? Side::Up
                               : Side::Down;
  DesignGrid after = s.Grid();
  const bool drawn = mode_ == Mode::kEraser
                         ? EraseStroke(after, s.Col(), s.Row(), side)
                         : DrawStroke(after, s.Col(), s.Row(), side, PenStyle(mode_));
  if (!drawn) return;
  if (after != s.Grid()) s.Change() = after;
  s.MoveTo(s.Col() + dcol, s.Row() + drow, false);
}

// --- the block ----------------------------------------------------------------

std::optional<Rect> BlockMode::Selection(int col, int row) const {
  if (!selecting_) return std::nullopt;
  // Min and max let the cursor lie on any side of the anchor: anchor 10,5 and cursor 4,8 give left
  // 4, top 5, right 10, bottom 8, with both edges included.
  return Rect{std::min(anchor_col_, col), std::min(anchor_row_, row), std::max(anchor_col_, col),
              std::max(anchor_row_, row)};
}

// The position passed in becomes the anchor just when a selection starts; further extending calls
// leave the anchor where it is.
void BlockMode::Follow(bool extend, int col, int row) {
  if (extend && !selecting_) {
    selecting_ = true;
    anchor_col_ = col;
    anchor_row_ = row;
  } else if (!extend) {
    selecting_ = false;
  }
}

void BlockMode::Copy(EditorSession& s) {
  const std::optional<Rect> rect = s.Selection();
  if (!rect) return s.Beep();
  clipboard_ = Block{rect->Width(), rect->Height(), {}, {}};
  std::string text;
  for (int r = rect->top; r <= rect->bottom; ++r) {
    for (int c = rect->left; c <= rect->right; ++c) {
      const uint8_t ch = s.Grid().Char(c, r);
      clipboard_.chars.push_back(ch);
      clipboard_.arms.push_back(s.Grid().ArmsAt(c, r));
      platform::AppendUtf8(text, platform::Cp437ToUnicode(ch));
    }
    if (r < rect->bottom) text += '\n';
  }
  clipboard_text_ = text;
  s.Typing().SetRun(false);
}

void BlockMode::Cut(EditorSession& s) {
  if (!selecting_) return s.Beep();
  // Copy has to come first, as Fill blanks the cells it reads. The check above also guarantees the
  // selection that Fill dereferences.
  Copy(s);
  Fill(s, ' ');
}

void BlockMode::Paste(EditorSession& s) {
  if (clipboard_.width == 0) return s.Beep();
  selecting_ = false;
  DesignGrid& grid = s.Change();
  for (int y = 0; y < clipboard_.height; ++y) {
    for (int x = 0; x < clipboard_.width; ++x) {
      const int c = s.Col() + x, r = s.Row() + y;
      // Cells beyond the edge are skipped one by one: a block 5 wide pasted at column 78 writes
      // columns 78 to 80 and drops the other two.
      if (!DesignGrid::Inside(c, r)) continue;
      const size_t i = static_cast<size_t>(y * clipboard_.width + x);
      grid.Char(c, r) = clipboard_.chars[i];
      grid.ArmsAt(c, r) = clipboard_.arms[i];
    }
  }
}

void BlockMode::Fill(EditorSession& s, uint8_t ch) {
  const Rect rect = *s.Selection();
  DesignGrid& grid = s.Change();
  for (int r = rect.top; r <= rect.bottom; ++r) {
    for (int c = rect.left; c <= rect.right; ++c) PutChar(grid, c, r, ch);
  }
}

void BlockMode::Move(EditorSession& s, Side side) {
  const std::optional<Rect> rect = s.Selection();
  if (!rect) return s.Beep();
  int dcol = 0, drow = 0;
  StepTowards(side, dcol, drow);
  const Rect to{rect->left + dcol, rect->top + drow, rect->right + dcol, rect->bottom + drow};
  if (!DesignGrid::Inside(to.left, to.top) || !DesignGrid::Inside(to.right, to.bottom)) {
    return s.Beep();  // nothing is pushed off the design
  }
  // Old and new place overlap, so the cells are read from this snapshot; reading the live grid
  // would pick up blanks and cells already moved.
  const DesignGrid before = s.Grid();
  DesignGrid& grid = s.Change();
  for (int r = rect->top; r <= rect->bottom; ++r) {
    for (int c = rect->left; c <= rect->right; ++c) PutChar(grid, c, r, ' ');
  }
  for (int r = rect->top; r <= rect->bottom; ++r) {
    for (int c = rect->left; c <= rect->right; ++c) {
      grid.Char(c + dcol, r + drow) = before.Char(c, r);
      grid.ArmsAt(c + dcol, r + drow) = before.ArmsAt(c, r);
    }
  }
  // The anchor and the cursor shift by the same step, so the selection stays on the moved cells
  // and can be moved again.
  anchor_col_ += dcol;
  anchor_row_ += drow;
  s.ShiftCursor(dcol, drow);
}

void BlockMode::Frame(EditorSession& s, uint8_t style) {
  const Rect rect = *s.Selection();
  DrawFrame(s.Change(), rect.left, rect.top, rect.right, rect.bottom, style);
  selecting_ = false;
}

void BlockMode::Mouse(EditorSession& s, const MouseReport& mouse) {
  if (mouse.action == MouseReport::Action::Wheel) return;
  const int col = std::clamp(mouse.Col, 1, kGridColumns);
  const int row = std::clamp(mouse.Row, 1, kGridRows);
  if (mouse.action == MouseReport::Action::Press && mouse.Button == 0) {
    dragging_ = true;
    return s.MoveTo(col, row, false);
  }
  if (mouse.action == MouseReport::Action::Release) {
    dragging_ = false;
    return;
  }
  if (!dragging_) return;
  if (s.Pens().Current() == Mode::kTyping) return s.MoveTo(col, row, true);
  // A pen follows the pointer cell by cell, across and then down.
  while (s.Col() != col || s.Row() != row) {
    const int dcol = col > s.Col() ? 1 : col < s.Col() ? -1 : 0;
    const int drow = dcol != 0 ? 0 : row > s.Row() ? 1 : -1;
    s.Pens().Stroke(s, dcol, drow);
  }
}

}  // namespace edit
