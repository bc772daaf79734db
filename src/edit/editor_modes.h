// SPDX-License-Identifier: MIT
// The modes a key goes to when no panel is up, each with its own state:
// typing (over or inserting, and where typing started), the pens (which one
// draws) and the block (its anchor and the copy). Each changes the design
// through the session, one step of the history a change.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "edit/design_grid.h"
#include "platform/input_event.h"

namespace edit {

class EditorSession;

enum class Mode { kTyping, kSinglePen, kDoublePen, kEraser };

struct Rect {
  int left = 1, top = 1, right = 1, bottom = 1;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
  bool Contains(int col, int row) const {
    return col >= left && col <= right && row >= top && row <= bottom;
  }
};

// A copied block: its characters and arms, row after row.
struct Block {
  int width = 0, height = 0;
  std::vector<uint8_t> chars;
  std::vector<Arms> arms;
};

class TypingMode {
 public:
  bool Inserting() const { return inserting_; }
  // The last step was a typed character, so the next joins it in the history.
  bool InRun() const { return run_; }
  void SetRun(bool run) { run_ = run; }
  void ToggleInsert();
  void Type(EditorSession& s, uint8_t ch);
  void Backspace(EditorSession& s);
  void Delete(EditorSession& s);
  void NewLine(EditorSession& s);
  void Home(EditorSession& s, bool shift);
  void End(EditorSession& s, bool shift);
  void Paste(EditorSession& s, const std::string& utf8);

 private:
  static void RemoveAt(DesignGrid& grid, int col, int row);
  bool inserting_ = false;
  bool run_ = false;
  int start_col_ = 0, start_row_ = 0;  // where typing started, where Enter goes
};

class PenMode {
 public:
  Mode Current() const { return mode_; }
  // F2 to F5; a pen chosen with a block draws its frame.
  void Choose(EditorSession& s, Mode mode);
  // One stroke from the cursor into the next cell, which the cursor takes.
  void Stroke(EditorSession& s, int dcol, int drow);

 private:
  Mode mode_ = Mode::kTyping;
};

class BlockMode {
 public:
  bool Selecting() const { return selecting_; }
  std::optional<Rect> Selection(int col, int row) const;
  // The cursor leaves (col, row): a selection starts there, goes on, or ends.
  void Follow(bool extend, int col, int row);
  void LetGo() { selecting_ = false; }
  void Copy(EditorSession& s);
  void Cut(EditorSession& s);
  void Paste(EditorSession& s);
  void Fill(EditorSession& s, uint8_t ch);
  void Move(EditorSession& s, Side side);
  void Frame(EditorSession& s, uint8_t style);
  void Mouse(EditorSession& s, const platform::MouseReport& mouse);
  std::string TakeClipboardText() { return std::exchange(clipboard_text_, std::string()); }

 private:
  bool selecting_ = false;
  int anchor_col_ = 1, anchor_row_ = 1;
  bool dragging_ = false;
  Block clipboard_;
  std::string clipboard_text_;
};

}  // namespace edit
