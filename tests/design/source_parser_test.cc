// SPDX-License-Identifier: MIT
// Reading back generated sources: everything the generator writes comes back
// as the choices and tables it was made from; anything else is refused at
// its line.
#include "design/source_parser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "design/design_conversion.h"
#include "design/field_scan.h"
#include "design/pascal_text.h"
#include "design/pascal_text_reader.h"
#include "support/program_run.h"

using namespace design;
using namespace testkit;

namespace {

using design::ColouredStringChoice;
using design::ConversionChoices;
using design::ParsedSource;
using design::SourceParseError;

std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::filesystem::path(TESTS_SOURCE_DIR) / "designer" / "pascal" / name,
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Converted(const std::string& screen_file, const ConversionChoices& choices) {
  return design::SourceFileBytes(
      design::ConvertDesign(design::ScreenImageFromBytes(screen_file), choices));
}

// Marker k goes to row k % 24, so marker 24 joins marker 0 in the first row: "[X0 [X24 ". The
// blank after the number keeps neighbouring markers apart.
std::string Markers(int n) {
  std::vector<std::string> rows(24);
  for (int k = 0; k < n; ++k) rows[static_cast<size_t>(k % 24)] += "[X" + std::to_string(k) + " ";
  return ScreenFile(rows);
}

// The choices list the screen colour, the text colour and the strings. A string is given as row,
// first column, last column, colour and blinking.
struct RoundTrip {
  const char* name;
  std::string screen_file;
  ConversionChoices choices;
};

// The cases reach the edges of the format. Forty fields is the most a source may declare, and 45
// markers go beyond it. A marker in column 80 puts its field in column 81 with an empty picture. A
// string from column 5 to 4 has no text. Other cases have fewer rows than the screen, raw control
// bytes, or bare line feeds.
std::vector<RoundTrip> RoundTrips() {
  ConversionChoices forty_strings{7, 15, {}};
  // For j = 30 this gives row 7, columns 31 to 33, colour 14, blinking. Strings j and j + 24 share
  // a row but lie 24 columns apart, so they do not overlap.
  for (int j = 0; j < 40; ++j) {
    forty_strings.Strings.push_back(
        {j % 24 + 1, j + 1, j + 3, static_cast<uint8_t>(j % 16), j % 3 == 0});
  }
  return {
      {"no fields, no strings", ScreenFile({"Plain text"}), {0, 0, {}}},
      {"one field", ScreenFile({"Name [XXXX"}), {1, 14, {{1, 1, 4, 12, true}}}},
      {"two fields", ScreenFile({"A [X", "B |9.9"}), {2, 3, {}}},
      {"every kind of field",
       ScreenFile({"[S |R \\I ~B ]W {L",
                   "",
                   "",
                   "",
                   "",
                   "",
                   "",
                   "",
                   "",
                   "",
                   "",
                   "",
                   "",
                   "",
                   "",
                   "",
                   "",
                   "",
                   "",
                   "",
                   "",
                   "",
                   "",
                   "end ]"}),
       {3, 4, {}}},
      {"forty fields", Markers(40), {4, 5, {}}},
      {"more markers than fields", Markers(45), {5, 6, {}}},
      {"forty strings", Markers(3), forty_strings},
      {"quotes, control bytes and box characters",
       "It's \x01\x7f\xc9\xcd\xbb\r\n\t[A'B\x02\r\n'\r\n",
       {6, 9, {{1, 1, 3, 15, false}, {3, 1, 1, 2, true}}}},
      {"a string without text, a short file", "x\r\n", {7, 7, {{2, 5, 4, 1, false}}}},
      {"a marker in column 80", ScreenFile({std::string(79, '-') + "~"}), {0, 1, {}}},
      {"line feeds only", "a\nb [X\nc\n", {1, 2, {}}},
  };
}

TEST(SourceParser, ReadsBackEverythingTheGeneratorWrites) {
  for (const RoundTrip& t : RoundTrips()) {
    SCOPED_TRACE(t.name);
    const std::string bytes = Converted(t.screen_file, t.choices);
    ParsedSource source;
    SourceParseError error;
    ASSERT_TRUE(design::ParseGeneratedSource(bytes, source, error))
        << error.Line << ": " << error.Message;

    // Compares colours and strings in one step; this is why only the number of strings is checked
    // further down.
    EXPECT_EQ(design::ChoicesOf(source), t.choices);
    // The rows, strings and fields as the conversion's tables hold them.
    ScreenImage image = design::ScreenImageFromBytes(t.screen_file);
    FieldTable fields;
    ScanFieldMarkers(image, fields);
    // Guards the indexing below. The scan made here is the reference, so surplus markers are
    // judged by what the scan keeps.
    ASSERT_EQ(source.Fields.size(), static_cast<size_t>(fields.FieldCount));
    for (int k = 1; k <= fields.FieldCount; ++k) {
      // The scanned table counts from 1 and the parsed list from 0.
      const design::ParsedField& f = source.Fields[static_cast<size_t>(k - 1)];
      EXPECT_EQ(f.Type, fields.Entries[k].FieldType) << k;
      EXPECT_EQ(f.Column, fields.Entries[k].FieldColumn) << k;
      EXPECT_EQ(f.Row, fields.Entries[k].FieldRow) << k;
      EXPECT_EQ(f.Picture, fields.Entries[k].FieldPicture.Str()) << k;
    }
    ASSERT_EQ(source.Strings.size(), t.choices.Strings.size());
    // Written from the parsed source alone, so anything the parser dropped would show up as a
    // difference.
    EXPECT_EQ(design::SourceFileBytes(design::GeneratedLines(source)), bytes);
    // Converting with the choices read back gives the same bytes again.
    EXPECT_EQ(Converted(t.screen_file, design::ChoicesOf(source)), bytes);
  }
}

TEST(SourceParser, ReadsTheGoldenSource) {
  ParsedSource source;
  SourceParseError error;
  ASSERT_TRUE(design::ParseGeneratedSource(ReadFixture("golden_screen.PAS"), source, error))
      << error.Line << ": " << error.Message;
  // The colours come back as numbers: Blue is 1 and Yellow is 14.
  EXPECT_EQ(source.ScreenColour, 1);
  EXPECT_EQ(source.TextColour, 14);
  ASSERT_EQ(source.Strings.size(), 2u);
  EXPECT_EQ(source.Strings[1].Text, "Esc");
  // The name LightRed+Blink is read as two values, the colour 12 and the blink flag.
  EXPECT_TRUE(source.Strings[1].Blink);
  EXPECT_EQ(source.Strings[1].Colour, 12);
  EXPECT_EQ(source.Fields.size(), 7u);
}

// Changes the first occurrence only, in its own copy of the text. It throws when the text to
// replace is absent, so a damage that no longer fits the generated source is named at once.
std::string Replaced(std::string s, const std::string& from, const std::string& to) {
  const size_t at = s.find(from);
  if (at == std::string::npos) throw std::runtime_error("no " + from);
  return s.replace(at, from.size(), to);
}

// One change at a time to a good source: the line it is refused at, and
// words of the message.
TEST(SourceParser, RefusesWhatItDoesNotWriteAtItsLine) {
  const std::string good = Converted(ScreenFile({"Name [XXXX", "", "Age ~99  Sum |9.99"}),
                                     {1, 14, {{3, 1, 3, 12, true}}});
  struct Damage {
    const char* what;
    std::string bytes;
    int line;
    // A part of the expected message, looked for anywhere in it.
    std::string message;
  };
  const std::string row2 = "FastWrite(1,2,attr(Yellow,Blue),'" + std::string(80, ' ') + "');";
  // Several values lie just past a limit. A three-letter string at column 79 would end in column
  // 81, and so would 75 characters of picture starting at column 7. Moving field 3 to column 5
  // puts it ahead of field 2, which stands at column 6 of the same row. Other entries would mean
  // the same to a Pascal compiler, such as colour names in lower case or 'Na'+'me, but are refused
  // because the generator spells them differently.
  const std::vector<Damage> damages = {
      {"empty", "", 1, "ends where"},
      {"another program", "program hello;\r\nbegin end.\r\n", 1, "expected \"Uses fastkit"},
      {"line feeds alone", Replaced(good, "Type\r\n", "Type\n"), 3, "does not end with 13 10"},
      {"a bare 13", Replaced(good, "Type\r\n", "Ty\rpe\r\n"), 3, "does not end with 13 10"},
      {"no last line end", good.substr(0, good.size() - 2), 73, "does not end with 13 10"},
      {"a tab", Replaced(good, "Type", "\tType"), 3, "byte 9"},
      {"a blank more", Replaced(good, "    Item_Rec", "     Item_Rec"), 4, "Item_Rec = record"},
      {"41 fields", Replaced(good, "array[1..3]", "array[1..41]"), 12, "from 0 to 40"},
      {"a leading zero", Replaced(good, "array[1..3]", "array[1..03]"), 12, "from 0 to 40"},
      {"another text colour",
       Replaced(good, "FastWrite(1,5,attr(Yellow", "FastWrite(1,5,attr(White"), 20,
       "differ from row 1"},
      {"a colour in lower case",
       Replaced(good, "attr(Yellow,Blue),'Name", "attr(yellow,Blue),'Name"), 16, "FastWrite(1,1,"},
      {"a bright background", Replaced(good, "attr(Yellow,Blue),'Name", "attr(Yellow,White),'Name"),
       16, "FastWrite(1,1,"},
      {"rows out of order", Replaced(good, "FastWrite(1,2,", "FastWrite(1,3,"), 17, "for row 2"},
      {"a row missing", Replaced(good, row2 + "\r\n", ""), 17, "for row 2"},
      {"a row too long", Replaced(good, "'Name", "'" + std::string(10, 'x') + "Name"), 16,
       "longer than 80"},
      {"another spelling of a text", Replaced(good, "'Name", "'Na'+'me"), 16, "FastWrite(1,1,"},
      {"a quote not doubled", Replaced(good, "'Name", "'Na'me"), 16, "FastWrite(1,1,"},
      {"a character constant for a letter", Replaced(good, "'Name", "#78'ame"), 16,
       "FastWrite(1,1,"},
      {"a string on another background",
       Replaced(good, "WriteAT(1,3,LightRed+Blink,Blue,", "WriteAT(1,3,LightRed+Blink,Red,"), 40,
       "not the screen colour"},
      {"a string in row 25", Replaced(good, "WriteAT(1,3,", "WriteAT(1,25,"), 40, "rows 1 to 24"},
      {"a string past column 80", Replaced(good, "WriteAT(1,3,", "WriteAT(79,3,"), 40,
       "columns 1 to 80"},
      {"blinking spelled otherwise", Replaced(good, "LightRed+Blink", "LightRed+blink"), 40,
       "WriteAT(COLUMN"},
      {"another field count", Replaced(good, "Create_Fields(3);", "Create_Fields(2);"), 41,
       "Create_Fields(3);"},
      {"a broken ring", Replaced(good, "Add_Field(1,3,2,3,2,", "Add_Field(1,3,2,3,3,"), 42,
       "Add_Field(1,3,2,3,2,COLUMN,ROW);"},
      {"fields out of reading order",
       Replaced(good, "Add_Field(3,2,1,2,1,15,3);", "Add_Field(3,2,1,2,1,5,3);"), 44,
       "reading order"},
      {"a field in column 1",
       Replaced(good, "Add_Field(1,3,2,3,2,7,1);", "Add_Field(1,3,2,3,2,1,1);"), 42,
       "columns 2 to 81"},
      {"a field of another number",
       Replaced(good, "Byte_field(2,items[2]", "Byte_field(2,items[3]"), 46, "the line of field 2"},
      {"an unknown field kind", Replaced(good, "Byte_field(2,", "Char_field(2,"), 46,
       "the line of field 2"},
      {"a picture past column 80", Replaced(good, "'XXXX');", "'" + std::string(75, 'X') + "');"),
       45, "past column 80"},
      {"a numeric tail missing", Replaced(good, "'99',0,0);", "'99');"), 46, "the line of field 2"},
      {"a line more at the end", good + "\r\n", 74, "goes on after \"End.\""},
      {"the last line lost", Replaced(good, "\r\nEnd.\r\n", "\r\n"), 73, "\"End.\" should follow"},
      {"Reset_fields spelled as declared", Replaced(good, "  Reset_fields;", "  Reset_Fields;"), 69,
       "\"  Reset_fields;\""},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    ParsedSource source;
    // No colour has the number 99, so finding it afterwards shows that the refused parse did not
    // store its own.
    source.TextColour = 99;
    SourceParseError error;
    EXPECT_FALSE(design::ParseGeneratedSource(d.bytes, source, error));
    EXPECT_EQ(error.Line, d.line) << error.Message;
    EXPECT_NE(error.Message.find(d.message), std::string::npos) << error.Message;
    EXPECT_EQ(source.TextColour, 99) << "a refused file leaves the result alone";
  }
}

TEST(SourceParser, NoFieldsAndOneFieldHaveTheirOwnLinks) {
  const std::string none = Converted(ScreenFile({"Plain"}), {0, 7, {}});
  // Establishes the exact link lines first, so that the damages below start from known text.
  ASSERT_NE(none.find("Add_Field(1,0,2,0,2,0,0);\r\nAdd_Field(0,-1,1,-1,1,0,0);\r\n"),
            std::string::npos);
  const std::string one = Converted(ScreenFile({"A [X"}), {0, 7, {}});
  ASSERT_NE(one.find("Add_Field(1,1,2,1,2,4,1);\r\nAdd_Field(1,0,1,0,1,4,1);\r\n"),
            std::string::npos);
  struct Damage {
    std::string bytes;
    int line;
  };
  const std::vector<Damage> damages = {
      {Replaced(none, "Add_Field(1,0,2,0,2,0,0);", "Add_Field(1,0,2,0,2,5,1);"), 41},
      {Replaced(none, "Add_Field(0,-1,1,-1,1,0,0);", "Add_Field(0,-1,1,-1,1,0,1);"), 42},
      {Replaced(none, "Add_Field(0,-1,1,-1,1,0,0);", "Add_Field(0,-1,1,-1,1,-0,0);"), 42},
      {Replaced(one, "Add_Field(1,0,1,0,1,4,1);", "Add_Field(1,0,1,0,1,5,1);"), 42},
  };
  for (const Damage& d : damages) {
    ParsedSource source;
    SourceParseError error;
    EXPECT_FALSE(design::ParseGeneratedSource(d.bytes, source, error));
    EXPECT_EQ(error.Line, d.line) << error.Message;
  }
}

TEST(PascalTextReader, ReadsOnlyWhatPascalQuotedWrites) {
  // The literal is split after \x1f because a following b would be read as another hexadecimal
  // digit. The text with a zero byte is given its length for the same reason as any such string:
  // it would otherwise end at that byte.
  const std::vector<std::string> texts = {"",
                                          "abc",
                                          "'",
                                          "''",
                                          "a'b",
                                          "\x01",
                                          "a\x1f"
                                          "b",
                                          "\x1a\r\n",
                                          std::string("\0x", 2),
                                          "\xff\xb0"};
  for (const std::string& text : texts) {
    // The tail stands for the rest of a source line. The reader must stop right after the closing
    // quote and leave pos on the tail.
    const std::string quoted = PascalQuoted(text) + ");";
    size_t pos = 0;
    std::string read;
    ASSERT_TRUE(design::ReadPascalQuoted(quoted, pos, read)) << quoted;
    EXPECT_EQ(read, text);
    EXPECT_EQ(quoted.substr(pos), ");");
  }
  // Each text breaks one rule of the writer. In 'a'' the last two quotes count as one doubled
  // quote, so the literal never closes. Number 66 is a printable letter, which is written as
  // itself, and 01 has a leading zero.
  for (const std::string bad :
       {"", "abc", "'abc", "'a'#", "'a'#300'", "'a''", "#65", "'a'#66''", "'a'#1", "'a'#01''"}) {
    size_t pos = 0;
    std::string read;
    EXPECT_FALSE(design::ReadPascalQuoted(bad, pos, read)) << bad;
    // A refused text leaves the position where it was.
    EXPECT_EQ(pos, 0u);
  }
}

}  // namespace
