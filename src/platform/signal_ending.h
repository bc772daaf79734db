// SPDX-License-Identifier: MIT
// Ending the process as a signal's default action would, so that whoever
// waits for it sees the same status: for the hosts' ending-signal paths,
// after their own clean-up. Async-signal-safe.
#pragma once

namespace platform {

// The default action back in place, the signal unblocked and raised again;
// should it not end the process, _exit with 128 + the signal.
[[noreturn]] void EndByDefaultAction(int sig);

}  // namespace platform
