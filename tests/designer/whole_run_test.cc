// SPDX-License-Identifier: MIT
// Whole runs of the program, from the main menu to the exit code, with every
// file they leave compared byte for byte.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "kit/key_reader.h"
#include "platform/terminal/scripted_host.h"
#include "support/designer_run.h"

using namespace platform;
using namespace kit;
using namespace testkit;

namespace {

std::string Number(int n) {
  return std::to_string(n);
}

// The generated program for n fields. `set_up` holds the lines of the
// set-up procedure between its "Begin" and "Display_All_Fields;".
std::string PascalProgram(int n, const std::vector<std::string>& set_up) {
  // Leading spaces are part of the expected bytes: the record's members sit at column 21 and its
  // End at column 16. Changing this indent breaks each comparison built on this helper.
  const std::string b20(20, ' ');
  // n enters the text twice, as the upper bound of items here and as the limit of the loop in
  // Reset_Fields below, so both must agree with the number given to Create_Fields in set_up.
  std::vector<std::string> lines = {"Uses fastkit,iokit,misckit,crt,dos;",
                                    "",
                                    "Type",
                                    "    Item_Rec = record",
                                    b20 + "s:string;",
                                    b20 + "r:real;",
                                    b20 + "i:integer;",
                                    b20 + "b:byte;",
                                    b20 + "w:word;",
                                    b20 + "l:longint;",
                                    std::string(15, ' ') + "End;",
                                    "var   items:array[1.." + Number(n) + "] of Item_Rec;",
                                    "",
                                    "Procedure Set_up_screen;",
                                    "Begin"};
  // These lines go in directly after the first Begin, so the rows are drawn and the fields created
  // before Display_All_Fields is reached.
  lines.insert(lines.end(), set_up.begin(), set_up.end());
  const std::vector<std::string> rest = {"Display_All_Fields;",
                                         "End;",
                                         "",
                                         "Procedure Reset_Fields;",
                                         "",
                                         "Var a:byte;",
                                         "Begin",
                                         "  For a:=1 to " + Number(n) + " do",
                                         "    Begin",
                                         "      Items[a].s:='';",
                                         "      Items[a].r:=0;",
                                         "      Items[a].i:=0;",
                                         "      Items[a].b:=0;",
                                         "      Items[a].w:=0;",
                                         "      Items[a].l:=0;",
                                         "    End;",
                                         "End;",
                                         "",
                                         "",
                                         "{++++++++++++++MAIN PROGRAM+++++++++++++++}",
                                         "Begin",
                                         "  Reset_fields;",
                                         "  Set_Up_Screen;",
                                         "  Process_input(1);",
                                         "",
                                         "End."};
  lines.insert(lines.end(), rest.begin(), rest.end());
  return CrLfLines(lines);
}

// One FastWrite line per row, rows 1 to 24, then the lines that follow them.
std::vector<std::string> SetUpLines(const std::vector<std::string>& rows, const std::string& text,
                                    const std::string& screen,
                                    const std::vector<std::string>& after) {
  std::vector<std::string> lines;
  for (int y = 1; y <= 24; ++y) {
    // A row past the end of `rows` becomes an empty literal, '', not 80 spaces. With three rows
    // given, y = 4 to 24 all take this path; a caller whose file has full-width blank rows has to
    // pass them itself.
    const std::string row = y <= static_cast<int>(rows.size()) ? rows[y - 1] : "";
    lines.push_back("FastWrite(1," + Number(y) + ",attr(" + text + "," + screen + "),'" + row +
                    "');");
  }
  // The order in `after` is the order in the program: coloured strings if there are any, then
  // Create_Fields, the Add_Field lines and last the typed field lines.
  lines.insert(lines.end(), after.begin(), after.end());
  return lines;
}

// Rows of 80 spaces, as a saved 24-line screen file holds them. They bring a list up to 24 entries
// so that SetUpLines does not fall back to its empty literals.
std::vector<std::string> Blanks(int count) {
  return std::vector<std::string>(count, Padded(""));
}

// Keys are appended to the host's script, so calls to this and to host.Keys must stand in the
// order in which the program will read them.
void Queue(ScriptedHost& host, const std::vector<KeyCode>& keys) {
  for (KeyCode k : keys) Press(host, k);
}

// The ASSERT lines leave only this helper, not the calling test, which still goes on to compare
// the files. A finished script matters as much as the exit code: a key left over means that some
// prompt or menu was skipped.
void ExpectClearedScreenAndExitZero(const ScriptedHost& host, const RunOutcome& outcome) {
  ASSERT_TRUE(outcome.ended) << "the script ran out";
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.standard_output, "");
  EXPECT_TRUE(host.ScriptDone());
  for (const ScreenCell& cell : host.Cells()) ASSERT_EQ(cell, (ScreenCell{32, 7}));
}

