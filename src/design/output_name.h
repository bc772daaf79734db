// SPDX-License-Identifier: MIT
// The name of the generated source file, derived from the screen file's.
#pragma once

#include <string>
#include <string_view>

#include "kit/bounded_string.h"

namespace design {

// SCREEN.txt gives SCREEN.PAS; a folder part is kept as it stands.
void DeriveOutputName(kit::Text80& file_name);
// The same rule on a name of any length. Its characters are its bytes (code
// page 437) unless `utf8`, where the cut to 8 characters counts characters.
std::string DerivedOutputName(std::string_view name, bool utf8 = false);

}  // namespace design
