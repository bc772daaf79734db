// SPDX-License-Identifier: MIT
// A table of cases for a parameterised test, tvision's way: each row a
// TestCase with a name, what goes in and what must come out. The name is
// what ctest lists and what a failure prints, never the row's bytes.
//
//   using ReadCase = TestCase<std::string, std::vector<std::string>>;
//   INSTANTIATE_TEST_SUITE_P(Fixtures, ReadTest, ::testing::ValuesIn(cases), CaseName());
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace testkit {

template <typename In, typename Out>
struct TestCase {
  std::string name;  // letters and digits, as a test name
  In input;
  Out expected;
};

template <typename In, typename Out>
void PrintTo(const TestCase<In, Out>& c, std::ostream* os) {
  *os << c.name;
}

// The text as a test name: every character other than a letter, a digit or
// '_' becomes '_'.
std::string TestName(std::string_view text);

// Names each instance of a parameterised test after its case: the `name` of
// a TestCase or of a table's own case, or a text parameter itself.
struct CaseName {
  template <typename Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    if constexpr (requires { info.param.name; }) {
      return TestName(info.param.name);
    } else {
      return TestName(info.param);
    }
  }
};

}  // namespace testkit
