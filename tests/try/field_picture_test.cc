// SPDX-License-Identifier: MIT
// The picture rules alone: a text's value into its picture's places, and
// what a real field's text stands for.
#include "try/field_picture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace tryform;

TEST(FieldPicture, TextIntoPictureFillsThePlacesAlone) {
  struct Case {
    const char* value;
    const char* picture;
    const char* shown;
  } cases[] = {
      {"", "XXXX", "    "},
      {"ab", "XXXX", "ab  "},
      {"abcdef", "XXXX", "abcd"},
      // The characters that stand for themselves stay; the value's own
      // characters at those places are not shown.
      {"AB12", "XX-99", "AB-2 "},
      {"12345", "99/99", "12/45"},
      {"1.5", "9.9", "1.5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextIntoPicture(c.value, c.picture), c.shown) << c.value << " in " << c.picture;
  }
}

TEST(FieldPicture, RealValueOfTakesOneSignInFrontAndOnePoint) {
  struct Case {
    const char* text;
    const char* picture;
    std::optional<double> value;
  } cases[] = {
      {"      ", "999999", 0.0},
      {"  12.5", "999999", 12.5},
      {"-1.25 ", "999999", -1.25},
      {"+7    ", "999999", 7.0},
      {"   .5 ", "999999", 0.5},
      {"   5. ", "999999", 5.0},
      {" -.5  ", "999999", -0.5},
      {"1-2   ", "999999", std::nullopt},  // a sign only in front
      {"--1   ", "999999", std::nullopt},
      {"1.2.3 ", "999999", std::nullopt},  // one point at most
      {"-     ", "999999", std::nullopt},  // a sign and no digit
      {"12 .50", "99.99", std::nullopt},   // a point typed as well as the picture's
      {"  . 5 ", "999999", 0.5},           // the blank places between are passed over
      {"  .  ", "99.99", 0.0},             // only the picture's point
      {" 3.25", "99.99", 3.25},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RealValueOf(c.text, c.picture), c.value) << "'" << c.text << "' in " << c.picture;
  }
}

}  // namespace
