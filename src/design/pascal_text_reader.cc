// SPDX-License-Identifier: MIT
#include "design/pascal_text_reader.h"

#include "design/pascal_text.h"

namespace design {

namespace {

bool ReadQuotedPiece(std::string_view line, size_t& pos, std::string& text) {
  ++pos;  // the opening quote
  while (pos < line.size()) {
    if (line[pos] != '\'') {
      text += line[pos++];
    } else if (pos + 1 < line.size() && line[pos + 1] == '\'') {
      text += '\'';
      pos += 2;
    } else {
      ++pos;  // the closing quote
      return true;
    }
  }
  return false;  // no closing quote
}

bool ReadCharacterConstant(std::string_view line, size_t& pos, std::string& text) {
  ++pos;  // the #
  int value = 0;
  size_t digits = 0;
  while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9' && digits < 4) {
    value = value * 10 + (line[pos++] - '0');
    ++digits;
  }
  if (digits == 0 || value > 255) return false;
  text += static_cast<char>(value);
  return true;
}

}  // namespace

bool ReadPascalQuoted(std::string_view line, size_t& pos, std::string& text) {
  const size_t start = pos;
  size_t at = pos;
  text.clear();
  while (at < line.size() && (line[at] == '\'' || line[at] == '#')) {
    const bool ok =
        line[at] == '\'' ? ReadQuotedPiece(line, at, text) : ReadCharacterConstant(line, at, text);
    if (!ok) return false;
  }
  if (at == start) return false;
  // Other spellings of the same text ('A'#66 for 'AB', #39 for '''') are
  // valid Pascal but not this program's.
  if (PascalQuoted(text) != line.substr(start, at - start)) return false;
  pos = at;
  return true;
}

}  // namespace design
