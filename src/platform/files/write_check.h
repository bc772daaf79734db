// SPDX-License-Identifier: MIT
// Whether a file could be written at a path, asked before a name typed by
// the user is taken, so that a name that cannot be saved is refused with
// its reason instead of failing the save itself.
#pragma once

#include <string>

namespace platform {

// Empty when the path's folder is there and may be written in and the path
// is no folder; otherwise why not, in a few words ("no folder dir",
// "Permission denied", "a folder").
std::string WhyNotWritable(const std::string& path);

}  // namespace platform
