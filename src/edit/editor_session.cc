#include "edit/editor_session.h"

#include <algorithm>

#include "design/design_conversion.h"
#include "design/field_scan.h"
#include "design/output_name.h"
#include "edit/design_file.h"
#include "edit/editor_form.h"
#include "platform/cp437.h"
#include "platform/files/file_backup.h"
#include "platform/files/regular_file_read.h"
#include "platform/files/text_file.h"
#include "platform/scan_codes.h"
#include "platform/utf8.h"

namespace edit {

using platform::InputEvent;
using platform::MouseReport;

namespace {

// The PC's own codes for Ctrl with an arrow, which a keyboard gives without
// a modifier to report.
constexpr uint8_t kScanCtrlLeft = 115, kScanCtrlRight = 116;
constexpr uint8_t kScanCtrlUp = 141, kScanCtrlDown = 145;

constexpr uint8_t Ctrl(char letter) {
  return static_cast<uint8_t>(letter - 'A' + 1);
}

struct ArrowOf {
  bool arrow = false;
  Side side = Side::Up;
  bool ctrl = false;
};

ArrowOf Arrow(const InputEvent& event) {
  if (event.key.Character != 0) return {};
  const bool ctrl = (event.modifiers & platform::kCtrl) != 0;
  switch (event.key.Scan) {
    case platform::kScanUp:
      return {true, Side::Up, ctrl};
    case platform::kScanDown:
      return {true, Side::Down, ctrl};
    case platform::kScanLeft:
      return {true, Side::Left, ctrl};
    case platform::kScanRight:
      return {true, Side::Right, ctrl};
    case kScanCtrlUp:
      return {true, Side::Up, true};
    case kScanCtrlDown:
      return {true, Side::Down, true};
    case kScanCtrlLeft:
      return {true, Side::Left, true};
    case kScanCtrlRight:
      return {true, Side::Right, true};
    default:
      return {};
  }
}

uint8_t PenStyle(Mode mode) {
  return mode == Mode::kDoublePen ? kDouble : kSingle;
}

}  // namespace

EditorSession::EditorSession(platform::Host& host, std::string name)
    : host_(host), name_(std::move(name)) {
  Open();
}

EditorSession::~EditorSession() = default;

void EditorSession::Open() {
  if (name_.empty()) return;
  const OpenedDesign opened = OpenDesign(host_, name_);
  current_.grid = opened.grid;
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
  if (panel_ == Panel::kForm) return form_->canvas.CursorCol();
  if (panel_ == Panel::kNamePrompt) return std::min(80, 10 + static_cast<int>(typed_name_.size()));
  return current_.col;
}
int EditorSession::CursorRow() const {
  if (panel_ == Panel::kForm) return form_->canvas.CursorRow();
  if (panel_ == Panel::kNamePrompt) return 25;
  return current_.row;
}

std::optional<Rect> EditorSession::Selection() const {
  if (!selecting_) return std::nullopt;
  return Rect{std::min(anchor_col_, current_.col), std::min(anchor_row_, current_.row),
              std::max(anchor_col_, current_.col), std::max(anchor_row_, current_.row)};
}

void EditorSession::BeginChange(bool typed) {
  if (!(typed && typing_run_)) history_.Record(current_);
  current_.id = next_id_++;
  typing_run_ = typed;
}

void EditorSession::MoveTo(int col, int row, bool extend) {
  col = std::clamp(col, 1, kGridColumns);
  row = std::clamp(row, 1, kGridRows);
  if (extend && !selecting_) {
    selecting_ = true;
    anchor_col_ = current_.col;
    anchor_row_ = current_.row;
  } else if (!extend) {
    selecting_ = false;
  }
  current_.col = col;
  current_.row = row;
  typing_run_ = false;
}

void EditorSession::Handle(const InputEvent& event) {
  if (finished_) return;
  switch (event.kind) {
    case InputEvent::Kind::Key:
      HandleKey(event);
      return;
    case InputEvent::Kind::Paste:
      if (panel_ != Panel::kNone) return;
      if (event.paste_refused) {
        message_ = "The paste was longer than " + platform::SizeText(platform::kLongestPaste) +
                   ": nothing was pasted.";
        return;
      }
      Paste(event.paste);
      return;
    case InputEvent::Kind::Mouse:
      if (panel_ == Panel::kPicker) PickerMouse(event.mouse);
      if (panel_ == Panel::kNone) Mouse(event.mouse);
      return;
    case InputEvent::Kind::Resize:
    case InputEvent::Kind::None:
      return;
  }
}

void EditorSession::HandleKey(const InputEvent& event) {
  message_.clear();
  if (panel_ != Panel::kNone) {
    HandlePanelKey(event);
    return;
  }
  const uint8_t ch = event.key.Character;
  const bool shift = (event.modifiers & platform::kShift) != 0;
  if (const ArrowOf arrow = Arrow(event); arrow.arrow) {
    HandleArrow(arrow.side, arrow.ctrl, shift);
  } else if (ch == 0) {
    HandleExtendedKey(event.key.Scan, shift);
  } else if (!HandleControlKey(ch)) {
    if (ch < 32 || ch == 127 || (event.modifiers & (platform::kCtrl | platform::kAlt)) != 0) {
      Beep();
      return;
    }
    selecting_ ? FillSelection(ch) : TypeChar(ch);
  }
}

void EditorSession::HandleArrow(Side side, bool ctrl, bool shift) {
  int col = current_.col, row = current_.row;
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

void EditorSession::HandleExtendedKey(uint8_t scan, bool shift) {
  switch (scan) {
    case platform::kScanHome:
      MoveTo(1, current_.row, shift);
      return;
    case platform::kScanEnd:
      MoveTo(kGridColumns, current_.row, shift);
      return;
    case platform::kScanPgUp:
      MoveTo(current_.col, 1, shift);
      return;
    case platform::kScanPgDn:
      MoveTo(current_.col, kGridRows, shift);
      return;
    case platform::kScanIns:
      inserting_ = !inserting_;
      typing_run_ = false;
      return;
    case platform::kScanDel:
      selecting_ ? BlankSelection() : Delete();
      return;
    default:
      HandleFunctionKey(scan);
  }
}

void EditorSession::HandleFunctionKey(uint8_t scan) {
  switch (scan) {
    case platform::kScanF1:
      panel_ = Panel::kHelp;
      return;
    case platform::kScanF2:
      mode_ = Mode::kTyping;
      return;
    case platform::kScanF3:
    case platform::kScanF4:
      mode_ = scan == platform::kScanF3 ? Mode::kSinglePen : Mode::kDoublePen;
      if (selecting_) FrameSelection(PenStyle(mode_));
      return;
    case platform::kScanF5:
      mode_ = Mode::kEraser;
      return;
    case platform::kScanF6:
      panel_ = Panel::kPicker;
      picker_code_ = current_.grid.Char(current_.col, current_.row);
      return;
    case platform::kScanF7:
      Scan();
      fields_choice_ = 1;
      panel_ = Panel::kFields;
      return;
    case platform::kScanF8:
      Convert();
      return;
    case platform::kScanF9:
      StartForm();
      return;
    default:
      Beep();
      return;
  }
}

bool EditorSession::HandleControlKey(uint8_t ch) {
  switch (ch) {
    case Ctrl('S'):
      Save();
      return true;
    case Ctrl('Q'):
      Quit();
      return true;
    case Ctrl('Z'):
      Undo();
      return true;
    case Ctrl('Y'):
      Redo();
      return true;
    case Ctrl('C'):
      Copy();
      return true;
    case Ctrl('X'):
      Cut();
      return true;
    case Ctrl('V'):
      PasteBlock();
      return true;
    case 8:
      Backspace();
      return true;
    case 13:
    case 10:
      MoveTo(1, current_.row + 1, false);
      return true;
    case 27:
      selecting_ = false;
      return true;
    default:
      return false;
  }
}

void EditorSession::TypeChar(uint8_t ch) {
  DesignGrid& grid = current_.grid;
  const int row = current_.row, col = current_.col;
  if (inserting_ && grid.Char(kGridColumns, row) != ' ') {
    Beep();  // the last character would be pushed off the row
    return;
  }
  BeginChange(true);
  if (inserting_) {
    for (int c = kGridColumns; c > col; --c) {
      grid.Char(c, row) = grid.Char(c - 1, row);
      grid.ArmsAt(c, row) = grid.ArmsAt(c - 1, row);
    }
  }
  PutChar(grid, col, row, ch);
  if (col < kGridColumns) ++current_.col;
}

void EditorSession::Backspace() {
  if (current_.col == 1) {
    Beep();
    return;
  }
  BeginChange();
  --current_.col;
  if (inserting_) {
    RemoveUnderCursor();
  } else {
    PutChar(current_.grid, current_.col, current_.row, ' ');
  }
}

void EditorSession::Delete() {
  BeginChange();
  if (inserting_) {
    RemoveUnderCursor();
  } else {
    PutChar(current_.grid, current_.col, current_.row, ' ');
  }
}

void EditorSession::RemoveUnderCursor() {
  DesignGrid& grid = current_.grid;
  const int row = current_.row;
  for (int c = current_.col; c < kGridColumns; ++c) {
    grid.Char(c, row) = grid.Char(c + 1, row);
    grid.ArmsAt(c, row) = grid.ArmsAt(c + 1, row);
  }
  PutChar(grid, kGridColumns, row, ' ');
}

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
  if (after != current_.grid) {
    BeginChange();
    current_.grid = after;
  }
  MoveTo(current_.col + dcol, current_.row + drow, false);
}

void EditorSession::Undo() {
  typing_run_ = false;
  selecting_ = false;
  if (!history_.Undo(current_)) Beep();
}

void EditorSession::Redo() {
  typing_run_ = false;
  selecting_ = false;
  if (!history_.Redo(current_)) Beep();
}

void EditorSession::Save() {
  typing_run_ = false;
  if (name_.empty()) {
    typed_name_.clear();
    panel_ = Panel::kNamePrompt;
    return;
  }
  // Another program's save since this one read the file is not overwritten
  // unasked (a name typed at the save-as prompt is the user's choice already).
  if (name_ == known_name_ && VersionOnDisk(host_, name_) != known_version_) {
    panel_ = Panel::kChangedOnDisk;
    return;
  }
  SaveOver();
}

void EditorSession::SaveOver() {
  const std::string kept = SaveDesign(host_, name_, current_.grid);
  known_name_ = name_;
  known_version_ = VersionOnDisk(host_, name_);
  saved_id_ = current_.id;
  message_ = "Saved " + name_ + ".";
  if (!kept.empty())
    message_ += " The old file was kept as " + platform::Utf8NameToCp437(kept) + ".";
  if (quit_after_save_) finished_ = true;
}

// The file as it is on disk now; the edits stay a step back in the history.
void EditorSession::Reload() {
  const OpenedDesign opened = OpenDesign(host_, name_);
  BeginChange();
  current_.grid = opened.grid;
  saved_id_ = current_.id;
  known_version_ = opened.version;
  selecting_ = false;
  message_ = opened.existed ? "Reloaded " + name_ + ": Ctrl-Z brings back the edits."
                            : name_ + " is gone from the disk: Ctrl-Z brings back the edits.";
}

void EditorSession::SaveAs(std::string name) {
  name_ = std::move(name);
  Save();
}

void EditorSession::Quit() {
  if (!Changed()) {
    finished_ = true;
    return;
  }
  panel_ = Panel::kQuitQuestion;
}

void EditorSession::Paste(const std::string& utf8) {
  BeginChange();
  selecting_ = false;
  int row = current_.row, col = current_.col;
  bool lacking = false;
  std::string_view rest(utf8);
  while (!rest.empty()) {
    const platform::Utf8Character c = platform::DecodeUtf8(rest);
    rest.remove_prefix(c.length);
    if (c.status == platform::Utf8Character::Status::kValid &&
        (c.code_point == '\n' || c.code_point == '\r')) {
      if (c.code_point == '\r' && !rest.empty() && rest.front() == '\n') rest.remove_prefix(1);
      ++row;
      col = current_.col;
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
    if (DesignGrid::Inside(col, row)) PutChar(current_.grid, col, row, static_cast<uint8_t>(code));
    ++col;
  }
  if (lacking) message_ = "Characters code page 437 lacks were pasted as ?.";
}

void EditorSession::Copy() {
  const std::optional<Rect> rect = Selection();
  if (!rect) {
    Beep();
    return;
  }
  clipboard_ = Block{rect->Width(), rect->Height(), {}, {}};
  std::string text;
  for (int r = rect->top; r <= rect->bottom; ++r) {
    for (int c = rect->left; c <= rect->right; ++c) {
      const uint8_t ch = current_.grid.Char(c, r);
      clipboard_.chars.push_back(ch);
      clipboard_.arms.push_back(current_.grid.ArmsAt(c, r));
      platform::AppendUtf8(text, platform::Cp437ToUnicode(ch));
    }
    if (r < rect->bottom) text += '\n';
  }
  clipboard_text_ = text;
  typing_run_ = false;
}

void EditorSession::Cut() {
  if (!selecting_) {
    Beep();
    return;
  }
  Copy();
  BlankSelection();
}

void EditorSession::PasteBlock() {
  if (clipboard_.width == 0) {
    Beep();
    return;
  }
  BeginChange();
  selecting_ = false;
  for (int y = 0; y < clipboard_.height; ++y) {
    for (int x = 0; x < clipboard_.width; ++x) {
      const int c = current_.col + x, r = current_.row + y;
      if (!DesignGrid::Inside(c, r)) continue;
      const size_t i = static_cast<size_t>(y * clipboard_.width + x);
      current_.grid.Char(c, r) = clipboard_.chars[i];
      current_.grid.ArmsAt(c, r) = clipboard_.arms[i];
    }
  }
}

void EditorSession::BlankSelection() {
  FillSelection(' ');
}

void EditorSession::FillSelection(uint8_t ch) {
  const Rect rect = *Selection();
  BeginChange();
  for (int r = rect.top; r <= rect.bottom; ++r) {
    for (int c = rect.left; c <= rect.right; ++c) PutChar(current_.grid, c, r, ch);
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
  if (!DesignGrid::Inside(to.left, to.top) || !DesignGrid::Inside(to.right, to.bottom)) {
    Beep();  // nothing is pushed off the design
    return;
  }
  BeginChange();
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
  anchor_col_ += dcol;
  anchor_row_ += drow;
  current_.col += dcol;
  current_.row += drow;
}

void EditorSession::FrameSelection(uint8_t style) {
  const Rect rect = *Selection();
  BeginChange();
  DrawFrame(current_.grid, rect.left, rect.top, rect.right, rect.bottom, style);
  selecting_ = false;
}

void EditorSession::Mouse(const MouseReport& mouse) {
  if (mouse.action == MouseReport::Action::Wheel) return;
  const int col = std::clamp(mouse.Col, 1, kGridColumns);
  const int row = std::clamp(mouse.Row, 1, kGridRows);
  if (mouse.action == MouseReport::Action::Press && mouse.Button == 0) {
    dragging_ = true;
    MoveTo(col, row, false);
    return;
  }
  if (mouse.action == MouseReport::Action::Release) {
    dragging_ = false;
    return;
  }
  if (!dragging_) return;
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

void EditorSession::Scan() {
  if (scanned_id_ == current_.id) return;
  design::ScreenImage image = design::ImageOfSheet(current_.grid.sheet);
  fields_ = design::FieldTable{};
  design::ScanFieldMarkers(image, fields_);
  warnings_ = design::LintDesign(design::SavedSheetBytes(current_.grid.sheet));
  scanned_id_ = current_.id;
}

void EditorSession::WriteSource() {
  const design::ConversionChoices choices = colours_->choices;
  colours_.reset();
  panel_ = Panel::kNone;
  converted_name_ = design::DerivedOutputName(name_);
  const std::vector<std::string> lines =
      design::ConvertDesign(design::ImageOfSheet(current_.grid.sheet), choices);
  platform::TextFile file(host_);
  file.Create(converted_name_);
  for (const std::string& line : lines) file.WriteLine(line);
  file.Close();
  message_ = "Converted into " + converted_name_ + ".";
}

}  // namespace edit
