// The Pascal source generator: the output file's name and every line of the
// generated program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "designer/colour_settings.h"
#include "designer/coloured_string_table.h"
#include "designer/designer.h"
#include "designer/field_table.h"
#include "designer/screen_image.h"
#include "kit/bounded_string.h"

// SCREEN.txt gives SCREEN.PAS; a folder part is kept as it stands.
void DeriveOutputName(Text80& file_name);
// The same rule on a name of any length. Its characters are its bytes (code
// page 437) unless `utf8`, where the cut to 8 characters counts characters.
std::string DerivedOutputName(std::string_view name, bool utf8 = false);

// The lines of the generated program, without their line ends.
std::vector<std::string> SourceLines(const ScreenImage& image, const FieldTable& fields,
                                     const ColourSettings& colours,
                                     const ColouredStringTable& strings);

// Writes the lines to the WorkFile, which the caller has created.
void WriteSourceFile(Designer& d);
