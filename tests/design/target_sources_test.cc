// SPDX-License-Identifier: MIT
// The C and Python sources of a design: each reads back as the form it was
// written from, a change anywhere is refused at its line, and the names
// derived for C are identifiers whatever the file is called.
#include <gtest/gtest.h>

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

// Takes a few designs through the C and Python writers and back through the parser. A Case holds
// screen file bytes and choices, FormOf converts them into a form, and ExpectSameForm compares
// that form with what was read. ParseGeneratedSource is given either language and reports which
// one it found. The refusal test edits the written text and expects each edited source to be
// turned down. The last test covers the names derived for files and C identifiers and needs no
// design.
struct Case {
  const char* name;
  std::string screen_file;
  ConversionChoices choices;
};

// The order matters: the refusal test takes the case at index 1, and its edits name that case's
// fields and colours. In the third case ?\? keeps the compiler from reading a trigraph in the test
// itself. In the last case the marker in column 41 and 39 characters of picture fill the row to
// exactly 80.
std::vector<Case> Cases() {
  std::vector<std::string> every(24);
  every[0] = "[S |R \\I ~B ]W {L";
  every[23] = "end ]";
  return {
      {"no fields, no strings", ScreenFile({"Plain text"}), {0, 0, {}}},
      {"every kind of field", ScreenFile(every), {3, 4, {{1, 1, 3, 14, true}}}},
      {"quotes, backslashes, trigraphs and box characters",
       "It's \"a\\b\"?? \x01\x7f\xc9\xcd\xbb\xff\r\n\t[A\"B?\?=\\\x02\r\n'\r\n",
       {6, 9, {{1, 1, 12, 15, false}, {2, 1, 1, 2, true}}}},
      {"long rows and pictures",
       ScreenFile({std::string(40, '=') + "[" + std::string(39, 'X'), std::string(80, '\xdb')}),
       {1, 2, {{2, 1, 80, 4, false}}}},
  };
}

ParsedSource FormOf(const Case& c) {
  return ConvertedForm(ScreenImageFromBytes(c.screen_file), c.choices);
}

// The strings are compared through ChoicesOf. A differing field count leaves this helper before
// the loop can index past the shorter list, but the calling test goes on.
void ExpectSameForm(const ParsedSource& a, const ParsedSource& b) {
  EXPECT_EQ(a.Rows, b.Rows);
  EXPECT_EQ(a.ScreenColour, b.ScreenColour);
  EXPECT_EQ(a.TextColour, b.TextColour);
  EXPECT_EQ(ChoicesOf(a), ChoicesOf(b));
  ASSERT_EQ(a.Fields.size(), b.Fields.size());
  for (size_t k = 0; k < a.Fields.size(); ++k) {
    EXPECT_EQ(a.Fields[k].Type, b.Fields[k].Type);
    EXPECT_EQ(a.Fields[k].Column, b.Fields[k].Column);
    EXPECT_EQ(a.Fields[k].Row, b.Fields[k].Row);
    EXPECT_EQ(a.Fields[k].Picture, b.Fields[k].Picture);
  }
}

TEST(TargetSources, EachLanguageReadsBackAsTheFormItWasWrittenFrom) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const ParsedSource form = FormOf(c);
    ParsedSource read;
    SourceParseError error;
    const std::string csource = CSourceBytes(form, "ORDER");
    ASSERT_TRUE(ParseGeneratedSource(csource, read, error)) << error.Line << ": " << error.Message;
    EXPECT_EQ(read.Language, SourceLanguage::kC);
    // The C source carries the base name it was written with, and the parser returns it.
    EXPECT_EQ(read.Name, "ORDER");
    ExpectSameForm(read, form);
    EXPECT_TRUE(ParseCHeader(CHeaderBytes(form, "ORDER"), error)) << error.Message;

    const std::string module = PythonSourceBytes(form);
    // A fresh object, so nothing read from the C source can satisfy the Python checks.
    ParsedSource from_python;
    ASSERT_TRUE(ParseGeneratedSource(module, from_python, error))
        << error.Line << ": " << error.Message;
    EXPECT_EQ(from_python.Language, SourceLanguage::kPython);
    ExpectSameForm(from_python, form);
    for (const std::string& line : {csource, module}) EXPECT_TRUE(StartsAsGeneratedSource(line));
  }
}

