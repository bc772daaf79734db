// SPDX-License-Identifier: MIT
// A file named as a generated C or Python source is taken only when the
// strict reader of its kind reads it: the name's suffix says which reader,
// and a source of another kind, a changed one or a hand-written one is
// refused with the line that is not as generated.
#include "design/source_upload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "design/c_source.h"
#include "design/design_conversion.h"
#include "design/python_source.h"
#include "design/target_output.h"
#include "support/program_run.h"

using namespace design;
using namespace testkit;

namespace {

ParsedSource Form() {
  std::vector<std::string> rows(24);
  rows[0] = "Name: [XXXXXXXX";
  rows[1] = "Age:  \\999";
  return ConvertedForm(ScreenImageFromBytes(ScreenFile(rows)), {1, 14, {{1, 1, 5, 4, false}}});
}

TEST(SourceUpload, EachGeneratedFileIsTakenUnderItsOwnKindOfName) {
  const ParsedSource form = Form();
  const std::string c = CSourceBytes(form, "FORM");
  const std::string header = CHeaderBytes(form, "FORM");
  const std::string python = PythonSourceBytes(form);
  struct Case {
    const char* name;
    const std::string& bytes;
  };
  for (const Case& ok : {Case{"FORM.c", c}, Case{"form.C", c}, Case{"FORM.h", header},
                         Case{"FORM.H", header}, Case{"FORM.py", python}, Case{"x.PY", python}}) {
    EXPECT_TRUE(NamedAsCOrPythonSource(ok.name)) << ok.name;
    EXPECT_EQ(COrPythonSourceProblem(ok.name, ok.bytes), "") << ok.name;
  }
  for (const Case& wrong :
       {Case{"FORM.py", c}, Case{"FORM.c", python}, Case{"FORM.h", c}, Case{"FORM.c", header}}) {
    EXPECT_EQ(COrPythonSourceProblem(wrong.name, wrong.bytes).rfind("line ", 0), 0u) << wrong.name;
  }
  for (const char* other : {"FORM.PAS", "FORM.txt", "FORM", ".c", "FORM.cc"})
    EXPECT_FALSE(NamedAsCOrPythonSource(other)) << other;
}

TEST(SourceUpload, AChangedOrHandWrittenSourceIsRefusedAtItsLine) {
  const ParsedSource form = Form();
  std::string c = CSourceBytes(form, "FORM");
  const size_t at = c.find("sf_field(");
  ASSERT_NE(at, std::string::npos);
  c.insert(at, " ");
  const int line =
      1 + static_cast<int>(std::count(c.begin(), c.begin() + static_cast<long>(at), '\n'));
  EXPECT_EQ(COrPythonSourceProblem("FORM.c", c).rfind("line " + std::to_string(line) + ": ", 0), 0u)
      << COrPythonSourceProblem("FORM.c", c);
  EXPECT_EQ(COrPythonSourceProblem("MINE.c", "int main(void) { return 0; }\n").rfind("line 1: ", 0),
            0u);
  EXPECT_EQ(COrPythonSourceProblem("MINE.py", "print('hello')\n").rfind("line 1: ", 0), 0u);
  EXPECT_NE(COrPythonSourceProblem("BIG.py", std::string(kMaxSourceBytes + 1, ' ')), "");
}

}  // namespace
