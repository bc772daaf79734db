// SPDX-License-Identifier: MIT
#include "designer/conversion_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "designer/colour_choices.h"
#include "designer/designer.h"
#include "designer/program_start.h"
#include "kit/key_reader.h"
#include "platform/terminal/scripted_host.h"
#include "support/designer_run.h"
#include "support/screen_region.h"

using namespace platform;
using namespace kit;
using namespace testkit;

namespace {

// The form holds two pictures, in rows 1 and 3 with an empty row between them, so a scan finds two
// fields. Once the markers and pictures are blanked, only "Name:" and "Total" are left to show.
const std::string kFormFile = ScreenFile({"Name: [XXXXXXXXXX", "", "Total |999.99"});

// A started program just before the conversion: the kit, the menus, and a
// folder of its own as the working directory.
struct ConversionRig : StartedDesigner {
  ConversionRig() { folder.Write("FORM.txt", kFormFile); }

  // Runs the conversion until it ends or the key script runs dry, and the outcome tells which. A
  // test stops at a chosen screen by leaving out the next key; the display, the work file and the
  // designer's state stay in the rig to be looked at.
  RunOutcome Convert() {
    return RunUntilEnd(host, [this] { ConvertScreenFile(d, work_file); });
  }
  platform::TextFile work_file{host};
  // Cuts the file at each CR LF and leaves the pair out. For "A", CR LF, "B", CR LF the start
  // moves 0, 3, 6 and ends at the size, 6. Text after the last pair leaves the start short of the
  // size, which fails the check but still returns the lines found.
  std::vector<std::string> OutputLines(const std::string& name) const {
    std::vector<std::string> lines;
    const std::string bytes = folder.Read(name);
    size_t start = 0;
    for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
      lines.push_back(bytes.substr(start, end - start));
    }
    EXPECT_EQ(start, bytes.size()) << "the last line ends with 13 10 and nothing follows";
    return lines;
  }
  bool RowHolds(int row, const std::string& text) const {
    return host.RowText(row).find(text) != std::string::npos;
  }

  TempFolder folder{TempFolder::kAsWorkingDirectory};
};

// Each TEST_F gets a fresh rig and can name its members directly. The tests that loop over cases
// are plain TESTs and build a ConversionRig per case, because a run leaves its display, files and
// tables changed.
class ConversionRunTest : public ::testing::Test, protected ConversionRig {};

// The run-time error report: "Runtime error ", three digits, " at ", two
// groups of four capital hexadecimal digits, ".", a line end.
const std::regex kReport("Runtime error (\\d{3}) at [0-9A-F]{4}:[0-9A-F]{4}\\.\r?\n");

TEST_F(ConversionRunTest, AsksForTheNameOnlyWhileItIsEmpty) {
  // No keys: the run stops at its first key read.
  const RunOutcome asked = Convert();
  ASSERT_TRUE(asked.script_exhausted);
  EXPECT_EQ(Region(host, 13, 12, 38, 12), "Enter Filename to Convert ");
  EXPECT_EQ(host.Cell(12, 11).Character, 213);  // frame kind 4 from column 12
  EXPECT_EQ(host.Cell(61, 11).Character, 184);
  // The name has not been answered yet, so there is nothing to open.
  EXPECT_FALSE(work_file.IsOpen());
}

TEST_F(ConversionRunTest, AfterEditingTheNameIsNotAskedAndTheImageShowsInLightGray) {
  d.FileName = "FORM.txt";
  const RunOutcome outcome = Convert();  // stops in the screen colour menu
  ASSERT_TRUE(outcome.script_exhausted);

  EXPECT_FALSE(RowHolds(12, "Enter Filename"));
  EXPECT_TRUE(RowHolds(7, "CHOOSE COLOR"));
  EXPECT_EQ(d.FileName.Str(), "FORM.txt") << "the output's name is the conversion's own";
  EXPECT_TRUE(work_file.IsOpen());
  // The rows show with the markers and pictures blanked, light gray on black.
  EXPECT_EQ(host.RowText(1), Padded("Name:"));
  EXPECT_EQ(host.RowText(3), Padded("Total"));
  for (int col = 1; col <= 80; ++col) ASSERT_EQ(host.Cell(col, 1).Attribute, 7) << col;
  EXPECT_EQ(d.Fields.FieldCount, 2);
}

TEST(ConversionRun, ScreenFileStaysOpenUntilTheChoicesAreMade) {
  struct Stop {
    const char* name;
    std::vector<KeyCode> keys;
    int column;
    std::string row25;
  } stops[] = {
      {"at the question", {kKeyEnter, kKeyEnter}, 21, "Want to Edit Individual Text Colors Y"},
      {"in the picking",
       {kKeyEnter, kKeyEnter, kKeyEnter},
       17,
       "Move Cursor to Start of String and Press Enter"},
  };
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.name);
    ConversionRig rig;
    rig.d.FileName = "FORM.txt";
    rig.PressKeys(stop.keys);
    ASSERT_TRUE(rig.Convert().script_exhausted);
    EXPECT_TRUE(rig.work_file.IsOpen());
    // The region's last column is inclusive: the question has 37 characters, so from column 21 it
    // ends in column 57.
    const int last = stop.column + static_cast<int>(stop.row25.size()) - 1;
    EXPECT_EQ(Region(rig.host, stop.column, 25, last, 25), stop.row25);
    EXPECT_FALSE(rig.folder.Exists("FORM.PAS"));
  }
}

