// SPDX-License-Identifier: MIT
// Whether a file put into a folder under a generated source's name (a C
// source or header, a Python module) is one: read by the strict reader the
// program reads it with, so that the page's upload takes exactly the files
// convert, check and try take.
#pragma once

#include <string>
#include <string_view>

namespace design {

// The generated languages a file's name says (NAME.c, NAME.h, NAME.py,
// either case of the suffix), or false for any other name.
bool NamedAsCOrPythonSource(std::string_view name);

// "" when the bytes are the generated source the name says; otherwise the
// line that says why not (its line number and what was expected there).
std::string COrPythonSourceProblem(std::string_view name, std::string_view bytes);

}  // namespace design
