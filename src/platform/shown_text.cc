// SPDX-License-Identifier: MIT
#include "platform/shown_text.h"

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace platform {

namespace {

// Decodes the text one character at a time and keeps a well-formed one unless it is a control. The
// bytes of anything else become glyphs one by one, so U+0085, the bytes C2 85, is shown as two
// glyphs.
bool IsControl(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

}  // namespace

std::string ShownText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const Utf8Character c = DecodeUtf8(text);
    const std::string_view bytes = text.substr(0, c.length);
    text.remove_prefix(c.length);
    if (c.status == Utf8Character::Status::kValid && !IsControl(c.code_point)) {
      out += bytes;
      continue;
    }
    for (const char b : bytes) out += Cp437GlyphUtf8(static_cast<uint8_t>(b));
  }
  return out;
}

}  // namespace platform
