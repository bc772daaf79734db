// SPDX-License-Identifier: MIT
// A design converted into any of the target languages: the names of the
// files written and their bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "design/conversion_choices.h"
#include "design/screen_image.h"
#include "design/source_parser.h"

namespace design {

// "pascal", "c" or "python".
std::optional<SourceLanguage> LanguageNamed(std::string_view name);

// The output's name derived from the design's, as for Pascal (SCREEN.txt
// gives SCREEN.PAS) with the language's extension: SCREEN.c, SCREEN.py.
std::string DerivedTargetName(std::string_view design, SourceLanguage language);
// A C source's header: X.c gives X.h. The name must end in ".c".
std::string HeaderNameOf(std::string_view c_name);
// A C source's base name: its folder and its ".c" left out.
std::string BaseNameOf(std::string_view c_name);

// The form the conversion gives, as the reader of its Pascal source reads it.
ParsedSource ConvertedForm(const ScreenImage& image, const ConversionChoices& choices);

struct TargetFiles {
  std::string main;    // the source
  std::string header;  // a C source's header; empty for the others
};

// The files of the conversion into the language; `main_name` is the
// source's name, which a C source's identifiers come from.
TargetFiles ConvertTo(SourceLanguage language, const ScreenImage& image,
                      const ConversionChoices& choices, std::string_view main_name);

}  // namespace design
