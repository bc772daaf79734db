// SPDX-License-Identifier: MIT
// The command line's answer to the signals that end a process: the temporary
// file being written beside an output is removed first, as the full-screen
// program does, so that no hidden .NAME.XXXXXX is left behind. A signal that
// was ignored when the program started (nohup, a background job) stays so.
#pragma once

namespace platform {

void InstallCommandSignals();

}  // namespace platform
