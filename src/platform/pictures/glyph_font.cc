// SPDX-License-Identifier: MIT
// The bitmap font for the PNG pictures, read from a font in hex form: one
// line a character, "CODEPOINT:BITMAP", the code point in 4 to 6 hex digits
// and the bitmap 32 hex digits (8 x 16 pixels) or 64 (16 x 16), row by row.
// A cell is 8 pixels wide, so a code page 437 character whose glyph is 16
// wide, or missing, is an error: no glyph is made up or squeezed.
//
// The whole font is checked, but only the 256 glyphs a picture uses are
// kept: the file is read a block at a time and each line looked at once, so
// a font of every plane costs a few milliseconds and no more memory than a
// block. The glyphs then go into the user's cache, for the next read of the
// same file unchanged.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/files/regular_file_read.h"
#include "platform/pictures/glyph_cache.h"
#include "platform/pictures/picture_render.h"

namespace platform {

namespace {

// The whole of GNU Unifont's hex form, every plane, is well under this.
constexpr size_t kMaxFontBytes = 64u << 20;
constexpr char32_t kUnicodeEnd = 0x110000;

constexpr std::array<int8_t, 256> kHexValues = [] {
  std::array<int8_t, 256> values{};
  values.fill(-1);
  for (int c = 0; c < 10; ++c) values['0' + c] = static_cast<int8_t>(c);
  for (int c = 0; c < 6; ++c) {
    values['A' + c] = static_cast<int8_t>(10 + c);
    values['a' + c] = static_cast<int8_t>(10 + c);
  }
  return values;
}();

int HexValue(char c) {
  return kHexValues[static_cast<uint8_t>(c)];
}

bool AllHex(std::string_view text) {
  for (char c : text)
    if (HexValue(c) < 0) return false;
  return !text.empty();
}

constexpr uint64_t EveryByte(uint8_t b) {
  return 0x0101010101010101u * b;
}

// Whether each of eight ASCII bytes lies in lo..hi: its top bit set in the
// result. Byte by byte no sum carries over, as every byte is below 0x80.
constexpr uint64_t InRange(uint64_t x, uint8_t lo, uint8_t hi) {
  return (x + EveryByte(static_cast<uint8_t>(0x80 - lo))) &
         ~(x + EveryByte(static_cast<uint8_t>(0x7F - hi))) & EveryByte(0x80);
}

// AllHex for a bitmap (32 or 64 digits), eight characters at a time: the
// bitmaps of every line of a large font go through here.
bool BitmapHex(std::string_view bitmap) {
  for (size_t at = 0; at < bitmap.size(); at += 8) {
    uint64_t w = 0;
    std::memcpy(&w, bitmap.data() + at, 8);
    if (w & EveryByte(0x80)) return false;
    const uint64_t hex = InRange(w, '0', '9') | InRange(w | EveryByte(0x20), 'a', 'f');
    if (hex != EveryByte(0x80)) return false;
  }
  return true;
}

std::string CodePointName(char32_t cp) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
  return text;
}

// The code point of a well-formed line's first field.
char32_t CodePointOf(std::string_view point) {
  char32_t cp = 0;
  for (char c : point) cp = cp * 16 + static_cast<char32_t>(HexValue(c));
  return cp;
}

// The code page 437 codes by the Unicode character they show (0 and 32 both
// show a space), sorted by character, then code.
struct CodeOf {
  char32_t cp;
  int code;
  bool operator<(const CodeOf& other) const {
    return cp != other.cp ? cp < other.cp : code < other.code;
  }
};

std::array<CodeOf, 256> CodesByCodePoint() {
  std::array<CodeOf, 256> codes{};
  for (int code = 0; code < 256; ++code)
    codes[code] = {Cp437ToUnicode(static_cast<uint8_t>(code)), code};
  std::sort(codes.begin(), codes.end());
  return codes;
}

enum class Scan { kDone, kStopped, kFailed };

// Calls `line` with each line of the open file, numbered from 1, until it
// returns false; the last line may go without its line end. A file beyond
// the bound, or one that cannot be read, is an error.
Scan ScanLines(int fd, const std::string& path,
               const std::function<bool(int, std::string_view)>& line, std::string& error) {
  static constexpr size_t kBlock = 64 << 10;
  std::vector<char> block(kBlock);
  std::string carried;  // a line begun in the block before
  size_t total = 0;
  int number = 0;
  for (;;) {
    const ssize_t n = read(fd, block.data(), kBlock);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = path + ": cannot read: " + std::strerror(errno);
      return Scan::kFailed;
    }
    if (n == 0) break;
    total += static_cast<size_t>(n);
    if (total > kMaxFontBytes) {
      error = path + ": larger than " + SizeText(kMaxFontBytes) + ", too large for a font";
      return Scan::kFailed;
    }
    const char* at = block.data();
    const char* const end = at + n;
    while (const char* line_end = static_cast<const char*>(std::memchr(at, '\n', end - at))) {
      std::string_view text(at, static_cast<size_t>(line_end - at));
      if (!carried.empty()) text = carried.append(text);
      if (!line(++number, text)) return Scan::kStopped;
      carried.clear();
      at = line_end + 1;
    }
    carried.append(at, end);
  }
  if (!carried.empty() && !line(++number, carried)) return Scan::kStopped;
  return Scan::kDone;
}

