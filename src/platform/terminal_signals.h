// The signals the terminal host answers. A handler can reach no object, so
// this is the one place where the process keeps state of its own: what it
// takes to put the terminal back, and the pipe that wakes the waiting host.
#pragma once

#include <termios.h>

#include <string_view>

namespace platform {

// Bytes the handlers write into the wake pipe.
constexpr char kWakeBreak = 'b';
constexpr char kWakeResize = 'r';

// From now on SIGINT and SIGWINCH wake the host through wake_fd; SIGTERM,
// SIGHUP, SIGQUIT and the crash signals put the terminal back (modes as
// saved, then the bytes given) and end the process by the same signal.
void InstallTerminalSignals(int tty_fd, const termios& saved, std::string_view restore_bytes,
                            int wake_fd);
// Puts the terminal back, once: later calls (and handlers) do nothing.
void RestoreTerminalOnce();
// The handlers go back to the system's defaults.
void RemoveTerminalSignals();

}  // namespace platform