TEST(WholeRun, EditThenConvert) {
  ScriptedHost host;
  Press(host, kKeyF1);
  host.Keys("SCREEN");
  Press(host, kKeyEnter);
  host.Key('x');  // the first key chooses text typing and is not typed
  host.Keys("Name: [XXXXXXXXXX");
  // The 17 characters typed on row 1 leave the cursor at column 18, and Down keeps the column, so
  // the next marker lands on row 3 after 17 spaces.
  Queue(host, {kKeyDown, kKeyDown});
  host.Keys("|999.99");
  // F10 saves the design and leaves the editor; the conversion then takes the file just saved,
  // which is why the script holds no second name.
  Press(host, kKeyF10);
  // No name is asked for: straight to the colours, Blue and Yellow, then no.
  Queue(host, {kKeyF2, 'O', 'N'});

  const DesignerRun run = RunDesigner(host);

  ExpectClearedScreenAndExitZero(host, run.outcome);
  const std::string screen_file =
      ScreenFile({"Name: [XXXXXXXXXX", "", std::string(17, ' ') + "|999.99"});
  // 24 rows of 80 characters plus two bytes of line end make 24 * 82 = 1968. This checks the
  // expected text itself before it is used.
  ASSERT_EQ(screen_file.size(), 1968u);
  // Markers and their pictures are blanked in the drawn rows, so only "Name:" is left of row 1,
  // and row 3, which held nothing but a field, is all spaces like the other 22.
  std::vector<std::string> rows = {Padded("Name:")};
  for (const std::string& r : Blanks(23)) rows.push_back(r);
  // The last two numbers of Add_Field are the column and row of the first picture character, one
  // to the right of the marker: [ at column 7 gives 8,1 and | at column 18 gives 19,3.
  const std::string program = PascalProgram(
      2, SetUpLines(rows, "Yellow", "Blue",
                    {"Create_Fields(2);", "Add_Field(1,2,2,2,2,8,1);", "Add_Field(2,1,1,1,1,19,3);",
                     "String_field(1,items[1].s,'XXXXXXXXXX');",
                     "Real_field(2,items[2].r,'999.99',0,0);"}));
  // The whole folder is compared as one map, so a stray extra file fails the test just as a wrong
  // byte does.
  const std::map<std::string, std::string> expected = {{"SCREEN.txt", screen_file},
                                                       {"SCREEN.PAS", program}};
  EXPECT_EQ(run.files, expected);
}

