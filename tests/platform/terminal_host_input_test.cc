// SPDX-License-Identifier: MIT
// The terminal host's reading in a pseudo-terminal of its own: what it gives
// of the bytes a terminal sends, under the terminal's description.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/terminal/terminal_host.h"

using namespace platform;

namespace {

struct PtyRun {
  int status = -1;    // the child's exit status; -1: it did not end in time
  std::string shown;  // what it sent the terminal
};

// Bytes the terminal sends, this long after the ones before.
struct Sent {
  std::string bytes;
  int after_ms = 0;
};

// Runs `body` in a child whose terminal is a new pseudo-terminal of 80 x 25
// described as `term`; once the host has taken the terminal, `input` is
// sent. The child's exit status is what `body` gives.
PtyRun RunOnPty(const char* term, const std::vector<Sent>& input,
                const std::function<int(TerminalHost&)>& body) {
  PtyRun run;
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return run;
  const std::string slave_name = ptsname(master);
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  ioctl(master, TIOCSWINSZ, &size);
  const pid_t pid = fork();
  if (pid == 0) {
    setsid();
    const int slave = open(slave_name.c_str(), O_RDWR);
    if (slave < 0 || ioctl(slave, TIOCSCTTY, 0) != 0) _exit(120);
    for (int fd = 0; fd <= 2; ++fd) dup2(slave, fd);
    setenv("TERM", term, 1);
    TerminalHost host;
    _exit(body(host));
  }
  bool sent = false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < until) {
    pollfd fd{master, POLLIN, 0};
    if (poll(&fd, 1, 20) > 0) {
      char buffer[4096];
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n > 0) run.shown.append(buffer, static_cast<size_t>(n));
      // The host has taken the terminal (raw mode) before it writes.
      if (n > 0 && !sent) {
        sent = true;
        for (const Sent& part : input) {
          usleep(static_cast<useconds_t>(part.after_ms) * 1000);
          if (write(master, part.bytes.data(), part.bytes.size()) < 0) break;
        }
      }
    }
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      break;
    }
  }
  // What the child wrote just before it ended may still wait in the
  // pseudo-terminal: take it all before looking at what was shown.
  for (;;) {
    pollfd fd{master, POLLIN, 0};
    if (poll(&fd, 1, 0) <= 0) break;
    char buffer[4096];
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    run.shown.append(buffer, static_cast<size_t>(n));
  }
  if (run.status == -1) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  close(master);
  return run;
}

// The kind of the first event within two seconds: 1 a key (and 0 unless
// it is `key`), 2 a mouse event, 3 nothing.
int FirstEvent(TerminalHost& host, uint8_t key) {
  const InputEvent event = host.WaitForInput(2000);
  if (event.kind == InputEvent::Kind::Key) return event.key.Character == key ? 1 : 0;
  if (event.kind == InputEvent::Kind::Mouse) return 2;
  return 3;
}

// Where the description knows no mouse (no kmous), the program never asks
// for reports; one that comes all the same (an earlier program left them
// on) is dropped whole and the keys after it come, the break too.
TEST(TerminalHostInput, AMouseReportWhereNoMouseWasAskedForIsDropped) {
  for (const char* term : {"vt100", "vt220", "ansi"}) {
    SCOPED_TRACE(term);
    const PtyRun keys =
        RunOnPty(term, {{"\x1b[<0;10;5M\x1b[<0;10;5m\x1b[M #%q"}}, [](TerminalHost& h) {
          if (h.HasMouse()) return 10;
          return FirstEvent(h, 'q');
        });
    EXPECT_EQ(keys.status, 1) << "1: the key; 2: a mouse event";
    const PtyRun brk = RunOnPty(term, {{"\x1b[<35;10;5M\x03"}}, [](TerminalHost& h) {
      for (int i = 0; i < 3; ++i) h.WaitForInput(1000);
      return 0;
    });
    EXPECT_EQ(brk.status, 255) << "Ctrl-C ends the program as the break";
    EXPECT_NE(brk.shown.find("^C"), std::string::npos);
  }
}

// A paste past its limit, where the program asked for none, types nothing:
// the bell says so, and the key after it comes.
TEST(TerminalHostInput, ARefusedPasteTypesNothingAndRingsTheBell) {
  const std::string paste =
      "\x1b[200~" + std::string(KeyDecoder::kLongestPaste + 1, 'a') + "\x1b[201~q";
  const PtyRun run =
      RunOnPty("xterm", {{paste}}, [](TerminalHost& h) { return FirstEvent(h, 'q'); });
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.shown.find('\a'), std::string::npos);
}

// A sequence whose rest came while the program was busy is whole when the
// program reads on: the Esc it began with waited on the program, not on
// the terminal, and is no key of its own.
TEST(TerminalHostInput, ASequenceReadLateIsNotCutByTheProgramsDelay) {
  const PtyRun run = RunOnPty("xterm", {{"\x1b"}, {"[21~", 30}}, [](TerminalHost& h) {
    // The Esc is read; then the program is busy past the Esc time.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(15);
    while (std::chrono::steady_clock::now() < until) h.AttendToInput();
    usleep(150 * 1000);
    const InputEvent event = h.WaitForInput(1000);
    if (event.kind != InputEvent::Kind::Key) return 3;
    return event.key == ExtendedKey(68) ? 1 : 0;  // F10
  });
  EXPECT_EQ(run.status, 1) << "0: the Esc came alone";
}

}  // namespace
