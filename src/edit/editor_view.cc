// SPDX-License-Identifier: MIT
// What the editor shows: the design on rows 1 to 24 (a selection in
// reverse), the status row, and the panel in front over them.
#include <algorithm>
#include <cstdio>

#include "edit/colour_paint.h"
#include "edit/editor_form.h"
#include "edit/editor_session.h"

namespace edit {

namespace {

constexpr uint8_t kDesignAttr = 0x07;   // light gray on black, as the designer shows it
constexpr uint8_t kReverseAttr = 0x70;  // a selection, the status row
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

// Columns and rows count from 1: column 1 of row 25 is cell 1920. Text past column 80 is cut, not
// wrapped; the row and the starting column are not checked, so the caller keeps them on the
// screen.
void EditorSession::Text(int col, int row, std::string_view text, uint8_t attr) {
  for (size_t i = 0; i < text.size() && col + static_cast<int>(i) <= 80; ++i) {
    cells_[static_cast<size_t>((row - 1) * 80 + col - 1 + static_cast<int>(i))] =
        platform::ScreenCell{static_cast<uint8_t>(text[i]), attr};
  }
}

std::string EditorSession::StatusText() {
  if (panel_) {
    std::string panel_status = panel_->Status(*this);
    // A panel with an empty status falls through to the editor's own row.
    if (!panel_status.empty()) return panel_status;
  }
  const std::string shown_name = name_.empty() ? std::string("(no name)") : name_;
  if (!message_.empty()) return shown_name + " | " + message_;
  // Must come before fields_ and warnings_ are read below, so that they match the design in hand.
  Scan();
  const uint8_t ch = current_.grid.Char(current_.col, current_.row);
  char place[64];
  std::snprintf(place, sizeof place, " | %s | %d:%d | %d",
                ModeName(pens_.Current(), typing_.Inserting()), current_.row, current_.col, ch);
  std::string status = shown_name + (Changed() ? "*" : "") + place;
  if (const std::optional<Rect> rect = Selection()) {
    status += " | " + std::to_string(rect->Width()) + "x" + std::to_string(rect->Height());
  }
  // Entries are used from 1, not 0.
  for (int k = 1; k <= fields_.FieldCount; ++k) {
    const design::Field& f = fields_.Entries[static_cast<size_t>(k)];
    // The cell just before the field counts as part of it: a field at column 10 with a picture of
    // 5 is named from column 9 to 14.
    const int first = f.FieldColumn - 1;
    const int last = f.FieldColumn - 1 + static_cast<int>(f.FieldPicture.Length());
    if (f.FieldRow == current_.row && current_.col >= first && current_.col <= last) {
      status += " | " + std::string(1, f.FieldType) + " " + std::string(f.FieldPicture.View());
    }
  }
  status += " | lint " + std::to_string(warnings_.size());
  if (colours_known_) {
    const uint8_t attr = FormAttributeAt(current_.colours, current_.col, current_.row);
    // The low four bits are the text colour, the next three the background, the top one blink:
    // 0x1F gives colour 15 on 1, and 0x9F the same blinking.
    status += std::string(" | ") + ColourName(attr & 15) + " on " + ColourName((attr >> 4) & 7) +
              ((attr & 0x80) != 0 ? " blink" : "") + (ColoursUnwritten() ? "*" : "");
  }
  return status;
}

const platform::CellBuffer& EditorSession::Cells() {
  // The design is painted afresh each time, which wipes what a closed panel left on rows 1 to 24.
  // The status comes last and covers anything a panel put on row 25.
  PaintDesign();
  if (panel_) panel_->Paint(*this);
  PaintStatus();
  return cells_;
}

void EditorSession::PaintDesign() {
  const std::optional<Rect> rect = Selection();
  for (int row = 1; row <= kGridRows; ++row) {
    for (int col = 1; col <= kGridColumns; ++col) {
      const bool chosen = rect && rect->Contains(col, row);
      // A selection hides the design's own colours; without known colours the plain gray on black
      // is used.
      const uint8_t attr = chosen           ? kReverseAttr
                           : colours_known_ ? FormAttributeAt(current_.colours, col, row)
                                            : kDesignAttr;
      cells_[static_cast<size_t>(DesignGrid::At(col, row))] =
          platform::ScreenCell{current_.grid.Char(col, row), attr};
    }
  }
}

void EditorSession::PaintStatus() {
  std::string status = StatusText();
  // Padded or cut to exactly 80, so a short status leaves nothing of a longer one behind.
  status.resize(80, ' ');
  Text(1, kStatusRow, status, kReverseAttr);
}

}  // namespace edit
