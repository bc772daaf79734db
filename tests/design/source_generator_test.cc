// SPDX-License-Identifier: MIT
#include "design/source_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "design/field_scan.h"
#include "design/output_name.h"
#include "design/pascal_text.h"
#include "platform/terminal/scripted_host.h"
#include "support/files.h"
#include "support/temp_folder.h"

using namespace platform;
using namespace kit;
using namespace design;
using namespace testkit;

namespace {

namespace fs = std::filesystem;

// Checks the Pascal program that SourceLines builds from a screen image, a field table, two
// colours and a table of coloured strings. A Conversion gathers these four inputs, and its Lines()
// hands them over, so a test fills one and looks at the lines that come back. Two tests compare
// the whole output with a golden program, in memory and through a written file. The others use
// small hand-made tables and find a line by its index, by its prefix or by a known neighbour.
// PascalQuoted and DeriveOutputName are tested directly at the end.
const fs::path kFixtures = fs::path(TESTS_SOURCE_DIR) / "designer" / "pascal";

std::string ReadBytes(const fs::path& path) {
  // A missing fixture is reported here with its path. The check is not fatal, so the read below
  // still runs.
  EXPECT_TRUE(std::ifstream(path, std::ios::binary)) << "cannot read " << path;
  return ReadFile(path);
}

// The golden screen file's rows, split at its line ends.
ScreenImage ReadScreenFile(const fs::path& path) {
  const std::string bytes = ReadBytes(path);
  ScreenImage image;
  size_t start = 0;
  // The loop ends at the row limit or at the end of the bytes, whichever comes first; rows it does
  // not reach stay as constructed.
  for (int y = 1; y <= kScreenFileRows && start < bytes.size(); ++y) {
    const size_t end = bytes.find("\r\n", start);
    // Without a further line end, end is npos and the count becomes huge, which substr cuts to the
    // bytes that are left.
    image.Row(y) = bytes.substr(start, end - start);
    start = end == std::string::npos ? bytes.size() : end + 2;
  }
  return image;
}

// Both tables count from 1: the add methods raise the count first and then fill the entry of that
// number, so entry 0 is never filled here.
struct Conversion {
  ScreenImage image;
  FieldTable fields;
  ColourSettings colours;
  ColouredStringTable strings;

  void AddString(int col, int row, std::string_view text, std::string_view colour) {
    const int j = ++strings.StringCount;
    strings.Entries[j].StringColumn = static_cast<int16_t>(col);
    strings.Entries[j].StringRow = static_cast<int16_t>(row);
    strings.Entries[j].StringText = text;
    strings.Entries[j].StringColourName = colour;
  }
  void AddField(char type, int col, int row, std::string_view picture) {
    const int k = ++fields.FieldCount;
    fields.Entries[k].FieldType = type;
    fields.Entries[k].FieldColumn = static_cast<int16_t>(col);
    fields.Entries[k].FieldRow = static_cast<int16_t>(row);
    fields.Entries[k].FieldPicture = picture;
  }
  std::vector<std::string> Lines() const { return SourceLines(image, fields, colours, strings); }
};

// The customer-record screen as the conversion leaves it: fields scanned,
// colours chosen, the two keys picked as strings and blanked.
Conversion GoldenConversion() {
  Conversion c;
  c.image = ReadScreenFile(kFixtures / "golden_screen.txt");
  // The fields are scanned before the keys are blanked, from the rows as the file holds them.
  ScanFieldMarkers(c.image, c.fields);
  c.colours.TextColourName = "Yellow";
  c.colours.ScreenColourName = "Blue";
  c.AddString(4, 11, "F10", "Yellow");
  c.AddString(18, 11, "Esc", "LightRed+Blink");
  std::string keys = c.image.Row(11).Str();
  // Columns count from 1 and string positions from 0, so column 4 is position 3. Three characters
  // replace three, which leaves the rest of the row in its columns.
  for (const int col : {4, 18}) keys.replace(col - 1, 3, "   ");
  c.image.Row(11) = keys;
  return c;
}

std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines,
                                           std::string_view prefix) {
  std::vector<std::string> found;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
               [&](const std::string& line) { return line.starts_with(prefix); });
  return found;
}

