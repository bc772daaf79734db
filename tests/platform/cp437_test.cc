// SPDX-License-Identifier: MIT
// File names between code page 437 and the host's UTF-8.
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

TEST(Cp437Names, EveryByteComesBackFromTheHostsName) {
  std::string name;
  for (int b = 1; b < 256; ++b) name.push_back(static_cast<char>(b));
  EXPECT_EQ(Utf8NameToCp437(Cp437NameToUtf8(name)), name);
}

TEST(Cp437Names, HostNamesBecomeCodePageBytes) {
  struct Case {
    const char* why;
    std::string utf8;
    std::string cp437;
  };
  const Case cases[] = {
      {"plain", "SCREEN.txt", "SCREEN.txt"},
      {"an accented letter", "caf\xC3\xA9.txt", "caf\x82.txt"},
      {"a box character", "\xE2\x95\x90x", "\xCDx"},
      {"a picture of the low codes", "\xE2\x98\xBA", "\x01"},
      {"a character the code page lacks", "\xE2\x82\xAC", "?"},
      {"four bytes the code page lacks", "a\xF0\x9F\x98\x80z", "a?z"},
      // A lead byte takes only the bytes that continue it: the rest of the
      // name stays as it is.
      {"a lead before a plain byte", "caf\xC3t", "caf?t"},
      {"a lead before a new lead", "\xC3\xC3\xA9", "?\x82"},
      {"a break after two of three", "\xE2\x95t", "?t"},
      {"cut short by the end", "ab\xE2\x95", "ab?"},
      {"a follower alone", "\x80x", "?x"},
      {"a Latin-1 byte", "caf\xE9", "caf?"},
      {"an overlong slash", "a\xC0\xAF", "a??"},
      {"a surrogate", "\xED\xA0\x80", "???"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8NameToCp437(c.utf8), c.cp437) << c.why;
}

}  // namespace
