// SPDX-License-Identifier: MIT
// Names and messages as the program prints them: nothing in them may steer
// the terminal. A control byte is shown as the display shows it in a file's
// contents, by its code page 437 glyph (ESC as ←, BEL as •, a line feed as
// ◙), so a name reads the same in a message as on the screen and a line
// stays one line.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// UTF-8 text with every character kept but the controls (C0, DEL and the
// C1 range U+0080 to U+009F), whose bytes, and every byte that is no part
// of a well-formed character, become their code page 437 glyphs.
std::string ShownText(std::string_view text);

}  // namespace platform
