// SPDX-License-Identifier: MIT
#include "design/field_scan.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace design;

namespace {

// Checks the scan that turns marker characters in a screen's rows into a table of fields and
// blanks them in the image. Most of it is table driven: a case gives the rows before, the fields
// expected in reading order and the rows after, and one loop compares them all. Rows, columns and
// table entries count from 1, and a field's column is the one after its marker. The table holds
// forty fields, and markers beyond that stay as text. The remaining tests cover the marker lookup,
// entries above the count and the recording of a single field.
struct Field {
  char type;
  int column;
  int row;
  std::string picture;
};

struct ScanCase {
  std::string name;
  std::map<int, std::string> design;   // row number to text; other rows empty
  std::vector<Field> fields;           // in table order
  std::map<int, std::string> blanked;  // rows as they must read afterwards
};

std::string Dots(int n) {
  return std::string(n, '.');
}
std::string Blanks(int n) {
  return std::string(n, ' ');
}

// Four rows of ten "[X" each, so that 40 markers fill the table exactly.
std::map<int, std::string> FortyMarkers() {
  std::map<int, std::string> rows;
  for (int y = 1; y <= 4; ++y) {
    std::string row;
    for (int i = 0; i < 10; ++i) row += "[X ";
    rows[y] = row;
  }
  return rows;
}

// Must stay in step with FortyMarkers: "[X " is three wide, so the markers stand in columns 1, 4
// and so on to 28, and the fields start in 2, 5 and so on to 29.
std::vector<Field> FortyFields() {
  std::vector<Field> fields;
  for (int y = 1; y <= 4; ++y) {
    for (int i = 0; i < 10; ++i) fields.push_back({'S', 2 + 3 * i, y, "X"});
  }
  return fields;
}

// Marker and picture turn into blanks and the third character was one already, so each row reads
// as 30 blanks, its old length.
std::map<int, std::string> FortyBlanked() {
  std::map<int, std::string> rows;
  for (int y = 1; y <= 4; ++y) rows[y] = Blanks(30);
  return rows;
}

// Puts every kind of marker on a row below the forty. The row must come back unchanged, since a
// marker that gets no entry must not be blanked either.
ScanCase TableFullCase() {
  ScanCase c{"markers past the fortieth stay as text", FortyMarkers(), FortyFields(),
             FortyBlanked()};
  c.design[6] = "~Y ]Z{W [";
  c.blanked[6] = "~Y ]Z{W [";
  return c;
}

// A picture runs from the marker to the next blank or the end of the row, and the row keeps its
// length. In "Name: [XXXXXXXXXX" the marker is in column 7, so the field starts in 8, and the 11
// characters blanked plus the blank before them make the 12 expected after "Name:". A marker in
// column 80 still gets an entry, with column 81 and an empty picture.
std::vector<ScanCase> ScanCases() {
  return {
      {"label then picture",
       {{5, "Name: [XXXXXXXXXX"}},
       {{'S', 8, 5, "XXXXXXXXXX"}},
       {{5, "Name:" + Blanks(12)}}},
      {"marker in column 1", {{1, "[ABCD rest"}}, {{'S', 2, 1, "ABCD"}}, {{1, Blanks(6) + "rest"}}},
      {"each marker gives its own letter",
       {{2, "[a |b \\c ~d ]e {f"}},
       {{'S', 2, 2, "a"},
        {'R', 5, 2, "b"},
        {'I', 8, 2, "c"},
        {'B', 11, 2, "d"},
        {'W', 14, 2, "e"},
        {'L', 17, 2, "f"}},
       {{2, Blanks(17)}}},
      {"empty pictures: blank after the marker, marker last in the row",
       {{3, "ab| cd~"}},
       {{'R', 4, 3, ""}, {'B', 8, 3, ""}},
       {{3, "ab  cd "}}},
      {"marker in column 80", {{9, Dots(79) + "{"}}, {{'L', 81, 9, ""}}, {{9, Dots(79) + " "}}},
      {"picture running to the row's end",
       {{4, Dots(70) + "]123456789"}},
       {{'W', 72, 4, "123456789"}},
       {{4, Dots(70) + Blanks(10)}}},
      {"a marker inside a picture belongs to it",
       {{7, "[AB|CD x"}},
       {{'S', 2, 7, "AB|CD"}},
       {{7, Blanks(7) + "x"}}},
      {"a frame character right after a picture is blanked with it",
       {{8, "\xba[XX\xba next \xba"}},
       {{'S', 3, 8, "XX\xba"}},
       {{8, "\xba" + Blanks(5) + "next \xba"}}},
      {"no markers",
       {{1, "\xc9\xcd\xcd\xbb"}, {2, "Plain text, (no) fields: 12/34"}},
       {},
       {{1, "\xc9\xcd\xcd\xbb"}, {2, "Plain text, (no) fields: 12/34"}}},
      {"reading order: row by row, then column",
       {{3, Dots(9) + "~1 " + Dots(57) + "]2"}, {4, "\\3"}},
       {{'B', 11, 3, "1"}, {'W', 71, 3, "2"}, {'I', 2, 4, "3"}},
       {{3, Dots(9) + Blanks(3) + Dots(57) + Blanks(2)}, {4, Blanks(2)}}},
      {"exactly forty markers", FortyMarkers(), FortyFields(), FortyBlanked()},
      TableFullCase(),
  };
}

TEST(ScanFieldMarkers, FindsRecordsAndBlanksEveryMarker) {
  for (const ScanCase& c : ScanCases()) {
    SCOPED_TRACE(c.name);
    ScreenImage image;
    for (const auto& [y, text] : c.design) image.Row(y) = text;
    FieldTable fields;
    ScanFieldMarkers(image, fields);

    // Stops here on a wrong count, as the loop below would then compare entries the scan did not
    // fill.
    ASSERT_EQ(fields.FieldCount, static_cast<int>(c.fields.size()));
    for (size_t i = 0; i < c.fields.size(); ++i) {
      const int k = static_cast<int>(i) + 1;
      SCOPED_TRACE("entry " + std::to_string(k));
      EXPECT_EQ(fields.Entries[k].FieldType, c.fields[i].type);
      EXPECT_EQ(fields.Entries[k].FieldColumn, c.fields[i].column);
      EXPECT_EQ(fields.Entries[k].FieldRow, c.fields[i].row);
      EXPECT_EQ(fields.Entries[k].FieldPicture.Str(), c.fields[i].picture);
    }
    // Goes through all rows, not just those in the case, so that text appearing in an untouched
    // row fails too.
    for (int y = 1; y <= kScreenFileRows; ++y) {
      const auto want = c.blanked.find(y);
      EXPECT_EQ(image.Row(y).Str(), want == c.blanked.end() ? "" : want->second) << "row " << y;
    }
  }
}

TEST(ScanFieldMarkers, OnlyTheSixMarkersCount) {
  const std::map<uint8_t, char> markers = {{'[', 'S'}, {'|', 'R'}, {'\\', 'I'},
                                           {'~', 'B'}, {']', 'W'}, {'{', 'L'}};
  // An int is needed for the counter: a uint8_t would wrap from 255 to 0 and the loop would not
  // end.
  for (int ch = 0; ch < 256; ++ch) {
    const auto it = markers.find(static_cast<uint8_t>(ch));
    EXPECT_EQ(FieldTypeForMarker(static_cast<uint8_t>(ch)), it == markers.end() ? 0 : it->second)
        << "character " << ch;
  }
}

TEST(ScanFieldMarkers, LeavesEntriesAboveTheCountAsTheyWere) {
  ScreenImage image;
  image.Row(2) = "x [AB";
  FieldTable fields;
  // Entry 2 is filled by hand with values the scan could not produce from this image. With one
  // marker the count ends at 1, so any change to entry 2 means the scan cleared or wrote too far.
  fields.Entries[2].FieldType = 'L';
  fields.Entries[2].FieldColumn = 33;
  fields.Entries[2].FieldRow = 7;
  fields.Entries[2].FieldPicture = "old";
  fields.Entries[1].FieldPicture = "stale picture";
  ScanFieldMarkers(image, fields);

  ASSERT_EQ(fields.FieldCount, 1);
  EXPECT_EQ(fields.Entries[1].FieldPicture.Str(), "AB");  // emptied before the new picture
  EXPECT_EQ(fields.Entries[2].FieldType, 'L');
  EXPECT_EQ(fields.Entries[2].FieldColumn, 33);
  EXPECT_EQ(fields.Entries[2].FieldRow, 7);
  EXPECT_EQ(fields.Entries[2].FieldPicture.Str(), "old");
}

TEST(RecordField, FillsTheEntryAtTheCountAndKeepsTheRowLength) {
  ScreenImage image;
  image.Row(12) = Dots(20) + "{12345 tail";
  FieldTable fields;
  fields.FieldCount = 3;  // the scan has already raised the count
  fields.Entries[3].FieldType = 'L';
  // The marker is in column 21 and the picture in 22 to 26. Six characters are blanked, and the
  // blank before "tail" is the one that ended the picture, so the row stays 31 long.
  RecordField(image, fields, 12, 21);

  EXPECT_EQ(fields.Entries[3].FieldColumn, 22);
  EXPECT_EQ(fields.Entries[3].FieldRow, 12);
  EXPECT_EQ(fields.Entries[3].FieldPicture.Str(), "12345");
  EXPECT_EQ(image.Row(12).Str(), Dots(20) + Blanks(6) + " tail");
  EXPECT_EQ(fields.Entries[1].FieldColumn, 0);  // no other entry is touched
}

}  // namespace
