// SPDX-License-Identifier: MIT
#include "design/output_name.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace design {

using kit::Text80;

namespace {

// The byte length of the first `count` characters; in UTF-8 a character is a
// leading byte and the continuation bytes (10xxxxxx) after it.
size_t PrefixBytes(std::string_view name, size_t count, bool utf8) {
  if (!utf8) return std::min(name.size(), count);
  size_t characters = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    const bool continuation = (static_cast<unsigned char>(name[i]) & 0xC0) == 0x80;
    if (!continuation && characters++ == count) return i;
  }
  return name.size();
}

}  // namespace

std::string DerivedOutputName(std::string_view whole, bool utf8) {
  // Only the name after the last folder separator is shortened; cutting the
  // folder part would send the output somewhere else.
  const size_t slash = whole.rfind('/');
  const size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  std::string result(whole.substr(0, start));
  std::string_view name = whole.substr(start);

  const size_t dot = name.find('.');
  if (dot == std::string_view::npos) {
    name = name.substr(0, PrefixBytes(name, 8, utf8));
  } else {
    name = name.substr(0, dot);
  }
  result += name;
  result += ".PAS";
  return result;
}

void DeriveOutputName(Text80& file_name) {
  file_name = DerivedOutputName(file_name.View());
}

}  // namespace design
