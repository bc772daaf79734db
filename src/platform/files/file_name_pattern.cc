// SPDX-License-Identifier: MIT
#include "platform/files/file_name_pattern.h"

#include <cstdint>
#include <vector>

#include "platform/utf8.h"

namespace platform {

namespace {

// Stray bytes get values above every Unicode character, so they only match
// themselves, a ? or a *.
constexpr char32_t kStrayByteBase = 0x110000;

std::vector<char32_t> Characters(std::string_view text) {
  std::vector<char32_t> out;
  while (!text.empty()) {
    const Utf8Character c = DecodeUtf8(text);
    if (c.status == Utf8Character::Status::kValid) {
      out.push_back(c.code_point);
      text.remove_prefix(c.length);
    } else {
      out.push_back(kStrayByteBase + static_cast<uint8_t>(text.front()));
      text.remove_prefix(1);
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
