// The conversion run: one screen file into one Pascal source file, then the
// end of the program.
#pragma once

#include "designer/designer.h"

namespace designer {

[[noreturn]] void ConvertScreenFile(Designer& d);

}  // namespace designer
