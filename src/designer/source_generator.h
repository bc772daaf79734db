// The Pascal source generator: every line of the generated program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "designer/colour_settings.h"
#include "designer/coloured_string_table.h"
#include "designer/designer.h"
#include "designer/field_table.h"
#include "designer/screen_image.h"
#include "platform/text_file.h"

namespace designer {

// The lines of the generated program, without their line ends.
std::vector<std::string> SourceLines(const ScreenImage& image, const FieldTable& fields,
                                     const ColourSettings& colours,
                                     const ColouredStringTable& strings);

// Writes the lines to the work file, which the caller has created.
void WriteSourceFile(const Designer& d, platform::TextFile& work_file);

}  // namespace designer
