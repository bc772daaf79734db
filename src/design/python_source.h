// SPDX-License-Identifier: MIT
// The Python target: a form as a module for the runtime in python/
// (screenform.py), and the strict reader of such a module.
#pragma once

#include <string>
#include <string_view>

#include "design/source_parser.h"

namespace design {

// The module NAME.py of the form, in UTF-8.
std::string PythonSourceBytes(const ParsedSource& form);

bool StartsAsPythonSource(std::string_view bytes);
// Reads a module PythonSourceBytes wrote: true only when it is exactly what
// PythonSourceBytes writes again for what was read.
bool ParsePythonSource(std::string_view bytes, ParsedSource& source, SourceParseError& error);

}  // namespace design
