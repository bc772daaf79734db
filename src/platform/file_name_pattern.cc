#include "platform/file_name_pattern.h"

#include <cstdint>
#include <vector>

namespace platform {

namespace {

// Stray bytes get values above every Unicode character, so they only match
// themselves, a ? or a *.
constexpr char32_t kStrayByteBase = 0x110000;

size_t SequenceLength(uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

std::vector<char32_t> Characters(std::string_view text) {
  std::vector<char32_t> out;
  size_t i = 0;
  while (i < text.size()) {
    auto lead = static_cast<uint8_t>(text[i]);
    size_t len = lead < 0x80 ? 1 : SequenceLength(lead);
    bool valid = lead < 0x80 || (len > 1 && i + len <= text.size());
    char32_t cp = len == 2 ? lead & 0x1F : len == 3 ? lead & 0x0F : lead & 0x07;
    for (size_t k = 1; valid && k < len; ++k) {
      auto b = static_cast<uint8_t>(text[i + k]);
      if ((b & 0xC0) != 0x80) valid = false;
      cp = (cp << 6) | (b & 0x3F);
    }
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
    } else if (valid) {
      out.push_back(cp);
      i += len;
    } else {
      out.push_back(kStrayByteBase + lead);
      ++i;
    }
  }
  return out;
}

}  // namespace

bool NameMatchesPattern(std::string_view name_text, std::string_view pattern_text) {
  std::vector<char32_t> name = Characters(name_text);
  std::vector<char32_t> pattern = Characters(pattern_text);
  // Greedy with a return to the last star: linear for one star, never worse
  // than name times pattern.
  size_t n = 0, p = 0;
  size_t star = SIZE_MAX, star_n = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == U'*') {
      star = p++;
      star_n = n;
    } else if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (star != SIZE_MAX) {
      p = star + 1;
      n = ++star_n;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == U'*') ++p;
  return p == pattern.size();
}

}  // namespace platform
