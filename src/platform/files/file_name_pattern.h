// SPDX-License-Identifier: MIT
// Matching a directory entry's name against a search pattern: * stands for any
// run of characters, ? for exactly one; everything else, [ and \ included,
// stands for itself. Both are UTF-8 and compared character by character, so ?
// matches one accented letter; a byte that is no valid UTF-8 counts as one
// character of its own.
#pragma once

#include <string_view>

namespace platform {

bool NameMatchesPattern(std::string_view name, std::string_view pattern);

}  // namespace platform
