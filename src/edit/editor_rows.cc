// SPDX-License-Identifier: MIT
// Rows, columns and centring: whole rows moved up or down, a column opened
// or closed inside the block or the frame around the cursor, a row's text
// centred between the frame's sides or the block's edges. What would push
// text off the design is refused with a line saying so.
#include "edit/editor_rows.h"

#include <algorithm>
#include <string>

#include "edit/editor_session.h"

namespace edit {

namespace {

bool Vertical(const DesignGrid& grid, int col, int row) {
  const Arms arms = grid.ArmsAt(col, row);
  return arms.up != kNoArm || arms.down != kNoArm;
}
bool Horizontal(const DesignGrid& grid, int col, int row) {
  const Arms arms = grid.ArmsAt(col, row);
  return arms.left != kNoArm || arms.right != kNoArm;
}

void MoveCell(DesignGrid& grid, int from_col, int from_row, int to_col, int to_row) {
  grid.Char(to_col, to_row) = grid.Char(from_col, from_row);
  grid.ArmsAt(to_col, to_row) = grid.ArmsAt(from_col, from_row);
}

bool RowBlank(const DesignGrid& grid, int row) {
  for (int c = 1; c <= kGridColumns; ++c) {
    if (grid.Char(c, row) != ' ') return false;
  }
  return true;
}

// A block opens and closes at its left edge, a frame at the cursor.
int ColumnAt(const EditorSession& s, const Rect& span) {
  return s.Selection() ? span.left : std::max(s.Col(), span.left);
}

}  // namespace

int FrameLineRightOf(const DesignGrid& grid, int col, int row) {
  for (int c = col + 1; c <= kGridColumns; ++c) {
    if (Vertical(grid, c, row)) return c;
  }
  return kGridColumns + 1;
}

Rect SpanAt(const EditorSession& s) {
  if (const std::optional<Rect> rect = s.Selection()) return *rect;
  const DesignGrid& grid = s.Grid();
  const int col = s.Col(), row = s.Row();
  Rect span{1, 1, kGridColumns, kGridRows};
  for (int c = col - 1; c >= 1; --c) {
    if (Vertical(grid, c, row)) {
      span.left = c + 1;
      break;
    }
  }
  span.right = FrameLineRightOf(grid, col, row) - 1;
  for (int r = row - 1; r >= 1; --r) {
    if (Horizontal(grid, col, r)) {
      span.top = r + 1;
      break;
    }
  }
  for (int r = row + 1; r <= kGridRows; ++r) {
    if (Horizontal(grid, col, r)) {
      span.bottom = r - 1;
      break;
    }
  }
  return span;
}

void InsertRow(EditorSession& s) {
  if (!RowBlank(s.Grid(), kGridRows)) {
    s.Say("Row 24 is not blank: a row inserted would push it off the design.");
    return s.Beep();
  }
  const int row = s.Row();
  s.Blocks().LetGo();
  DesignGrid& grid = s.Change();
  for (int r = kGridRows; r > row; --r) {
    for (int c = 1; c <= kGridColumns; ++c) MoveCell(grid, c, r - 1, c, r);
  }
  for (int c = 1; c <= kGridColumns; ++c) PutChar(grid, c, row, ' ');
}

void DeleteRow(EditorSession& s) {
  const int row = s.Row();
  s.Blocks().LetGo();
  DesignGrid& grid = s.Change();
  for (int r = row; r < kGridRows; ++r) {
    for (int c = 1; c <= kGridColumns; ++c) MoveCell(grid, c, r + 1, c, r);
  }
  for (int c = 1; c <= kGridColumns; ++c) PutChar(grid, c, kGridRows, ' ');
}

void InsertColumn(EditorSession& s) {
  const Rect span = SpanAt(s);
  const int col = ColumnAt(s, span);
  if (col > span.right) return s.Beep();
  for (int r = span.top; r <= span.bottom; ++r) {
    if (s.Grid().Char(span.right, r) != ' ') {
      s.Say("Column " + std::to_string(span.right) +
            " is not blank: a column inserted would push it out.");
      return s.Beep();
    }
  }
  DesignGrid& grid = s.Change();
  for (int r = span.top; r <= span.bottom; ++r) {
    for (int c = span.right; c > col; --c) MoveCell(grid, c - 1, r, c, r);
    PutChar(grid, col, r, ' ');
  }
}

void DeleteColumn(EditorSession& s) {
  const Rect span = SpanAt(s);
  const int col = ColumnAt(s, span);
  if (col > span.right) return s.Beep();
  DesignGrid& grid = s.Change();
  for (int r = span.top; r <= span.bottom; ++r) {
    for (int c = col; c < span.right; ++c) MoveCell(grid, c + 1, r, c, r);
    PutChar(grid, span.right, r, ' ');
  }
}

// The text of each row of the block (or of the cursor's row) in the middle
// of its span; an odd blank goes to the right.
void Centre(EditorSession& s) {
  const Rect span = SpanAt(s);
  const int top = s.Selection() ? span.top : s.Row();
  const int bottom = s.Selection() ? span.bottom : s.Row();
  const DesignGrid& before = s.Grid();
  DesignGrid after = before;
  for (int r = top; r <= bottom; ++r) {
    int first = 0, last = 0;
    for (int c = span.left; c <= span.right; ++c) {
      if (before.Char(c, r) == ' ') continue;
      if (first == 0) first = c;
      last = c;
    }
    if (first == 0) continue;
    const int to = span.left + (span.Width() - (last - first + 1)) / 2;
    for (int c = span.left; c <= span.right; ++c) PutChar(after, c, r, ' ');
    for (int c = first; c <= last; ++c) {
      after.Char(to + c - first, r) = before.Char(c, r);
      after.ArmsAt(to + c - first, r) = before.ArmsAt(c, r);
    }
  }
  if (after != before) s.Change() = after;
}

}  // namespace edit
