// SPDX-License-Identifier: MIT
// The cells as plain text: the glyphs the terminal host shows, as UTF-8
// lines without colours, for a pipe or a file rather than a terminal.
#pragma once

#include <string>

#include "platform/display.h"

namespace platform {

// The first `rows` rows, each without its trailing blanks, then a line feed.
std::string TextPicture(const CellBuffer& cells, int rows);

}  // namespace platform
