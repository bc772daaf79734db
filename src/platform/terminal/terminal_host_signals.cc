// SPDX-License-Identifier: MIT
// What the terminal host does for the signals that woke it (see
// terminal_signals.h): a stop asked by the shell, the return after it, an
// ending that first keeps the user's work.
#include <signal.h>

#include "platform/terminal/terminal_host.h"
#include "platform/terminal/terminal_signals.h"

namespace platform {

void TerminalHost::ActOnSignals() {
  // The shell's fg sends no continue to a job that runs in the background:
  // that it is the foreground again is seen here, at every wait.
  if (background_ && !TerminalIsAnothers()) continue_pending_ = true;
  if (end_pending_) EndForSignal();
  if (stop_pending_) {
    stop_pending_ = false;
    StopForShell();
  }
  if (continue_pending_) {
    continue_pending_ = false;
    TakeTerminalAgain();
  }
  if (resize_pending_) {
    resize_pending_ = false;
    CheckSize();
    Flush();
  }
}

void TerminalHost::StopForShell() {
  // The shell gets the terminal as it gave it: modes, cursor, no mouse
  // reports. Once the process goes on, the terminal is taken again.
  const int sig = PendingStopSignal();
  if (TerminalIsOurs()) {
    Flush();
    GiveTerminalBack();
  }
  StopBySignal(sig, PendingStopContinues());
  TakeWakeBytes();
  continue_pending_ = true;
}

void TerminalHost::TakeTerminalAgain() {
  // In the background the terminal is another job's; the next SIGCONT, when
  // the shell brings this one back, takes it.
  background_ = TerminalIsAnothers();
  if (background_) return;
  TakeTerminal();
  // Whatever was shown meanwhile, the whole picture is drawn anew.
  CheckSize();
  Flush();
}

void TerminalHost::EndForSignal() {
  const int sig = ending_signal_ != 0 ? ending_signal_ : DeferEnding(SIGTERM);
  WriteStandardOutput(KeepWork());
  WriteStandardOutput(TakeEndingNotes());
  Flush();
  PutTerminalBack();
  EndBySignal(sig);
}

void TerminalHost::WorkKeeperChanged(bool set, KeptOn on) {
  DeferEndingSignals(set, on == KeptOn::kEveryEndingSignal);
}

}  // namespace platform
