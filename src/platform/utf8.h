// SPDX-License-Identifier: MIT
// UTF-8, the host's encoding of names and of the terminal's text: one
// character read from the front of some bytes, and one written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

struct Utf8Character {
  enum class Status {
    kValid,     // a well-formed character of `length` bytes
    kInvalid,   // no character: `length` bytes began one and broke off
    kCutShort,  // the bytes ended inside a character: `length` of them so far
  };
  Status status = Status::kInvalid;
  char32_t code_point = 0;  // of a valid character only
  // At least 1. For an invalid or cut-short start, the longest run of bytes
  // that could still have begun a character (a byte that can begin none is
  // such a run of its own).
  size_t length = 1;
};

// The character at the start of `bytes`, which must not be empty. Only
// well-formed UTF-8 counts: no overlong forms, no surrogates, nothing above
// U+10FFFF.
Utf8Character DecodeUtf8(std::string_view bytes);

// Appends the UTF-8 bytes of a code point (at most U+10FFFF).
void AppendUtf8(std::string& out, char32_t code_point);

}  // namespace platform
