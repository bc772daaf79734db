// SPDX-License-Identifier: MIT
// The conversion run: one screen file into one Pascal source file, then the
// end of the program.
#pragma once

#include "designer/designer.h"
#include "platform/files/text_file.h"

namespace designer {

[[noreturn]] void ConvertScreenFile(Designer& d);
// The same run reading and writing through the given file, which the caller
// can look at when the run stops part-way.
[[noreturn]] void ConvertScreenFile(Designer& d, platform::TextFile& work_file);

}  // namespace designer
