// SPDX-License-Identifier: MIT
#include "platform/terminal/terminal_signals.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/files/temporary_files.h"
#include "platform/signal_ending.h"
#include "platform/write_all.h"

namespace platform {

namespace {

// How long an ending signal waits for the host to keep the user's work.
constexpr unsigned kGraceSeconds = 3;

constexpr std::array<int, 2> kWakingSignals = {SIGINT, SIGWINCH};
constexpr std::array<int, 3> kStopSignals = {SIGTSTP, SIGTTIN, SIGTTOU};
constexpr std::array<int, 2> kDeferrableSignals = {SIGHUP, SIGTERM};
// Deferred only where the host asks for every ending signal. SIGALRM is
// also the grace's own alarm, which ends the process once one waits.
constexpr std::array<int, 5> kAlsoDeferrableSignals = {SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE};

// Every other signal whose default ends the process, the real-time ones
// included (their number is known only while the program runs).
std::vector<int> EndingSignals() {
  std::vector<int> signals = {SIGVTALRM, SIGPROF, SIGXCPU, SIGSYS, SIGTRAP, SIGIO,
                              SIGSEGV,   SIGBUS,  SIGFPE,  SIGILL, SIGABRT};
#ifdef SIGPWR
  signals.push_back(SIGPWR);
#endif
#ifdef SIGSTKFLT
  signals.push_back(SIGSTKFLT);
#endif
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) signals.push_back(sig);
  return signals;
}

// Filled before any handler is installed and only read by the handlers; the
// flag makes the restoring happen once, whichever way out comes first.
struct RestoreData {
  int tty_fd = -1;
  int wake_fd = -1;
  termios saved{};
  std::array<char, 512> bytes{};
  size_t length = 0;
  std::atomic<bool> restored{true};
  std::atomic<bool> defer{false};        // SIGHUP and SIGTERM wait for the host
  std::atomic<bool> defer_every{false};  // and the others of kAlsoDeferrableSignals
  std::atomic<int> deferred{0};          // the ending signal that waits, or 0
  std::atomic<int> stop_signal{0};
  std::atomic<unsigned> continues{0};       // SIGCONTs so far
  std::atomic<unsigned> stop_continues{0};  // that many when the stop came
};

RestoreData& Data() {
  static RestoreData data;
  return data;
}

void Wake(char c) {
  if (Data().wake_fd >= 0) (void)!write(Data().wake_fd, &c, 1);
}

void SetAction(int sig, void (*handler)(int), int flags, int also_held = 0) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  if (also_held != 0) sigaddset(&sa.sa_mask, also_held);
  sa.sa_flags = flags;
  sigaction(sig, &sa, nullptr);
}

void OnWake(int sig) {
  int saved_errno = errno;
  if (sig == SIGCONT) Data().continues.fetch_add(1);
  Wake(sig == SIGINT ? kWakeBreak : sig == SIGWINCH ? kWakeResize : kWakeContinue);
  errno = saved_errno;
}

void OnStop(int sig) {
  int saved_errno = errno;
  const unsigned continues = Data().continues.load();
  if (Data().wake_fd >= 0 && TerminalIsOurs()) {
    Data().stop_signal.store(sig);
    Data().stop_continues.store(continues);
    Wake(kWakeStop);
  } else {
    // In the background the terminal belongs to another job: nothing to give
    // back, and waiting for the host could repeat the signal without end.
    StopBySignal(sig, continues);
  }
  errno = saved_errno;
}

// Raising the signal again with its default action once the handler
// returns ends the process as the signal would have.
void OnEnd(int sig) {
  int deferred = Data().deferred.load();
  if (sig == SIGALRM && deferred != 0) sig = deferred;  // the grace is over
  RemoveTemporaryFiles();
  RestoreTerminalOnce();
  SetAction(sig, SIG_DFL, 0);
  raise(sig);
}

bool HangUpOrTerminate(int sig) {
  return sig == SIGHUP || sig == SIGTERM;
}

