// SPDX-License-Identifier: MIT
#include "support/child_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string_view>
#include <utility>

namespace testkit {

namespace {

void WriteAll(int fd, std::string_view bytes) {
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

void CloseIfOpen(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Standard input as a file in memory: the child reads it at its own pace,
// and a child that does not read it all cannot block the test or send it a
// broken pipe.
int InputFile(const std::optional<std::string>& input) {
  if (!input) return open("/dev/null", O_RDONLY | O_CLOEXEC);
  const int fd = memfd_create("child-input", MFD_CLOEXEC);
  if (fd < 0) return -1;
  WriteAll(fd, *input);
  lseek(fd, 0, SEEK_SET);
  return fd;
}

// Where one of the child's output streams goes; -1 with `read_end` set when
// it is captured, -1 alone when it stays as it is.
int OutputTarget(ChildOptions::Stream stream, int& read_end) {
  if (stream == ChildOptions::kInherit) return -1;
  if (stream == ChildOptions::kDiscard) return open("/dev/null", O_WRONLY | O_CLOEXEC);
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return -1;
  read_end = fds[0];
  return fds[1];
}

// In the child: sets up its standard streams and its folder; a reason when
// it cannot (on the new standard error).
std::string Prepare(const ChildOptions& options, int in, int out, int err) {
  if (in >= 0) dup2(in, 0);
  if (out >= 0) dup2(out, 1);
  if (err >= 0) dup2(err, 2);
  for (int fd : {in, out, err})
    if (fd > 2) close(fd);
  if (!options.folder.empty() && chdir(options.folder.c_str()) != 0)
    return "cannot enter " + options.folder;
  if (!options.out_file.empty()) {
    const int file = open(options.out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0) return "cannot open " + options.out_file;
    dup2(file, 1);
    close(file);
  }
  return {};
}

}  // namespace

bool ChildResult::Exited() const {
  return Started() && WIFEXITED(wait_status);
}
int ChildResult::ExitCode() const {
  return Exited() ? WEXITSTATUS(wait_status) : -1;
}
bool ChildResult::Signalled() const {
  return Started() && WIFSIGNALED(wait_status);
}
int ChildResult::Signal() const {
  return Signalled() ? WTERMSIG(wait_status) : 0;
}
int ChildResult::Status() const {
  return Exited() ? ExitCode() : Signalled() ? 128 + Signal() : -1;
}

RunningChild::RunningChild(RunningChild&& other) noexcept {
  *this = std::move(other);
}

RunningChild& RunningChild::operator=(RunningChild&& other) noexcept {
  std::swap(pid_, other.pid_);
  std::swap(out_fd_, other.out_fd_);
  std::swap(err_fd_, other.err_fd_);
  std::swap(answer_fd_, other.answer_fd_);
  std::swap(deadline_, other.deadline_);
  return *this;
}

RunningChild::~RunningChild() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  CloseIfOpen(out_fd_);
  CloseIfOpen(err_fd_);
  CloseIfOpen(answer_fd_);
}

ChildResult RunningChild::Wait() {
  ChildResult result;
  if (pid_ <= 0) return result;
  // The child's end shows on a descriptor of its own, so the wait needs no
  // polling of its own; without one, it is looked at every few milliseconds.
  int ended_fd = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
  std::string* into[3] = {&result.out, &result.err, &result.answer};
  int* fds[3] = {&out_fd_, &err_fd_, &answer_fd_};
  bool reaped = false;
  for (;;) {
    if (!reaped && waitpid(pid_, &result.wait_status, WNOHANG) == pid_) reaped = true;
    const bool open = out_fd_ >= 0 || err_fd_ >= 0 || answer_fd_ >= 0;
    if (reaped && !open) break;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline_ - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      if (!reaped) {
        result.timed_out = true;
        kill(pid_, SIGKILL);
        waitpid(pid_, &result.wait_status, 0);
      }
      break;  // what a process left behind may hold the pipes: read no more
    }
    pollfd polled[4] = {{out_fd_, POLLIN, 0},
                        {err_fd_, POLLIN, 0},
                        {answer_fd_, POLLIN, 0},
                        {reaped ? -1 : ended_fd, POLLIN, 0}};
    const int wait_ms = ended_fd >= 0 || reaped ? static_cast<int>(left.count()) : 5;
    if (poll(polled, 4, std::min(wait_ms, static_cast<int>(left.count()))) <= 0) continue;
    for (int k = 0; k < 3; ++k) {
      if (*fds[k] < 0 || polled[k].revents == 0) continue;
      char buffer[65536];
      const ssize_t n = read(*fds[k], buffer, sizeof buffer);
      if (n > 0) {
        into[k]->append(buffer, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        CloseIfOpen(*fds[k]);
      }
    }
  }
  CloseIfOpen(ended_fd);
  CloseIfOpen(out_fd_);
  CloseIfOpen(err_fd_);
  CloseIfOpen(answer_fd_);
  pid_ = -1;
  return result;
}

RunningChild StartChild(const std::function<int(int answer_fd)>& body,
                        const ChildOptions& options) {
  RunningChild child;
  int answer[2];
  if (pipe2(answer, O_CLOEXEC) != 0) return child;
  int in = InputFile(options.input);
  const ChildOptions::Stream out_stream =
      options.out_file.empty() ? options.out : ChildOptions::kInherit;
  int out = OutputTarget(out_stream, child.out_fd_);
  int err = OutputTarget(options.err, child.err_fd_);
  // Nothing buffered here may be written a second time by the child.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(answer[0]);
    CloseIfOpen(child.out_fd_);
    CloseIfOpen(child.err_fd_);
    const std::string reason = Prepare(options, in, out, err);
    if (!reason.empty()) {
      WriteAll(2, reason + "\n");
      _exit(126);
    }
    int status = 125;
    try {
      status = body(answer[1]);
    } catch (...) {
      // Nothing thrown may unwind into the test that started the child.
    }
    _exit(status);
  }
  close(answer[1]);
  CloseIfOpen(in);
  CloseIfOpen(out);
  CloseIfOpen(err);
  if (pid < 0) {
    close(answer[0]);
    return RunningChild();
  }
  child.pid_ = pid;
  child.answer_fd_ = answer[0];
  child.deadline_ = std::chrono::steady_clock::now() + options.limit;
  return child;
}

RunningChild StartExecutable(const std::vector<std::string>& argv, const ChildOptions& options) {
  return StartChild(
      [&](int) {
        if (options.before_exec) {
          const std::string reason = options.before_exec();
          if (!reason.empty()) {
            WriteAll(2, reason + "\n");
            return 126;
          }
        }
        for (int fd = 3; fd < 256; ++fd) close(fd);
        std::vector<char*> args;
        std::vector<std::string> copies = argv;
        for (std::string& a : copies) args.push_back(a.data());
        args.push_back(nullptr);
        execvp(args[0], args.data());
        return 127;
      },
      options);
}

ChildResult RunFunction(const std::function<int()>& body, const ChildOptions& options) {
  return StartChild([&](int) { return body(); }, options).Wait();
}

ChildResult RunForAnswer(const std::function<std::string()>& work, const ChildOptions& options) {
  return StartChild(
             [&](int answer_fd) {
               WriteAll(answer_fd, work());
               return 0;
             },
             options)
      .Wait();
}

ChildResult RunExecutable(const std::vector<std::string>& argv, const ChildOptions& options) {
  return StartExecutable(argv, options).Wait();
}

}  // namespace testkit
