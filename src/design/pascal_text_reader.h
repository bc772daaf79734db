// SPDX-License-Identifier: MIT
// Reading back a Pascal string constant as PascalQuoted writes it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace design {

// Reads the constant that starts at `pos` of `line`: quoted pieces (a quote
// doubled inside) and #n character constants, one after the other. True with
// the text and `pos` just past the constant only when the constant is
// exactly what PascalQuoted writes for that text.
bool ReadPascalQuoted(std::string_view line, size_t& pos, std::string& text);

}  // namespace design
