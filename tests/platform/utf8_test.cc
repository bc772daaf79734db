// SPDX-License-Identifier: MIT
// The one UTF-8 decoder and encoder, by golden bytes.
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

using Status = Utf8Character::Status;

TEST(DecodeUtf8, TakesOneCharacterFromTheFront) {
  struct Case {
    const char* why;
    // A std::string, so that the byte 0 can be a case; it is built by count because a literal
    // holding only NUL would give an empty string.
    std::string bytes;
    // kCutShort means that more bytes could still complete the character; kInvalid means that none
    // could. F0 9F at the end of the input is cut short, while C3 followed by 't' is already
    // wrong.
    Status status;
    char32_t code_point;
    // For bad input, the bytes that still formed a possible start. E2 95 't' gives 2, so the 't'
    // is left to be decoded next; E0 80 AF gives 1, because 80 can never follow E0.
    size_t length;
  };
  const Case cases[] = {
      {"a byte below 128", "az", Status::kValid, U'a', 1},
      {"the byte 0", std::string(1, '\0'), Status::kValid, 0, 1},
      {"two bytes", "\xC3\xA9x", Status::kValid, 0xE9, 2},
      {"the smallest of two bytes", "\xC2\x80", Status::kValid, 0x80, 2},
      {"three bytes", "\xE2\x95\x90", Status::kValid, 0x2550, 3},
      {"the largest of three bytes", "\xEF\xBF\xBF", Status::kValid, 0xFFFF, 3},
      {"four bytes", "\xF0\x9F\x98\x80", Status::kValid, 0x1F600, 4},
      {"the largest code point", "\xF4\x8F\xBF\xBF", Status::kValid, 0x10FFFF, 4},
      {"a follower alone", "\x80", Status::kInvalid, 0, 1},
      {"an overlong lead C0", "\xC0\xAF", Status::kInvalid, 0, 1},
      {"an overlong lead C1", "\xC1\xBF", Status::kInvalid, 0, 1},
      {"no lead from F5 on", "\xF5\x80\x80\x80", Status::kInvalid, 0, 1},
      {"the byte FF", "\xFF", Status::kInvalid, 0, 1},
      {"a lead then a plain byte", "\xC3t", Status::kInvalid, 0, 1},
      {"a break after two of three", "\xE2\x95t", Status::kInvalid, 0, 2},
      {"a break after three of four", "\xF0\x9F\x98t", Status::kInvalid, 0, 3},
      {"an overlong three-byte form", "\xE0\x80\xAF", Status::kInvalid, 0, 1},
      {"a surrogate", "\xED\xA0\x80", Status::kInvalid, 0, 1},
      {"an overlong four-byte form", "\xF0\x8F\xBF\xBF", Status::kInvalid, 0, 1},
      {"above U+10FFFF", "\xF4\x90\x80\x80", Status::kInvalid, 0, 1},
      {"cut short after the lead", "\xE2", Status::kCutShort, 0, 1},
      {"cut short after two of four", "\xF0\x9F", Status::kCutShort, 0, 2},
      {"cut short after three of four", "\xF0\x9F\x98", Status::kCutShort, 0, 3},
  };
  for (const Case& c : cases) {
    const Utf8Character got = DecodeUtf8(c.bytes);
    EXPECT_EQ(got.status, c.status) << c.why;
    EXPECT_EQ(got.length, c.length) << c.why;
    // Rows that are not valid hold 0 only as a filler, so their code point is not compared.
    if (c.status == Status::kValid) {
      EXPECT_EQ(got.code_point, c.code_point) << c.why;
    }
  }
}

TEST(AppendUtf8, WritesTheShortestForm) {
  struct Case {
    char32_t code_point;
    std::string bytes;
  };
  // The values sit on both sides of each change in length: 7F and 80, 7FF and 800, FFFF and 10000.
  const Case cases[] = {
      {U'A', "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0x263A, "\xE2\x98\xBA"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const Case& c : cases) {
    // Starting with "x" shows that the bytes are added behind what the string already holds.
    std::string out = "x";
    AppendUtf8(out, c.code_point);
    EXPECT_EQ(out, "x" + c.bytes) << std::hex << static_cast<uint32_t>(c.code_point);
    // Decodes the expected bytes, not the encoder's output, so a mistake in one direction cannot
    // hide behind the other.
    const Utf8Character back = DecodeUtf8(c.bytes);
    EXPECT_EQ(back.status, Status::kValid);
    EXPECT_EQ(back.code_point, c.code_point);
    EXPECT_EQ(back.length, c.bytes.size());
  }
}

}  // namespace
