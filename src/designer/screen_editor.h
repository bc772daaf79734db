// SPDX-License-Identifier: MIT
// The screen editor: a name, the file on the display, the pen (F1) and text
// typing (F2) until F10 saves.
#pragma once

#include "designer/designer.h"

namespace designer {

void EditScreen(Designer& d);
// Text typing until F1 or F10, the key it gives.
kit::KeyCode TypeText(Designer& d);

}  // namespace designer
