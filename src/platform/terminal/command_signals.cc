// SPDX-License-Identifier: MIT
#include "platform/terminal/command_signals.h"

#include <signal.h>

#include <array>

#include "platform/files/temporary_files.h"

namespace platform {

namespace {

// The signals whose default ends the process and that come from outside:
// a break, a hang-up, a kill request, a closed pipe, a timer or a limit.
constexpr std::array<int, 11> kEndingSignals = {SIGHUP,  SIGINT,  SIGQUIT,  SIGTERM,
                                                SIGPIPE, SIGALRM, SIGUSR1,  SIGUSR2,
                                                SIGXCPU, SIGPROF, SIGVTALRM};

// Only async-signal-safe work: unlink, sigaction, raise. With the default
// action back, raising the signal again ends the process as it would have,
// so the parent sees the same status.
void OnEndingSignal(int sig) {
  RemoveTemporaryFiles();
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  raise(sig);
}

}  // namespace

void InstallCommandSignals() {
  struct sigaction sa {};
  sa.sa_handler = OnEndingSignal;
  // Every ending signal waits while one handler runs, so the files are
  // removed once and completely.
  sigemptyset(&sa.sa_mask);
  for (int sig : kEndingSignals) sigaddset(&sa.sa_mask, sig);
  sa.sa_flags = SA_RESTART;
  for (int sig : kEndingSignals) {
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    sigaction(sig, &sa, nullptr);
  }
  // Writing past a file-size limit then fails as a write, and the half
  // written temporary is removed like any failed one.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace platform
