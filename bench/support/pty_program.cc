// SPDX-License-Identifier: MIT
#include "support/pty_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

namespace {

constexpr int kFirstByteMs = 3000;  // the longest wait for an action's first byte
constexpr int kDoneFd = 3;

}  // namespace

double MsSince(Clock::time_point start, Clock::time_point end) {
  return std::chrono::duration<double, std::milli>(end - start).count();
}

long StatusNumber(pid_t pid, const std::string& name) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    // The colon is compared too, so that a name does not match a longer one that starts the same;
    // stol then skips the blanks and stops before a unit such as kB.
    if (line.compare(0, name.size() + 1, name + ":") == 0)
      return std::stol(line.substr(name.size() + 1));
  }
  return -1;
}

PtyProgram::PtyProgram(const std::vector<std::string>& argv, bool done_pipe) {
  int done[2] = {-1, -1};
  // Close-on-exec keeps the pipe's own two ends out of the program. If the pipe fails, pid_ stays
  // -1 and Started() is false.
  if (done_pipe && pipe2(done, O_CLOEXEC) != 0) return;
  winsize ws{};
  ws.ws_col = 80;
  ws.ws_row = 25;
  // Taken before the fork, so that times from the start include the fork and the exec.
  start_ = Clock::now();
  pid_ = forkpty(&fd_, nullptr, nullptr, &ws);
  if (pid_ == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    std::vector<std::string> args = argv;
    if (done_pipe) {
      dup2(done[1], kDoneFd);  // dup2 leaves the copy open across exec
      args.push_back("--done-fd");
      args.push_back(std::to_string(kDoneFd));
    }
    std::vector<char*> pointers;
    // Only once args is complete, since another push_back could move the strings these pointers
    // lead to.
    for (std::string& a : args) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    execv(pointers[0], pointers.data());
    // Reached only when execv fails. _exit leaves the buffers and exit handlers copied from the
    // benchmark alone, and 127 becomes the exit status.
    _exit(127);
  }
  if (done_pipe) {
    // With the benchmark's own write end closed, the pipe can report its end once the program has
    // gone.
    close(done[1]);
    done_fd_ = done[0];
  }
}

PtyProgram::~PtyProgram() {
  Stop();
}

// Goes on after a partial write or an interruption; any other failure drops the rest without a
// word to the caller.
void PtyProgram::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

size_t PtyProgram::ReadSome(std::string& into, Clock::time_point& at) {
  char buffer[65536];
  ssize_t n = read(fd_, buffer, sizeof buffer);
  if (n <= 0) {
    // 0 stands for "nothing this time" as well as for the end, so callers look at ended_ to tell
    // them apart.
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return 0;
    Reap();  // the terminal's other side has closed: the program is gone
    return 0;
  }
  // Read at once, so that copying and answering do not count in the time.
  at = Clock::now();
  into.append(buffer, static_cast<size_t>(n));
  if (answering_) {
    unsent_answers_ += answers_.To(std::string_view(buffer, static_cast<size_t>(n)));
    SendAnswers();
  }
  return static_cast<size_t>(n);
}

void PtyProgram::SendAnswers() {
  while (!unsent_answers_.empty()) {
    // Asks first because fd_ is normally blocking: a write into a full terminal could wait for the
    // program while the program waits for its output to be read. What stays unsent goes with a
    // later call.
    pollfd p{fd_, POLLOUT, 0};
    if (poll(&p, 1, 0) <= 0) return;  // the program has input enough to read first
    const ssize_t n = write(fd_, unsent_answers_.data(), unsent_answers_.size());
    if (n <= 0) return;
    unsent_answers_.erase(0, static_cast<size_t>(n));
  }
}

std::string PtyProgram::Collect(int quiet_ms, std::string_view mark, Clock::time_point* mark_at,
                                Clock::time_point* last_at) {
  std::string got;
  bool marked = mark.empty();
  Clock::time_point last = Clock::now();
  bool any = false;
  while (!ended_) {
    // The short quiet time applies only once something has come and the mark, if there is one, has
    // been seen; until then the wait is 3,000 ms.
    int wait = any && marked ? quiet_ms : kFirstByteMs;
    pollfd p{fd_, POLLIN, 0};
    int ready = poll(&p, 1, wait);
    if (ready <= 0) {
      if (!any || marked || MsSince(last, Clock::now()) >= kFirstByteMs) break;
      continue;
    }
    // A mark may be split between two reads, so the search starts mark.size() - 1 bytes back: with
    // 10 bytes held and a mark of 4, at index 7.
    size_t from = got.size() >= mark.size() ? got.size() - mark.size() + 1 : 0;
    Clock::time_point at;
    if (ReadSome(got, at) == 0) {
      if (ended_) break;
      continue;
    }
    if (!marked && got.find(mark, from) != std::string::npos) {
      marked = true;
      if (mark_at) *mark_at = at;
    }
    any = true;
    last = at;
  }
  // Left untouched when nothing came; Flood relies on this.
  if (last_at && any) *last_at = last;
  return got;
}

