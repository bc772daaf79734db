// SPDX-License-Identifier: MIT
// Reading back a source this program generated: only its own lines, in its
// own order, with every number and text where the generator puts them. A file
// that differs anywhere else (a hand edit, another program's source) is
// refused with the line and what was expected there; nothing is guessed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "design/conversion_choices.h"

namespace design {

struct ParsedString {
  int Column = 1;
  int Row = 1;
  std::string Text;
  uint8_t Colour = 0;
  bool Blink = false;
};

struct ParsedField {
  char Type = 'S';  // S, R, I, B, W or L
  int Column = 2;
  int Row = 1;
  std::string Picture;
};

// The language a source is written in; convert writes each of them.
enum class SourceLanguage { kPascal, kC, kPython };

struct ParsedSource {
  SourceLanguage Language = SourceLanguage::kPascal;
  std::string Name;  // a C source's base name, which its identifiers come from
  uint8_t ScreenColour = 0;
  uint8_t TextColour = 0;
  std::array<std::string, 24> Rows;  // rows 1 to 24 as written, blanked
  std::vector<ParsedString> Strings;
  std::vector<ParsedField> Fields;
};

struct SourceParseError {
  int Line = 0;  // counted from 1; the line after the last when the file ends early
  std::string Message;
};

// Far more than the generator ever writes (24 rows, 40 fields and 40 strings
// come to some tens of KiB): a larger file is no source of this program.
inline constexpr size_t kMaxSourceBytes = 1u << 20;

// Whether the bytes begin as a generated source does, so that they are meant
// as one (and are to be read strictly) rather than as a screen file.
bool StartsAsGeneratedSource(std::string_view bytes);

// True with `source` filled, or false with `error` saying where and why. A
// source of any of the languages is read by its own reader.
bool ParseGeneratedSource(std::string_view bytes, ParsedSource& source, SourceParseError& error);

// The Pascal reader alone.
bool ParsePascalSource(std::string_view bytes, ParsedSource& source, SourceParseError& error);

// The generator's lines for the tables read back. For every file that
// parses they are its lines exactly: the reader takes nothing the generator
// would not write again.
std::vector<std::string> GeneratedLines(const ParsedSource& source);

// The choices a source was made with: its colours and each string's row,
// columns (from its column and its text's length), colour and blinking.
ConversionChoices ChoicesOf(const ParsedSource& source);

}  // namespace design
