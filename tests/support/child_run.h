// SPDX-License-Identifier: MIT
// The one way a test runs something in a child process: a function of the
// test itself, or a program. Standard input is given bytes or /dev/null;
// standard output and error are read back (or dropped, or left as they
// are); a function may also hand an answer back; the child is killed when it
// runs past a time bound. A child that must change itself first (a limit, a
// user, a mount namespace) does so in its function, or for a program in the
// step run before the program starts.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testkit {

struct ChildOptions {
  enum Stream { kCapture, kDiscard, kInherit };

  std::string folder;                // the child's working directory; empty: this one
  std::optional<std::string> input;  // standard input's bytes; none: /dev/null
  Stream out = kCapture;
  Stream err = kCapture;
  // When set, standard output goes into this file instead (a relative name
  // is taken in the child's folder).
  std::string out_file;
  std::chrono::milliseconds limit = std::chrono::seconds(30);
  // Run in a program's child just before the program starts; a reason it
  // gives ends the child with status 126 and that reason on standard error.
  std::function<std::string()> before_exec;
};

struct ChildResult {
  int wait_status = -1;    // as waitpid gives it; -1 when no child started
  bool timed_out = false;  // killed at the time bound
  std::string out;         // standard output, when captured
  std::string err;         // standard error, when captured
  std::string answer;      // what a function's child handed back

  bool Started() const { return wait_status != -1; }
  bool Exited() const;
  int ExitCode() const;  // -1 unless it exited
  bool Signalled() const;
  int Signal() const;  // 0 unless a signal ended it
  // The exit status, or 128 + the signal, as a shell gives it; -1 when no
  // child started.
  int Status() const;
};

// A child that runs on while the test does something to it (a signal, say).
class RunningChild {
 public:
  RunningChild() = default;
  RunningChild(RunningChild&& other) noexcept;
  RunningChild& operator=(RunningChild&& other) noexcept;
  RunningChild(const RunningChild&) = delete;
  RunningChild& operator=(const RunningChild&) = delete;
  ~RunningChild();  // a child not waited for is killed and collected

  pid_t Pid() const { return pid_; }
  // Reads what the child writes until it ends or its time is up, then
  // collects it.
  ChildResult Wait();

 private:
  friend RunningChild StartChild(const std::function<int(int answer_fd)>& body,
                                 const ChildOptions& options);
  pid_t pid_ = -1;
  int out_fd_ = -1, err_fd_ = -1, answer_fd_ = -1;
  std::chrono::steady_clock::time_point deadline_;
};

// Starts `body` in a child, which ends with the status `body` gives; the
// child may write its answer into `answer_fd`.
RunningChild StartChild(const std::function<int(int answer_fd)>& body,
                        const ChildOptions& options = {});
// Starts the program `argv[0]` (looked up on PATH when it names no folder)
// with the arguments after it. Descriptors beyond the standard three are
// closed in it.
RunningChild StartExecutable(const std::vector<std::string>& argv,
                             const ChildOptions& options = {});

// Runs `body` in a child to its end; its result is the exit status.
ChildResult RunFunction(const std::function<int()>& body, const ChildOptions& options = {});
// Runs `work` in a child to its end; what it gives back is the answer, and
// the child exits 0.
ChildResult RunForAnswer(const std::function<std::string()>& work,
                         const ChildOptions& options = {});
// Runs a program to its end.
ChildResult RunExecutable(const std::vector<std::string>& argv, const ChildOptions& options = {});

}  // namespace testkit