void OnDeferrable(int sig) {
  RestoreData& d = Data();
  const bool waits = d.defer.load() && d.wake_fd >= 0 &&
                     (HangUpOrTerminate(sig) || d.defer_every.load()) &&
                     !(sig == SIGALRM && d.deferred.load() != 0);  // the grace is over
  if (!waits) {
    OnEnd(sig);
    return;
  }
  int saved_errno = errno;
  int none = 0;
  if (d.deferred.compare_exchange_strong(none, sig)) {
    Wake(kWakeEnd);
    alarm(kGraceSeconds);
  }
  errno = saved_errno;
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
  for (int sig : kWakingSignals) SetAction(sig, OnWake, SA_RESTART);
  // A stop or a continue cuts short whatever call it came in: a key read
  // started in the foreground and stopped in the background must not go on
  // waiting once the job is back, in the modes the shell left.
  // A continue is held back while a stop is noted: its handler would
  // otherwise run first when both come at once, and the stop then after it.
  for (int sig : kStopSignals) SetAction(sig, OnStop, 0, SIGCONT);
  SetAction(SIGCONT, OnWake, 0);
  for (int sig : kDeferrableSignals) SetAction(sig, OnDeferrable, SA_RESTART);
  for (int sig : kAlsoDeferrableSignals) SetAction(sig, OnDeferrable, SA_RESTART);
  for (int sig : EndingSignals()) SetAction(sig, OnEnd, SA_RESETHAND);
  SetAction(SIGXFSZ, SIG_IGN, 0);
}

void ReplaceRestoreBytes(std::string_view restore_bytes) {
  // No handler may find half of the old bytes and half of the new.
  sigset_t all, before;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &before);
  RestoreData& d = Data();
  d.length = std::min(restore_bytes.size(), d.bytes.size());
  std::memcpy(d.bytes.data(), restore_bytes.data(), d.length);
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

void RestoreTerminalOnce() {
  if (Data().restored.exchange(true)) return;
  GiveTerminalBack();
}

void RemoveTerminalSignals() {
  for (int sig : kWakingSignals) SetAction(sig, SIG_DFL, 0);
  for (int sig : kStopSignals) SetAction(sig, SIG_DFL, 0);
  SetAction(SIGCONT, SIG_DFL, 0);
  for (int sig : kDeferrableSignals) SetAction(sig, SIG_DFL, 0);
  for (int sig : kAlsoDeferrableSignals) SetAction(sig, SIG_DFL, 0);
  for (int sig : EndingSignals()) SetAction(sig, SIG_DFL, 0);
  SetAction(SIGXFSZ, SIG_DFL, 0);
  Data().wake_fd = -1;
  Data().defer.store(false);
  Data().defer_every.store(false);
}

bool TerminalIsOurs() {
  int fd = Data().tty_fd;
  return fd >= 0 && tcgetpgrp(fd) == getpgrp();
}

bool TerminalIsAnothers() {
  const pid_t owner = tcgetpgrp(Data().tty_fd);
  return owner >= 0 && owner != getpgrp();
}

void GiveTerminalBack() {
  // In the background the terminal is another job's, in that job's modes:
  // this one gave its own back when it stopped, and a write or a change of
  // modes now would only stop it again.
  if (TerminalIsAnothers()) return;
  RestoreData& d = Data();
  WriteAll(d.tty_fd, std::string_view(d.bytes.data(), d.length));
  while (tcsetattr(d.tty_fd, TCSADRAIN, &d.saved) != 0 && errno == EINTR) {
  }
}

int PendingStopSignal() {
  int sig = Data().stop_signal.exchange(0);
  return sig != 0 ? sig : SIGTSTP;
}

unsigned PendingStopContinues() {
  return Data().stop_continues.load();
}

void StopBySignal(int sig, unsigned continues_seen) {
  // A continue that came after the stop drops it, as the system drops a
  // stop that a continue follows: one whose handler has run shows in the
  // count, one held back while this runs shows as pending. The stop is
  // raised only when neither is so, with the default action in place.
  sigset_t held, before;
  sigemptyset(&held);
  sigaddset(&held, sig);
  sigaddset(&held, SIGCONT);
  sigprocmask(SIG_BLOCK, &held, &before);
  struct sigaction dfl {
  }, old{};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, &old);
  sigset_t pending;
  sigpending(&pending);
  if (Data().continues.load() == continues_seen && !sigismember(&pending, SIGCONT)) {
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    raise(sig);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);  // stopped here until continued
    sigprocmask(SIG_BLOCK, &only, nullptr);
  }
  sigaction(sig, &old, nullptr);
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

void DeferEndingSignals(bool on, bool every) {
  Data().defer_every.store(on && every);
  Data().defer.store(on);
}

int DeferEnding(int sig) {
  int none = 0;
  if (Data().deferred.compare_exchange_strong(none, sig)) alarm(kGraceSeconds);
  return Data().deferred.load();
}

void EndBySignal(int sig) {
  RemoveTemporaryFiles();
  EndByDefaultAction(sig);
}

}  // namespace platform
