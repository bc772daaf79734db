// Rows, columns and centring: whole rows moved up or down, a column opened
// or closed inside the block or the frame around the cursor, a row's text
// centred between the frame's sides or the block's edges. What would push
// text off the design is refused with a line saying so.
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

void BlankCell(DesignGrid& grid, int col, int row) {
  PutChar(grid, col, row, ' ');
}

}  // namespace

// The next vertical frame line right of the cursor on its row, or 81.
int EditorSession::FrameRightOf(int col, int row) const {
  for (int c = col + 1; c <= kGridColumns; ++c) {
    if (Vertical(current_.grid, c, row)) return c;
  }
  return kGridColumns + 1;
}

Rect EditorSession::Span() const {
  if (const std::optional<Rect> rect = Selection()) return *rect;
  const DesignGrid& grid = current_.grid;
  const int col = current_.col, row = current_.row;
  Rect span{1, 1, kGridColumns, kGridRows};
  for (int c = col - 1; c >= 1; --c) {
    if (Vertical(grid, c, row)) {
      span.left = c + 1;
      break;
    }
  }
  span.right = FrameRightOf(col, row) - 1;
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

bool EditorSession::RowBlank(int row, int left, int right) const {
  for (int c = left; c <= right; ++c) {
    if (current_.grid.Char(c, row) != ' ') return false;
  }
  return true;
}

void EditorSession::InsertRow() {
  const int row = current_.row;
  if (!RowBlank(kGridRows, 1, kGridColumns)) {
    message_ = "Row 24 is not blank: a row inserted would push it off the design.";
    return Beep();
  }
  BeginChange();
  DesignGrid& grid = current_.grid;
  for (int r = kGridRows; r > row; --r) {
    for (int c = 1; c <= kGridColumns; ++c) MoveCell(grid, c, r - 1, c, r);
  }
  for (int c = 1; c <= kGridColumns; ++c) BlankCell(grid, c, row);
  block_.selecting = false;
}

void EditorSession::DeleteRow() {
  const int row = current_.row;
  BeginChange();
  DesignGrid& grid = current_.grid;
  for (int r = row; r < kGridRows; ++r) {
    for (int c = 1; c <= kGridColumns; ++c) MoveCell(grid, c, r + 1, c, r);
  }
  for (int c = 1; c <= kGridColumns; ++c) BlankCell(grid, c, kGridRows);
  block_.selecting = false;
}

// A block opens and closes at its left edge, a frame at the cursor.
void EditorSession::InsertColumn() {
  const Rect span = Span();
  const int col = Selection() ? span.left : std::max(current_.col, span.left);
  if (col > span.right) return Beep();
  for (int r = span.top; r <= span.bottom; ++r) {
    if (current_.grid.Char(span.right, r) != ' ') {
      message_ = "Column " + std::to_string(span.right) +
                 " is not blank: a column inserted would push it out.";
      return Beep();
    }
  }
  BeginChange();
  DesignGrid& grid = current_.grid;
  for (int r = span.top; r <= span.bottom; ++r) {
    for (int c = span.right; c > col; --c) MoveCell(grid, c - 1, r, c, r);
    BlankCell(grid, col, r);
  }
}

void EditorSession::DeleteColumn() {
  const Rect span = Span();
  const int col = Selection() ? span.left : std::max(current_.col, span.left);
  if (col > span.right) return Beep();
  BeginChange();
  DesignGrid& grid = current_.grid;
  for (int r = span.top; r <= span.bottom; ++r) {
    for (int c = col; c < span.right; ++c) MoveCell(grid, c + 1, r, c, r);
    BlankCell(grid, span.right, r);
  }
}

// The text of each row of the block (or of the cursor's row) in the middle
// of its span; an odd blank goes to the right.
void EditorSession::Centre() {
  const Rect span = Span();
  const int top = Selection() ? span.top : current_.row;
  const int bottom = Selection() ? span.bottom : current_.row;
  DesignGrid after = current_.grid;
  for (int r = top; r <= bottom; ++r) {
    int first = 0, last = 0;
    for (int c = span.left; c <= span.right; ++c) {
      if (current_.grid.Char(c, r) == ' ') continue;
      if (first == 0) first = c;
      last = c;
    }
    if (first == 0) continue;
    const int to = span.left + (span.Width() - (last - first + 1)) / 2;
    for (int c = span.left; c <= span.right; ++c) BlankCell(after, c, r);
    for (int c = first; c <= last; ++c) {
      after.Char(to + c - first, r) = current_.grid.Char(c, r);
      after.ArmsAt(to + c - first, r) = current_.grid.ArmsAt(c, r);
    }
  }
  if (after == current_.grid) return;
  BeginChange();
  current_.grid = after;
}

}  // namespace edit
