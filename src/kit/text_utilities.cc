// SPDX-License-Identifier: MIT
// The small utilities that sit with the screen layer.
#include "kit/text_utilities.h"

#include <algorithm>

#include "platform/files/directory_search.h"

namespace kit {

namespace {
std::string_view First255(std::string_view text) {
  return text.substr(0, std::min<size_t>(text.size(), 255));
}
}  // namespace

// The kit is kept in the call for its callers; the search is the same under
// every host, for it reads the file system alone.
bool FileExists(Kit& /*kit*/, std::string_view name) {
  return platform::DirectorySearch(First255(name));
}

uint8_t FirstCapitalPos(std::string_view text) {
  text = First255(text);
  for (size_t k = 0; k < text.size(); ++k) {
    const auto ch = static_cast<uint8_t>(text[k]);
    if (ch >= 'A' && ch <= 'Z') return static_cast<uint8_t>(k + 1);
  }
  return 0;
}

uint8_t FirstCapital(std::string_view text) {
  const uint8_t pos = FirstCapitalPos(text);
  return pos == 0 ? 0 : static_cast<uint8_t>(text[pos - 1]);
}

}  // namespace kit
