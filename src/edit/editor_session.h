// The editor of `screen-designer edit` as a pure core: input events in; the
// 2,000 display cells, the cursor, the saved files and the ending out. Rows
// 1 to 24 show the design, row 25 the status. Files are reached through the
// host's file rules only, so a scripted host drives a whole run. The
// running form (F9) is try's form session on a cell canvas (editor_form.h).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "design/conversion_choices.h"
#include "design/design_lint.h"
#include "design/field_table.h"
#include "edit/design_grid.h"
#include "edit/edit_history.h"
#include "platform/display.h"
#include "platform/files/file_backup.h"
#include "platform/input_event.h"

namespace platform {
class Host;
}  // namespace platform

namespace edit {

enum class Mode { kTyping, kSinglePen, kDoublePen, kEraser };
enum class Panel {
  kNone,
  kHelp,
  kPicker,
  kFields,
  kQuitQuestion,
  kNamePrompt,
  kForm,
  kColours,
  kChangedOnDisk,  // the file changed since it was read: overwrite, reload or cancel
};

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

// Where the character picker's table stands: three columns a character.
inline constexpr int kPickerLeft = 16, kPickerTop = 5;

struct FormPanel;    // the running form of F9
struct ColourPanel;  // the choices of F8

class EditorSession {
 public:
  // `name`: code page 437 bytes; empty asks for one on the first save.
  EditorSession(platform::Host& host, std::string name);
  ~EditorSession();
  EditorSession(const EditorSession&) = delete;
  EditorSession& operator=(const EditorSession&) = delete;

  void Handle(const platform::InputEvent& event);

  // --- what it shows --------------------------------------------------------
  const platform::CellBuffer& Cells();
  int CursorCol() const;
  int CursorRow() const;
  bool CursorShown() const;
  std::string StatusText();

  // --- what it did ----------------------------------------------------------
  bool Finished() const { return finished_; }
  int ExitCode() const { return exit_code_; }
  bool Changed() const { return current_.id != saved_id_; }
  int Beeps() const { return beeps_; }
  // The last copy as UTF-8 text, for the terminal's clipboard; empty once taken.
  std::string TakeClipboardText() { return std::exchange(clipboard_text_, std::string()); }
  const DesignGrid& Grid() const { return current_.grid; }
  const std::string& Name() const { return name_; }
  Mode CurrentMode() const { return mode_; }
  bool Inserting() const { return inserting_; }
  Panel CurrentPanel() const { return panel_; }
  std::optional<Rect> Selection() const;
  const std::string& Message() const { return message_; }
  // The source the last F8 wrote, and where (code page 437).
  const std::string& ConvertedName() const { return converted_name_; }

 private:
  friend struct EditorKeys;
  platform::Host& host_;
  std::string name_;
  DesignVersion current_;
  uint64_t saved_id_ = 0, next_id_ = 1;
  EditHistory history_;
  bool typing_run_ = false;  // the last step was a typed character, so the next joins it
  Mode mode_ = Mode::kTyping;
  bool inserting_ = false;
  bool selecting_ = false;
  int anchor_col_ = 1, anchor_row_ = 1;
  bool dragging_ = false;
  Block clipboard_;
  std::string clipboard_text_;
  Panel panel_ = Panel::kNone;
  std::string message_;  // shown in the status row until the next key
  std::string typed_name_;
  bool quit_after_save_ = false;
  // The file as this session last read or wrote it, to notice another
  // program's save before overwriting it.
  std::string known_name_;
  platform::FileVersion known_version_;
  int picker_code_ = 0;
  int fields_choice_ = 0;
  std::unique_ptr<FormPanel> form_;
  std::unique_ptr<ColourPanel> colours_;
  std::string converted_name_;
  // The colours of a design without a source: blue screen, yellow text
  // until others are chosen.
  design::ConversionChoices chosen_{1, 14, {}};
  bool finished_ = false;
  int exit_code_ = 0;
  int beeps_ = 0;
  // The field scan and lint of the design last looked at.
  uint64_t scanned_id_ = UINT64_MAX;
  design::FieldTable fields_;
  std::vector<design::LintWarning> warnings_;
  platform::CellBuffer cells_{};

  // --- steps (editor_session.cc) --------------------------------------------
  void Open();
  void Beep() { ++beeps_; }
  void BeginChange(bool typed = false);
  void MoveTo(int col, int row, bool extend);
  void TypeChar(uint8_t ch);
  void Backspace();
  void Delete();
  void Pen(int dcol, int drow);
  void RemoveUnderCursor();
  void Undo();
  void Redo();
  void Save();
  void SaveOver();  // the save itself, whatever is on disk
  void Reload();
  void SaveAs(std::string name);
  void Quit();
  void Paste(const std::string& utf8);
  void Copy();
  void Cut();
  void PasteBlock();
  void BlankSelection();
  void FillSelection(uint8_t ch);
  void MoveSelection(Side side);
  void FrameSelection(uint8_t style);
  void Mouse(const platform::MouseReport& mouse);
  void Scan();
  void WriteSource();

  // --- keys (editor_session.cc) ---------------------------------------------
  // A key outside the panels: arrows, the extended keys, the control keys,
  // then a character typed.
  void HandleKey(const platform::InputEvent& event);
  void HandleArrow(Side side, bool ctrl, bool shift);
  void HandleExtendedKey(uint8_t scan, bool shift);
  void HandleFunctionKey(uint8_t scan);
  bool HandleControlKey(uint8_t ch);  // false: not one of them

  // --- panels (editor_panels.cc) --------------------------------------------
  void StartForm();
  void Convert();
  design::ConversionChoices DefaultChoices() const;
  void HandlePanelKey(const platform::InputEvent& event);
  void HandlePickerKey(const platform::InputEvent& event);
  void HandleFieldsKey(const platform::InputEvent& event);
  void HandleNameKey(const platform::InputEvent& event);
  void HandleFormKey(const platform::InputEvent& event);
  void HandleColoursKey(const platform::InputEvent& event);
  void HandleChangedKey(const platform::InputEvent& event);
  void PickerMouse(const platform::MouseReport& mouse);

  // --- painting (editor_view.cc) --------------------------------------------
  void PaintDesign();
  void PaintStatus();
  void PaintHelp();
  void PaintPicker();
  void PaintFields();
  void Text(int col, int row, std::string_view text, uint8_t attr);
};

// The keys and what they do, as the help screen lists them.
const std::vector<std::pair<std::string, std::string>>& EditorKeyHelp();

}  // namespace edit