TEST(SourceLines, MatchTheGoldenProgramByteForByte) {
  const Conversion c = GoldenConversion();
  // A wrong field count stops the test here, before it turns into a long byte difference.
  ASSERT_EQ(c.fields.FieldCount, 7);
  EXPECT_EQ(CrLfLines(c.Lines()), ReadBytes(kFixtures / "golden_screen.PAS"));
}

TEST(WriteSourceFile, WritesEveryLineWithItsLineEndAndNothingAfter) {
  const TempFolder folder{TempFolder::kAside, "source-generator"};
  const fs::path output = folder.Path() / "SCREEN.PAS";

  ScriptedHost host;
  const Conversion c = GoldenConversion();
  platform::TextFile work_file(host);
  work_file.Create(output.string());
  WriteSourceFile(c.image, c.fields, c.colours, c.strings, work_file);
  // The file is closed before it is read back, so the comparison sees the finished file.
  work_file.Close();

  EXPECT_EQ(ReadBytes(output), ReadBytes(kFixtures / "golden_screen.PAS"));
}

// The 68 fixed lines include two Add_Field lines, which are written even without fields. A string
// adds one line, a field adds its type line, and from the third field on there is one more
// Add_Field line each. With 5 fields and 2 strings that makes 68 + 2 + 5 + 3 = 78.
TEST(SourceLines, LineCountFollowsFieldsAndStrings) {
  for (const int n : {0, 1, 2, 3, 5}) {
    for (const int m : {0, 2}) {
      SCOPED_TRACE("N=" + std::to_string(n) + " M=" + std::to_string(m));
      Conversion c;
      // The screen colour name comes first and the text colour name second.
      c.colours = {"Black", "White", 0, 0};
      // The index k % 6 starts at 1, so the fields are R, I, B, W and L in turn. These letters
      // each get a type line, which the count below relies on.
      for (int k = 1; k <= n; ++k) c.AddField("SRIBWL"[k % 6], k + 1, k, "9");
      for (int j = 1; j <= m; ++j) c.AddString(j, j, "s", "Red");
      const std::vector<std::string> lines = c.Lines();

      EXPECT_EQ(static_cast<int>(lines.size()), 68 + m + n + std::max(0, n - 2));
      EXPECT_EQ(LinesStartingWith(lines, "FastWrite(").size(), 24u);
      EXPECT_EQ(LinesStartingWith(lines, "WriteAT(").size(), static_cast<size_t>(m));
      EXPECT_EQ(LinesStartingWith(lines, "Add_Field(").size(),
                static_cast<size_t>(2 + std::max(0, n - 2)));
      EXPECT_EQ(lines[11], "var   items:array[1.." + std::to_string(n) + "] of Item_Rec;");
      // The 24 rows take indexes 15 to 38 and the strings start at 39, so this line moves down by
      // one for each string.
      EXPECT_EQ(lines[39 + m], "Create_Fields(" + std::to_string(n) + ");");
      // Counted from the back, because the strings and fields ahead of it vary in number while the
      // end of the program does not.
      EXPECT_EQ(lines[lines.size() - 19], "  For a:=1 to " + std::to_string(n) + " do");
      EXPECT_EQ(lines.back(), "End.");
    }
  }
}

struct LinkCase {
  int n;
  std::vector<std::string> links;
};

