// SPDX-License-Identifier: MIT
#include "support/fields.h"

namespace testkit {

void PutField(std::string& to, std::string_view field) {
  // "a:b" becomes "3:a:b"; the length lets a field hold colons itself.
  to += std::to_string(field.size()) + ":";
  to += field;
}

std::string TakeField(const std::string& from, size_t& pos) {
  const size_t colon = from.find(':', pos);
  // Without a colon pos stays put, so an empty result alone does not tell the end from an empty
  // field.
  if (colon == std::string::npos) return {};
  const size_t n = std::stoul(from.substr(pos, colon - pos));
  std::string field = from.substr(colon + 1, n);
  pos = colon + 1 + n;
  return field;
}

}  // namespace testkit
