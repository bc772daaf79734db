// SPDX-License-Identifier: MIT
// The generated programs, compiled by Free Pascal in Turbo Pascal mode
// against stand-in units that record what the program paints and declares,
// then run: the painted cells and the field calls must be the design's.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "design/field_scan.h"
#include "design/source_generator.h"
#include "support/files.h"
#include "support/generated_sources.h"
#include "support/temp_folder.h"

using namespace design;
using namespace testkit;

namespace {

namespace fs = std::filesystem;

// Describes small screens by hand, turns each into a Pascal program, and compares the log of its
// run with lines worked out from the same PeerScreen. Convert makes the generator's input, while
// ExpectedCalls and ExpectedCells work out the log without looking at that input. The PascalPeer
// fixture puts the units beside the source, compiles and runs it. Rows and columns count from 1,
// and the log must hold the calls first, then 25 lines of cells.
const fs::path kUnits = fs::path(TESTS_SOURCE_DIR) / "designer" / "pascal";

// On the screen a field takes one cell for the marker and one for each byte of the picture, which
// follows it directly. The base row must be blank under all of them.
struct PeerField {
  char marker;
  int col;  // of the marker
  int row;
  std::string picture;
};

// The text itself stays in the base row: Convert cuts it out into the string table, and
// ExpectedCells changes only its attribute.
struct PeerString {
  int col;
  int row;
  int length;
  int colour;  // 0 to 15
  bool blink;
};

struct PeerScreen {
  std::string name;
  // The length of a row counts: cells past its end, and rows left out of the map, are expected as
  // 0 and 0. No row may be longer than 80.
  std::map<int, std::string> base;  // fixed text and frames; blanks where the fields go
  std::vector<PeerField> fields;
  std::vector<PeerString> strings;
  // Both colours are indexes into ColourNames and also halves of the attribute: text 14 on screen
  // 1 gives 0x1E.
  int text_colour;
  int screen_colour;
};

// Two digits a byte keep line feeds, quotes and zero bytes from breaking up a line of the log.
std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : bytes) {
    // Where char is signed, a byte such as 0xBA would otherwise give a negative index.
    const auto b = static_cast<uint8_t>(c);
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

// The letter that starts the field's own line in the log. A marker outside the table makes at()
// throw.
char TypeLetter(char marker) {
  const std::map<char, char> letters = {{'[', 'S'}, {'|', 'R'}, {'\\', 'I'},
                                        {'~', 'B'}, {']', 'W'}, {'{', 'L'}};
  return letters.at(marker);
}

// --- the screens ------------------------------------------------------------

std::string Framed(const std::string& inside) {
  std::string row = "\xba" + inside;
  // Left border and text fill 79 cells and the right border makes 80; longer text would be cut
  // here.
  row.resize(79, ' ');
  return row + "\xba";
}

PeerScreen FramedForm() {
  PeerScreen s{"framed form with every field type", {}, {}, {}, 14, 1};
  s.base[1] = "\xc9" + std::string(78, '\xcd') + "\xbb";
  s.base[2] = Framed("   ORDER ENTRY                       Today's orders");
  s.base[3] = "\xcc" + std::string(78, '\xcd') + "\xb9";
  s.base[4] = Framed("   Customer:");
  s.base[5] = Framed("   Price:                  Count:");
  s.base[6] = Framed("   Discount:               Lines:");
  s.base[7] = Framed("   Account:");
  s.base[8] = Framed("");
  s.base[9] = Framed("   F10 Save   Esc Quit");
  s.base[10] = "\xc8" + std::string(78, '\xcd') + "\xbc";
  // Blank rows are painted rows, so their cells are spaces in the screen's colours. Row 25 is left
  // out and stays 0.
  for (int y = 11; y <= 24; ++y) s.base[y] = std::string(80, ' ');
  s.fields = {{'[', 15, 4, "XXXXXXXXXXXXXXXXXXXX"},
              {'|', 15, 5, "#####.##"},
              {'\\', 36, 5, "9999"},
              {'~', 15, 6, "999"},
              {']', 36, 6, "99999"},
              {'{', 15, 7, "9999999999"}};
  s.strings = {{5, 9, 3, 14, false}, {16, 9, 3, 12, true}};
  return s;
}

// Bytes that could upset a Pascal literal or the source file: quotes, a line feed, 0x1A, a zero
// byte and comment marks. Row 2 is empty and row 5 is missing, and neither may paint a cell.
PeerScreen AwkwardBytes() {
  PeerScreen s{"one field, rows of their own lengths, quotes and control bytes", {}, {}, {}, 15, 0};
  s.base[1] = "It's a 'quoted' row";
  s.base[2] = "";
  // The length is given because the zero byte before the last x would end the text early.
  s.base[3] = std::string("ctl:\x01\n\x1a\x1f!\x7f\xff end\0x", 17);
  s.base[4] = "Name:                ";
  s.base[6] = "curly} (*star*) //";
  s.fields = {{'[', 7, 4, "X'X\x02X"}};
  s.strings = {{1, 1, 4, 13, true}, {8, 1, 8, 2, false}};
  return s;
}

PeerScreen FullTable() {
  PeerScreen s{"forty fields", {}, {}, {}, 0, 7};
  const std::string markers = "[|\\~]{";
  for (int y = 1; y <= 20; ++y) {
    s.base[y] = "Row " + std::to_string(y) + ":";
    s.base[y].resize(80, ' ');
    // The six markers come round every three rows: row 1 takes indexes 2 and 3, row 2 takes 4 and
    // 5, row 3 takes 0 and 1.
    s.fields.push_back({markers[(2 * y) % 6], 10, y, "AB" + std::to_string(y)});
    s.fields.push_back({markers[(2 * y + 1) % 6], 45, y, "9.9"});
  }
  s.base[21] = "Total";
  s.strings = {{1, 21, 5, 4, true}, {1, 1, 3, 9, false}};
  return s;
}

PeerScreen TwoFields() {
  PeerScreen s{"two fields on one row, no coloured strings", {}, {}, {}, 8, 3};
  s.base[12] = "From                To";
  s.fields = {{']', 6, 12, "99"}, {'~', 24, 12, ""}};
  // Makes column 24 exist for the second marker. Its picture is empty, so the marker alone fills
  // the last cell of the row.
  s.base[12].resize(24, ' ');
  return s;
}

// --- the conversion ---------------------------------------------------------

struct Conversion {
  ScreenImage image;
  FieldTable fields;
  ColourSettings colours;
  ColouredStringTable strings;
};

Conversion Convert(const PeerScreen& s) {
  Conversion c;
  for (const auto& [y, text] : s.base) c.image.Row(y) = text;
  for (const PeerField& f : s.fields) {
    std::string row = c.image.Row(f.row).Str();
    const std::string piece = f.marker + f.picture;
    EXPECT_LE(f.col - 1 + piece.size(), row.size()) << "field outside its row";
    // Catches a screen whose fixed text, or an earlier field, lies under this field.
    EXPECT_EQ(row.substr(f.col - 1, piece.size()), std::string(piece.size(), ' '));
    row.replace(f.col - 1, piece.size(), piece);
    c.image.Row(f.row) = row;
  }
  // The scan finds the fields by their markers, so they must all be in the image by now.
  ScanFieldMarkers(c.image, c.fields);
  c.colours.TextColourName = ColourNames[s.text_colour];
  c.colours.ScreenColourName = ColourNames[s.screen_colour];
  // As the string picking leaves them: each entry taken off the display, the
  // image blanked under it.
  for (const PeerString& p : s.strings) {
    // Entries are filled from index 1, so the new count is also the index of the new entry.
    const int j = ++c.strings.StringCount;
    std::string row = c.image.Row(p.row).Str();
    c.strings.Entries[j].StringColumn = static_cast<int16_t>(p.col);
    c.strings.Entries[j].StringRow = static_cast<int16_t>(p.row);
    // The text is taken before the row is blanked: column 5 and length 3 on row 9 of the framed
    // form give "F10".
    c.strings.Entries[j].StringText = row.substr(p.col - 1, p.length);
    std::string colour(ColourNames[p.colour]);
    if (p.blink) colour += "+Blink";
    c.strings.Entries[j].StringColourName = colour;
    row.replace(p.col - 1, p.length, std::string(p.length, ' '));
    c.image.Row(p.row) = row;
  }
  return c;
}

// --- what the program must record ---------------------------------------------

std::vector<std::string> ExpectedCalls(const PeerScreen& s) {
  std::vector<PeerField> fields = s.fields;
  // Fields are numbered along the rows from the top, whatever order the screen lists them in.
  std::sort(fields.begin(), fields.end(), [](const PeerField& a, const PeerField& b) {
    return a.row != b.row ? a.row < b.row : a.col < b.col;
  });
  const int n = static_cast<int>(fields.size());
  // The log line of field k with its neighbours. The column is one past the marker, so a marker in
  // column 15 gives 16.
  auto link = [&](int k, int before, int after) {
    const PeerField& f = fields[k - 1];
    return "Add_Field " + std::to_string(k) + " " + std::to_string(before) + " " +
           std::to_string(after) + " " + std::to_string(before) + " " + std::to_string(after) +
           " " + std::to_string(f.col + 1) + " " + std::to_string(f.row);
  };
  // The fields form a ring: the first has the last before it, and the last is followed by 1. With
  // a single field the loop is empty and both outer calls are for field 1, with neighbours 1 and
  // 2, then 0 and 1.
  std::vector<std::string> calls = {"Create_Fields " + std::to_string(n), link(1, n, 2)};
  for (int k = 2; k <= n - 1; ++k) calls.push_back(link(k, k - 1, k + 1));
  calls.push_back(link(n, n - 1, 1));
  for (int k = 1; k <= n; ++k) {
    calls.push_back(std::string(1, TypeLetter(fields[k - 1].marker)) + " " + std::to_string(k) +
                    " 0 0 " + Hex(fields[k - 1].picture));
  }
  calls.push_back("Display_All_Fields");
  calls.push_back("Process_input 1");
  return calls;
}

// Each cell as character and attribute; cells never painted stay 0 and 0.
std::vector<std::string> ExpectedCells(const PeerScreen& s) {
  std::vector<std::string> chars(25), attrs(25);
  for (int y = 1; y <= 25; ++y) {
    chars[y - 1] = std::string(80, '\0');
    attrs[y - 1] = std::string(80, '\0');
  }
  const char row_attr = static_cast<char>(s.screen_colour << 4 | s.text_colour);
  for (const auto& [y, text] : s.base) {
    chars[y - 1].replace(0, text.size(), text);
    attrs[y - 1].replace(0, text.size(), std::string(text.size(), row_attr));
  }
  for (const PeerString& p : s.strings) {
    // The string keeps the screen's background: colour 12 with blink on screen 1 gives 0x9C.
    const char a = static_cast<char>(s.screen_colour << 4 | p.colour | (p.blink ? 128 : 0));
    attrs[p.row - 1].replace(p.col - 1, p.length, std::string(p.length, a));
  }
  std::vector<std::string> rows;
  for (int y = 1; y <= 25; ++y) {
    std::string cells;
    for (int x = 0; x < 80; ++x) cells += std::string{chars[y - 1][x], attrs[y - 1][x]};
    rows.push_back("Cells " + std::to_string(y) + " " + Hex(cells));
  }
  return rows;
}

// --- running the compiler ----------------------------------------------------

class PascalPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* unit : {"fastkit.pas", "iokit.pas", "misckit.pas"}) {
      fs::copy_file(kUnits / unit, folder_ / unit);
    }
  }

  // Gives the raw status of std::system, so callers compare it with 0 only.
  int Run(const std::string& command) {
    return std::system(("cd '" + folder_.string() + "' && " + command).c_str());
  }

  // Compiles and runs the source; the lines the program recorded.
  std::vector<std::string> CompileAndRun(const std::vector<std::string>& source) {
    std::ofstream out(folder_ / "SCREEN.PAS", std::ios::binary);
    std::string bytes;
    for (const std::string& line : source) bytes += line + "\r\n";
    out << bytes;
    // Closing writes out what is still buffered, before fpc opens the file.
    out.close();
    KeepGeneratedSource(bytes);
    if (Run("fpc -Mtp -FE. -FU. -Fu. -oscreen SCREEN.PAS >fpc.out 2>&1") != 0) {
      ADD_FAILURE() << "fpc refused the generated program:\n" << ReadFile(folder_ / "fpc.out");
      return {};
    }
    // With no input to wait for, a read in the program meets the end of the file at once.
    if (Run("./screen </dev/null >run.out 2>&1") != 0) {
      ADD_FAILURE() << "the compiled program failed:\n" << ReadFile(folder_ / "run.out");
      return {};
    }
    std::ifstream log(folder_ / "painted.log", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    return lines;
  }

  // Must stay declared before folder_, which is initialised from it.
  const TempFolder temp_{TempFolder::kAside, "pascal-peer"};
  const fs::path folder_ = temp_.Path();
};

TEST_F(PascalPeer, CompiledProgramsPaintTheDesignAndDeclareItsFields) {
  if (std::system("command -v fpc >/dev/null 2>&1") != 0) {
    FAIL() << "Free Pascal (fpc) is not on PATH: install fp-compiler (make test does so)";
  }
  for (const PeerScreen& s : {FramedForm(), AwkwardBytes(), FullTable(), TwoFields()}) {
    SCOPED_TRACE(s.name);
    const Conversion c = Convert(s);
    ASSERT_EQ(c.fields.FieldCount, static_cast<int>(s.fields.size()));
    const std::vector<std::string> recorded =
        CompileAndRun(SourceLines(c.image, c.fields, c.colours, c.strings));

    std::vector<std::string> expected = ExpectedCalls(s);
    const std::vector<std::string> cells = ExpectedCells(s);
    expected.insert(expected.end(), cells.begin(), cells.end());
    // A failed compile or run returns no lines and stops here, before the loop could index past
    // the end of `recorded`.
    ASSERT_EQ(recorded.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(recorded[i], expected[i]);
  }
}

}  // namespace
