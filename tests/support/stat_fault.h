// SPDX-License-Identifier: MIT
// A fault of the file system that no folder or mode can make: every stat of
// a name that follows links (newfstatat with no flags, as stat() calls it)
// fails from now on with the error, in this process only. The calls that
// look at a link itself (lstat) or at a descriptor (fstat) still work, so a
// save can go on past its first look. Run it in a child process.
#pragma once

#include <string>

namespace testkit {

// Empty, or why the filter could not be installed.
std::string FailStatsFollowingLinks(int err);

}  // namespace testkit
