// SPDX-License-Identifier: MIT
// Reading a named file only when it is a regular one, and only up to a bound:
// a folder, a device or a FIFO is refused before anything is read from it, so
// nothing waits or reads without end, and a huge file costs no memory.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

enum class RegularRead {
  kRead,        // `bytes` holds the whole file
  kMissing,     // no file of that name
  kNotRegular,  // a folder, a device, a FIFO, a socket
  kTooLarge,    // more than the bound; `bytes` holds its first `max_bytes`
  kFailed,      // it could not be opened or read (permissions, an I/O error)
};

// Opens the file for reading when it is a regular file: its descriptor, or
// -1 with `why` and `error` set as below.
int OpenRegularFile(const std::string& path, RegularRead& why, std::string& error);

// On anything but kRead `error` says why in a few words ("Permission denied",
// "Is a directory", "not a regular file", "larger than 64 MiB").
RegularRead ReadRegularFile(const std::string& path, size_t max_bytes, std::string& bytes,
                            std::string& error);

// "64 MiB", "1 KiB", "8 bytes": a bound as the messages give it.
std::string SizeText(size_t bytes);

}  // namespace platform
