// SPDX-License-Identifier: MIT
// The utilities of the screen layer: file test, first capital, number text,
// upper case.
#include "kit/text_utilities.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/terminal/scripted_host.h"
#include "support/temp_folder.h"

using namespace platform;
using namespace kit;
using namespace testkit;

namespace {

namespace fs = std::filesystem;

TEST(FirstCapitalTest, FindsTheFirstLetterAToZ) {
  struct Case {
    std::string text;
    // Counted from 1, so that 0 is free to mean that there is no capital.
    uint8_t pos;
  };
  // In "exit to DOS" the 'D' is the ninth character. '@' and '[' sit directly before 'A' and after
  // 'Z', so they catch a range test that is off by one. The two long texts put the 'Q' at
  // positions 255 and 256, on either side of the limit.
  const std::vector<Case> cases = {
      {"", 0},
      {"only lower case", 0},
      {"Edit a Screen", 1},
      {"exit to DOS", 9},
      {"12 @[`z", 0},          // the neighbours of A..Z do not count
      {"\x80\x8E\xC1x Z", 6},  // nor do codes above 127
      {"xA", 2},
      {std::string(254, 'a') + "Q", 255},
      {std::string(255, 'a') + "Q", 0},  // only the first 255 characters count
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstCapitalPos(c.text), c.pos) << c.text;
    // FirstCapital must agree with FirstCapitalPos: the character at that position, or 0 when
    // there is none. The - 1 turns the position into a string index.
    EXPECT_EQ(FirstCapital(c.text), c.pos == 0 ? 0 : static_cast<uint8_t>(c.text[c.pos - 1]))
        << c.text;
  }
  EXPECT_EQ(FirstCapital("exit to DOS"), 'D');
}

TEST(NumberToTextTest, PlainDecimalDigits) {
  struct Case {
    int32_t value;
    std::string text;
  };
  // The smallest value is written as a subtraction because 2147483648 does not fit a 32-bit int.
  // It has no positive counterpart either, so it catches a conversion that first negates the
  // number.
  const std::vector<Case> cases = {
      {0, "0"},
      {7, "7"},
      {-12, "-12"},
      {1000000, "1000000"},
      {2147483647, "2147483647"},
      {-2147483647 - 1, "-2147483648"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberToText(c.value), c.text);
}

TEST(UpperCasedTest, OnlyTheLettersAToZ) {
  struct Case {
    uint8_t in, out;
  };
  // '`' is 96 and '{' is 123, the codes just outside 'a' to 'z'.
  const std::vector<Case> cases = {
      {'a', 'A'}, {'m', 'M'}, {'z', 'Z'},
      {'A', 'A'}, {'Z', 'Z'}, {'`', '`'},  // the neighbours of a..z stay
      {'{', '{'}, {'1', '1'}, {' ', ' '},
      {0, 0},     {130, 130},  // code page 437's small e acute has no capital here
      {200, 200},              // nor is a KeyCode above 127 touched
  };
  for (const Case& c : cases) EXPECT_EQ(UpperCased(c.in), c.out) << int(c.in);
}

// Each test gets its own folder with two files and a subfolder, so the patterns have known names
// to match.
class FileExistsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The unnamed stream is destroyed at the end of the statement, which closes the file before
    // any test looks for it.
    std::ofstream(dir / "SCREEN.TXT") << "x";
    std::ofstream(dir / "hidden.dat") << "";
    fs::create_directory(dir / "folder");
  }

  // Members are built in the order declared: dir needs folder, and kit needs host. Keep that order
  // when adding members.
  const TempFolder folder{TempFolder::kAside, "file-exists"};
  const fs::path dir = folder.Path();
  ScriptedHost host;
  Kit kit{host};
};

TEST_F(FileExistsTest, SearchesTheDirectory) {
  struct Case {
    std::string name;
    bool exists;
  };
  // A folder counts as existing. '*' and '?' work as wildcards, and the name has to match as a
  // whole, so "SCREEN.TX" does not find "SCREEN.TXT". A missing folder on the way gives false, not
  // an error.
  const std::vector<Case> cases = {
      {"SCREEN.TXT", true}, {"hidden.dat", true},           {"folder", true},
      {"*.TXT", true},      {"SCREEN.???", true},           {"S?REEN.TXT", true},
      {"*", true},          {"missing.txt", false},         {"*.PAS", false},
      {"SCREEN.TX", false}, {"nofolder/SCREEN.TXT", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FileExists(kit, (dir / c.name).string()), c.exists) << c.name;
  EXPECT_FALSE(FileExists(kit, ""));
}

}  // namespace
