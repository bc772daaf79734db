// SPDX-License-Identifier: MIT
// The run-time error report that ends the program after a failed file
// operation: "Runtime error 002 at 0A1F:0010." and the error number as exit code.
#pragma once

#include <cstdint>
#include <string>

#include "platform/display.h"

namespace platform {
class Host;
}  // namespace platform

namespace platform {

enum RunTimeErrorCode : int {
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kDiskReadError = 100,
  kDiskWriteError = 101,
  kReadOnlyFileSystem = 150,
};

// The report line, line end included.
std::string RunTimeErrorReport(int code, uint16_t segment, uint16_t offset);

// Keeps the user's work (Host::KeepWork), writes the report to standard
// output, then where the work was kept, and ends the program with the code.
[[noreturn]] void RunTimeError(Host& host, int code, uint16_t segment, uint16_t offset);

// The error number for a failed system call's errno.
int RunTimeErrorFromErrno(int err, int fallback);

}  // namespace platform
