// SPDX-License-Identifier: MIT
// Individually coloured strings: pieces of a row picked with the cursor keys,
// each given a colour of its own and blanked in the screen image.
#pragma once

#include "designer/designer.h"

namespace designer {

void PickColouredStrings(Designer& d);
void ChooseStringColour(Designer& d, int j);

}  // namespace designer
