// What the editor shows: the design on rows 1 to 24 (a selection in
// reverse), the status row, and the panels over them.
#include <algorithm>
#include <array>
#include <cstdio>

#include "edit/editor_form.h"
#include "edit/editor_session.h"
#include "try/source_form.h"

namespace edit {

namespace {

constexpr uint8_t kDesignAttr = 0x07;   // light gray on black, as the designer shows it
constexpr uint8_t kReverseAttr = 0x70;  // a selection, the status row
constexpr uint8_t kPanelAttr = 0x1F;    // white on blue
constexpr uint8_t kChosenAttr = 0x4F;   // white on red: the picker's and the list's choice
constexpr int kStatusRow = 25;

const char* ModeName(Mode mode, bool inserting) {
  switch (mode) {
    case Mode::kTyping:
      return inserting ? "Insert" : "Type";
    case Mode::kSinglePen:
      return "Single pen";
    case Mode::kDoublePen:
      return "Double pen";
    case Mode::kEraser:
      return "Eraser";
  }
  return "";
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& EditorKeyHelp() {
  static const std::vector<std::pair<std::string, std::string>> help = {
      {"Arrows Home End", "move; PgUp row 1, PgDn row 24, Enter the next row"},
      {"Characters", "type over what is there; Ins switches to inserting"},
      {"Backspace Del", "delete before and under the cursor"},
      {"F2", "back to typing"},
      {"F3 F4", "single-line and double-line pen: the arrows draw"},
      {"F5", "the eraser: the arrows take lines away"},
      {"Shift+arrows", "select a rectangle (or drag the mouse)"},
      {"F3 F4 on a block", "draw its frame"},
      {"Ctrl-C Ctrl-X", "copy, cut the block"},
      {"Ctrl-V", "paste the block at the cursor"},
      {"Del, a character", "blank, fill the block"},
      {"Ctrl+arrows", "move the block one cell"},
      {"Ctrl-Z Ctrl-Y", "undo, redo"},
      {"F6", "pick a character from all 256"},
      {"F7", "the fields and lint's warnings; Enter goes to one"},
      {"F8", "convert into the Pascal source"},
      {"F9", "run the form; Esc comes back"},
      {"Ctrl-S", "save"},
      {"Ctrl-Q", "quit (asks when there are unsaved changes)"},
      {"F1", "this help; any key goes back"},
  };
  return help;
}

void EditorSession::Text(int col, int row, std::string_view text, uint8_t attr) {
  for (size_t i = 0; i < text.size() && col + static_cast<int>(i) <= 80; ++i) {
    cells_[static_cast<size_t>((row - 1) * 80 + col - 1 + static_cast<int>(i))] =
        platform::ScreenCell{static_cast<uint8_t>(text[i]), attr};
  }
}

std::string EditorSession::StatusText() {
  switch (panel_) {
    case Panel::kQuitQuestion:
      return "Save changes? Y/N/Esc";
    case Panel::kChangedOnDisk:
      return "changed on disk: O overwrite / R reload / Esc cancel";
    case Panel::kNamePrompt:
      return "Save as: " + typed_name_;
    case Panel::kForm:
      return "The form runs: Esc or F10 comes back to editing";
    case Panel::kColours: {
      const ColourPanel& p = *colours_;
      switch (p.step) {
        case ColourPanel::Step::kScreen:
          return std::string("Screen colour: ") + ColourName(p.choices.ScreenColour) +
                 " (arrows choose, Enter takes, Esc cancels)";
        case ColourPanel::Step::kText:
          return std::string("Text colour: ") + ColourName(p.choices.TextColour) +
                 " (arrows choose, Enter takes)";
        case ColourPanel::Step::kString:
          return std::string("Colour of the selected string: ") + ColourName(p.string->Colour) +
                 " (arrows, Enter)";
        case ColourPanel::Step::kBlink:
          return "Does the string blink? Y/N";
      }
      return "";
    }
    default:
      break;
  }
  const std::string shown_name = name_.empty() ? std::string("(no name)") : name_;
  if (!message_.empty()) return shown_name + " | " + message_;
  Scan();
  const uint8_t ch = current_.grid.Char(current_.col, current_.row);
  char place[64];
  std::snprintf(place, sizeof place, " | %s | %d,%d | %d", ModeName(mode_, inserting_),
                current_.col, current_.row, ch);
  std::string status =
      (name_.empty() ? std::string("(no name)") : name_) + (Changed() ? "*" : "") + place;
  for (int k = 1; k <= fields_.FieldCount; ++k) {
    const design::Field& f = fields_.Entries[static_cast<size_t>(k)];
    const int first = f.FieldColumn - 1;
    const int last = f.FieldColumn - 1 + static_cast<int>(f.FieldPicture.Length());
    if (f.FieldRow == current_.row && current_.col >= first && current_.col <= last) {
      status += " | " + std::string(1, f.FieldType) + " " + std::string(f.FieldPicture.View());
    }
  }
  status += " | lint " + std::to_string(warnings_.size());
  return status;
}

const platform::CellBuffer& EditorSession::Cells() {
  if (panel_ == Panel::kForm) {
    cells_ = form_->canvas.Cells();
  } else {
    PaintDesign();
  }
  if (panel_ == Panel::kHelp) PaintHelp();
  if (panel_ == Panel::kPicker) PaintPicker();
  if (panel_ == Panel::kFields) PaintFields();
  PaintStatus();
  return cells_;
}

void EditorSession::PaintDesign() {
  const std::optional<Rect> rect = Selection();
  for (int row = 1; row <= kGridRows; ++row) {
    for (int col = 1; col <= kGridColumns; ++col) {
      const bool chosen = rect && rect->Contains(col, row);
      cells_[static_cast<size_t>(DesignGrid::At(col, row))] =
          platform::ScreenCell{current_.grid.Char(col, row), chosen ? kReverseAttr : kDesignAttr};
    }
  }
}

void EditorSession::PaintStatus() {
  std::string status = StatusText();
  status.resize(80, ' ');
  Text(1, kStatusRow, status, kReverseAttr);
}

void EditorSession::PaintHelp() {
  for (int row = 1; row <= kGridRows; ++row) Text(1, row, std::string(80, ' '), kPanelAttr);
  Text(3, 1, "screen-designer edit: the keys", kPanelAttr);
  int row = 3;
  for (const auto& [keys, what] : EditorKeyHelp()) {
    Text(3, row, keys, kPanelAttr);
    Text(22, row, what, kPanelAttr);
    ++row;
  }
}

void EditorSession::PaintPicker() {
  const int left = kPickerLeft - 2, top = kPickerTop - 2;
  for (int row = top; row < kPickerTop + 18; ++row) {
    Text(left, row, std::string(52, ' '), kPanelAttr);
  }
  char title[64];
  std::snprintf(title, sizeof title, "Character %3d: arrows, Enter or a click; Esc", picker_code_);
  Text(left + 2, top, title, kPanelAttr);
  for (int code = 0; code < 256; ++code) {
    const int col = kPickerLeft + (code % 16) * 3 + 1, row = kPickerTop + code / 16;
    cells_[static_cast<size_t>((row - 1) * 80 + col - 1)] = platform::ScreenCell{
        static_cast<uint8_t>(code), code == picker_code_ ? kChosenAttr : kPanelAttr};
  }
}

void EditorSession::PaintFields() {
  Scan();
  // The links as the converted program makes them.
  design::ParsedSource source;
  design::SourceParseError error;
  tryform::FormState form;
  if (design::ParseGeneratedSource(ConvertedSource(current_.grid, chosen_), source, error)) {
    form = tryform::FormOfSource(source);
  }
  for (int row = 1; row <= kGridRows; ++row) Text(1, row, std::string(80, ' '), kPanelAttr);
  Text(2, 1, "No Type Picture              Row Col Link  Lint (Enter goes there, Esc back)",
       kPanelAttr);
  // The list scrolls so that the choice shows.
  const int first = std::max(1, fields_choice_ - 20);
  for (int k = first; k <= fields_.FieldCount && k - first < 22; ++k) {
    const design::Field& f = fields_.Entries[static_cast<size_t>(k)];
    std::string lint;
    for (const design::LintWarning& w : warnings_) {
      if (w.Line == f.FieldRow && w.Column >= f.FieldColumn - 1 &&
          w.Column <= f.FieldColumn + static_cast<int>(f.FieldPicture.Length())) {
        lint = w.Text;
        break;
      }
    }
    const std::array<int, 4> links = k <= static_cast<int>(form.fields.size())
                                         ? form.fields[static_cast<size_t>(k - 1)].links
                                         : std::array<int, 4>{};
    const int before = links[tryform::kLinkBefore], after = links[tryform::kLinkAfter];
    char line[128];
    std::snprintf(line, sizeof line, "%2d  %c   %-20.20s %3d %3d %2d>%-2d %s", k, f.FieldType,
                  std::string(f.FieldPicture.View()).c_str(), f.FieldRow, f.FieldColumn - 1, before,
                  after, lint.c_str());
    Text(2, k - first + 3, line, k == fields_choice_ ? kChosenAttr : kPanelAttr);
  }
  if (fields_.FieldCount == 0) Text(2, 3, "The design has no fields.", kPanelAttr);
}

bool EditorSession::CursorShown() const {
  return panel_ == Panel::kNone || panel_ == Panel::kNamePrompt ||
         (panel_ == Panel::kForm && form_->session->Form().current > 0);
}

}  // namespace edit