// The arguments are the field, the previous and next field, the same pair again, then column and
// row. The first line is written as field 1 with previous N and next 2, the last as field N with
// previous N-1 and next 1. With one field both lines describe field 1; with none the last becomes
// 0,-1,1.
TEST(SourceLines, FieldLinksFormARingAlsoForNoneAndOne) {
  // Field k stands at column 10 + k, row k + 2.
  const std::vector<LinkCase> cases = {
      {0, {"Add_Field(1,0,2,0,2,0,0);", "Add_Field(0,-1,1,-1,1,0,0);"}},
      {1, {"Add_Field(1,1,2,1,2,11,3);", "Add_Field(1,0,1,0,1,11,3);"}},
      {2, {"Add_Field(1,2,2,2,2,11,3);", "Add_Field(2,1,1,1,1,12,4);"}},
      {3,
       {"Add_Field(1,3,2,3,2,11,3);", "Add_Field(2,1,3,1,3,12,4);", "Add_Field(3,2,1,2,1,13,5);"}},
      {5,
       {"Add_Field(1,5,2,5,2,11,3);", "Add_Field(2,1,3,1,3,12,4);", "Add_Field(3,2,4,2,4,13,5);",
        "Add_Field(4,3,5,3,5,14,6);", "Add_Field(5,4,1,4,1,15,7);"}},
  };
  for (const LinkCase& lc : cases) {
    SCOPED_TRACE("N=" + std::to_string(lc.n));
    Conversion c;
    for (int k = 1; k <= lc.n; ++k) c.AddField('S', 10 + k, k + 2, "X");
    const std::vector<std::string> lines = c.Lines();
    const auto first =
        std::find(lines.begin(), lines.end(), "Create_Fields(" + std::to_string(lc.n) + ");");
    // Must hold before the iterator is moved, since the links are read from the positions after
    // it.
    ASSERT_NE(first, lines.end());
    const std::vector<std::string> links(first + 1, first + 1 + lc.links.size());
    EXPECT_EQ(links, lc.links);
    EXPECT_EQ(*(first + 1 + lc.links.size()),
              lc.n == 0 ? "Display_All_Fields;" : "String_field(1,items[1].s,'X');");
  }
}

TEST(SourceLines, WithNoFieldsTheFirstLinkTakesTableEntryOne) {
  Conversion c;
  // Entry 1 is written directly, so FieldCount stays 0 and the position is a mere leftover. The
  // first link still shows it, while the last link reads entry 0.
  c.fields.Entries[1].FieldColumn = 42;
  c.fields.Entries[1].FieldRow = 17;
  const std::vector<std::string> links = LinesStartingWith(c.Lines(), "Add_Field(");
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0], "Add_Field(1,0,2,0,2,42,17);");
  EXPECT_EQ(links[1], "Add_Field(0,-1,1,-1,1,0,0);");
}

TEST(SourceLines, FieldLinesByTypeLetter) {
  struct TypeCase {
    char type;
    std::string line;  // for field 3
  };
  const std::vector<TypeCase> cases = {
      {'S', "String_field(3,items[3].s,'pic');"},
      {'R', "Real_field(3,items[3].r,'pic',0,0);"},
      {'I', "Integer_field(3,items[3].i,'pic',0,0);"},
      {'B', "Byte_field(3,items[3].b,'pic',0,0);"},
      {'W', "Word_field(3,items[3].w,'pic',0,0);"},
      {'L', "LongInt_field(3,items[3].l,'pic',0,0);"},
  };
  for (const TypeCase& tc : cases) {
    SCOPED_TRACE(std::string(1, tc.type));
    Conversion c;
    // Two string fields go first so that the tested one becomes field 3.
    c.AddField('S', 2, 1, "");
    c.AddField('S', 2, 2, "");
    c.AddField(tc.type, 2, 3, "pic");
    const std::vector<std::string> lines = c.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), tc.line), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "String_field(1,items[1].s,'');"), 1);
  }
  Conversion other;
  other.AddField('S', 2, 1, "a");
  other.AddField('X', 2, 2, "b");
  const std::vector<std::string> lines = other.Lines();
  const auto display = std::find(lines.begin(), lines.end(), "Display_All_Fields;");
  ASSERT_NE(display, lines.end());
  EXPECT_EQ(*(display - 1), "String_field(1,items[1].s,'a');");  // the X entry gets no line
  // Both fields are counted, but the unknown letter gives no type line: 68 + 2 - 1 = 69.
  EXPECT_EQ(static_cast<int>(lines.size()), 68 + 2 - 1);
}

