// SPDX-License-Identifier: MIT
// A program in a pane of tmux as a user runs it: behind a small sh that
// notes the terminal's modes before and after, the program's process id and
// its exit status; or as a job of an interactive shell, stopped, sent on and
// brought back as a user does it; and the look of its cells.
#pragma once

#include <optional>
#include <string>

#include "support/tmux_session.h"

namespace testkit {

class ProgramInTmux {
 public:
  // `command`: the program and its arguments, quoted for sh (redirections
  // may follow); it runs in `folder`, the session's own folder by default.
  explicit ProgramInTmux(const std::string& command, const TmuxSession::Options& options = {},
                         const std::string& folder = ".");

  TmuxSession& Pane() { return session_; }
  // A file of the session's own folder, where the notes are kept.
  std::string File(const std::string& name) const { return session_.Folder() + "/" + name; }
  // The program's exit status (128 + the signal that ended it) once the
  // wrapper has noted it; nothing if that takes longer than kWait.
  std::optional<int> WaitForEnd() const;
  int Pid() const;
  // `stty -g` in the pane before the program started and after it ended.
  std::string ModesBefore() const;
  std::string ModesAfter() const;

 private:
  TmuxSession session_;
};

// An interactive shell in a pane of its own, started in `folder` (the
// session's own by default); its prompt is "job$".
class JobShell {
 public:
  explicit JobShell(const std::string& folder = ".");

  TmuxSession& Pane() { return pane_; }
  void Command(const std::string& line);
  bool PromptWaits();
  // Runs `program` (quoted already, with its arguments) as a job, its
  // process id noted for Pid.
  void Start(const std::string& program);
  int Pid() const;

 private:
  TmuxSession pane_;
};

// A way to end a program in a pane: Ctrl-C typed (signal 0) or a signal
// sent; and the exit status it gives.
struct Ending {
  const char* name;
  int signal;
  int code;
};
// Ended by the signal: 128 + it, as sh gives it.
inline Ending EndingBy(const char* name, int sig) {
  return Ending{name, sig, 128 + sig};
}

// How a form's frame and one of its fields look on a terminal of few
// colours or none, by the designer's rules.
struct TerminalColours {
  const char* term;
  int frame_fg, frame_bg;  // terminal colour indices; -1 the default
  bool frame_bold, frame_reverse;
  int field_bg;
  bool field_reverse;
};

// Expects the frame's corner glyph and its look, and the field's, as `c`
// says.
void ExpectColours(const StyledCell& frame, const StyledCell& field, const TerminalColours& c);

}  // namespace testkit
