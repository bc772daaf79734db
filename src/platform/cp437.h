// SPDX-License-Identifier: MIT
// Code page 437, the display's character set, against Unicode.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

char32_t Cp437ToUnicode(uint8_t code);
// The code page 437 code of a Unicode character, or -1 when it has none.
int UnicodeToCp437(char32_t cp);
// The glyph a display cell shows for this code, as UTF-8.
std::string Cp437GlyphUtf8(uint8_t code);
// File names: code page 437 bytes to the host's UTF-8 and back. Bytes below
// 128 stand for themselves.
std::string Cp437NameToUtf8(std::string_view name);
std::string Utf8NameToCp437(std::string_view name);

}  // namespace platform
