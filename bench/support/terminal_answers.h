// SPDX-License-Identifier: MIT
// The answers xterm gives to the queries a program may send its terminal,
// so that an editor measured in the bench's pseudo-terminal waits for none:
// the device attributes (primary and secondary), the version, the status
// report, the cursor's place (kept by following the cursor moves a full
// screen editor sends), the colours of OSC 10 and 11, and DECRQM for a mode.
#pragma once

#include <string>
#include <string_view>

class TerminalAnswers {
 public:
  // The answers to the queries that the output holds; a query cut at the
  // end of one piece is answered with the next.
  std::string To(std::string_view output);
  int Answered() const { return answered_; }
  // Whether the program has asked for the application cursor keys (DECCKM),
  // so that xterm sends ESC O for the arrows rather than ESC [.
  bool ApplicationCursorKeys() const { return application_cursor_; }

 private:
  // The query (or other sequence) at the start of `s`: its length, 0 when it
  // is cut short; `answer` gets the reply, empty for no query.
  size_t Sequence(std::string_view s, std::string& answer);
  void Follow(char final, std::string_view parameters);

  std::string carry_;
  int answered_ = 0;
  int row_ = 1, col_ = 1;
  bool application_cursor_ = false;
};
