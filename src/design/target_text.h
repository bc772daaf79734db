// SPDX-License-Identifier: MIT
// What the C and Python targets share: the fields' kinds in each language,
// and the reading back of a source by writing it again.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "design/source_parser.h"

namespace design {

struct TargetKind {
  char type;                     // S, R, I, B, W or L
  std::string_view name;         // the runtime's kind: TEXT, REAL, ...
  std::string_view c_type;       // the member's C type; a text's is char[]
  std::string_view python_type;  // the dataclass member's type
  std::string_view range;        // as a comment says it
};

inline constexpr std::array<TargetKind, 6> kTargetKinds = {{
    {'S', "TEXT", "char", "str", "text"},
    {'R', "REAL", "double", "float", "real"},
    {'I', "INTEGER", "int", "int", "integer, -32768 to 32767"},
    {'B', "BYTE", "unsigned char", "int", "byte, 0 to 255"},
    {'W', "WORD", "unsigned short", "int", "word, 0 to 65535"},
    {'L', "LONGINT", "long", "int", "longint, -2147483648 to 2147483647"},
}};

const TargetKind& KindOfType(char type);
// The kind named, or nullptr.
const TargetKind* KindNamed(std::string_view name);
// The colour whose name, upper-cased, is `name`; -1 for none.
int ColourUpperNamed(std::string_view name);
std::string UpperColourName(int colour);

// At `pos` in `line`: `text`, stepped over; or a number of at most six
// digits, read and stepped over. False, with `pos` where it was for the
// text, when it does not stand there.
bool TakeLiteral(std::string_view line, size_t& pos, std::string_view text);
bool TakeNumber(std::string_view line, size_t& pos, int& value);

// The lines of bytes split at '\n'; false when the last line has no end.
bool SplitAtNewlines(std::string_view bytes, std::vector<std::string_view>& lines);

// The form read by a target's reader, checked as the Pascal reader checks a
// form (places, reading order, lengths); the error names `line`.
bool CheckForm(ParsedSource& form, int line, SourceParseError& error);

// True when `bytes` are exactly `written`; else the error names the first
// line that differs and what was expected there.
bool SameAsWritten(std::string_view bytes, std::string_view written, SourceParseError& error);

}  // namespace design
