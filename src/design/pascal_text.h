// SPDX-License-Identifier: MIT
// Texts written into the generated Pascal program.
#pragma once

#include <string>
#include <string_view>

namespace design {

// The text as a Pascal string constant that holds exactly its bytes: quoted,
// a single quote doubled, and each byte below 32 as a character constant #n
// between quoted pieces (such a byte could break the line or end the file).
// The constant always opens and closes with a quote.
std::string PascalQuoted(std::string_view text);

}  // namespace design
