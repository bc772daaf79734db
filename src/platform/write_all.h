// SPDX-License-Identifier: MIT
// Writing all of some bytes to a descriptor.
#pragma once

#include <string_view>

namespace platform {

// Writes every byte, going on after an interrupted or partial write; 0 when
// all went out, else the errno of the failure (EIO for a write that took
// nothing). Callers with nowhere left to report to (the terminal, the
// standard output at the end) let a failure pass. Calls nothing but
// write(2), so a signal handler may use it.
int WriteAll(int fd, std::string_view bytes);

}  // namespace platform
