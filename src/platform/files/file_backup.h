// Keeping an old file under NAME~ (the name with a tilde, as careful editors
// do) before a save puts something else in its place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/host.h"

namespace platform {

// The name is code page 437 bytes here, as everywhere above the platform.
std::string BackupNameOf(std::string_view name);

// What a save to the name would replace.
struct ReplacedFile {
  bool regular = false;  // a regular file stands there, links followed
  uint64_t size = 0;
  std::string start;  // its first bytes, as many as asked for
};

// Looks at the name. Nothing there, a folder, a device or a FIFO, or a name
// that cannot be looked at, gives `regular` false: there is nothing to keep
// (or the save's own create tells why not). A regular file that cannot be
// read ends the program with the run-time error report, as opening it would.
ReplacedFile LookAtReplacedFile(Host& host, std::string_view name, size_t most);

// Copies the regular file to BackupNameOf(name): an older backup is replaced
// like any created file, a new one gets the old file's permissions. A failure
// ends the program with the report, and the file itself stays untouched.
void KeepBackup(Host& host, std::string_view name);

}  // namespace platform
