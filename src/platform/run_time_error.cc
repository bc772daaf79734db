// SPDX-License-Identifier: MIT
#include "platform/run_time_error.h"

#include <cerrno>
#include <cstdio>

#include "platform/host.h"

namespace platform {

std::string RunTimeErrorReport(int code, uint16_t segment, uint16_t offset) {
  char line[64];
  std::snprintf(line, sizeof line, "Runtime error %03d at %04X:%04X.\n", code, segment, offset);
  return line;
}

void RunTimeError(Host& host, int code, uint16_t segment, uint16_t offset) {
  // The user's work is kept before anything else can go wrong; the line that
  // says where follows the report, which stays the first line.
  const std::string kept = host.KeepWork();
  host.WriteStandardOutput(RunTimeErrorReport(code, segment, offset));
  if (!kept.empty()) host.WriteStandardOutput(kept);
  host.EndProgram(code);
}

int RunTimeErrorFromErrno(int err, int fallback) {
  switch (err) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      // Some folder of the name is missing or cannot be followed.
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY:
    case ENXIO:  // a FIFO nobody reads, a socket
      return kAccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskWriteError;
    case EROFS:
      return kReadOnlyFileSystem;
    default:
      return fallback;
  }
}

}  // namespace platform
