// The bitmap font for the PNG pictures, read from a font in hex form: one
// line a character, "CODEPOINT:BITMAP", the code point in 4 to 6 hex digits
// and the bitmap 32 hex digits (8 x 16 pixels) or 64 (16 x 16), row by row.
// A cell is 8 pixels wide, so a code page 437 character whose glyph is 16
// wide, or missing, is an error: no glyph is made up or squeezed.
#include <array>
#include <cstdio>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/cp437.h"
#include "platform/files/regular_file_read.h"
#include "platform/pictures/picture_render.h"

namespace platform {

namespace {

// The whole of GNU Unifont's hex form, every plane, is well under this.
constexpr size_t kMaxFontBytes = 64u << 20;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool AllHex(std::string_view text) {
  for (char c : text)
    if (HexValue(c) < 0) return false;
  return !text.empty();
}

std::string CodePointName(char32_t cp) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
  return text;
}

// The code page 437 codes that show each Unicode character (0 and 32 both
// show a space).
std::unordered_map<char32_t, std::vector<int>> CodesByCodePoint() {
  std::unordered_map<char32_t, std::vector<int>> codes;
  for (int code = 0; code < 256; ++code)
    codes[Cp437ToUnicode(static_cast<uint8_t>(code))].push_back(code);
  return codes;
}

class FontReader {
 public:
  explicit FontReader(const std::string& path) : path_(path), codes_(CodesByCodePoint()) {}

  bool Read(std::string_view text, GlyphFont& font, std::string& error) {
    size_t at = 0;
    for (int number = 1; at < text.size(); ++number) {
      size_t end = text.find('\n', at);
      if (end == std::string_view::npos) end = text.size();
      if (!Line(number, text.substr(at, end - at), error)) return false;
      at = end + 1;
    }
    for (int code = 0; code < 256; ++code) {
      if (line_of_[code] == 0) {
        error = path_ + ": no glyph for " +
                CodePointName(Cp437ToUnicode(static_cast<uint8_t>(code))) +
                " (code page 437 code " + std::to_string(code) + ")";
        return false;
      }
    }
    font = font_;
    return true;
  }

 private:
  bool Fail(int number, const std::string& what, std::string& error) const {
    error = path_ + ":" + std::to_string(number) + ": " + what;
    return false;
  }

  bool Line(int number, std::string_view line, std::string& error) {
    size_t colon = line.find(':');
    if (line.empty()) return Fail(number, "empty line", error);
    if (colon == std::string_view::npos) return Fail(number, "no ':' after the code point", error);
    std::string_view point = line.substr(0, colon), bitmap = line.substr(colon + 1);
    if (point.size() < 4 || point.size() > 6 || !AllHex(point))
      return Fail(number, "the code point is not 4 to 6 hex digits", error);
    if (!AllHex(bitmap) || (bitmap.size() != 32 && bitmap.size() != 64))
      return Fail(number, "the bitmap is not 32 or 64 hex digits", error);
    char32_t cp = 0;
    for (char c : point) cp = cp * 16 + HexValue(c);
    if (cp > 0x10FFFF) return Fail(number, CodePointName(cp) + " is beyond Unicode", error);
    if (!seen_.emplace(cp, number).second)
      return Fail(number,
                  CodePointName(cp) + " again (first on line " + std::to_string(seen_[cp]) + ")",
                  error);
    auto used = codes_.find(cp);
    if (used == codes_.end()) return true;
    if (bitmap.size() != 32)
      return Fail(number,
                  CodePointName(cp) + " (code page 437 code " + std::to_string(used->second[0]) +
                      ") is 16 pixels wide; a cell takes 8",
                  error);
    std::array<uint8_t, 16> glyph{};
    for (size_t row = 0; row < 16; ++row)
      glyph[row] =
          static_cast<uint8_t>(HexValue(bitmap[2 * row]) * 16 + HexValue(bitmap[2 * row + 1]));
    for (int code : used->second) {
      font_.Glyphs[code] = glyph;
      line_of_[code] = number;
    }
    return true;
  }

  const std::string& path_;
  const std::unordered_map<char32_t, std::vector<int>> codes_;
  std::unordered_map<char32_t, int> seen_;  // the line each code point was on
  std::array<int, 256> line_of_{};          // 0: not found yet
  GlyphFont font_;
};

}  // namespace

std::string DefaultFontPath() {
  return "/usr/share/unifont/unifont.hex";
}

bool LoadGlyphFont(const std::string& hex_path, GlyphFont& font, std::string& error) {
  // Only a regular file, and only up to a bound: a folder, a device or a
  // FIFO named as the font is a mistake to report, not a read that fails
  // half-way, runs out of memory or waits for ever.
  std::string text, why;
  const RegularRead read = ReadRegularFile(hex_path, kMaxFontBytes, text, why);
  if (read == RegularRead::kTooLarge) {
    error = hex_path + ": " + why + ", too large for a font";
    return false;
  }
  if (read != RegularRead::kRead) {
    error = hex_path + ": cannot open: " + why;
    return false;
  }
  return FontReader(hex_path).Read(text, font, error);
}

}  // namespace platform
