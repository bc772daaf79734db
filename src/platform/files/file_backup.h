// SPDX-License-Identifier: MIT
// Keeping an old file under NAME~ (the name with a tilde, as careful editors
// do) before a save puts something else in its place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/display.h"

namespace platform {
class Host;
}  // namespace platform

namespace platform {

// The name is code page 437 bytes here, as everywhere above the platform.
std::string BackupNameOf(std::string_view name);

// What tells one version of a file from the next: another program's save
// changes its size or time, a file renamed over it the inode.
struct FileVersion {
  bool regular = false;  // a regular file stands there, links followed
  uint64_t device = 0, inode = 0, size = 0;
  int64_t modified_ns = 0;
  bool operator==(const FileVersion&) const = default;
};

// What a save to the name would replace.
struct ReplacedFile {
  bool regular = false;  // a regular file stands there, links followed
  uint64_t size = 0;
  std::string start;  // its first bytes, as many as asked for
  FileVersion version;
};

// Looks at the name. Nothing there (or a folder of the name that is a
// file), a folder, a device or a FIFO gives `regular` false: there is
// nothing to keep (or the save's own create tells why not). A name that
// cannot be looked at otherwise (an I/O error, no search permission, a loop
// of links), and a regular file that cannot be read, end the program with
// the run-time error report before anything is written, as opening it would.
ReplacedFile LookAtReplacedFile(Host& host, std::string_view name, size_t most);

// The line that tells where the old file went: "The old NAME was kept as
// KEPT.", both shown safely (shown_text.h). `kept` is UTF-8.
std::string KeptOldFileNote(std::string_view name, const std::string& kept);

// Keeps a copy of the regular file before a save replaces it and gives the
// path (UTF-8) where it went. NAME~ is always a new file, made beside it and
// renamed over whatever link or older backup of the user's stands there,
// never written through an existing name; where NAME~ cannot be had (the
// folder is not writable, a folder, a FIFO or another user's file holds the
// name), the copy goes to the rescue files' places, named after the file and
// the time. Only when no place at all takes it does the program end with
// the report, the file itself untouched.
std::string KeepBackup(Host& host, std::string_view name);

}  // namespace platform