TEST_F(ConversionRunTest, NoAnswerWritesTheSourceClearsTheScreenAndEnds) {
  d.FileName = "FORM.txt";
  d.Fields.FieldCount = 7;    // the scan starts from an empty table
  d.Strings.StringCount = 5;  // a no leaves no coloured strings
  // The first key has to give the Blue screen and 'O' the Yellow text that the FastWrite lines
  // below expect; 'N' declines the individual colours.
  PressKeys({kKeyF1 + 1, 'O', 'N'});

  const RunOutcome outcome = Convert();

  ASSERT_TRUE(outcome.ended);
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.standard_output, "");
  EXPECT_TRUE(host.ScriptDone());
  EXPECT_EQ(d.Fields.FieldCount, 2);
  EXPECT_EQ(d.Strings.StringCount, 0);
  EXPECT_FALSE(work_file.IsOpen());
  for (const ScreenCell& cell : host.Cells()) ASSERT_EQ(cell, (ScreenCell{32, 7}));
  EXPECT_EQ(host.CursorCol(), 1);
  EXPECT_EQ(host.CursorRow(), 1);

  const std::vector<std::string> lines = OutputLines("FORM.PAS");
  // The count is 68 plus one for each field; a coloured string adds one more, as the yes answer
  // shows. Row r of the image stands at index 14 + r, so the 24 rows fill 15 to 38 and index 39 is
  // the first line after them.
  ASSERT_EQ(lines.size(), 68u + 2u);
  EXPECT_EQ(lines[15], "FastWrite(1,1,attr(Yellow,Blue),'" + Padded("Name:") + "');");
  EXPECT_EQ(lines[17], "FastWrite(1,3,attr(Yellow,Blue),'" + Padded("Total") + "');");
  EXPECT_EQ(lines[39], "Create_Fields(2);");
  // With position 0, rfind looks only at the start of the line.
  for (const std::string& line : lines) EXPECT_EQ(line.rfind("WriteAT(", 0), std::string::npos);
}

TEST_F(ConversionRunTest, YesAnswerWritesTheColouredStrings) {
  d.FileName = "FORM.txt";
  // Screen Black, text White; yes; "Total" in row 3 as blinking Light Red.
  PressKeys({kKeyEnter, 'P', 'Y', kKeyDown, kKeyDown, kKeyEnter, kKeyRight, kKeyRight, kKeyRight,
             kKeyRight, kKeyEnter, 'M', 'Y', kKeyF10});

  const RunOutcome outcome = Convert();

  ASSERT_TRUE(outcome.ended);
  EXPECT_EQ(outcome.exit_code, 0);
  const std::vector<std::string> lines = OutputLines("FORM.PAS");
  ASSERT_EQ(lines.size(), 68u + 1u + 2u);
  // Picking "Total" blanks it in the image, so row 3 is written empty and the word comes back
  // through its own WriteAT line. That line takes index 39, where Create_Fields stands when no
  // string is coloured.
  EXPECT_EQ(lines[17], "FastWrite(1,3,attr(White,Black),'" + Padded("") + "');");
  EXPECT_EQ(lines[39], "WriteAT(1,3,LightRed+Blink,Black,'Total');");
}

TEST_F(ConversionRunTest, TheNameIsOpenedAsTypedAndNamesTheOutput) {
  folder.Write("shot.scr", kFormFile);
  host.Keys("shot.scr");
  // The first Enter ends the typed name, the next two take the highlighted screen and text
  // colours.
  PressKeys({kKeyEnter, kKeyEnter, kKeyEnter, 'N'});

  const RunOutcome outcome = Convert();

  ASSERT_TRUE(outcome.ended);
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(d.FileName.Str(), "shot.scr") << "the output's name is the conversion's own";
  EXPECT_TRUE(folder.Exists("shot.PAS"));
  EXPECT_EQ(folder.Read("shot.scr"), kFormFile);  // the screen file is only read
}

// An empty name names no file: it fails at the open like a missing file.
TEST(ConversionRun, AnEmptyNameStopsWithFileNotFound) {
  // Enter alone, and a letter given up with Esc, both leave the name empty.
  const std::vector<std::vector<KeyCode>> answers = {{kKeyEnter}, {'X', kKeyEsc}};
  for (const auto& answer : answers) {
    ConversionRig rig;
    rig.PressKeys(answer);
    rig.PressKeys({kKeyEnter});  // would choose a colour, but is never read

    const RunOutcome outcome = rig.Convert();

    ASSERT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exit_code, 2);
    std::smatch m;
    // regex_match has to cover the whole output, so anything printed besides the report fails
    // here.
    ASSERT_TRUE(std::regex_match(outcome.standard_output, m, kReport)) << outcome.standard_output;
    EXPECT_EQ(m[1], "002");
    EXPECT_FALSE(rig.host.ScriptDone());
    EXPECT_FALSE(rig.RowHolds(7, "CHOOSE COLOR"));
    EXPECT_EQ(rig.folder.Files().size(), 1u);  // FORM.txt alone
  }
}

TEST_F(ConversionRunTest, AnOutputThatCannotBeCreatedStopsWithTheReport) {
  d.FileName = "FORM.txt";
  // A directory that already bears the output's name makes the creation fail, which happens only
  // after the choices are made.
  std::filesystem::create_directory(folder / "FORM.PAS");
  PressKeys({kKeyEnter, kKeyEnter, 'N'});

  const RunOutcome outcome = Convert();

  ASSERT_TRUE(outcome.ended);
  std::smatch m;
  ASSERT_TRUE(std::regex_match(outcome.standard_output, m, kReport)) << outcome.standard_output;
  // No particular number is required, only that the report and the exit code agree. The three
  // digits are read as decimal, so "005" would be 5.
  EXPECT_EQ(outcome.exit_code, std::stoi(m[1]));
  EXPECT_NE(outcome.exit_code, 0);
}

}  // namespace
