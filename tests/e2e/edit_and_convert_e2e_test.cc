// SPDX-License-Identifier: MIT
// Whole runs of the real program in a real terminal, by keys alone: a screen
// drawn and typed in the editor, saved and converted; a screen file
// converted from the main menu with a string in a colour of its own; a
// conversion of a file that is not there.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "support/table_case.h"

using namespace testkit;

namespace {

enum : int { kBlue = 1, kRed = 4, kYellow = 14, kWhite = 15 };

// A screen of 24 rows of 80 blanks, in code page 437 bytes.
struct ScreenRows {
  std::vector<std::string> rows = std::vector<std::string>(24, std::string(80, ' '));
  void Put(int col, int row, std::string_view bytes) {
    rows[row - 1].replace(col - 1, bytes.size(), bytes);
  }
};

// Every line the generated program consists of, in order. The rows, the
// coloured strings and the field lines (links, then one call per field) are
// the design's own; all else is fixed.
std::vector<std::string> SourceLines(const std::vector<std::string>& rows, const std::string& text,
                                     const std::string& screen,
                                     const std::vector<std::string>& coloured, int fields,
                                     const std::vector<std::string>& field_lines) {
  const std::string n = std::to_string(fields);
  std::vector<std::string> lines = {
      "Uses fastkit,iokit,misckit,crt,dos;",
      "",
      "Type",
      "    Item_Rec = record",
      "                    s:string;",
      "                    r:real;",
      "                    i:integer;",
      "                    b:byte;",
      "                    w:word;",
      "                    l:longint;",
      "               End;",
      "var   items:array[1.." + n + "] of Item_Rec;",
      "",
      "Procedure Set_up_screen;",
      "Begin",
  };
  for (int y = 1; y <= 24; ++y) {
    std::string row = y <= static_cast<int>(rows.size()) ? rows[y - 1] : "";
    lines.push_back("FastWrite(1," + std::to_string(y) + ",attr(" + text + "," + screen + "),'" +
                    row + "');");
  }
  lines.insert(lines.end(), coloured.begin(), coloured.end());
  lines.push_back("Create_Fields(" + n + ");");
  lines.insert(lines.end(), field_lines.begin(), field_lines.end());
  for (const char* l :
       {"Display_All_Fields;", "End;", "", "Procedure Reset_Fields;", "", "Var a:byte;", "Begin"})
    lines.push_back(l);
  lines.push_back("  For a:=1 to " + n + " do");
  for (const char* l :
       {"    Begin", "      Items[a].s:='';", "      Items[a].r:=0;", "      Items[a].i:=0;",
        "      Items[a].b:=0;", "      Items[a].w:=0;", "      Items[a].l:=0;", "    End;", "End;",
        "", "", "{++++++++++++++MAIN PROGRAM+++++++++++++++}", "Begin", "  Reset_fields;",
        "  Set_Up_Screen;", "  Process_input(1);", "", "End."})
    lines.push_back(l);
  return lines;
}

std::string Numbered(const std::string& text) {
  std::string out;
  int line = 1;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    out += std::to_string(line++) + ": " + text.substr(start, end - start) + "\n";
    start = end + 2;
  }
  return out;
}

// Waits for the prompt's field (22 pad characters at `col` of row 12).
bool WaitForNamePrompt(DesignerInTmux& run, int col) {
  return WaitForPicture(run.Pane(),
                        [&](const Picture& p) { return p.Glyphs(col, 12, 22) == Repeat("·", 22); });
}

const std::string kStatus =
    "F1 Draw   F2 Edit Text   F10 Exit  FIELD MARKERS - [=S, |=R, \\=I, ~=B, ]=W, {=L";

// The labels F1 and F2 of the status row: the active one blinks white on
// red, the other is yellow on blue like the rest of the row.
std::string LabelsWrong(const Picture& p, int active) {
  for (int label = 1; label <= 2; ++label) {
    int col = label == 1 ? 1 : 11;
    bool on = label == active;
    std::string wrong =
        CellsDiffer(p, col, 25, label == 1 ? "F1" : "F2", on ? kWhite : kYellow, on ? kRed : kBlue);
    for (int c = col; c < col + 2 && wrong.empty(); ++c)
      if (p.At(c, 25).blink != on) wrong = "column " + std::to_string(c) + " blink wrong";
    if (!wrong.empty()) return "label F" + std::to_string(label) + ": " + wrong;
  }
  return "";
}

