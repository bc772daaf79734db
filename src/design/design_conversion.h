// SPDX-License-Identifier: MIT
// The conversion without its dialogue: a screen file's image and the choices
// in, the generated source out, by the same steps and the same generator as
// the interactive run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "design/conversion_choices.h"
#include "design/screen_image.h"
#include "design/screen_sheet.h"

namespace design {

// Whether a string's row and columns lie on rows 1 to 24, columns 1 to 80
// (a piece without text ends one column before it starts), its colour 0 to 15.
bool ChoiceOnScreen(const ColouredStringChoice& s);

// The lines of the generated source: the field scan, then each string as the
// picking takes it (the text the redisplayed row shows, then blanked), in
// the order given, then the generator.
std::vector<std::string> ConvertDesign(const ScreenImage& loaded, const ConversionChoices& choices);

// The file's bytes: each line followed by 13 10, as the text file writes it.
std::string SourceFileBytes(const std::vector<std::string>& lines);

}  // namespace design
