// SPDX-License-Identifier: MIT
#include "design/target_text.h"

#include <algorithm>

#include "design/colour_settings.h"
#include "design/design_conversion.h"

namespace design {

// Provides the lookups, small scanning steps and final checks that readers of C and Python sources
// can build on. A form is validated by writing it as Pascal and running the Pascal reader over it,
// so the rules for places and lengths live in one place. Exactness is tested by comparing a file
// with its rewritten text. Unknown type characters fall back to the first kind, text.
const TargetKind& KindOfType(char type) {
  for (const TargetKind& k : kTargetKinds)
    if (k.type == type) return k;
  return kTargetKinds[0];
}

const TargetKind* KindNamed(std::string_view name) {
  for (const TargetKind& k : kTargetKinds)
    if (k.name == name) return &k;
  return nullptr;
}

std::string UpperColourName(int colour) {
  std::string name(ColourNames[static_cast<size_t>(colour & 15)]);
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return name;
}

int ColourUpperNamed(std::string_view name) {
  for (int c = 0; c < 16; ++c)
    if (UpperColourName(c) == name) return c;
  return -1;
}

bool TakeLiteral(std::string_view line, size_t& pos, std::string_view text) {
  if (line.substr(pos, text.size()) != text) return false;
  pos += text.size();
  return true;
}

// Looser than LineScan::Number: 007 reads as 7 and no sign is taken. Six digits fit an int; a
// seventh stays unread at pos. Without any digit pos does not move, but value becomes 0.
bool TakeNumber(std::string_view line, size_t& pos, int& value) {
  const size_t start = pos;
  value = 0;
  while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9' && pos - start < 6) {
    value = value * 10 + (line[pos++] - '0');
  }
  return pos > start;
}

bool SplitAtNewlines(std::string_view bytes, std::vector<std::string_view>& lines) {
  size_t start = 0;
  for (size_t end; (end = bytes.find('\n', start)) != std::string_view::npos; start = end + 1) {
    lines.push_back(bytes.substr(start, end - start));
  }
  // A last piece without a line end is not added to lines; it shows in the result alone.
  return start == bytes.size();
}

bool CheckForm(ParsedSource& form, int line, SourceParseError& error) {
  // The Pascal source of the same tables, read by the Pascal reader: one set
  // of rules for what a form may hold, whatever its language.
  ParsedSource checked;
  SourceParseError why;
  // Must come before GeneratedLines, which copies at most 40 of each and would hide the surplus.
  if (form.Fields.size() > 40 || form.Strings.size() > 40) {
    error = {line, "more than 40 fields or coloured strings"};
    return false;
  }
  // Places far off the screen would not survive the Pascal tables' 16 bits.
  const auto off = [](int column, int row) {
    // Without this, column 65537 would become 1 in the 16-bit cast and pass as valid.
    return column < 0 || column > 999 || row < 0 || row > 999;
  };
  for (const ParsedField& f : form.Fields) {
    if (off(f.Column, f.Row)) {
      error = {line, "a field stands outside rows 1 to 24, columns 2 to 81"};
      return false;
    }
  }
  for (const ParsedString& s : form.Strings) {
    if (off(s.Column, s.Row)) {
      error = {line, "a string does not lie on rows 1 to 24, columns 1 to 80"};
      return false;
    }
  }
  if (!ParsePascalSource(SourceFileBytes(GeneratedLines(form)), checked, why)) {
    // The line in why counts lines of the temporary Pascal text, so the caller's line replaces it
    // and the message alone is kept.
    error = {line, why.Message};
    return false;
  }
  return true;
}

bool SameAsWritten(std::string_view bytes, std::string_view written, SourceParseError& error) {
  if (bytes == written) return true;
  std::vector<std::string_view> have, want;
  SplitAtNewlines(bytes, have);
  SplitAtNewlines(written, want);
  // Ends as the number of equal leading lines, so k + 1 is the first line that differs.
  size_t k = 0;
  while (k < have.size() && k < want.size() && have[k] == want[k]) ++k;
  if (k < want.size()) {
    error = {static_cast<int>(k) + 1, "expected \"" + std::string(want[k]) + "\""};
  } else if (k < have.size()) {
    error = {static_cast<int>(k) + 1, "the file goes on after its last line"};
  } else {
    // All complete lines agree, so the difference lies in an unfinished piece after them, which
    // SplitAtNewlines leaves out.
    error = {static_cast<int>(k) + 1, "the last line does not end with a line end"};
  }
  return false;
}

}  // namespace design
