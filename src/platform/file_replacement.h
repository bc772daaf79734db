// How a created file reaches its name. A regular file (or a name not yet
// taken) gets a temporary file beside it that replaces it only once it is
// complete, so a failed write leaves the old file as it was; a name that
// stands for something else (a device, a FIFO) is written directly.
#pragma once

#include <string>

namespace platform {

struct WriteTarget {
  enum class Kind { kMissing, kRegular, kDirectory, kOther };
  Kind kind = Kind::kMissing;
  std::string path;   // symbolic links followed: the file that gets replaced
  unsigned mode = 0;  // permission bits of an existing file
  unsigned owner = 0, group = 0;
};

// Follows symbolic links of the last name part and looks at what stands
// there. Returns 0 or the errno of the failure.
int FindWriteTarget(const std::string& name, WriteTarget& target);

struct OpenedOutput {
  int fd = -1;
  std::string temporary;  // empty when the target is written directly
};

// Opens the output for the target: a fresh temporary file in the target's
// folder, with the old file's permissions (or the usual ones for a new file),
// or the target itself when it is no regular file. Returns 0 or an errno;
// nothing is left behind on a failure.
int OpenOutput(const WriteTarget& target, OpenedOutput& out);

// Makes the written data the target's: flushed, closed and, for a temporary,
// renamed over the target. Returns 0 or an errno; the temporary is gone either
// way and the descriptor closed.
int FinishOutput(const WriteTarget& target, OpenedOutput& out);

// Closes and removes whatever OpenOutput made, reporting nothing.
void AbandonOutput(OpenedOutput& out);

// The folder part of a name ("." when it has none).
std::string FolderOf(const std::string& name);

}  // namespace platform
