// SPDX-License-Identifier: MIT
// The field dialog: a field's type, width and picture chosen, then its
// marker and picture placed at the cursor, or one status-row line saying
// why not.
#include <memory>
#include <string>

#include "edit/editor_panels.h"
#include "edit/editor_session.h"
#include "edit/field_rules.h"
#include "platform/scan_codes.h"

namespace edit {

using platform::InputEvent;

namespace {

constexpr int kLeft = 12, kTop = 8, kWidth = 58;

// Keeps the type, width and picture being chosen and hands a key to the editor of the line that
// line_ picks: TypeKey, WidthKey or PictureKey. A new type or width rebuilds the picture through
// Refill, while an edit of the picture sets the width from its length. Enter goes to Place, which
// asks FieldRefusal and writes to the grid only when there is no objection; Esc closes without
// writing.
class FieldDialog : public FrontPanel {
 public:
  FieldDialog(int col, int row) : col_(col), row_(row) { Refill(); }
  Panel Kind() const override { return Panel::kFieldDialog; }

  void Key(EditorSession& s, const InputEvent& event) override {
    const uint8_t ch = event.key.Character;
    if (ch == 27) return s.ClosePanel();
    if (ch == 13 || ch == 10) return Place(s);
    // Line changes are taken before the switch, so they work the same on all three lines; Left and
    // Right fall through to TypeKey.
    if (ch == 9 || (ch == 0 && event.key.Scan == platform::kScanDown)) {
      line_ = (line_ + 1) % 3;
      return;
    }
    if (ch == 0 && event.key.Scan == platform::kScanUp) {
      line_ = (line_ + 2) % 3;
      return;
    }
    switch (line_) {
      case 0:
        return TypeKey(s, event);
      case 1:
        return WidthKey(s, ch);
      default:
        return PictureKey(s, ch);
    }
  }

  void Paint(EditorSession& s) override {
    for (int row = kTop; row < kTop + 8; ++row)
      s.Text(kLeft, row, std::string(kWidth, ' '), kPanelAttr);
    s.Text(kLeft + 2, kTop, "New field at " + std::to_string(row_) + ":" + std::to_string(col_),
           kPanelAttr);
    const FieldKind& kind = kFieldKinds[static_cast<size_t>(type_)];
    const std::string lines[3] = {
        "Type:    < " + std::string(kind.name) + " >  (" + std::string(1, kind.marker) + ")",
        "Width:   " + std::to_string(picture_.size()),
        "Picture: " + picture_,
    };
    for (int i = 0; i < 3; ++i) {
      s.Text(kLeft + 2, kTop + 2 + i, lines[i], i == line_ ? kChosenAttr : kPanelAttr);
    }
    s.Text(kLeft + 2, kTop + 6,
           kind.numeric ? "Range: the source keeps 0,0 (no range); see the README"
                        : "X takes any character; others stand for themselves",
           kPanelAttr);
    s.Text(kLeft + 2, kTop + 7, "Up Down Tab: the line; Enter places it; Esc", kPanelAttr);
  }

  std::string Status(EditorSession&) override {
    return error_.empty() ? "New field: its type, width and picture" : error_;
  }

 private:
  void TypeKey(EditorSession& s, const InputEvent& event) {
    const int count = static_cast<int>(kFieldKinds.size());
    if (event.key.Character == 0 &&
        (event.key.Scan == platform::kScanLeft || event.key.Scan == platform::kScanRight)) {
      type_ = (type_ + (event.key.Scan == platform::kScanLeft ? count - 1 : 1)) % count;
      Refill();
      return;
    }
    for (int i = 0; i < count; ++i) {
      const FieldKind& kind = kFieldKinds[static_cast<size_t>(i)];
      // Adding 32 gives the ASCII small letter, so S, s and [ all choose the String.
      if (event.key.Character == kind.letter || event.key.Character == kind.letter + 32 ||
          event.key.Character == kind.marker) {
        type_ = i;
        Refill();
        return;
      }
    }
    s.Beep();
  }
  void WidthKey(EditorSession& s, uint8_t ch) {
    if (ch == 8) {
      width_ /= 10;
    } else if (ch >= '0' && ch <= '9' && width_ < 100) {
      // The digit goes on the end of the current width: 5 typed after the initial 10 makes 105.
      // The limit of 100 before the step keeps the result to at most 999; whether it fits the row
      // is left to FieldRefusal.
      width_ = width_ * 10 + (ch - '0');
    } else {
      return s.Beep();
    }
    Refill();
  }
  void PictureKey(EditorSession& s, uint8_t ch) {
    if (ch == 8) {
      if (!picture_.empty()) picture_.pop_back();
    } else if (ch > 32 && ch != 127 && picture_.size() < 79) {
      picture_ += static_cast<char>(ch);
    } else {
      return s.Beep();
    }
    // The next digit or Backspace on the width line then starts from the picture's real length.
    width_ = static_cast<int>(picture_.size());
  }
  // Replaces the whole picture, so one typed by hand is lost when the type or width changes. The
  // constructor can call it because type_ and width_ already hold their initial 0 and 10, which
  // gives ten X.
  void Refill() {
    picture_.assign(static_cast<size_t>(width_),
                    kFieldKinds[static_cast<size_t>(type_)].numeric ? '9' : 'X');
  }
  void Place(EditorSession& s) {
    const FieldKind& kind = kFieldKinds[static_cast<size_t>(type_)];
    // Set afresh on each Enter, so a refusal stays in Status through further typing until the next
    // Enter.
    error_ = FieldRefusal(s.Grid(), col_, row_, kind, picture_);
    if (!error_.empty()) return s.Beep();
    const std::string field = std::string(1, kind.marker) + picture_;
    s.ClosePanel();
    DesignGrid& grid = s.Change();
    for (size_t i = 0; i < field.size(); ++i) {
      PutChar(grid, col_ + static_cast<int>(i), row_, static_cast<uint8_t>(field[i]));
    }
  }

  int col_, row_;
  int type_ = 0, width_ = 10, line_ = 0;
  std::string picture_;
  std::string error_;
};

}  // namespace

void OpenFieldDialog(EditorSession& s) {
  s.OpenPanel(std::make_unique<FieldDialog>(s.CursorCol(), s.CursorRow()));
}

}  // namespace edit
