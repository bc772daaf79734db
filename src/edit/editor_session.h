// SPDX-License-Identifier: MIT
// The editor of `screen-designer edit` as a pure core: input events in; the
// 2,000 display cells, the cursor, the saved files and the ending out. Rows
// 1 to 24 show the design, row 25 the status. Files are reached through the
// host's file rules only, so a scripted host drives a whole run.
//
// The session keeps the design, its history and its file; each key goes to
// what is in front: a panel when one is up (editor_panels.h), otherwise the
// key table (editor_keys.h), which hands it to the typing, the pens or the
// block (editor_modes.h, each a small type with its own state) or to the
// rows and columns (editor_rows.h). The painting is in editor_view.cc.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "design/conversion_choices.h"
#include "design/design_lint.h"
#include "design/field_table.h"
#include "edit/design_grid.h"
#include "edit/edit_history.h"
#include "edit/editor_modes.h"
#include "platform/display.h"
#include "platform/files/file_backup.h"
#include "platform/input_event.h"

namespace platform {
class Host;
}  // namespace platform

namespace edit {

enum class Panel {
  kNone,
  kHelp,
  kPicker,
  kFields,
  kQuitQuestion,
  kNamePrompt,
  kForm,
  kColours,
  kCommands,
  kFieldDialog,
  kPrompt,
  kQuestion,
  kPaint,
  kChangedOnDisk,  // the file changed since it was read: overwrite, reload or cancel
};

// Where the character picker's table stands: three columns a character.
inline constexpr int kPickerLeft = 16, kPickerTop = 5;

class EditorSession;

// What stands in front of the design and takes the keys while it is up.
// A panel closes by the session's ClosePanel, which keeps it alive until
// the event has been handled.
class FrontPanel {
 public:
  virtual ~FrontPanel() = default;
  virtual Panel Kind() const = 0;
  virtual void Key(EditorSession& s, const platform::InputEvent& event) = 0;
  virtual void Mouse(EditorSession&, const platform::MouseReport&) {}
  // A paste from the terminal while the panel is up; dropped unless it takes text.
  virtual void Paste(EditorSession&, const std::string& /*utf8*/) {}
  // Painted over the design (or instead of it, for the form).
  virtual void Paint(EditorSession&) {}
  // The status row while the panel is up; empty: the editor's own.
  virtual std::string Status(EditorSession&) { return {}; }
  // The cursor's place, when the panel shows one.
  virtual std::optional<std::pair<int, int>> Cursor(const EditorSession&) const {
    return std::nullopt;
  }
};

class EditorSession {
 public:
  // `name`: code page 437 bytes; empty asks for one on the first save.
  // `like`: the source whose colours the design shows in; empty: the one
  // converting the design would write, if it is there.
  EditorSession(platform::Host& host, std::string name, std::string like = "");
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
  // The screen file would change: its characters differ from the saved.
  bool Changed() const { return current_.grid.sheet.chars != saved_chars_; }
  // Colours painted or chosen that the source does not hold yet.
  bool ColoursUnwritten() const { return colours_known_ && current_.colours != written_colours_; }
  bool ColoursKnown() const { return colours_known_; }
  const design::ConversionChoices& Colours() const { return current_.colours; }
  int Beeps() const { return beeps_; }
  // The last copy as UTF-8 text, for the terminal's clipboard; empty once taken.
  std::string TakeClipboardText() { return block_.TakeClipboardText(); }
  const DesignGrid& Grid() const { return current_.grid; }
  const std::string& Name() const { return name_; }
  Mode CurrentMode() const { return pens_.Current(); }
  bool Inserting() const { return typing_.Inserting(); }
  Panel CurrentPanel() const { return panel_ ? panel_->Kind() : Panel::kNone; }
  std::optional<Rect> Selection() const;
  const std::string& Message() const { return message_; }
  // The source the last F8 wrote, and where (code page 437).
  const std::string& ConvertedName() const { return converted_name_; }

