// SPDX-License-Identifier: MIT
// A program running in a terminal of its own, for end-to-end tests: a
// detached tmux server on a private socket, one window of the size asked
// for, and the pane kept after the program ends so that its last picture and
// exit status can still be read. Every wait is bounded; the destructor kills
// the server and removes the session's temporary folder.
//
//   TmuxSession s("exec " + probe, {.term = "screen-256color"});
//   ASSERT_TRUE(s.WaitForText("terminal-probe"));
//   s.SendKeys({"F1"});
//   ASSERT_TRUE(s.WaitForText("code 187"));
//   s.SendKeys({"C-c"});
//   EXPECT_EQ(s.WaitForExit(), 255);
#pragma once

#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_folder.h"

namespace testkit {

class TmuxSession {
 public:
  struct Options {
    int cols = 80;
    int rows = 25;
    std::string term = "xterm-256color";  // the TERM the program sees
    std::vector<std::string> env;         // more NAME=value for the program
  };

  // Runs `command` (a line for sh) in the pane. The session's folder is the
  // working directory and is at hand as Folder() for files of the test.
  explicit TmuxSession(const std::string& command, const Options& options);
  explicit TmuxSession(const std::string& command) : TmuxSession(command, Options{}) {}
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  bool Started() const { return started_; }
  const std::string& Folder() const { return folder_; }

  // Keys by tmux's names: "Enter", "F1", "C-Left", "M-x", "BTab", "PPage".
  void SendKeys(std::initializer_list<std::string_view> names);
  void SendKey(std::string_view name) { SendKeys({name}); }
  // Text typed as it stands, each character a key.
  void SendText(std::string_view text);
  // Bytes as a terminal would send them (mouse reports, other terminals'
  // key sequences).
  void SendBytes(std::string_view bytes);

  // The pane's rows as UTF-8 text, each followed by '\n'; with escapes, the
  // colours and renditions as select-graphic-rendition sequences.
  std::string Capture() const;
  std::string CaptureWithEscapes() const;
  // One row of Capture(), counted from 1; empty when there is no such row.
  std::string Row(int row) const;

  // Waits until the capture holds the text (or the test holds), at most
  // `limit`; the answer says whether it came.
  bool WaitForText(std::string_view text,
                   std::chrono::milliseconds limit = std::chrono::seconds(10)) const;
  bool WaitFor(const std::function<bool(const std::string& capture)>& test,
               std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

  void Resize(int cols, int rows);
  // Starts copying everything the program writes to the terminal into the
  // file (tmux pipe-pane).
  void RecordOutput(const std::string& file);

  // The command's exit status once it has ended (128 + the signal when a
  // signal ended it, as sh gives it), or nothing if it is still running
  // after `limit`.
  std::optional<int> WaitForExit(std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

  // Runs a tmux command on this session's server; gives its standard output.
  std::string Tmux(const std::vector<std::string>& args, int* status = nullptr) const;

 private:
  TempFolder temp_;  // removed after the server is gone
  std::string folder_;
  std::string socket_;
  bool started_ = false;
};

// One cell of a capture with escapes: its glyph and how it is shown.
struct StyledCell {
  std::string glyph;  // UTF-8
  int fg = -1;        // colour index; -1 the terminal's default
  int bg = -1;
  bool bold = false, blink = false, reverse = false, underline = false;
};

// The rows of CaptureWithEscapes(), cell by cell. Colours 30-37, 40-47 and
// 90-97 give the indices 0-7 and 8-15; 38;5;n and 48;5;n give n.
std::vector<std::vector<StyledCell>> ParseStyledCapture(std::string_view capture);

// A quoted word for sh.
std::string ShellQuote(std::string_view word);

}  // namespace testkit