// The cursor's column and row, from 1.
std::pair<int, int> CursorOf(const TmuxSession& s) {
  std::string at = s.Tmux({"display-message", "-p", "-t", "main", "#{cursor_x} #{cursor_y}"});
  int x = -1, y = -1;
  std::sscanf(at.c_str(), "%d %d", &x, &y);
  return {x + 1, y + 1};
}

bool WaitForCursor(const TmuxSession& s, int col, int row) {
  return s.WaitFor([&](const std::string&) { return CursorOf(s) == std::make_pair(col, row); },
                   kWait);
}

TEST(EditAndConvertE2e, DrawnAndTypedScreenIsSavedAndConverted) {
  const std::string untouched = UntouchedPaneModes();
  DesignerInTmux run;
  ASSERT_TRUE(run.WaitForMainMenu()) << run.Pane().Capture();
  run.Press("Enter");
  ASSERT_TRUE(WaitForNamePrompt(run, 43)) << run.Pane().Capture();
  run.Type("DEMO");
  run.Press("Enter");

  // The editor: a blank screen and the status row, no mode active yet.
  ASSERT_TRUE(WaitForPicture(run.Pane(), [](const Picture& p) { return p.Shows(25, kStatus); }))
      << run.Pane().Capture();
  Picture p = run.Now();
  EXPECT_EQ(CellsDiffer(p, 1, 25, kStatus, kYellow, kBlue), "");
  EXPECT_EQ(LabelsWrong(p, 0), "");
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(p.Row(row), std::string(80, ' ')) << row;

  // Typing mode: the arrows only move the cursor, to column 11 of row 5.
  run.Press("F2");
  run.Press("Right", 10);
  run.Press("Down", 4);
  EXPECT_TRUE(WaitForCursor(run.Pane(), 11, 5));
  EXPECT_EQ(LabelsWrong(run.Now(), 2), "");

  // The pen: a frame from column 10 to 40 over rows 5 to 8, its last
  // stroke closing the top-left corner.
  run.Press("F1");
  run.Press("Right", 29);
  run.Press("Down", 3);
  run.Press("Left", 30);
  run.Press("Up", 3);
  run.Press("Down");
  const std::string top = "╔" + Repeat("═", 29) + "╗";
  const std::string bottom = "╚" + Repeat("═", 29) + "╝";
  ASSERT_TRUE(WaitForPicture(run.Pane(), [&](const Picture& q) {
    return q.Glyphs(10, 5, 31) == top && q.Glyphs(10, 8, 31) == bottom;
  })) << run.Pane().Capture();
  p = run.Now();
  EXPECT_EQ(LabelsWrong(p, 1), "");
  EXPECT_EQ(CellsDiffer(p, 10, 5, top, kYellow, kBlue), "");
  EXPECT_EQ(CellsDiffer(p, 10, 8, bottom, kYellow, kBlue), "");
  for (int row : {6, 7}) {
    EXPECT_EQ(CellsDiffer(p, 10, row, "║", kYellow, kBlue), "");
    EXPECT_EQ(CellsDiffer(p, 40, row, "║", kYellow, kBlue), "");
  }

  // A label and a field marker, typed from where the pen left the cursor.
  run.Press("F2");
  run.Press("Right", 2);
  run.Type("Name: [XXXXXXXX");
  run.Press("Down");
  run.Press("Left", 15);
  run.Type("Age:  \\999");
  ASSERT_TRUE(WaitForPicture(run.Pane(), [](const Picture& q) {
    return q.Glyphs(12, 7, 10) == "Age:  \\999";
  })) << run.Pane().Capture();
  p = run.Now();
  EXPECT_EQ(LabelsWrong(p, 2), "");
  EXPECT_EQ(CellsDiffer(p, 12, 6, "Name: [XXXXXXXX", kYellow, kBlue), "");
  EXPECT_EQ(CellsDiffer(p, 12, 7, "Age:  \\999", kYellow, kBlue), "");

  ScreenRows design;
  design.Put(10, 5, "\xC9" + std::string(29, '\xCD') + "\xBB");
  design.Put(10, 8, "\xC8" + std::string(29, '\xCD') + "\xBC");
  for (int row : {6, 7}) design.Put(10, row, "\xBA"), design.Put(40, row, "\xBA");
  design.Put(12, 6, "Name: [XXXXXXXX");
  design.Put(12, 7, "Age:  \\999");

  // F10 saves and the conversion of the saved file follows at once.
  run.Press("F10");
  ASSERT_TRUE(run.WaitForText("FOR SCREEN")) << run.Pane().Capture();
  const std::string saved = ReadFile(run.WorkFile("DEMO.txt"));
  EXPECT_EQ(saved.size(), 1968u);
  EXPECT_EQ(saved, CrLfLines(design.rows));
  EXPECT_EQ(run.Pane().Capture().find("Enter Filename to Convert"), std::string::npos);

  run.Press("Enter");  // Black screen
  ASSERT_TRUE(run.WaitForText("FOR TEXT")) << run.Pane().Capture();
  run.Press("Enter");  // Black text
  ASSERT_TRUE(run.WaitForText("Want to Edit Individual Text Colors Y")) << run.Pane().Capture();
  run.Type("n");
  std::optional<int> code = run.WaitForEnd();
  ASSERT_TRUE(code.has_value()) << run.Pane().Capture();
  EXPECT_EQ(*code, 0);

  ScreenRows converted = design;  // markers and pictures blanked
  converted.Put(18, 6, std::string(9, ' '));
  converted.Put(18, 7, std::string(4, ' '));
  std::vector<std::string> lines = SourceLines(
      converted.rows, "Black", "Black", {}, 2,
      {"Add_Field(1,2,2,2,2,19,6);", "Add_Field(2,1,1,1,1,19,7);",
       "String_field(1,items[1].s,'XXXXXXXX');", "Integer_field(2,items[2].i,'999',0,0);"});
  EXPECT_EQ(lines.size(), 70u);
  const std::string source = ReadFile(run.WorkFile("DEMO.PAS"));
  EXPECT_EQ(source, CrLfLines(lines)) << Numbered(source);
  EXPECT_EQ(ReadFile(run.WorkFile("DEMO.txt")), saved);
  EXPECT_EQ(Entries(run.Work()), (std::vector<std::string>{"DEMO.PAS", "DEMO.txt"}));

  // The screen is cleared at the end and the terminal handed back.
  EXPECT_EQ(run.Pane().Capture().find("Want to Edit"), std::string::npos);
  EXPECT_EQ(run.ModesAfter(), run.ModesBefore());
  EXPECT_EQ(PaneModes(run.Pane()), untouched);
}

