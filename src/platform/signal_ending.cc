// SPDX-License-Identifier: MIT
#include "platform/signal_ending.h"

#include <signal.h>
#include <unistd.h>

namespace platform {

// Puts the default action back before the signal is unblocked, so that one already pending ends
// the process instead of reaching the old handler.
void EndByDefaultAction(int sig) {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(sig);
  _exit(128 + sig);
}

}  // namespace platform
