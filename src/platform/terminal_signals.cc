#include "platform/terminal_signals.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/write_all.h"

namespace platform {

namespace {

constexpr std::array<int, 3> kEndingSignals = {SIGTERM, SIGHUP, SIGQUIT};
constexpr std::array<int, 5> kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::array<int, 2> kWakingSignals = {SIGINT, SIGWINCH};

// Filled before any handler is installed and only read by the handlers; the
// flag makes the restoring happen once, whichever way out comes first.
struct RestoreData {
  int tty_fd = -1;
  int wake_fd = -1;
  termios saved{};
  std::array<char, 512> bytes{};
  size_t length = 0;
  std::atomic<bool> restored{true};
};

RestoreData& Data() {
  static RestoreData data;
  return data;
}

void OnWake(int sig) {
  int saved_errno = errno;
  char c = sig == SIGINT ? kWakeBreak : kWakeResize;
  if (Data().wake_fd >= 0) (void)!write(Data().wake_fd, &c, 1);
  errno = saved_errno;
}

// Installed with SA_RESETHAND: raising the signal again once the handler
// returns ends the process as the signal would have.
void OnEnd(int sig) {
  RestoreTerminalOnce();
  raise(sig);
}

void Install(int sig, void (*handler)(int), int flags) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = flags;
  sigaction(sig, &sa, nullptr);
}

}  // namespace

void InstallTerminalSignals(int tty_fd, const termios& saved, std::string_view restore_bytes,
                            int wake_fd) {
  RestoreData& d = Data();
  d.tty_fd = tty_fd;
  d.wake_fd = wake_fd;
  d.saved = saved;
  d.length = std::min(restore_bytes.size(), d.bytes.size());
  std::memcpy(d.bytes.data(), restore_bytes.data(), d.length);
  d.restored.store(false);
  for (int sig : kWakingSignals) Install(sig, OnWake, SA_RESTART);
  for (int sig : kEndingSignals) Install(sig, OnEnd, SA_RESETHAND);
  for (int sig : kCrashSignals) Install(sig, OnEnd, SA_RESETHAND);
}

void RestoreTerminalOnce() {
  RestoreData& d = Data();
  if (d.restored.exchange(true)) return;
  WriteAll(d.tty_fd, std::string_view(d.bytes.data(), d.length));
  tcsetattr(d.tty_fd, TCSADRAIN, &d.saved);
}

void RemoveTerminalSignals() {
  for (int sig : kWakingSignals) signal(sig, SIG_DFL);
  for (int sig : kEndingSignals) signal(sig, SIG_DFL);
  for (int sig : kCrashSignals) signal(sig, SIG_DFL);
  Data().wake_fd = -1;
}

}  // namespace platform