// A short file with lines of their own lengths, an empty line, a frame in
// code page 437 and one field of every kind.
const std::vector<std::string> kForm = {
    "  Customer Form",
    "Name: [XXXXXXXXXX  Code: \\9999",
    "Price: |999.99  Qty: ~99",
    "Count: ]99999 Total: {9999999",
    "",
    "\xC9" + std::string(10, '\xCD') + "\xBB",
};

TEST(EditAndConvertE2e, ScreenFileIsConvertedFromTheMainMenuWithAColouredString) {
  DesignerInTmux run;
  ASSERT_TRUE(run.WaitForMainMenu()) << run.Pane().Capture();
  const std::string form = CrLfLines(kForm);
  WriteFile(run.WorkFile("FORM.txt"), form);
  run.Press("F2");
  ASSERT_TRUE(WaitForNamePrompt(run, 39)) << run.Pane().Capture();
  run.Type("FORM.txt");
  run.Press("Enter");

  ASSERT_TRUE(run.WaitForText("FOR SCREEN")) << run.Pane().Capture();
  run.Press("Down");
  run.Press("Enter");  // Blue
  ASSERT_TRUE(run.WaitForText("FOR TEXT")) << run.Pane().Capture();
  // The rows show white on the new background, the markers blanked.
  Picture p = run.Now();
  EXPECT_EQ(CellsDiffer(p, 1, 2, "Name: " + std::string(11, ' ') + "  Code: ", kWhite, kBlue), "");
  run.Type("O");  // Yellow, by its letter
  ASSERT_TRUE(run.WaitForText("Want to Edit Individual Text Colors Y")) << run.Pane().Capture();
  p = run.Now();
  EXPECT_EQ(CellsDiffer(p, 1, 1, "  Customer Form", kYellow, kBlue), "");
  EXPECT_EQ(CellsDiffer(p, 1, 6, "╔" + Repeat("═", 10) + "╗", kYellow, kBlue), "");

  run.Press("Enter");  // yes
  ASSERT_TRUE(run.WaitForText("Move Cursor to Start of String and Press Enter"))
      << run.Pane().Capture();
  EXPECT_EQ(run.Now().Glyphs(17, 25, 46), "Move Cursor to Start of String and Press Enter");
  run.Press("Right", 2);
  run.Press("Enter");
  ASSERT_TRUE(run.WaitForText("Move Cursor to END of String and Press Enter"))
      << run.Pane().Capture();
  run.Press("Right", 12);
  run.Press("Enter");
  ASSERT_TRUE(run.WaitForText("FOR TEXT")) << run.Pane().Capture();
  run.Type("M");  // Light Red
  ASSERT_TRUE(run.WaitForText("Want it to BLINK N")) << run.Pane().Capture();
  run.Type("y");
  ASSERT_TRUE(run.WaitForText("F-10 to EXIT - Any Other Key to Continue")) << run.Pane().Capture();
  p = run.Now();
  EXPECT_EQ(CellsDiffer(p, 20, 25, "F-10", kYellow, kBlue), "");
  EXPECT_TRUE(p.At(20, 25).blink && p.At(23, 25).blink && !p.At(25, 25).blink);
  run.Press("F10");
  std::optional<int> code = run.WaitForEnd();
  ASSERT_TRUE(code.has_value()) << run.Pane().Capture();
  EXPECT_EQ(*code, 0);

  const std::vector<std::string> rows = {
      std::string(15, ' '),  // the coloured string blanked
      "Name: " + std::string(11, ' ') + "  Code: " + std::string(5, ' '),
      "Price: " + std::string(7, ' ') + "  Qty: " + std::string(3, ' '),
      "Count: " + std::string(6, ' ') + " Total: " + std::string(8, ' '),
      "",
      kForm[5],
  };
  std::vector<std::string> lines =
      SourceLines(rows, "Yellow", "Blue", {"WriteAT(3,1,LightRed+Blink,Blue,'Customer Form');"}, 6,
                  {
                      "Add_Field(1,6,2,6,2,8,2);",
                      "Add_Field(2,1,3,1,3,27,2);",
                      "Add_Field(3,2,4,2,4,9,3);",
                      "Add_Field(4,3,5,3,5,23,3);",
                      "Add_Field(5,4,6,4,6,9,4);",
                      "Add_Field(6,5,1,5,1,23,4);",
                      "String_field(1,items[1].s,'XXXXXXXXXX');",
                      "Integer_field(2,items[2].i,'9999',0,0);",
                      "Real_field(3,items[3].r,'999.99',0,0);",
                      "Byte_field(4,items[4].b,'99',0,0);",
                      "Word_field(5,items[5].w,'99999',0,0);",
                      "LongInt_field(6,items[6].l,'9999999',0,0);",
                  });
  EXPECT_EQ(lines.size(), 68u + 1 + 6 + 4);
  const std::string source = ReadFile(run.WorkFile("FORM.PAS"));
  EXPECT_EQ(source, CrLfLines(lines)) << Numbered(source);
  EXPECT_EQ(ReadFile(run.WorkFile("FORM.txt")), form);
  EXPECT_EQ(Entries(run.Work()), (std::vector<std::string>{"FORM.PAS", "FORM.txt"}));
}

