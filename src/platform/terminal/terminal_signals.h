// SPDX-License-Identifier: MIT
// The signals the terminal host answers. A handler can reach no object, so
// this is the one place where the process keeps state of its own: what it
// takes to put the terminal back, and the pipe that wakes the waiting host.
//
// - SIGINT and SIGWINCH wake the host (a break, a resize).
// - SIGTSTP, SIGTTIN and SIGTTOU wake it to give the terminal back and stop;
//   SIGCONT wakes it to take the terminal again, once the process is the
//   terminal's foreground. A process in the background has no terminal to
//   give back and stops at once. These four interrupt the call they come in
//   (no SA_RESTART), so that no wait outlives a stop.
// - SIGHUP and SIGTERM end the process; while the host keeps work of the user
//   (DeferEndingSignals) they wake it instead, so that it can keep that work
//   first, and end the process themselves only if it has not ended within a
//   few seconds. SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM and SIGPIPE do the same
//   where the host asks for every ending signal.
// - Every other signal whose default is to end the process (those five
//   otherwise, the crash signals, ...) removes the temporary files being
//   written, puts the terminal back and ends the process by itself.
// - SIGXFSZ is ignored: writing past a file-size limit fails as a write.
#pragma once

#include <termios.h>

#include <string_view>

namespace platform {

// Bytes the handlers write into the wake pipe.
constexpr char kWakeBreak = 'b';
constexpr char kWakeResize = 'r';
constexpr char kWakeEnd = 'e';
constexpr char kWakeStop = 'z';
constexpr char kWakeContinue = 'c';

// The restore bytes are written, and the saved modes set, wherever the
// terminal is given back.
void InstallTerminalSignals(int tty_fd, const termios& saved, std::string_view restore_bytes,
                            int wake_fd);
// What putting the terminal back sends, from now on.
void ReplaceRestoreBytes(std::string_view restore_bytes);
// Puts the terminal back, once: later calls (and handlers) do nothing.
void RestoreTerminalOnce();
// The handlers go back to the system's defaults.
void RemoveTerminalSignals();

// Whether this process is the terminal's foreground (the terminal is its own).
bool TerminalIsOurs();
// Whether another process group is the terminal's foreground: this one is
// in the background. (Not so for a file that is no terminal.)
bool TerminalIsAnothers();
// Puts the terminal back for a while (a stop); it may be taken again. In
// the background it does nothing: the terminal went back at the stop.
void GiveTerminalBack();
// The stop signal that woke the host, or SIGTSTP.
int PendingStopSignal();
// How many continues had come when that stop came.
unsigned PendingStopContinues();
// Stops the process as the signal would have, and returns once it goes on;
// not at all if a continue has come since `continues_seen` were counted.
void StopBySignal(int sig, unsigned continues_seen);

// While on, SIGHUP and SIGTERM wake the host instead of ending the process;
// with `every`, so do SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM and SIGPIPE.
void DeferEndingSignals(bool on, bool every = false);
// The signal whose ending waits for the host, or 0. `sig` becomes it when
// none does; from then on the host has a few seconds to end.
int DeferEnding(int sig);
// Ends the process by the signal, as its default would: the temporary files
// removed first.
[[noreturn]] void EndBySignal(int sig);

}  // namespace platform
