// SPDX-License-Identifier: MIT
// lint: each warning with its place, as a table of small screen files, and
// the command's output and exit status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/design_conversion.h"
#include "design/design_lint.h"
#include "design/field_scan.h"
#include "design/screen_file_places.h"
#include "support/command_line_run.h"
#include "support/designer_run.h"

using namespace design;
using namespace testkit;

namespace designer {

// Tests lint at three levels. A table pairs small screen files with the exact warnings LintDesign
// must give for their bytes. The command is then run on files in a temporary folder, with warnings
// expected on standard output, read failures on standard error and the outcome in the exit status.
// Last, 500 generated byte strings go through the load, the field scan and lint, which must agree
// on the rows and on the fields with empty pictures. Places count from 1, in lines as a text
// editor shows them, which can differ from the designer's rows.
void PrintTo(const LintWarning& w, std::ostream* os) {
  *os << w.Line << ":" << w.Column << ": " << w.Text;
}

}  // namespace designer

namespace {

using design::LintWarning;

std::string Rows(const std::vector<std::string>& rows) {
  return ScreenFile(rows);
}

// The whole file is given as bytes, so a case can hold stray line ends or an end-of-file mark that
// no list of rows could express.
struct LintCase {
  const char* what;
  std::string bytes;
  // Compared as a list, so order counts as well as text: by line, then by column. Where two
  // warnings share 1:1, the one about byte 9 comes before the one about missing fields.
  std::vector<LintWarning> warnings;
};

// A design without fields: its source would not compile.
const std::string kNoFields =
    "no field markers: the source declares items:array[1..0] of Item_Rec, which Free "
    "Pascal refuses (\"High range limit < low range limit\")";

std::vector<LintCase> Cases() {
  // Cut to 78 and followed by " ~", the dashes put that marker in column 80, where the row has no
  // room for a picture.
  const std::string dashes(79, '-');
  std::vector<std::string> rows_of_markers(24);
  // Two markers go in each row: k = 0 to 39 fill rows 1 to 20, k = 40 opens row 21 and k = 42
  // stands alone in row 22. The 41st marker, the first beyond the 40 fields, is therefore at 21:1
  // with 2 after it.
  for (int k = 0; k < 43; ++k) rows_of_markers[static_cast<size_t>(k / 2)] += "[X ";
  return {
      {"an editor's file with fields", Rows({"Name: [XXXXXXXX  Code ]9999", "\xc9\xcd\xbb"}), {}},
      {"a path in a label",
       Rows({"Save to C:\\TEMP now"}),
       {{1, 11,
         "the marker '\\' stands inside the label \"C:\\TEMP\": it becomes an integer field "
         "with the picture \"TEMP\""}}},
      {"a label glued to a long word",
       Rows({"abcdefghijklmnopqrstuvwxyz|9"}),
       {{1, 27,
         "the marker '|' stands inside the label \"…klmnopqrstuvwxyz|9\": it becomes a real "
         "field with the picture \"9\""}}},
      {"a bracketed label",
       Rows({"Notes [optional]", "Sum {approx}"}),
       {{1, 7,
         "the marker '[' opens the label \"[optional]\": it becomes a text field with the "
         "picture \"optional]\""},
        {2, 5,
         "the marker '{' opens the label \"{approx}\": it becomes a long integer field with "
         "the picture \"approx}\""}}},
      {"empty pictures",
       Rows({"A | B", dashes.substr(0, 78) + " ~"}),
       {{1, 3, "the marker '|' has an empty picture: a blank or the row's end follows it"},
        {2, 80, "the marker '~' has an empty picture: it stands in column 80"}}},
      {"a picture into a frame",
       Rows({"\xba Name [XXXX\xba"}),
       {{1, 13,
         "the picture of the marker '[' runs into the frame character '║', which becomes "
         "part of the picture and is blanked with it"}}},
      {"a picture to column 80",
       Rows({std::string(70, ' ') + "[XXXXXXXXX"}),
       {{1, 80, "the picture of the marker '[' runs to column 80: no blank ends it"}}},
      {"43 markers",
       ScreenFile(rows_of_markers),
       {{21, 1,
         "43 field markers: only the first 40 become fields; this one and the 2 after it "
         "stay in the screen as text"}}},
      {"line feeds alone",
       "Name [XX\nAge ~9\n",
       {{1, 9,
         "a line feed without a carriage return is no line end for the designer: it reads it "
         "as a character of the row (1 more such line feed in the file)"}}},
      {"no markers at all", Rows({"Customers", "\xc9\xcd\xbb"}), {{1, 1, kNoFields}}},
      {"carriage returns alone",
       "one\rtwo\rthree\r\n",
       {{1, 1, kNoFields},
        {1, 4,
         "a carriage return without a line feed ends a row for the designer, where a text "
         "editor may show none (1 more such carriage return in the file)"}}},
      {"an end-of-file mark",
       "one\r\ntwo\x1a\r\nthree [X\r\n",
       {{1, 1, kNoFields},
        {2, 4, "an end-of-file mark (byte 26): the designer reads nothing after it"}}},
      {"more than 24 lines",
       Rows({}) + "twenty-five\r\n",
       {{1, 1, kNoFields}, {25, 1, "more than 24 lines: the designer reads only the first 24"}}},
      {"a long line",
       std::string(100, 'x') + "\r\nnext\r\n",
       {{1, 1, kNoFields},
        {1, 81, "the line is 100 characters long: the designer keeps the first 80"}}},
      {"bytes the editor cannot type",
       "\tName\r\nok \xc4\xc4\xb3 \xcd\r\n",
       {{1, 1, "'○' (byte 9) is no character the designer types or draws"},
        {1, 1, kNoFields},
        {2, 4, "'─' (byte 196) is no character the designer types or draws (2 more in this row)"}}},
      // A line feed alone makes the designer's row 1 hold the whole file:
      // the marker's place is still given where a text editor shows it.
      {"a marker after line feeds",
       "a\nb\nC:\\X\n",
       {{1, 2,
         "a line feed without a carriage return is no line end for the designer: it reads it "
         "as a character of the row (2 more such line feeds in the file)"},
        {3, 3,
         "the marker '\\' stands inside the label \"a◙b◙C:\\X◙\": it becomes an integer "
         "field with the picture \"X◙\""}}},
  };
}

TEST(CommandLineLint, WarnsAboutWhatSurprises) {
  for (const LintCase& c : Cases()) {
    // Names the case in a failure, since all cases share the one comparison below.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(design::LintDesign(c.bytes), c.warnings);
  }
}

// The exit status tells the outcomes apart: 0 without warnings, 1 with warnings, 2 when a file
// cannot be read or none is given.
TEST(CommandLineLint, PrintsCompilerStyleLinesAndExitsOneWithWarnings) {
  TempFolder folder(TempFolder::kAsWorkingDirectory);
  folder.Write("clean.txt", Rows({"Name: [XXXX"}));
  // The empty second row shows that rows without text still count: the backslash, after "Dir C:",
  // is reported at 3:7.
  folder.Write("notes.txt", Rows({"Notes [optional]", "", "Dir C:\\TEMP"}));

  const CommandOutcome clean = RunCommand({"lint", "clean.txt"});
  EXPECT_EQ(clean.status, 0);
  EXPECT_EQ(clean.out, "");
  EXPECT_EQ(clean.err, "");

  const CommandOutcome notes = RunCommand({"lint", "notes.txt"});
  EXPECT_EQ(notes.status, 1);
  EXPECT_EQ(notes.err, "");
  EXPECT_EQ(notes.out,
            "notes.txt:1:7: warning: the marker '[' opens the label \"[optional]\": it becomes a "
            "text field with the picture \"optional]\"\n"
            "notes.txt:3:7: warning: the marker '\\' stands inside the label \"C:\\TEMP\": it "
            "becomes an integer field with the picture \"TEMP\"\n");

  // A file that cannot be read is an error and not a warning, so standard output stays empty.
  const CommandOutcome missing = RunCommand({"lint", "none.txt"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "screen-designer lint: cannot read none.txt: No such file or directory\n");
  EXPECT_EQ(RunCommand({"lint"}).status, 2);
  // Several designs: each one's warnings, the worst status.
  const CommandOutcome both = RunCommand({"lint", "clean.txt", "notes.txt"});
  EXPECT_EQ(both.status, 1);
  // The clean design adds no line of its own, so the output is that of notes.txt alone.
  EXPECT_EQ(both.out, notes.out);
}

}  // namespace

namespace {

// The byte at a line and column as a text editor counts them.
int ByteAt(const std::string& bytes, int line, int column) {
  // Follows the text editor's lines and not the designer's rows. For "a\nb\nC:\\X\n" and 3:3,
  // start moves from 0 to 2 to 4, and the byte at 4 + 2 = 6 is the backslash.
  size_t start = 0;
  for (int l = 1; l < line; ++l) {
    const size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string::npos) return -1;
    // CR LF is one line end of two bytes, while a lone CR or LF ends a line by itself. Stepping
    // over one byte of a pair would count an extra line.
    start = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  const size_t at = start + static_cast<size_t>(column - 1);
  // The cast keeps bytes from 128 up from turning negative where char is signed, so -1 can only
  // mean that the place is not in the file.
  return at < bytes.size() ? static_cast<uint8_t>(bytes[at]) : -1;
}

// Odd files from a few bytes that matter: lint's markers must be the
// converter's fields, and each warning must point at its marker.
TEST(CommandLineLint, FindsTheConvertersFieldsWhereTheFileHoldsThem) {
  // Blank and '[' stand twice so that they turn up more often. Both line end bytes are drawn
  // separately, which gives lone ones as well as pairs.
  const std::string alphabet = "abcdefgh  [[|~\r\n\x1a\xc4";
  // A fixed seed makes every run test the same 500 files, so a failure can be repeated. The first
  // has 12345 % 2000 = 345 bytes.
  uint32_t seed = 12345;
  for (int round = 0; round < 500; ++round) {
    std::string bytes;
    const int size = static_cast<int>(seed % 2000);
    for (int i = 0; i < size; ++i) {
      seed = seed * 1103515245u + 12345u;
      // The choice uses the upper half of the seed, because the low bits of such a generator
      // repeat after a short period. Unsigned overflow simply wraps.
      bytes += alphabet[(seed >> 16) % alphabet.size()];
    }
    // PrintToString escapes control bytes, so the failing file can be read in the trace.
    SCOPED_TRACE(::testing::PrintToString(bytes));
    ScreenImage image = design::ScreenImageFromBytes(bytes);
    // The rows with their places are the load's rows, and stand where they say.
    const design::FileReading reading = design::ReadLikeTheLoad(bytes);
    for (int k = 1; k <= 24; ++k) {
      const design::ReadRow& row = reading.rows[static_cast<size_t>(k - 1)];
      ASSERT_EQ(row.text, image.Row(k).Str()) << "row " << k;
      // A row not read from the file has no place there, so only its text is compared.
      if (row.read) {
        ASSERT_EQ(bytes.compare(row.start, row.text.size(), row.text), 0) << k;
      }
    }
    FieldTable fields;
    ScanFieldMarkers(image, fields);
    int empty_fields = 0;
    // Entries counts from 1, and each empty picture adds 1 to the sum.
    for (int k = 1; k <= fields.FieldCount; ++k)
      empty_fields += fields.Entries[k].FieldPicture.Empty();

    int empty_warnings = 0;
    for (const LintWarning& w : design::LintDesign(bytes)) {
      if (w.Text.find("has an empty picture") == std::string::npos) continue;
      ++empty_warnings;
      const int byte = ByteAt(bytes, w.Line, w.Column);
      // The alphabet holds just these three markers. A place outside the file gives -1 and fails
      // too.
      EXPECT_TRUE(byte == '[' || byte == '|' || byte == '~') << w.Line << ":" << w.Column;
    }
    // Equal counts catch a missed empty field as well as a warning for a marker that did not
    // become a field.
    EXPECT_EQ(empty_warnings, empty_fields);
  }
}

}  // namespace