TEST(SourceLines, RowsKeepTheirOwnLengthInTheChosenColours) {
  Conversion c;
  c.colours.TextColourName = "LightCyan";
  c.colours.ScreenColourName = "Magenta";
  // The trailing blanks must survive into the literal, as the row is written at its own length.
  c.image.Row(2) = "AB  ";
  c.image.Row(3) = std::string(80, '\xdb');
  // A string with empty text still gets its WriteAT line, and the background comes from the screen
  // colour.
  c.AddString(5, 2, "", "White+Blink");
  const std::vector<std::string> lines = c.Lines();
  EXPECT_EQ(lines[15], "FastWrite(1,1,attr(LightCyan,Magenta),'');");
  EXPECT_EQ(lines[16], "FastWrite(1,2,attr(LightCyan,Magenta),'AB  ');");
  EXPECT_EQ(lines[17], "FastWrite(1,3,attr(LightCyan,Magenta),'" + std::string(80, '\xdb') + "');");
  EXPECT_EQ(lines[38], "FastWrite(1,24,attr(LightCyan,Magenta),'');");
  EXPECT_EQ(lines[39], "WriteAT(5,2,White+Blink,Magenta,'');");
}

TEST(PascalQuoted, DoublesQuotesAndSpellsOutControlBytes) {
  struct QuoteCase {
    std::string text;
    std::string literal;
  };
  // A control byte closes the literal, is written as # and its number, and opens the literal
  // again, hence the empty quotes around a lone one. Bytes from 32 up, 127 and 255 included, stay
  // as they are. The zero byte needs an explicit length, or the string would end before it.
  const std::vector<QuoteCase> cases = {
      {"", "''"},
      {"Name:", "'Name:'"},
      {"it's", "'it''s'"},
      {"'", "''''"},
      {"a\nb", "'a'#10'b'"},
      {std::string("\0", 1), "''#0''"},
      {"\x1a\r", "''#26''#13''"},
      {"\x1f \x7f\xff\xba", "''#31' \x7f\xff\xba'"},
  };
  for (const QuoteCase& qc : cases) EXPECT_EQ(PascalQuoted(qc.text), qc.literal) << qc.literal;
}

TEST(SourceLines, QuotesAndControlBytesAreSpelledOutEverywhere) {
  Conversion c;
  c.colours = {"Black", "White", 0, 0};
  c.image.Row(1) = "Don't\nstop";
  c.AddString(7, 1, "'\x1a'", "Red");
  c.AddField('S', 2, 2, "X'\x01");
  const std::vector<std::string> lines = c.Lines();
  EXPECT_EQ(lines[15], "FastWrite(1,1,attr(White,Black),'Don''t'#10'stop');");
  // The text is quote, byte 26, quote. Each quote becomes four: opening, doubled quote, closing.
  EXPECT_EQ(lines[39], "WriteAT(7,1,Red,Black,''''#26'''');");
  const auto display = std::find(lines.begin(), lines.end(), "Display_All_Fields;");
  ASSERT_NE(display, lines.end());
  EXPECT_EQ(*(display - 1), "String_field(1,items[1].s,'X'''#1'');");
}

TEST(DeriveOutputName, ShortensTheNameAndAddsPas) {
  struct NameCase {
    std::string in;
    std::string out;
  };
  // The folder part is kept, dots and all. In the last part a name with a dot is cut at its first
  // dot, whatever its length, and a name without one is cut to eight characters. In the last case
  // 78 letters and "/n" already fill the 80 places, so no room is left for the extension.
  const std::vector<NameCase> cases = {
      {"SCREEN.txt", "SCREEN.PAS"},
      {"A.txt", "A.PAS"},
      {"SCREEN.", "SCREEN.PAS"},
      {"CUSTOMERSCREEN", "CUSTOMER.PAS"},
      {"SCREEN12", "SCREEN12.PAS"},
      {"averyverylongname.with.dots.txt", "averyverylongname.PAS"},
      {"SCREEN.TXT.txt", "SCREEN.PAS"},
      {".txt", ".PAS"},
      {"", ".PAS"},
      {"../screens/main.txt", "../screens/main.PAS"},
      {"designs/screen1", "designs/screen1.PAS"},
      {"old.designs/v1.2/CUSTOMERSCREEN", "old.designs/v1.2/CUSTOMER.PAS"},
      {"/srv/x.y/Orders.screen.txt", "/srv/x.y/Orders.PAS"},
      {std::string(78, 'd') + "/n.txt", std::string(78, 'd') + "/n"},  // cut to 80
  };
  for (const NameCase& nc : cases) {
    Text80 name(nc.in);
    DeriveOutputName(name);
    EXPECT_EQ(name.Str(), nc.out) << nc.in;
  }
}

}  // namespace
