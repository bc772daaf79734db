// SPDX-License-Identifier: MIT
// How a created file reaches its name. Where it gives the same file back, a
// temporary file beside the name replaces it only once it is complete, so a
// failed write leaves the old file as it was: for a new name, and for a
// regular file with one link, not a symbolic link, whose owner and group the
// new file can keep, in a folder where the user may create and rename.
// Everything else (a link, a file with other names, another user's file, a
// file in a folder the user may not write, a device, a FIFO) is written in
// place through its name, as a plain open for writing would, so that links,
// owner, group and mode stay and the kernel's own link protections apply.
// The new file takes the old one's ACL and extended attributes too; where it
// cannot, or where the rename cannot reach the name (a file mounted on its
// own), the name is written in place after all. A file written in place is
// locked for the write, so two writers of one file take turns.
#pragma once

#include <string>

namespace platform {

struct WriteTarget {
  enum class Kind { kMissing, kRegular, kDirectory, kOther };
  Kind kind = Kind::kMissing;  // what the name stands for, links followed
  std::string path;            // the name itself; links are left to the kernel
  unsigned mode = 0;           // permission bits of an existing file
  unsigned owner = 0, group = 0;
  bool by_rename = false;    // replaced by a complete temporary, not in place
  unsigned new_mode = 0666;  // for a file made anew, before the umask
};

// Looks at what stands at the name and decides how it is replaced. Returns 0
// or the errno of the failure.
int FindWriteTarget(const std::string& name, WriteTarget& target);

struct OpenedOutput {
  int fd = -1;
  std::string temporary;  // empty when the target is written in place
  bool sync = false;      // a regular file, flushed to the disk when finished
  int note = -1;          // the temporary's note for the signal handlers
};

// Opens the output for the target: a fresh temporary file beside it with the
// old file's owner, group and permissions (or the usual ones for a new file),
// or the name itself. Returns 0 or an errno; nothing is left behind on a
// failure.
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