TEST(WholeRun, ConvertFromTheMenuWithColouredStrings) {
  // The frame is written in code page 437 bytes, one per cell: a corner, 78 line characters and a
  // corner fill the 80 columns exactly.
  const std::string top = "\xC9" + std::string(78, '\xCD') + "\xBB";
  const std::string bottom = "\xC8" + std::string(78, '\xCD') + "\xBC";
  const std::string side(1, '\xBA');
  // Padding to 79 before adding the side puts the right border in column 80. On row 2 the markers
  // fall at columns 13 and 31, which gives the fields at 14 and 32 expected below.
  const std::string form =
      ScreenFile({top, Padded(side + " Customer: [XXXXXXXX   Code: \\999", 79) + side,
                  Padded(side + " TOTAL DUE", 79) + side, bottom});
  ScriptedHost host;
  Press(host, kKeyF2);
  // Here the name is typed with its extension, since the converter opens the name as given, unlike
  // the editor, which adds .txt.
  host.Keys("FORM.TXT");
  Press(host, kKeyEnter);
  Queue(host, {kKeyUp, kKeyEnter, 'B', 'Y'});  // Light Gray, Blue, yes
  // TOTAL DUE, columns 3 to 11 of row 3, blinking Light Red; then go on.
  Queue(host, {kKeyDown, kKeyDown, kKeyRight, kKeyRight, kKeyEnter});
  // Both ends of a marked string count: from column 3, eight steps reach column 11 and take in the
  // nine characters of TOTAL DUE.
  Press(host, kKeyRight, 8);
  Queue(host, {kKeyEnter, 'M', 'Y', kKeyEnter});
  // Customer:, columns 3 to 11 of row 2, Yellow; then F10.
  Queue(host, {kKeyDown, kKeyRight, kKeyRight, kKeyEnter});
  // The moves before this start from the top left again, not from the end of the last string: one
  // Down and two Rights reach column 3 of row 2.
  Press(host, kKeyRight, 8);
  // A letter picks a colour by its place, A being Black (0), so O is 14, Yellow. N declines
  // blinking, so no +Blink appears, and F10 ends the marking.
  Queue(host, {kKeyEnter, 'O', 'N', kKeyF10});

  const DesignerRun run = RunDesigner(host, {{"FORM.TXT", form}});

  ExpectClearedScreenAndExitZero(host, run.outcome);
  // Coloured strings are blanked here along with the fields, because their own WriteAT lines draw
  // them. The 23 spaces cover columns 2 to 24, so Code: stays at column 25.
  std::vector<std::string> rows = {top, Padded(side + std::string(23, ' ') + "Code:", 79) + side,
                                   Padded(side, 79) + side, bottom};
  for (const std::string& r : Blanks(20)) rows.push_back(r);
  // WriteAT lines follow the order of marking, row 3 before row 2, while the fields are numbered
  // in reading order.
  const std::string program = PascalProgram(
      2, SetUpLines(
             rows, "Blue", "LightGray",
             {"WriteAT(3,3,LightRed+Blink,LightGray,'TOTAL DUE');",
              "WriteAT(3,2,Yellow,LightGray,'Customer:');", "Create_Fields(2);",
              "Add_Field(1,2,2,2,2,14,2);", "Add_Field(2,1,1,1,1,32,2);",
              "String_field(1,items[1].s,'XXXXXXXX');", "Integer_field(2,items[2].i,'999',0,0);"}));
  const std::map<std::string, std::string> expected = {{"FORM.TXT", form}, {"FORM.PAS", program}};
  EXPECT_EQ(run.files, expected);
}

// All six markers, in reading order; converted without coloured strings,
// once into an empty folder and once over an old, longer output file.
TEST(WholeRun, ConvertFromTheMenuWithoutColouredStrings) {
  const std::string pay =
      ScreenFile({"", "Name [" + std::string(20, 'X'), "", "Hours ~99 Rate |99.99", "",
                  "Week ]9999 Total {999999 Id \\999"});
  // Each blanked field keeps its width so that later labels do not move: "~99" with a space on
  // either side becomes five spaces, and Rate stays at column 11.
  std::vector<std::string> rows = {Padded(""), Padded("Name"),
                                   Padded(""), Padded("Hours     Rate"),
                                   Padded(""), Padded("Week       Total         Id")};
  for (const std::string& r : Blanks(18)) rows.push_back(r);
  // The four numbers after the field's own are the previous and next field, given twice, and they
  // wrap round: field 1 has 6 and 2, field 6 has 5 and 1.
  const std::string program = PascalProgram(
      6, SetUpLines(
             rows, "DarkGray", "Red",
             {"Create_Fields(6);", "Add_Field(1,6,2,6,2,7,2);", "Add_Field(2,1,3,1,3,8,4);",
              "Add_Field(3,2,4,2,4,17,4);", "Add_Field(4,3,5,3,5,7,6);",
              "Add_Field(5,4,6,4,6,19,6);", "Add_Field(6,5,1,5,1,30,6);",
              "String_field(1,items[1].s,'" + std::string(20, 'X') + "');",
              "Byte_field(2,items[2].b,'99',0,0);", "Real_field(3,items[3].r,'99.99',0,0);",
              "Word_field(4,items[4].w,'9999',0,0);", "LongInt_field(5,items[5].l,'999999',0,0);",
              "Integer_field(6,items[6].i,'999',0,0);"}));
  // The old output is longer than the new program, so a tail left behind would show. No backup of
  // it is expected either, unlike when a screen file is saved.
  const std::vector<std::map<std::string, std::string>> before = {
      {{"PAY.txt", pay}},
      {{"PAY.txt", pay}, {"PAY.PAS", std::string(5000, 'o') + "\r\nold\r\n"}},
  };
  for (const auto& files : before) {
    SCOPED_TRACE(files.size() == 1 ? "new output" : "old output replaced");
    ScriptedHost host;
    host.Key('2');
    host.Keys("PAY.txt");
    Press(host, kKeyEnter);
    // Four Downs from Black (0) reach Red (4), and Esc takes the entry under the bar just as Enter
    // does. The small i counts like a capital: ninth entry, Dark Gray (8).
    Queue(host, {kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyEsc, 'i', 'N'});  // Red, Dark Gray

    const DesignerRun run = RunDesigner(host, files);

    ExpectClearedScreenAndExitZero(host, run.outcome);
    const std::map<std::string, std::string> expected = {{"PAY.txt", pay}, {"PAY.PAS", program}};
    EXPECT_EQ(run.files, expected);
  }
}

