// Writing all of some bytes to a descriptor.
#pragma once

#include <string_view>

namespace platform {

// Writes every byte, going on after an interrupted or partial write. A
// failure ends it silently: what writes here (the terminal, the standard
// output at the end) has nowhere left to report to. Calls nothing but
// write(2), so a signal handler may use it.
void WriteAll(int fd, std::string_view bytes);

}  // namespace platform
