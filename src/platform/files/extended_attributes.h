// SPDX-License-Identifier: MIT
// A file's extended attributes, its access ACL among them (the
// "system.posix_acl_access" attribute), carried over to a file that takes
// its place, so a save or a backup neither drops nor widens them.
#pragma once

#include <string>

namespace platform {

// Makes the open file `to` hold the extended attributes of the file at
// `from` (links followed), and no others. True when all were carried over
// (or there were none); false when one could not be read, set or removed,
// so `to` may hold only some.
bool CopyExtendedAttributes(const std::string& from, int to);

}  // namespace platform
