// SPDX-License-Identifier: MIT
#include "design/pascal_text.h"

#include <cstdint>

#include "platform/ascii_text.h"

namespace design {

using platform::NumberToText;

// Builds the constant in one pass over the bytes, closing and reopening the quotes around each
// control byte: a, byte 9, b give 'a'#9'b'.
std::string PascalQuoted(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte < 32) {
      out += "'#";
      out += NumberToText(byte);
      out += '\'';
    } else if (c == '\'') {
      out += "''";
    } else {
      out += c;
    }
  }
  out += '\'';
  return out;
}

}  // namespace design
