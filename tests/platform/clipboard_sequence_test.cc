// SPDX-License-Identifier: MIT
// The clipboard's bytes by golden strings: base64 of every tail length
// (none, one, two, three bytes of a group), bytes past 127 and UTF-8 text.
#include "platform/terminal/clipboard_sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::ClipboardSequence;

namespace {

TEST(ClipboardSequence, WrapsTheTextInBase64BetweenOsc52AndBel) {
  struct Case {
    std::string text;
    std::string payload;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"M", "TQ=="},
      {"Ma", "TWE="},
      {"Man", "TWFu"},
      {"Many", "TWFueQ=="},
      {"Name: [XXXX", "TmFtZTogW1hYWFg="},
      {"a\nb", "YQpi"},
      {std::string("\x00\xff\xfe", 3), "AP/+"},
      // The frame's corner and line, and a shade: text as the terminal's
      // clipboard holds it, in UTF-8.
      {"\xe2\x95\x94\xe2\x95\x90", "4pWU4pWQ"},
      {"\xe2\x96\x91", "4paR"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClipboardSequence(c.text), "\x1b]52;c;" + c.payload + "\a") << c.text;
  }
}

TEST(ClipboardSequence, LongTextGrowsFourDigitsPerThreeBytes) {
  const std::string text(3000, 'x');
  const std::string out = ClipboardSequence(text);
  EXPECT_EQ(out.size(), 7 + 4000 + 1);
  EXPECT_EQ(out.substr(7, 8), "eHh4eHh4");
  EXPECT_EQ(out.find('='), std::string::npos);
}

}  // namespace