std::string PtyProgram::ReadBytes(size_t bytes, Clock::time_point& last_at) {
  std::string got;
  // May return more than asked for, since a read takes what is there. The time limit starts afresh
  // with each wait.
  while (got.size() < bytes && !ended_) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, kFirstByteMs) <= 0) break;
    ReadSome(got, last_at);
  }
  return got;
}

std::string PtyProgram::ReadUntilDone(Clock::time_point& last_at) {
  std::string got;
  bool done = false;
  while (!done && !ended_) {
    pollfd p[2] = {{fd_, POLLIN, 0}, {done_fd_, POLLIN, 0}};
    if (poll(p, 2, kFirstByteMs) <= 0) break;
    if (p[0].revents & POLLIN) ReadSome(got, last_at);
    if (p[1].revents & POLLIN) {
      char byte;
      // At the pipe's end read gives 0, which does not count as done.
      done = read(done_fd_, &byte, 1) == 1;
    }
  }
  // The picture was written before the done byte: what is left of it waits.
  for (pollfd p{fd_, POLLIN, 0}; poll(&p, 1, 0) > 0 && (p.revents & POLLIN);) {
    if (ReadSome(got, last_at) == 0) break;
  }
  return got;
}

std::string PtyProgram::Flood(std::string_view bytes, int quiet_ms, Clock::time_point& last_at) {
  std::string got;
  int flags = fcntl(fd_, F_GETFL);
  // A write must not block here: the program may be stuck on output that only this loop reads.
  fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
  while (!bytes.empty() && !ended_) {
    pollfd p{fd_, POLLIN | POLLOUT, 0};
    if (poll(&p, 1, kFirstByteMs) <= 0) break;
    if (p.revents & POLLIN) ReadSome(got, last_at);
    if (p.revents & POLLOUT) {
      SendAnswers();  // an answer goes before the keys still to come
      ssize_t n = write(fd_, bytes.data(), bytes.size());
      if (n > 0) bytes.remove_prefix(static_cast<size_t>(n));
    }
  }
  // Back to blocking before Collect, which only reads after a poll.
  fcntl(fd_, F_SETFL, flags);
  Clock::time_point at = last_at;
  got += Collect(quiet_ms, {}, nullptr, &at);
  if (at > last_at) last_at = at;
  return got;
}

bool PtyProgram::FloodUntil(std::string_view bytes, std::string_view mark, int limit_ms,
                            Clock::time_point& mark_at) {
  std::string got;
  const Clock::time_point start = Clock::now();
  bool marked = false;
  int flags = fcntl(fd_, F_GETFL);
  fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
  while (!ended_ && !marked && MsSince(start, Clock::now()) < limit_ms) {
    const size_t from = got.size() >= mark.size() ? got.size() - mark.size() + 1 : 0;
    // Room to write is asked for only while bytes remain; otherwise poll would return at once,
    // time after time, until the mark came.
    pollfd p{fd_, static_cast<short>(POLLIN | (bytes.empty() ? 0 : POLLOUT)), 0};
    if (poll(&p, 1, 100) <= 0) continue;
    Clock::time_point at;
    // The mark counts only in output read after the last byte was sent. Since the search starts
    // near the newest read, marks drawn for earlier keys are passed over.
    if ((p.revents & POLLIN) && ReadSome(got, at) > 0 && bytes.empty() &&
        got.find(mark, from) != std::string::npos) {
      mark_at = at;
      marked = true;
    }
    if (p.revents & POLLOUT) {
      ssize_t n = write(fd_, bytes.data(), bytes.size());
      if (n > 0) bytes.remove_prefix(static_cast<size_t>(n));
    }
  }
  fcntl(fd_, F_SETFL, flags);
  return marked;
}

// May be called again, as the destructor does after an explicit Stop: ended_ and the -1
// descriptors leave nothing to do twice.
void PtyProgram::Stop() {
  if (pid_ > 0 && !ended_) {
    kill(pid_, SIGKILL);
    Reap();
  }
  if (fd_ >= 0) close(fd_);
  if (done_fd_ >= 0) close(done_fd_);
  fd_ = done_fd_ = -1;
}

void PtyProgram::Reap() {
  // The process is waited for once only; afterwards its number may belong to another.
  if (ended_ || pid_ <= 0) return;
  int status = 0;
  if (waitpid(pid_, &status, 0) == pid_) {
    ended_ = true;
    // Death by a signal is given as the shell does it: SIGKILL, 9, becomes 137.
    exit_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
}
