// The name of the generated source file, derived from the screen file's.
#pragma once

#include "kit/bounded_string.h"

namespace designer {

// SCREEN.txt gives SCREEN.PAS; a folder part is kept as it stands.
void DeriveOutputName(kit::Text80& file_name);

}  // namespace designer
