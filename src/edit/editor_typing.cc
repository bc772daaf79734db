// SPDX-License-Identifier: MIT
// Typing: characters over what is there or inserted up to the next frame
// line, Backspace and Del, Enter, Home and End, and a paste.
#include <algorithm>

#include "edit/editor_modes.h"
#include "edit/editor_rows.h"
#include "edit/editor_session.h"
#include "platform/cp437.h"
#include "platform/utf8.h"

namespace edit {

void TypingMode::ToggleInsert() {
  inserting_ = !inserting_;
  run_ = false;
}

// Inserting moves the cells up to the next frame line (or the row's end),
// so typing inside a box leaves its right side where it stands.
void TypingMode::Type(EditorSession& s, uint8_t ch) {
  const int row = s.Row(), col = s.Col();
  const DesignGrid& grid = s.Grid();
  const int limit = FrameLineRightOf(grid, col, row) - 1;
  const Arms here = grid.ArmsAt(col, row);
  const bool on_frame = here.up != kNoArm || here.down != kNoArm;
  if (inserting_ && (on_frame || grid.Char(limit, row) != ' ')) {
    s.Say(limit == kGridColumns && !on_frame ? "Inserting would push a character off the row."
                                             : "Inserting would push a character into the frame.");
    return s.Beep();
  }
  if (!run_ || start_row_ != row) {
    start_col_ = col;
    start_row_ = row;
  }
  DesignGrid& changed = s.Change(true);
  if (inserting_) {
    for (int c = limit; c > col; --c) {
      changed.Char(c, row) = changed.Char(c - 1, row);
      changed.ArmsAt(c, row) = changed.ArmsAt(c - 1, row);
    }
  }
  PutChar(changed, col, row, ch);
  if (col < kGridColumns) s.ShiftCursor(1, 0);
}

void TypingMode::Backspace(EditorSession& s) {
  if (s.Col() == 1) return s.Beep();
  DesignGrid& grid = s.Change();
  s.ShiftCursor(-1, 0);
  if (inserting_) return RemoveAt(grid, s.Col(), s.Row());
  PutChar(grid, s.Col(), s.Row(), ' ');
}

void TypingMode::Delete(EditorSession& s) {
  if (s.Blocks().Selecting()) return s.Blocks().Fill(s, ' ');
  DesignGrid& grid = s.Change();
  if (inserting_) return RemoveAt(grid, s.Col(), s.Row());
  PutChar(grid, s.Col(), s.Row(), ' ');
}

// The row from the cell to the next frame line pulled one cell left.
void TypingMode::RemoveAt(DesignGrid& grid, int col, int row) {
  const int limit = std::max(col, FrameLineRightOf(grid, col, row) - 1);
  for (int c = col; c < limit; ++c) {
    grid.Char(c, row) = grid.Char(c + 1, row);
    grid.ArmsAt(c, row) = grid.ArmsAt(c + 1, row);
  }
  PutChar(grid, limit, row, ' ');
}

// Enter: the next row, at the column where typing started on this one.
void TypingMode::NewLine(EditorSession& s) {
  const int col = start_row_ == s.Row() ? start_col_ : 1;
  s.MoveTo(col, s.Row() + 1, false);
  start_row_ = s.Row();
}

// Home: the row's first character, then column 1; End: after its last
// character, then column 80.
void TypingMode::Home(EditorSession& s, bool shift) {
  const DesignGrid& grid = s.Grid();
  const int row = s.Row();
  int first = 1;
  while (first < kGridColumns && grid.Char(first, row) == ' ') ++first;
  if (grid.Char(first, row) == ' ') first = 1;
  s.MoveTo(s.Col() > first ? first : 1, row, shift);
}

void TypingMode::End(EditorSession& s, bool shift) {
  const DesignGrid& grid = s.Grid();
  const int row = s.Row();
  int after = kGridColumns;
  while (after > 1 && grid.Char(after, row) == ' ') --after;
  if (grid.Char(after, row) != ' ') after = std::min(kGridColumns, after + 1);
  s.MoveTo(s.Col() < after ? after : kGridColumns, row, shift);
}

void TypingMode::Paste(EditorSession& s, const std::string& utf8) {
  s.Blocks().LetGo();
  DesignGrid& grid = s.Change();
  int row = s.Row(), col = s.Col();
  bool lacking = false;
  std::string_view rest(utf8);
  while (!rest.empty()) {
    const platform::Utf8Character c = platform::DecodeUtf8(rest);
    rest.remove_prefix(c.length);
    if (c.status == platform::Utf8Character::Status::kValid &&
        (c.code_point == '\n' || c.code_point == '\r')) {
      if (c.code_point == '\r' && !rest.empty() && rest.front() == '\n') rest.remove_prefix(1);
      ++row;
      col = s.Col();
      continue;
    }
    int code = c.status == platform::Utf8Character::Status::kValid
                   ? platform::UnicodeToCp437(c.code_point)
                   : -1;
    if (code < 32 && c.code_point >= 32) code = -1;
    if (c.code_point < 32) code = c.code_point == '\t' ? ' ' : -1;
    if (code < 0) {
      lacking = true;
      code = '?';
    }
    if (DesignGrid::Inside(col, row)) PutChar(grid, col, row, static_cast<uint8_t>(code));
    ++col;
  }
  if (lacking) s.Say("Characters code page 437 lacks were pasted as ?.");
}

}  // namespace edit
