// SPDX-License-Identifier: MIT
// Ctrl-O, F12, Ctrl-G, Ctrl-F and its repeat: another design opened (its
// changes saved first if wanted), the design saved under another name, the
// cursor sent to a place or to a text.
#include <charconv>
#include <cstdlib>

#include "edit/design_file.h"
#include "edit/editor_panels.h"
#include "edit/editor_session.h"
#include "platform/cp437.h"
#include "platform/files/regular_file_read.h"

namespace edit {

// Opens and renames designs and sends the cursor to a place or a text, asking for the input
// through prompts whose callbacks get the session. Names typed there pass through WithTxt, which
// looks for a dot only after the last slash: "a.b/sheet" becomes "a.b/sheet.txt", while
// "sheet.dat" stays. Opening goes from the question about changes to the name prompt and on to
// OpenFile, which replaces the session's state only after the name has passed its check. Going to
// a place and finding share MoveTo, so both drop a selection.
std::string WithTxt(std::string name) {
  const size_t slash = name.find_last_of('/');
  const size_t dot = name.find('.', slash == std::string::npos ? 0 : slash + 1);
  if (dot == std::string::npos) name += ".txt";
  return name;
}

void EditorSession::AskToOpen() {
  // Captures nothing, so it can be copied and run later: at once when nothing has changed, as the
  // answer that skips saving, or as the step that waits for the save.
  const auto ask_name = [](EditorSession& s) {
    OpenPrompt(
        s, PromptLine{"Open: ", "",
                      [](EditorSession& t, const std::string& name) { t.OpenFile(WithTxt(name)); },
                      nullptr, false});
  };
  if (!Changed()) return ask_name(*this);
  OpenQuestion(
      *this, "Save changes first? Y/N/Esc",
      [ask_name](EditorSession& s) {
        // Set before Save is called, so the next step is already in place when the save finishes.
        s.after_save_ = ask_name;
        s.Save();
      },
      ask_name);
}

void EditorSession::AskToSaveAs() {
  OpenPrompt(*this,
             PromptLine{"Save as: ", name_,
                        [](EditorSession& s, const std::string& name) { s.SaveAs(WithTxt(name)); },
                        [](EditorSession& s) { s.ForgetAfterSave(); }, true});
}

// A name that cannot be read says why and the design in hand stays.
void EditorSession::OpenFile(const std::string& name) {
  std::string bytes, error;
  const platform::RegularRead read = platform::ReadRegularFile(
      platform::Cp437NameToUtf8(name), design::kSavedSheetSize + 1, bytes, error);
  // This read only tests the name; its bytes are not used here. A missing file is not refused and
  // goes on to Open like a readable one.
  if (read == platform::RegularRead::kNotRegular || read == platform::RegularRead::kFailed) {
    message_ = "Cannot open " + name + ": " + platform::Utf8NameToCp437(error) + ".";
    return Beep();
  }
  name_ = name;
  current_ = DesignVersion{};
  // The fresh id and the impossible scanned id belong together: no scan of the former design can
  // pass for one of this design.
  current_.id = next_id_++;
  saved_chars_ = current_.grid.sheet.chars;
  history_ = EditHistory{};
  typing_ = TypingMode{};
  block_.LetGo();
  scanned_id_ = UINT64_MAX;
  like_.clear();
  Open();
  // A message that is already there is kept rather than replaced by this one.
  if (message_.empty()) message_ = "Opened " + name_ + ".";
}

namespace {

// "3:28", "3,28", "3 28" or "3": the row, then the column if given.
bool ReadPlace(std::string_view text, int& row, int& col) {
  const char* p = text.data();
  const char* end = p + text.size();
  auto [after_row, e1] = std::from_chars(p, end, row);
  if (e1 != std::errc()) return false;
  // A row alone leaves col as the caller set it, and GoTo sets it to the cursor's column.
  if (after_row == end) return true;
  if (*after_row != ':' && *after_row != ',' && *after_row != ' ') return false;
  auto [after_col, e2] = std::from_chars(after_row + 1, end, col);
  // The number must reach the end of the text, so "3:28x" and "3:" are refused. So is "3: 28",
  // since from_chars skips no blanks.
  return e2 == std::errc() && after_col == end;
}

}  // namespace

void AskToGoTo(EditorSession& s) {
  OpenPrompt(s, PromptLine{"Go to row:column: ", "",
                           [](EditorSession& t, const std::string& text) { GoTo(t, text); },
                           nullptr, false});
}

void GoTo(EditorSession& s, const std::string& text) {
  int row = 0, col = s.Col();
  if (!ReadPlace(text, row, col)) {
    s.Say("Type a row, or a row and a column: 3:28.");
    return s.Beep();
  }
  // Zero and negative numbers parse well enough, so the range is checked here and not left to
  // MoveTo, which would clamp silently.
  if (row < 1 || row > kGridRows) {
    s.Say("Row " + std::to_string(row) + " is outside the design's 1 to 24.");
    return s.Beep();
  }
  if (col < 1 || col > kGridColumns) {
    s.Say("Column " + std::to_string(col) + " is outside the design's 1 to 80.");
    return s.Beep();
  }
  s.MoveTo(col, row, false);
}

void AskToFind(EditorSession& s) {
  OpenPrompt(s, PromptLine{"Find: ", s.FoundText(),
                           [](EditorSession& t, const std::string& text) {
                             t.FoundText() = text;
                             FindAgain(t);
                           },
                           nullptr, false});
}

// From the cell after the cursor on, row after row, and round from the top.
void FindAgain(EditorSession& s) {
  const std::string& text = s.FoundText();
  // Nothing to repeat yet, so the prompt opens; entering an empty text there leads back here and
  // opens it again.
  if (text.empty()) return AskToFind(s);
  const int length = static_cast<int>(text.size());
  const int start = DesignGrid::At(s.Col(), s.Row()) + 1;
  for (int step = 0; step < kGridCells; ++step) {
    // Wraps past the last cell to the first. The final step lands on the cursor's own cell, so a
    // sole match under the cursor is still found.
    const int cell = (start + step) % kGridCells;
    // Cells count from 0, rows and columns from 1: cell 187 is row 3, column 28.
    const int row = cell / kGridColumns + 1, col = cell % kGridColumns + 1;
    // A match must fit in one row: 3 characters from column 79 would need column 81.
    if (col + length - 1 > kGridColumns) continue;
    bool same = true;
    for (int i = 0; i < length && same; ++i) {
      // The cast matters for codes above 127, which are negative where char is signed and would
      // never equal the grid's byte.
      same = s.Grid().Char(col + i, row) == static_cast<uint8_t>(text[static_cast<size_t>(i)]);
    }
    if (!same) continue;
    s.MoveTo(col, row, false);
    s.Say("Found at " + std::to_string(row) + ":" + std::to_string(col) +
          (start + step >= kGridCells ? ", from the top." : "."));
    return;
  }
  s.Say("Not found: " + text);
  s.Beep();
}

}  // namespace edit
