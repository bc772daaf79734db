// SPDX-License-Identifier: MIT
// A program in a pseudo-terminal of 80 x 25 (TERM=xterm-256color) that the
// benchmark holds: keys in, the bytes it draws out, each with its time.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "support/terminal_answers.h"

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start, Clock::time_point end);

// A number from /proc/<pid>/status, e.g. "VmHWM" (kB) or
// "voluntary_ctxt_switches"; -1 when not there.
long StatusNumber(pid_t pid, const std::string& name);

class PtyProgram {
 public:
  // With `done_pipe`, the program gets the write end of a pipe as the file
  // descriptor named after "--done-fd" on its command line; the reference
  // program writes one byte there after each picture.
  explicit PtyProgram(const std::vector<std::string>& argv, bool done_pipe = false);
  ~PtyProgram();
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  Clock::time_point StartTime() const { return start_; }
  bool Ended() const { return ended_; }
  int ExitStatus() const { return exit_status_; }

  void Send(std::string_view bytes);

  // From now on the queries in what the program writes are answered as
  // xterm answers them (terminal_answers.h); how many were.
  void AnswerQueries() { answering_ = true; }
  int QueriesAnswered() const { return answers_.Answered(); }
  // The bytes xterm sends for an arrow ('A' to 'D') in the program's mode.
  std::string Arrow(char direction) const {
    return std::string(answers_.ApplicationCursorKeys() ? "\x1bO" : "\x1b[") + direction;
  }

  // Everything that arrives from now on: the first byte within a few
  // seconds, and then until `quiet_ms` pass without one (or the program has
  // gone). With a mark, the reading goes on until the mark has come too,
  // and `mark_at` gets the moment it came. `last_at` gets the moment the
  // last byte came.
  std::string Collect(int quiet_ms = 100, std::string_view mark = {},
                      Clock::time_point* mark_at = nullptr, Clock::time_point* last_at = nullptr);

  // Reads until `bytes` more have come (or a few seconds pass); the answer
  // is what came, and `last_at` the moment the last of it came.
  std::string ReadBytes(size_t bytes, Clock::time_point& last_at);

  // Reads until the program has written its done byte, then what is left of
  // the picture; `last_at` is the moment the picture's last byte came.
  std::string ReadUntilDone(Clock::time_point& last_at);

  // Sends all the bytes while reading whatever comes, then reads on until
  // `quiet_ms` pass without output. The answer is all that came; `last_at`
  // the moment its last byte came.
  std::string Flood(std::string_view bytes, int quiet_ms, Clock::time_point& last_at);

  // Sends all the bytes while reading whatever comes, however long the
  // program takes to read them, then reads until `mark` has come (at most
  // `limit_ms` from the start). The answer is whether it came; `mark_at`
  // the moment it did.
  bool FloodUntil(std::string_view bytes, std::string_view mark, int limit_ms,
                  Clock::time_point& mark_at);

  void Stop();

 private:
  void Reap();
  size_t ReadSome(std::string& into, Clock::time_point& at);
  // Writes what it can of the answers not yet sent, without waiting.
  void SendAnswers();

  pid_t pid_ = -1;
  int fd_ = -1;
  int done_fd_ = -1;
  Clock::time_point start_;
  bool ended_ = false;
  int exit_status_ = -1;
  bool answering_ = false;
  TerminalAnswers answers_;
  std::string unsent_answers_;
};
