// SPDX-License-Identifier: MIT
// The bytes that put text on the terminal's clipboard: xterm's OSC 52 with
// the text in base64. Pure, so that its bytes can be checked as they are.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// "ESC ] 52 ; c ; BASE64 BEL": the clipboard selection ("c") given the
// bytes of `utf8` as they are. A terminal that does not know the sequence
// ignores it.
std::string ClipboardSequence(std::string_view utf8);

}  // namespace platform
