// SPDX-License-Identifier: MIT
// The C target: a form as a C source and its header, for the runtime in c/
// (screenform.h), and the strict reader of such a source.
#pragma once

#include <string>
#include <string_view>

#include "design/source_parser.h"

namespace design {

// The identifiers' prefix for a base name: lower case, every character but
// a letter, digit or underscore as '_', and "form_" in front where the name
// would begin with a digit or an underscore, or be the runtime's own "sf".
std::string CPrefixOf(std::string_view base);

// Whether a base name can stand in the C source (in its #include and its
// comments): printable ASCII without '"', '\\', '?' or '*'. Empty when it
// can, else why not.
std::string CBaseProblem(std::string_view base);

// The source NAME.c and the header NAME.h of the form, for base name NAME.
std::string CSourceBytes(const ParsedSource& form, std::string_view base);
std::string CHeaderBytes(const ParsedSource& form, std::string_view base);

bool StartsAsCSource(std::string_view bytes);
// Reads a source CSourceBytes wrote: true only when it is exactly what
// CSourceBytes writes again for what was read (its Name the base name).
bool ParseCSource(std::string_view bytes, ParsedSource& source, SourceParseError& error);
// Whether the bytes are a header CHeaderBytes wrote, for any form.
bool ParseCHeader(std::string_view bytes, SourceParseError& error);

}  // namespace design
