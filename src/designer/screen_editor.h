// The screen editor: a name, the file on the display, the pen (F1) and text
// typing (F2) until F10 saves.
#pragma once

#include "designer/designer.h"

namespace designer {

void EditScreen(Designer& d);
void TypeText(Designer& d);

}  // namespace designer
