// SPDX-License-Identifier: MIT
// The designer program in a real terminal: a pane of tmux running it
// through a small sh wrapper that notes the terminal's modes before and after
// the run, the program's process id and its exit status; the pane's picture
// cell by cell with the colours as VGA colour numbers; files of the run.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/files.h"
#include "support/tmux_session.h"

namespace testkit {

// Generous: the sanitizer build starts and draws several times slower.
constexpr std::chrono::milliseconds kWait = std::chrono::seconds(30);

// The VGA colour number (0-15) that a terminal colour index stands for: the
// VGA colour nearest to the index's colour in the xterm palette; -1 for the
// terminal's default.
int VgaColour(int terminal_index);

// One picture of the pane, counted from column 1 and row 1.
struct Picture {
  std::vector<std::vector<StyledCell>> rows;

  // A blank default cell outside the rows.
  const StyledCell& At(int col, int row) const;
  int Fore(int col, int row) const { return VgaColour(At(col, row).fg); }
  int Back(int col, int row) const { return VgaColour(At(col, row).bg); }
  // The glyphs of `count` cells from (col, row), as UTF-8.
  std::string Glyphs(int col, int row, int count) const;
  std::string Row(int row) const { return Glyphs(1, row, 80); }
  // Whether the row shows the text anywhere.
  bool Shows(int row, std::string_view text) const;
};

Picture TakePicture(const TmuxSession& session);
bool WaitForPicture(const TmuxSession& session, const std::function<bool(const Picture&)>& test,
                    std::chrono::milliseconds limit = kWait);

// `glyph` repeated `count` times.
std::string Repeat(std::string_view glyph, int count);

bool Exists(const std::string& path);
// The names in a folder, sorted.
std::vector<std::string> Entries(const std::string& folder);

// tmux's own view of the pane's modes (cursor shown, wrapping, mouse
// reporting, keypad, alternate screen); equal for two panes in equal modes.
std::string PaneModes(const TmuxSession& session);

class DesignerInTmux {
 public:
  // `arguments`: words for sh after the program's name, quoted as needed
  // ("edit E.txt"); none starts the designer itself.
  explicit DesignerInTmux(TmuxSession::Options options = {}, const std::string& arguments = "");
  // Ends a program still running, and waits for the wrapper.
  ~DesignerInTmux();
  DesignerInTmux(const DesignerInTmux&) = delete;
  DesignerInTmux& operator=(const DesignerInTmux&) = delete;

  TmuxSession& Pane() { return session_; }
  const TmuxSession& Pane() const { return session_; }
  // The program's working folder, empty at the start.
  std::string Work() const { return session_.Folder() + "/work"; }
  // Where the program keeps a design it could not save.
  std::string KeptDesigns() const { return session_.Folder() + "/state/screen-designer"; }
  std::string WorkFile(const std::string& name) const { return Work() + "/" + name; }

  // The main menu is there, whole, in its first state.
  bool WaitForMainMenu();
  // A key by its tmux name, `times` times over.
  void Press(std::string_view key, int times = 1);
  void Type(std::string_view text) { session_.SendText(text); }
  bool WaitForText(std::string_view text) const { return session_.WaitForText(text, kWait); }
  Picture Now() const { return TakePicture(session_); }

  // The program's exit status (128 + the signal that ended it) once the
  // wrapper has taken its notes; the pane then stays open.
  std::optional<int> WaitForEnd(std::chrono::milliseconds limit = kWait);
  // The program's process id; 0 if it never told.
  int ProgramPid() const;
  // `stty -g` in the pane before the program started and after it ended.
  std::string ModesBefore() const;
  std::string ModesAfter() const;

 private:
  TmuxSession session_;
};

// Whether the process has ended (a zombie nobody reaps counts as ended).
bool ProcessGone(int pid);

// The main menu is drawn whole in its first state (topic 1 highlighted).
bool MainMenuShown(const Picture& p);

// The modes of a pane whose shell has not touched them: what every run
// must leave behind.
std::string UntouchedPaneModes();

// The glyphs of a UTF-8 text, one per cell.
std::vector<std::string> SplitGlyphs(std::string_view text);

// Any colour, where a check does not care.
constexpr int kAnyColour = -2;

// Empty when the cells from (col, row) on show `text` (UTF-8, one glyph a
// cell) in these colours (VGA numbers, or kAnyColour); otherwise what
// differs first. A blank shows no foreground, so only its background counts.
std::string CellsDiffer(const Picture& p, int col, int row, std::string_view text, int fore,
                        int back);

}  // namespace testkit