struct MissingCase {
  const char* name;
  const char* typed;
  std::vector<std::string> present;  // files in the folder
};

void PrintTo(const MissingCase& c, std::ostream* os) {
  *os << c.name;
}

class MissingFileE2e : public testing::TestWithParam<MissingCase> {};

TEST_P(MissingFileE2e, ConversionStopsWithTheReportAndCodeTwo) {
  const MissingCase& c = GetParam();
  DesignerInTmux run;
  ASSERT_TRUE(run.WaitForMainMenu()) << run.Pane().Capture();
  for (const std::string& f : c.present) WriteFile(run.WorkFile(f), CrLfLines(kForm));
  run.Press("2");
  ASSERT_TRUE(WaitForNamePrompt(run, 39)) << run.Pane().Capture();
  run.Type(c.typed);
  run.Press("Enter");
  std::optional<int> code = run.WaitForEnd();
  ASSERT_TRUE(code.has_value()) << run.Pane().Capture();
  EXPECT_EQ(*code, 2);

  const std::string shown = run.Pane().Capture();
  EXPECT_TRUE(
      std::regex_search(shown, std::regex("Runtime error 002 at [0-9A-F]{4}:[0-9A-F]{4}\\.")))
      << shown;
  EXPECT_EQ(shown.find("CHOOSE COLOR"), std::string::npos) << shown;
  EXPECT_EQ(run.ModesAfter(), run.ModesBefore());
  EXPECT_EQ(Entries(run.Work()), c.present);
}

INSTANTIATE_TEST_SUITE_P(Names, MissingFileE2e,
                         testing::Values(MissingCase{"NoSuchFile", "NOSUCH.txt", {}},
                                         // The name is opened as typed: no extension is added.
                                         MissingCase{
                                             "NameWithoutItsExtension", "FORM", {"FORM.txt"}}),
                         CaseName());

}  // namespace