TEST(WholeRun, ScreenFileOfFewerThan24Lines) {
  // The last line has no line end and must still be read as a row.
  const std::string short_file = "Title\r\n[XXX\r\nEnd";
  ScriptedHost host;
  Press(host, kKeyF2);
  host.Keys("short.txt");
  Queue(host, {kKeyEnter, kKeyEnter, kKeyEnter, 'n'});

  const DesignerRun run = RunDesigner(host, {{"short.txt", short_file}});

  ExpectClearedScreenAndExitZero(host, run.outcome);
  // Rows keep the length they have in the file: "[XXX" turns into four spaces, not 80. Both
  // colours are Black because Enter was pressed without moving the bar.
  const std::string program = PascalProgram(
      1, SetUpLines({"Title", "    ", "End"}, "Black", "Black",
                    {"Create_Fields(1);", "Add_Field(1,1,2,1,2,2,2);", "Add_Field(1,0,1,0,1,2,2);",
                     "String_field(1,items[1].s,'XXX');"}));
  const std::map<std::string, std::string> expected = {{"short.txt", short_file},
                                                       {"short.PAS", program}};
  EXPECT_EQ(run.files, expected);
}

TEST(WholeRun, AScreenFileThatCannotBeOpenedStopsBeforeAnyColourMenu) {
  // The second case needs this file to exist: typing SCREEN must fail although SCREEN.txt is
  // there, which shows that the converter adds no extension.
  const std::string screen = ScreenFile({"Name: [XXX"});
  struct Case {
    const char* name;
    std::map<std::string, std::string> files;
    const char* typed;
  } cases[] = {
      {"a missing file", {}, "NOFILE.txt"},
      {"a name typed without its .txt", {{"SCREEN.txt", screen}}, "SCREEN"},
  };
  // The address in the report is matched by its form only; the error number is fixed and returns
  // as exit code 2.
  const std::regex report("Runtime error 002 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r?\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedHost host;
    Press(host, kKeyF2);
    host.Keys(c.typed);
    Press(host, kKeyEnter);
    Queue(host, {kKeyEnter, kKeyEnter, 'N'});  // never read

    const DesignerRun run = RunDesigner(host, c.files);

    ASSERT_TRUE(run.outcome.ended);
    EXPECT_EQ(run.outcome.exit_code, 2);
    EXPECT_TRUE(std::regex_match(run.outcome.standard_output, report))
        << run.outcome.standard_output;
    // Keys still waiting show that the run stopped at the open, before the colour menus could take
    // them.
    EXPECT_FALSE(host.ScriptDone());
    for (int row = 1; row <= 25; ++row) {
      EXPECT_EQ(host.RowText(row).find("CHOOSE COLOR"), std::string::npos) << row;
    }
    EXPECT_EQ(run.files, c.files);  // nothing written
  }
}

}  // namespace