TEST(TargetSources, PythonLinesStayWithinTheLintersWidth) {
  for (const Case& c : Cases()) {
    const std::string module = PythonSourceBytes(FormOf(c));
    size_t start = 0;
    // Measures the text before each line feed; start then moves past that line feed.
    for (size_t end; (end = module.find('\n', start)) != std::string::npos; start = end + 1) {
      const std::string line = module.substr(start, end - start);
      size_t characters = 0;
      // Counts characters instead of bytes: UTF-8 continuation bytes have 10 as their top two bits
      // and are skipped. A letter stored as C3 A9 counts once, for C3.
      for (const char ch : line) characters += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
      EXPECT_LE(characters, 79u) << c.name << ": " << line;
    }
  }
}

// Every change of one byte in a table's line, or one line more, is refused,
// naming a line of the file.
TEST(TargetSources, AChangedSourceIsRefusedAtItsLine) {
  const ParsedSource form = FormOf(Cases()[1]);
  const std::string csource = CSourceBytes(form, "ORDER");
  const std::string module = PythonSourceBytes(form);
  // The two large columns are the right ones plus 65536: 65541 would wrap to 5 and 65547 to 11. A
  // reader that narrowed to 16 bits before checking the range would accept them as unchanged.
  const std::vector<std::pair<std::string, std::string>> edits = {
      {"{1, 1, SF_LIGHTRED, 1,", "{1, 1, SF_LIGHTRED, 2,"},
      {"sf_field(SF_REAL, 5,", "sf_field(SF_TEXT, 5,"},
      {"SF_CYAN, SF_RED", "SF_WHITE, SF_RED"},
      {"return sf_run(&form);", "return sf_run(&form) ;"},
      {"#endif\n", "#endif\n\n"},
      {"screenform.LIGHTRED, True", "screenform.LIGHTRED, False"},
      {"(screenform.BYTE, 11, 1,", "(screenform.WORD, 11, 1,"},
      {"TEXT_COLOUR = screenform.RED", "TEXT_COLOUR = screenform.BLINK"},
      {"import sys\n", "import os\n"},
      // 65537 would pass for column 1 in 16 bits.
      {"sf_field(SF_REAL, 5,", "sf_field(SF_REAL, 65541,"},
      {"(screenform.BYTE, 11, 1,", "(screenform.BYTE, 65547, 1,"},
  };
  for (const auto& [from, to] : edits) {
    SCOPED_TRACE(from);
    for (const std::string* bytes : {&csource, &module}) {
      const size_t at = bytes->find(from);
      // A source that does not contain the text has nothing to change and is passed over.
      if (at == std::string::npos) continue;
      std::string edited = *bytes;
      edited.replace(at, from.size(), to);
      ParsedSource read;
      SourceParseError error;
      EXPECT_FALSE(ParseGeneratedSource(edited, read, error));
      // Only a usable line number is required here, not a particular one.
      EXPECT_GE(error.Line, 1);
      EXPECT_FALSE(error.Message.empty());
    }
  }
  SourceParseError error;
  std::string header = CHeaderBytes(form, "ORDER");
  header.replace(header.find("double"), 6, "float");
  EXPECT_FALSE(ParseCHeader(header, error));
}

TEST(TargetSources, CIdentifiersAndNames) {
  // Letters become lower case, and a hyphen or dot becomes an underscore. A name starting with a
  // digit or an underscore gets form_ in front, as does sf, the prefix of the generated calls. The
  // word int comes back unchanged.
  const std::vector<std::pair<std::string, std::string>> prefixes = {
      {"ORDER", "order"}, {"my-form", "my_form"}, {"1st", "form_1st"}, {"_x", "form__x"},
      {"sf", "form_sf"},  {"int", "int"},         {"a.b", "a_b"},
  };
  for (const auto& [base, prefix] : prefixes) EXPECT_EQ(CPrefixOf(base), prefix) << base;
  // A hyphen is accepted in a base name, since the prefix turns it into an underscore.
  EXPECT_EQ(CBaseProblem("order-2"), "");
  for (const std::string bad : {"a\"b", "a\\b", "a?b", "a*b", "caf\xc3\xa9", ""}) {
    EXPECT_NE(CBaseProblem(bad), "") << bad;
  }
  // The folder stays and the extension is exchanged for that of the language.
  EXPECT_EQ(DerivedTargetName("forms/ORDER.txt", SourceLanguage::kC), "forms/ORDER.c");
  EXPECT_EQ(DerivedTargetName("forms/ORDER.txt", SourceLanguage::kPython), "forms/ORDER.py");
  EXPECT_EQ(DerivedTargetName("forms/ORDER.txt", SourceLanguage::kPascal), "forms/ORDER.PAS");
  EXPECT_EQ(HeaderNameOf("out/x.c"), "out/x.h");
  EXPECT_EQ(BaseNameOf("out/x.c"), "x");
  EXPECT_FALSE(LanguageNamed("cobol"));
}

}  // namespace
