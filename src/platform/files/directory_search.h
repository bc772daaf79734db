// SPDX-License-Identifier: MIT
// The directory search behind FileExists.
#pragma once

#include <string_view>

namespace platform {

// True when at least one entry (file or folder) matches the pattern, given in
// code page 437 bytes; * and ? are wildcards in the last name part, and a
// folder part names the folder searched. A name that names an entry exactly
// counts too, so a folder that cannot be listed hides nothing that is named.
// Every failure gives false.
bool DirectorySearch(std::string_view pattern);

}  // namespace platform
