// SPDX-License-Identifier: MIT
// Names and messages as printed: no byte of them can steer a terminal.
#include "platform/shown_text.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

TEST(ShownText, ControlsBecomeTheirGlyphsAndTheRestStays) {
  struct Case {
    const char* why;
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"plain", "SCREEN.txt", "SCREEN.txt"},
      {"UTF-8 letters and boxes", "caf\xC3\xA9 \xE2\x95\x90", "caf\xC3\xA9 \xE2\x95\x90"},
      {"a title sequence", "\x1B]0;owned\x07.txt", "\xE2\x86\x90]0;owned\xE2\x80\xA2.txt"},
      {"a colour sequence", "\x1B[41mred", "\xE2\x86\x90[41mred"},
      {"a line feed and a return", "a\nb\rc",
       "a\xE2\x97\x99"
       "b\xE2\x99\xAA"
       "c"},
      {"a tab and DEL", "a\tb\x7F",
       "a\xE2\x97\x8B"
       "b\xE2\x8C\x82"},
      // U+009B is the one-character CSI: each of its bytes as the display
      // would show it.
      {"a C1 control",
       "a\xC2\x9B"
       "2J",
       "a\xE2\x94\xAC\xC2\xA2"
       "2J"},
      {"a stray byte",
       "a\x9B"
       "b",
       "a\xC2\xA2"
       "b"},
      {"cut short at the end", "ab\xE2\x95", "ab\xCE\x93\xC3\xB2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(ShownText(c.text), c.shown);
  }
}

TEST(ShownText, NoByteBelowSpaceNorAnyC1ControlComesOut) {
  std::string every;
  for (int b = 0; b < 256; ++b) every.push_back(static_cast<char>(b));
  every += "\xC2\x80\xC2\x9F\xC2\xA0";
  const std::string shown = ShownText(every);
  for (const char c : shown) EXPECT_GE(static_cast<uint8_t>(c), 0x20) << shown;
  EXPECT_EQ(shown.find('\x7F'), std::string::npos);
  EXPECT_EQ(shown.find("\xC2\x80"), std::string::npos);
  EXPECT_EQ(shown.find("\xC2\x9F"), std::string::npos);
  EXPECT_NE(shown.find("\xC2\xA0"), std::string::npos);  // a no-break space is no control
}

}  // namespace
