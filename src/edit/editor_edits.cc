// The edits the keys make: typing, the pens, the block, the paste and the
// mouse, each one step of the history.
#include <algorithm>

#include "edit/editor_session.h"
#include "platform/cp437.h"
#include "platform/utf8.h"

namespace edit {

using platform::MouseReport;

namespace {

// Carries out the editing keys on the current version, which holds the grid, the cursor and an id.
// A change first calls BeginChange, which puts the old version into the history, and only then
// touches the grid or the cursor; the other order would make undo return to a half-made state.
// Typed characters in a row share one history step until something ends the run, such as MoveTo,
// Undo or another kind of edit. The block is spanned by an anchor and the cursor, and
// FillSelection and FrameSelection need it to be selected before they are called.
uint8_t PenStyle(Mode mode) {
  return mode == Mode::kDoublePen ? kDouble : kSingle;
}

}  // namespace

void EditorSession::BeginChange(bool typed) {
  // Only the first character of a typing run records a version, so typing "abc" without a break is
  // undone in one go.
  if (!(typed && typing_.run)) history_.Record(current_);
  // The id advances on each change, even inside a typing run that records nothing, so two states
  // of the grid can be told apart by id.
  current_.id = next_id_++;
  typing_.run = typed;
}

void EditorSession::MoveTo(int col, int row, bool extend) {
  col = std::clamp(col, 1, kGridColumns);
  row = std::clamp(row, 1, kGridRows);
  // The anchor is the cursor's cell before this move, so the cell where the selection began
  // belongs to it. Later extending moves keep that anchor, and a plain move drops the selection.
  if (extend && !block_.selecting) {
    block_.selecting = true;
    block_.anchor_col = current_.col;
    block_.anchor_row = current_.row;
  } else if (!extend) {
    block_.selecting = false;
  }
  current_.col = col;
  current_.row = row;
  typing_.run = false;
}

// --- the modes ----------------------------------------------------------------

void EditorSession::Arrow(Side side, bool ctrl, bool shift) {
  int col = current_.col, row = current_.row;
  // The step is taken on copies; the pen branch gets its direction back by subtracting the cursor.
  // Ctrl wins over Shift, and Shift over the pen, so a selection can be made while a pen is
  // active.
  StepTowards(side, col, row);
  if (ctrl) {
    MoveSelection(side);
  } else if (shift) {
    MoveTo(col, row, true);
  } else if (mode_ != Mode::kTyping) {
    Pen(col - current_.col, row - current_.row);
  } else {
    MoveTo(col, row, false);
  }
}

void EditorSession::SetMode(Mode mode) {
  mode_ = mode;
  if (block_.selecting && (mode == Mode::kSinglePen || mode == Mode::kDoublePen)) {
    FrameSelection(PenStyle(mode));
  }
}

void EditorSession::ToggleInsert() {
  typing_.inserting = !typing_.inserting;
  // Ending the run makes the next typed character a history step of its own and a new start column
  // for Enter.
  typing_.run = false;
}

// --- typing -------------------------------------------------------------------

void EditorSession::TypeOrFill(uint8_t ch) {
  // With a block selected, one typed character fills the whole block, and the cursor stays where
  // it is.
  block_.selecting ? FillSelection(ch) : TypeChar(ch);
}

// Inserting moves the cells up to the next frame line (or the row's end),
// so typing inside a box leaves its right side where it stands.
void EditorSession::TypeChar(uint8_t ch) {
  DesignGrid& grid = current_.grid;
  const int row = current_.row, col = current_.col;
  // The last cell that inserting may use: the one before the next frame line, or the last column
  // if the row has none.
  const int limit = FrameRightOf(col, row) - 1;
  const Arms here = grid.ArmsAt(col, row);
  // Only vertical arms count here. A cell of a purely horizontal line does not block inserting by
  // itself.
  const bool on_frame = here.up != kNoArm || here.down != kNoArm;
  // Inserting needs a blank at the limit to absorb the shift. The refusal comes before
  // BeginChange, so a refused key leaves no empty step in the history.
  if (typing_.inserting && (on_frame || grid.Char(limit, row) != ' ')) {
    message_ = limit == kGridColumns && !on_frame
                   ? "Inserting would push a character off the row."
                   : "Inserting would push a character into the frame.";
    Beep();
    return;
  }
  // Remembers where this stretch of typing began, for NewLine to return to.
  if (!typing_.run || typing_.start_row != row) {
    typing_.start_col = col;
    typing_.start_row = row;
  }
  BeginChange(true);
  if (typing_.inserting) {
    // Goes from right to left so that each cell is read before it is overwritten. With col 5,
    // limit 8 and "ABC" followed by a blank, C goes to 8, B to 7 and A to 6, which frees 5.
    for (int c = limit; c > col; --c) {
      grid.Char(c, row) = grid.Char(c - 1, row);
      grid.ArmsAt(c, row) = grid.ArmsAt(c - 1, row);
    }
  }
  PutChar(grid, col, row, ch);
  // In the last column the cursor stays put, so in overwrite mode the next character replaces this
  // one.
  if (col < kGridColumns) ++current_.col;
}

void EditorSession::Backspace() {
  if (current_.col == 1) {
    Beep();
    return;
  }
  // Recorded before the cursor steps back, so undo restores the cursor's column along with the
  // text.
  BeginChange();
  --current_.col;
  if (typing_.inserting) {
    RemoveUnderCursor();
  } else {
    PutChar(current_.grid, current_.col, current_.row, ' ');
  }
}

void EditorSession::Delete() {
  if (block_.selecting) return FillSelection(' ');
  BeginChange();
  if (typing_.inserting) {
    RemoveUnderCursor();
  } else {
    PutChar(current_.grid, current_.col, current_.row, ' ');
  }
}

void EditorSession::RemoveUnderCursor() {
  DesignGrid& grid = current_.grid;
  const int row = current_.row;
  // Never less than the cursor's column, so the blank written at the end cannot land to the left
  // of the cursor. With "ABCD" in columns 5 to 8 and limit 8, removing at 5 leaves "BCD" and a
  // blank.
  const int limit = std::max(current_.col, FrameRightOf(current_.col, row) - 1);
  for (int c = current_.col; c < limit; ++c) {
    grid.Char(c, row) = grid.Char(c + 1, row);
    grid.ArmsAt(c, row) = grid.ArmsAt(c + 1, row);
  }
  PutChar(grid, limit, row, ' ');
}

// Enter: the next row, at the column where typing started on this one.
void EditorSession::NewLine() {
  // Typing that started at 3:28 continues at 4:28. A row where no typing started gives column 1.
  const int col = typing_.start_row == current_.row ? typing_.start_col : 1;
  MoveTo(col, current_.row + 1, false);
  // Carries the start over to the new row, so pressing Enter again keeps the same column. On the
  // last row MoveTo clamps, and the cursor only returns to the start column.
  typing_.start_row = current_.row;
}

// Home: the row's first character, then column 1; End: after its last
// character, then column 80.
void EditorSession::Home(bool shift) {
  int first = 1;
  while (first < kGridColumns && current_.grid.Char(first, current_.row) == ' ') ++first;
  // The loop also stops in the last column of a blank row, so that cell is tested again. With text
  // from column 10, Home goes from 30 to 10 and then to 1; from 5 it goes straight to 1.
  if (current_.grid.Char(first, current_.row) == ' ') first = 1;
  MoveTo(current_.col > first ? first : 1, current_.row, shift);
}

void EditorSession::End(bool shift) {
  int after = kGridColumns;
  while (after > 1 && current_.grid.Char(after, current_.row) == ' ') --after;
  // On a blank row the scan ends at column 1 with nothing found, and End goes to column 80. With
  // the last character at 40, it goes to 41 first and to 80 when pressed again.
  if (current_.grid.Char(after, current_.row) != ' ') after = std::min(kGridColumns, after + 1);
  MoveTo(current_.col < after ? after : kGridColumns, current_.row, shift);
}

void EditorSession::Paste(const std::string& utf8) {
  BeginChange();
  block_.selecting = false;
  int row = current_.row, col = current_.col;
  bool lacking = false;
  std::string_view rest(utf8);
  while (!rest.empty()) {
    const platform::Utf8Character c = platform::DecodeUtf8(rest);
    rest.remove_prefix(c.length);
    if (c.status == platform::Utf8Character::Status::kValid &&
        (c.code_point == '\n' || c.code_point == '\r')) {
      // A carriage return followed by a line feed is one line break, not two.
      if (c.code_point == '\r' && !rest.empty() && rest.front() == '\n') rest.remove_prefix(1);
      ++row;
      // Each pasted line starts in the cursor's column, so the text keeps its left edge. The
      // cursor itself does not move.
      col = current_.col;
      continue;
    }
    int code = c.status == platform::Utf8Character::Status::kValid
                   ? platform::UnicodeToCp437(c.code_point)
                   : -1;
    // A printable character that maps into the codes below 32 counts as lacking, just like one
    // with no mapping at all.
    if (code < 32 && c.code_point >= 32) code = -1;
    // A tab becomes a single blank. Other control characters end up as ?, as do bytes that are not
    // valid UTF-8.
    if (c.code_point < 32) code = c.code_point == '\t' ? ' ' : -1;
    if (code < 0) {
      lacking = true;
      code = '?';
    }
    // Text beyond the edge is dropped, but the column keeps counting, so a long line does not wrap
    // into the next row.
    if (DesignGrid::Inside(col, row)) PutChar(current_.grid, col, row, static_cast<uint8_t>(code));
    ++col;
  }
  if (lacking) message_ = "Characters code page 437 lacks were pasted as ?.";
}

// --- the pens -----------------------------------------------------------------

void EditorSession::Pen(int dcol, int drow) {
  const Side side = dcol < 0   ? Side::Left
                    : dcol > 0 ? Side::Right
                    : drow < 0 ? Side::Up
                               : Side::Down;
  DesignGrid after = current_.grid;
  const bool drawn = mode_ == Mode::kEraser
                         ? EraseStroke(after, current_.col, current_.row, side)
                         : DrawStroke(after, current_.col, current_.row, side, PenStyle(mode_));
  if (!drawn) return;
  // Following a line that already exists moves the cursor without adding a history step.
  if (after != current_.grid) {
    BeginChange();
    current_.grid = after;
  }
  MoveTo(current_.col + dcol, current_.row + drow, false);
}

void EditorSession::Undo() {
  // The run ends first; otherwise the next typed character would join a step that has just been
  // undone, and would not be recorded.
  typing_.run = false;
  block_.selecting = false;
  if (!history_.Undo(current_)) Beep();
}

void EditorSession::Redo() {
  typing_.run = false;
  block_.selecting = false;
  if (!history_.Redo(current_)) Beep();
}

// --- the block ----------------------------------------------------------------

void EditorSession::Copy() {
  const std::optional<Rect> rect = Selection();
  if (!rect) {
    Beep();
    return;
  }
  // The block is kept twice: as cells with their line arms for PasteBlock, row after row, and as
  // UTF-8 text with line breaks between the rows.
  block_.clipboard = Block{rect->Width(), rect->Height(), {}, {}};
  std::string text;
  for (int r = rect->top; r <= rect->bottom; ++r) {
    for (int c = rect->left; c <= rect->right; ++c) {
      const uint8_t ch = current_.grid.Char(c, r);
      block_.clipboard.chars.push_back(ch);
      block_.clipboard.arms.push_back(current_.grid.ArmsAt(c, r));
      platform::AppendUtf8(text, platform::Cp437ToUnicode(ch));
    }
    if (r < rect->bottom) text += '\n';
  }
  block_.clipboard_text = text;
  typing_.run = false;
}

void EditorSession::Cut() {
  if (!block_.selecting) {
    Beep();
    return;
  }
  Copy();
  FillSelection(' ');
}

void EditorSession::PasteBlock() {
  const Block& clip = block_.clipboard;
  if (clip.width == 0) {
    Beep();
    return;
  }
  BeginChange();
  block_.selecting = false;
  for (int y = 0; y < clip.height; ++y) {
    for (int x = 0; x < clip.width; ++x) {
      const int c = current_.col + x, r = current_.row + y;
      if (!DesignGrid::Inside(c, r)) continue;
      // Cells lie row after row: in a block 3 wide, x 1 and y 2 is index 7.
      const size_t i = static_cast<size_t>(y * clip.width + x);
      current_.grid.Char(c, r) = clip.chars[i];
      current_.grid.ArmsAt(c, r) = clip.arms[i];
    }
  }
}

void EditorSession::FillSelection(uint8_t ch) {
  const Rect rect = *Selection();
  BeginChange();
  for (int r = rect.top; r <= rect.bottom; ++r) {
    for (int c = rect.left; c <= rect.right; ++c) PutChar(current_.grid, c, r, ch);
  }
}

void EditorSession::PutText(int col, int row, std::string_view text) {
  BeginChange();
  // Each byte is one cell in a single row. Bytes that fall outside the design are skipped, and the
  // cursor stays where it is.
  for (const char c : text) {
    if (DesignGrid::Inside(col, row)) PutChar(current_.grid, col, row, static_cast<uint8_t>(c));
    ++col;
  }
}

void EditorSession::MoveSelection(Side side) {
  const std::optional<Rect> rect = Selection();
  if (!rect) {
    Beep();
    return;
  }
  int dcol = 0, drow = 0;
  StepTowards(side, dcol, drow);
  const Rect to{rect->left + dcol, rect->top + drow, rect->right + dcol, rect->bottom + drow};
  // Two opposite corners are enough to check a rectangle. This comes before BeginChange, so a
  // refused move adds nothing to the history.
  if (!DesignGrid::Inside(to.left, to.top) || !DesignGrid::Inside(to.right, to.bottom)) {
    Beep();  // nothing is pushed off the design
    return;
  }
  BeginChange();
  // The old and the new rectangle overlap except for one row or column, so the cells must come
  // from a copy taken before the blanking.
  const DesignGrid before = current_.grid;
  for (int r = rect->top; r <= rect->bottom; ++r) {
    for (int c = rect->left; c <= rect->right; ++c) PutChar(current_.grid, c, r, ' ');
  }
  for (int r = rect->top; r <= rect->bottom; ++r) {
    for (int c = rect->left; c <= rect->right; ++c) {
      current_.grid.Char(c + dcol, r + drow) = before.Char(c, r);
      current_.grid.ArmsAt(c + dcol, r + drow) = before.ArmsAt(c, r);
    }
  }
  block_.anchor_col += dcol;
  block_.anchor_row += drow;
  // Set directly, because MoveTo would drop the selection that is being moved.
  current_.col += dcol;
  current_.row += drow;
}

void EditorSession::FrameSelection(uint8_t style) {
  const Rect rect = *Selection();
  BeginChange();
  DrawFrame(current_.grid, rect.left, rect.top, rect.right, rect.bottom, style);
  block_.selecting = false;
}

void EditorSession::Mouse(const MouseReport& mouse) {
  if (mouse.action == MouseReport::Action::Wheel) return;
  // A pointer outside the design counts as the nearest edge cell, so a drag can run over the
  // border.
  const int col = std::clamp(mouse.Col, 1, kGridColumns);
  const int row = std::clamp(mouse.Row, 1, kGridRows);
  if (mouse.action == MouseReport::Action::Press && mouse.Button == 0) {
    block_.dragging = true;
    MoveTo(col, row, false);
    return;
  }
  if (mouse.action == MouseReport::Action::Release) {
    block_.dragging = false;
    return;
  }
  if (!block_.dragging) return;
  if (mode_ == Mode::kTyping) {
    MoveTo(col, row, true);
    return;
  }
  // A pen follows the pointer cell by cell, across and then down.
  while (current_.col != col || current_.row != row) {
    const int dcol = col > current_.col ? 1 : col < current_.col ? -1 : 0;
    const int drow = dcol != 0 ? 0 : row > current_.row ? 1 : -1;
    Pen(dcol, drow);
  }
}

}  // namespace edit
