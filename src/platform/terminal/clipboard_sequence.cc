// SPDX-License-Identifier: MIT
#include "platform/terminal/clipboard_sequence.h"

#include <algorithm>
#include <cstdint>

namespace platform {

// Writes the text in base64, three bytes to four digits, between the sequence's opening and its
// closing BEL.
std::string ClipboardSequence(std::string_view utf8) {
  static constexpr std::string_view kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out = "\x1b]52;c;";
  // Groups round up, so 4 bytes need (4 + 2) / 3 * 4 = 8 digits; the 1 is the BEL.
  out.reserve(out.size() + (utf8.size() + 2) / 3 * 4 + 1);
  for (size_t i = 0; i < utf8.size(); i += 3) {
    const size_t n = std::min<size_t>(3, utf8.size() - i);
    uint32_t v = 0;
    for (size_t k = 0; k < 3; ++k) {
      // Absent bytes count as zeros, which keeps the first byte on top: "M" alone is 0x4D0000 and
      // gives "TQ==".
      v = v << 8 | (k < n ? static_cast<uint8_t>(utf8[i + k]) : 0u);
    }
    // n bytes give n + 1 digits; '=' pads the group to four.
    for (size_t k = 0; k < 4; ++k) {
      out.push_back(k <= n ? kDigits[(v >> (18 - 6 * k)) & 63] : '=');
    }
  }
  out += '\a';
  return out;
}

}  // namespace platform
