// SPDX-License-Identifier: MIT
#include "edit/editor_session.h"

#include <algorithm>

#include "design/design_conversion.h"
#include "design/field_scan.h"
#include "design/output_name.h"
#include "edit/design_file.h"
#include "edit/editor_form.h"
#include "edit/editor_keys.h"
#include "edit/editor_panels.h"
#include "platform/cp437.h"
#include "platform/files/file_backup.h"
#include "platform/files/regular_file_read.h"
#include "platform/files/text_file.h"
#include "platform/files/write_check.h"

namespace edit {

using platform::InputEvent;

EditorSession::EditorSession(platform::Host& host, std::string name, std::string like)
    : host_(host), name_(std::move(name)), like_(std::move(like)) {
  // Taken before Open, which returns early for an empty name: a design without a name then starts
  // with Changed() false.
  saved_chars_ = current_.grid.sheet.chars;
  Open();
}

EditorSession::~EditorSession() = default;

// The colours of the source beside the design (or the one named), read by
// the strict reader, as `convert --like` takes them.
void EditorSession::ReadColours() {
  const std::string source = like_.empty() ? design::DerivedOutputName(name_) : like_;
  const std::optional<design::ConversionChoices> read = ChoicesOfExistingSource(source);
  colours_known_ = read.has_value();
  // Both copies are set together, so ColoursUnwritten() is false right after a read. When nothing
  // could be read, the colours already in hand stay.
  if (read) current_.colours = written_colours_ = *read;
}

void EditorSession::Open() {
  if (name_.empty()) return;
  ReadColours();
  const OpenedDesign opened = OpenDesign(host_, name_);
  // Only the grid is replaced, so the colours ReadColours has just put into current_ stay. It is
  // assigned directly and not through Change, so opening adds no undo step.
  current_.grid = opened.grid;
  saved_chars_ = current_.grid.sheet.chars;
  known_name_ = name_;
  known_version_ = opened.version;
  if (!opened.whole) {
    message_ = "Not all of this file shows: the first save keeps the old one as " +
               platform::BackupNameOf(name_) + ".";
  } else if (!opened.existed) {
    message_ = "A new file.";
  }
}

int EditorSession::CursorCol() const {
  if (panel_) {
    if (const auto place = panel_->Cursor(*this)) return place->first;
  }
  return current_.col;
}
int EditorSession::CursorRow() const {
  if (panel_) {
    if (const auto place = panel_->Cursor(*this)) return place->second;
  }
  return current_.row;
}

// CursorCol and CursorRow still give the design's place when a panel names none; this is what
// tells that the cursor should be hidden then.
bool EditorSession::CursorShown() const {
  return !panel_ || panel_->Cursor(*this).has_value();
}

std::optional<Rect> EditorSession::Selection() const {
  return block_.Selection(current_.col, current_.row);
}

DesignGrid& EditorSession::Change(bool typed) {
  // The design is recorded before it gets its new id and before the caller edits the grid. Inside
  // a typing run the record is skipped, so "abc" typed in one go is a single step: only "a"
  // records.
  if (!(typed && typing_.InRun())) history_.Record(current_);
  // Each change gets a fresh id, which is how Scan notices that its results are out of date.
  current_.id = next_id_++;
  typing_.SetRun(typed);
  return current_.grid;
}

void EditorSession::MoveTo(int col, int row, bool extend) {
  // Follow needs the place the cursor is leaving, so it runs before the new one is set.
  block_.Follow(extend, current_.col, current_.row);
  // Callers may step past the edge: Enter on row 24 asks for row 25 and stays on 24.
  current_.col = std::clamp(col, 1, kGridColumns);
  current_.row = std::clamp(row, 1, kGridRows);
  typing_.SetRun(false);
}

void EditorSession::ShiftCursor(int dcol, int drow) {
  // Nothing is clamped here, so the caller checks the edge first, as Type does at column 80 and
  // Backspace at column 1.
  current_.col += dcol;
  current_.row += drow;
}

// Ctrl moves the block, Shift selects, a pen draws, else the cursor moves.
void EditorSession::Arrow(Side side, bool ctrl, bool shift) {
  int col = current_.col, row = current_.row;
  StepTowards(side, col, row);
  if (ctrl) return block_.Move(*this, side);
  if (shift) return MoveTo(col, row, true);
  if (pens_.Current() != Mode::kTyping)
    return pens_.Stroke(*this, col - current_.col, row - current_.row);
  MoveTo(col, row, false);
}

void EditorSession::TypeOrFill(uint8_t ch) {
  block_.Selecting() ? block_.Fill(*this, ch) : typing_.Type(*this, ch);
}

void EditorSession::Undo() {
  // Ending the run makes the next typed character record a step of its own instead of joining the
  // typing from before the undo.
  typing_.SetRun(false);
  block_.LetGo();
  if (!history_.Undo(current_)) Beep();
}

void EditorSession::Redo() {
  typing_.SetRun(false);
  block_.LetGo();
  if (!history_.Redo(current_)) Beep();
}

void EditorSession::OpenPanel(std::unique_ptr<FrontPanel> panel) {
  // A panel may open the next one from its own Key, so the old one is set aside, not destroyed
  // while its method is still running.
  if (panel_) closed_.push_back(std::move(panel_));
  panel_ = std::move(panel);
}

void EditorSession::ClosePanel() {
  if (panel_) closed_.push_back(std::move(panel_));
}

void EditorSession::Handle(const InputEvent& event) {
  if (finished_) return;
  switch (event.kind) {
    case InputEvent::Kind::Key:
      HandleKey(event);
      break;
    case InputEvent::Kind::Paste:
      if (event.paste_refused) {
        message_ = "The paste was longer than " + platform::SizeText(platform::kLongestPaste) +
                   ": nothing was pasted.";
      } else if (panel_) {
        panel_->Paste(*this, event.paste);
      } else {
        typing_.Paste(*this, event.paste);
      }
      break;
    case InputEvent::Kind::Mouse:
      if (panel_) {
        panel_->Mouse(*this, event.mouse);
      } else {
        block_.Mouse(*this, event.mouse);
      }
      break;
    case InputEvent::Kind::Resize:
    case InputEvent::Kind::None:
      break;
  }
  // No panel method is on the stack any more, so the panels put aside during this event can go.
  closed_.clear();
}

// A key goes to the panel in front, else to the command the table gives
// it, else it is typed.
void EditorSession::HandleKey(const InputEvent& event) {
  // Cleared before the key is handled, so what the key itself says stays until the next one.
  // Pastes and the mouse leave the message alone.
  message_.clear();
  if (panel_) return panel_->Key(*this, event);
  if (const EditorCommand* command = CommandForKey(event)) return command->run(*this, event);
  const uint8_t ch = event.key.Character;
  // Codes from 128 up pass and are typed as code page 437 characters; control codes, 127 and Ctrl
  // or Alt combinations without a command only beep.
  if (ch < 32 || ch == 127 || (event.modifiers & (platform::kCtrl | platform::kAlt)) != 0) {
    return Beep();
  }
  TypeOrFill(ch);
}

void EditorSession::Save() {
  typing_.SetRun(false);
  if (name_.empty()) return AskToSaveAs();
  // Another program's save since this one read the file is not overwritten
  // unasked (a name typed at the save-as prompt is the user's choice already).
  if (name_ == known_name_ && VersionOnDisk(host_, name_) != known_version_) {
    return OpenChangedOnDisk(*this);
  }
  SaveOver();
}

void EditorSession::SaveOver() {
  const std::string kept = SaveDesign(host_, name_, current_.grid);
  known_name_ = name_;
  // Read again after writing, so the next Save does not take this one for another program's.
  known_version_ = VersionOnDisk(host_, name_);
  saved_chars_ = current_.grid.sheet.chars;
  message_ = "Saved " + name_ + ".";
  if (!kept.empty())
    message_ += " The old file was kept as " + platform::Utf8NameToCp437(kept) + ".";
  // Runs last because a waiting Quit asks Changed(), which is false only once saved_chars_ is
  // updated. The exchange empties after_save_ before the call, so it runs once and may set a new
  // one.
  if (after_save_) std::exchange(after_save_, nullptr)(*this);
}

void EditorSession::Reload() {
  const OpenedDesign opened = OpenDesign(host_, name_);
  // Change records the edited design first, which is what lets Ctrl-Z bring the edits back. The
  // colours are not reloaded.
  Change() = opened.grid;
  saved_chars_ = current_.grid.sheet.chars;
  known_version_ = opened.version;
  block_.LetGo();
  message_ = opened.existed ? "Reloaded " + name_ + ": Ctrl-Z brings back the edits."
                            : name_ + " is gone from the disk: Ctrl-Z brings back the edits.";
}

// A name that cannot be written is refused before anything changes.
void EditorSession::SaveAs(std::string name) {
  const std::string why = platform::WhyNotWritable(platform::Cp437NameToUtf8(name));
  if (!why.empty()) {
    // A quit or open waiting for this save is dropped, or it would follow some later, unrelated
    // save.
    after_save_ = nullptr;
    message_ = "Cannot save as " + name + ": " + platform::Utf8NameToCp437(why) + ".";
    return Beep();
  }
  name_ = std::move(name);
  Save();
}

void EditorSession::Quit() {
  // Unsaved characters are asked about first; the colours question comes only when the characters
  // match the saved ones.
  if (Changed()) return OpenQuitQuestion(*this);
  if (ColoursUnwritten()) {
    return OpenQuestion(
        *this, "The colours are not in the source yet (F8 writes them). Quit? Y/N",
        [](EditorSession& s) { s.EndNow(); }, [](EditorSession&) {});
  }
  finished_ = true;
}

void EditorSession::Choose(const design::ConversionChoices& choices) {
  // Called for its history step alone, and before the colours change, so that undo gets the old
  // ones back. written_colours_ stays, so the new choice counts as unwritten until WriteSource.
  Change();
  current_.colours = choices;
  colours_known_ = true;
}

void EditorSession::Scan() {
  // The status row calls this on repaints, so an unchanged design is not scanned and linted again.
  if (scanned_id_ == current_.id) return;
  design::ScreenImage image = design::ImageOfSheet(current_.grid.sheet);
  fields_ = design::FieldTable{};
  design::ScanFieldMarkers(image, fields_);
  warnings_ = design::LintDesign(design::SavedSheetBytes(current_.grid.sheet));
  scanned_id_ = current_.id;
}

void EditorSession::WriteSource(const design::ConversionChoices& choices) {
  converted_name_ = design::DerivedOutputName(name_);
  const std::vector<std::string> lines =
      design::ConvertDesign(design::ImageOfSheet(current_.grid.sheet), choices);
  platform::TextFile file(host_);
  file.Create(converted_name_);
  for (const std::string& line : lines) file.WriteLine(line);
  file.Close();
  // Compared with current_.colours by ColoursUnwritten(), so the unwritten mark goes only if the
  // choices written are those in hand.
  written_colours_ = choices;
  message_ = "Converted into " + converted_name_ + ".";
}

}  // namespace edit