  // --- the design in hand: what the modes, panels and commands change ----
  TypingMode& Typing() { return typing_; }
  PenMode& Pens() { return pens_; }
  BlockMode& Blocks() { return block_; }
  // The cursor's place in the design.
  int Col() const { return current_.col; }
  int Row() const { return current_.row; }
  // One step of the history: the design as it is now is kept for undo, and
  // the grid given to change. A typed character joins the run before it.
  DesignGrid& Change(bool typed = false);
  // The cursor moved (a block's selection follows, a typing run ends).
  void MoveTo(int col, int row, bool extend);
  // The cursor moved by an edit, the selection and the typing run kept.
  void ShiftCursor(int dcol, int drow);
  void Arrow(Side side, bool ctrl, bool shift);
  void TypeOrFill(uint8_t ch);
  void Undo();
  void Redo();
  void Beep() { ++beeps_; }
  void Say(std::string message) { message_ = std::move(message); }

  // --- files and the source -------------------------------------------------
  void Save();
  void SaveOver();  // the save itself, whatever is on disk
  // The file as it is on disk now; the edits stay a step back in the history.
  void Reload();
  void SaveAs(std::string name);
  void Quit();
  void ForgetAfterSave() { after_save_ = nullptr; }
  // Saved, then quit (asking first about colours the source lacks).
  void QuitAfterSave() {
    after_save_ = [](EditorSession& s) { s.Quit(); };
    Save();
  }
  // (editor_files.cc)
  void AskToOpen();
  void AskToSaveAs();
  void OpenFile(const std::string& name);
  std::string& FoundText() { return found_text_; }  // the last text looked for
  void EndNow() { finished_ = true; }
  void Scan();
  const design::FieldTable& Fields() const { return fields_; }
  const std::vector<design::LintWarning>& Warnings() const { return warnings_; }
  // The colours for the source, one step of the history.
  void Choose(const design::ConversionChoices& choices);
  void WriteSource(const design::ConversionChoices& choices);

  // --- panels ---------------------------------------------------------------
  void OpenPanel(std::unique_ptr<FrontPanel> panel);
  void ClosePanel();
  void Text(int col, int row, std::string_view text, uint8_t attr);
  platform::CellBuffer& CellsToPaint() { return cells_; }
  void PaintDesign();

 private:
  platform::Host& host_;
  std::string name_;
  DesignVersion current_;
  uint64_t next_id_ = 1;
  EditHistory history_;
  TypingMode typing_;
  PenMode pens_;
  BlockMode block_;
  std::unique_ptr<FrontPanel> panel_;
  std::vector<std::unique_ptr<FrontPanel>> closed_;  // until the event is handled
  std::string message_;                              // shown in the status row until the next key
  // What follows a save that a question asked for: the quit, the open.
  std::function<void(EditorSession&)> after_save_;
  std::string found_text_;
  // The file as this session last read or wrote it, to notice another
  // program's save before overwriting it.
  std::string known_name_;
  platform::FileVersion known_version_;
  std::string converted_name_;
  std::array<uint8_t, kGridCells> saved_chars_{};
  bool colours_known_ = false;                 // from a source, or chosen here
  design::ConversionChoices written_colours_;  // as the source on disk holds them
  std::string like_;
  bool finished_ = false;
  int exit_code_ = 0;
  int beeps_ = 0;
  // The field scan and lint of the design last looked at.
  uint64_t scanned_id_ = UINT64_MAX;
  design::FieldTable fields_;
  std::vector<design::LintWarning> warnings_;
  platform::CellBuffer cells_{};

  void Open();
  void ReadColours();
  void HandleKey(const platform::InputEvent& event);
  void PaintStatus();
};

// The name with ".txt" added when it has no extension, as the designer
// names its files.
std::string WithTxt(std::string name);

// The keys and what they do, as the help screen lists them.
std::vector<std::pair<std::string, std::string>> EditorKeyHelp();

}  // namespace edit
