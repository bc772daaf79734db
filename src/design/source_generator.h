// SPDX-License-Identifier: MIT
// The Pascal source generator: every line of the generated program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "design/colour_settings.h"
#include "design/coloured_string_table.h"
#include "design/field_table.h"
#include "design/screen_image.h"
#include "platform/files/text_file.h"

namespace design {

// The lines of the generated program, without their line ends.
std::vector<std::string> SourceLines(const ScreenImage& image, const FieldTable& fields,
                                     const ColourSettings& colours,
                                     const ColouredStringTable& strings);

// Writes the lines to the work file, which the caller has created.
void WriteSourceFile(const ScreenImage& image, const FieldTable& fields,
                     const ColourSettings& colours, const ColouredStringTable& strings,
                     platform::TextFile& work_file);

}  // namespace design