class FontReader {
 public:
  FontReader(int fd, const std::string& path) : fd_(fd), path_(path) {
    for (const CodeOf& c : codes_)
      if (c.cp < used_.size()) used_[c.cp] = true;
  }

  bool Read(GlyphFont& font, std::string& error) {
    auto line = [&](int number, std::string_view text) { return Line(number, text, error); };
    const Scan scan = ScanLines(fd_, path_, line, error);
    if (scan == Scan::kFailed) return false;
    if (scan == Scan::kStopped) {
      if (!again_) return false;
      return Fail(again_line_,
                  CodePointName(again_cp_) + " again (first on line " +
                      std::to_string(FirstLineOf(again_cp_)) + ")",
                  error);
    }
    for (int code = 0; code < 256; ++code) {
      if (!found_[code]) {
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
    if (line.empty()) return Fail(number, "empty line", error);
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return Fail(number, "no ':' after the code point", error);
    std::string_view point = line.substr(0, colon), bitmap = line.substr(colon + 1);
    if (point.size() < 4 || point.size() > 6 || !AllHex(point))
      return Fail(number, "the code point is not 4 to 6 hex digits", error);
    if ((bitmap.size() != 32 && bitmap.size() != 64) || !BitmapHex(bitmap))
      return Fail(number, "the bitmap is not 32 or 64 hex digits", error);
    const char32_t cp = CodePointOf(point);
    if (cp >= kUnicodeEnd) return Fail(number, CodePointName(cp) + " is beyond Unicode", error);
    uint64_t& word = seen_[cp / 64];
    const uint64_t bit = uint64_t{1} << (cp % 64);
    if (word & bit) {
      // Where it came first is looked up only now, by reading again.
      again_ = true, again_cp_ = cp, again_line_ = number;
      return false;
    }
    word |= bit;
    if (cp >= used_.size() || !used_[cp]) return true;
    return Take(number, cp, bitmap, error);
  }

  // A glyph code page 437 shows, for every code that shows it.
  bool Take(int number, char32_t cp, std::string_view bitmap, std::string& error) {
    auto first = std::lower_bound(codes_.begin(), codes_.end(), CodeOf{cp, -1});
    if (bitmap.size() != 32)
      return Fail(number,
                  CodePointName(cp) + " (code page 437 code " + std::to_string(first->code) +
                      ") is 16 pixels wide; a cell takes 8",
                  error);
    std::array<uint8_t, 16> glyph{};
    for (size_t row = 0; row < 16; ++row)
      glyph[row] =
          static_cast<uint8_t>(HexValue(bitmap[2 * row]) * 16 + HexValue(bitmap[2 * row + 1]));
    for (auto c = first; c != codes_.end() && c->cp == cp; ++c) {
      font_.Glyphs[c->code] = glyph;
      found_[c->code] = true;
    }
    return true;
  }

  // The line a code point first came on; the lines before it are well formed.
  int FirstLineOf(char32_t cp) const {
    int first = 0;
    std::string ignored;
    if (lseek(fd_, 0, SEEK_SET) != 0) return 0;
    ScanLines(
        fd_, path_,
        [&](int number, std::string_view text) {
          const size_t colon = text.find(':');
          if (colon == std::string_view::npos || CodePointOf(text.substr(0, colon)) != cp)
            return true;
          first = number;
          return false;
        },
        ignored);
    return first;
  }

  const int fd_;
  const std::string& path_;
  const std::array<CodeOf, 256> codes_ = CodesByCodePoint();
  // Code page 437 shows characters of the first plane alone.
  std::vector<bool> used_ = std::vector<bool>(0x10000);
  std::vector<uint64_t> seen_ = std::vector<uint64_t>(kUnicodeEnd / 64);
  std::array<bool, 256> found_{};
  bool again_ = false;  // stopped at a code point seen before
  char32_t again_cp_ = 0;
  int again_line_ = 0;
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
  RegularRead why = RegularRead::kRead;
  std::string reason;
  const int fd = OpenRegularFile(hex_path, why, reason);
  if (fd < 0) {
    error = hex_path + ": cannot open: " + reason;
    return false;
  }
  // The glyphs kept from the last read of this very file, unchanged since,
  // spare reading it whole again.
  struct stat st {};
  const bool stamped = fstat(fd, &st) == 0;
  char* absolute = realpath(hex_path.c_str(), nullptr);
  const std::string where = absolute != nullptr ? absolute : "";
  std::free(absolute);
  const std::string cache = stamped && !where.empty() ? GlyphCachePath() : "";
  if (ReadGlyphCache(cache, where, st, font)) {
    close(fd);
    return true;
  }
  const bool read = FontReader(fd, hex_path).Read(font, error);
  close(fd);
  if (read) WriteGlyphCache(cache, where, st, font);
  return read;
}

}  // namespace platform
