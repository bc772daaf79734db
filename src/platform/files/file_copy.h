// SPDX-License-Identifier: MIT
// Copying a regular file's bytes into an open output by the kernel's own copy
// (a clone where the file system shares blocks), else in large blocks; the
// holes of a sparse file stay holes where the output can seek, so a backup of
// a huge sparse file costs neither the time nor the disk its size suggests.
#pragma once

#include <functional>

namespace platform {

struct CopyResult {
  int err = 0;           // 0, or the errno of the failure
  bool reading = false;  // the failure was the source's, not the output's
};

// Copies `from` (a regular file, read from its start) to `to` from its
// current place. `seekable`: `to` is a regular file, so holes may be left
// out and its size set at the end. `between` runs after every few blocks.
CopyResult CopyFileBytes(int from, int to, bool seekable, const std::function<void()>& between);

}  // namespace platform
