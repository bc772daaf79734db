// SPDX-License-Identifier: MIT
// show: the cells of a screen file and of a generated source, and the
// formats the command writes them in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "commands/show_cells.h"
#include "design/design_conversion.h"
#include "design/source_parser.h"
#include "designer/status_row.h"
#include "platform/terminal/picture_writer.h"
#include "platform/vga_colours.h"
#include "support/command_line_run.h"
#include "support/designer_run.h"
#include "support/png_decode.h"

using namespace platform;
using namespace design;
using namespace commands;
using namespace testkit;

namespace {

// Checks show from the cells up to the finished output. The first tests build a cell buffer
// straight from screen file bytes, or from a source that is converted and parsed back, and look at
// single characters and colour attributes through this accessor. It counts columns and rows from 1
// in a grid 80 wide, so column 1 of row 2 is cell 80. The later tests run the command on files in
// a temporary folder, where ShowRig has converted a design beforehand, and compare text, colour
// codes, page, picture and refusals.
const ScreenCell& At(const CellBuffer& cells, int col, int row) {
  return cells[static_cast<size_t>((row - 1) * 80 + (col - 1))];
}

TEST(CommandLineShow, AScreenFileShowsAsTheEditorOpensIt) {
  // A short row, a row with a marker, and rows the file does not have.
  const CellBuffer cells =
      commands::ScreenFileCells(design::ScreenImageFromBytes("Hi\r\n\xc9[XX\r\n"));
  // Text from the file is white on black, attribute 15. Cells the file does not reach keep 7,
  // light gray on black, so the attribute tells a painted blank from a cleared one.
  EXPECT_EQ(At(cells, 1, 1), (ScreenCell{'H', 15}));
  EXPECT_EQ(At(cells, 2, 1), (ScreenCell{'i', 15}));
  EXPECT_EQ(At(cells, 3, 1), (ScreenCell{' ', 7})) << "after a short row the cleared screen";
  EXPECT_EQ(At(cells, 1, 2), (ScreenCell{0xc9, 15}));
  EXPECT_EQ(At(cells, 2, 2), (ScreenCell{'[', 15})) << "markers show as they stand";
  EXPECT_EQ(At(cells, 1, 24), (ScreenCell{' ', 7}));
  for (size_t c = 0; c < designer::kStatusRowText.size(); ++c) {
    // The text is indexed from 0 and the columns from 1. 0x1E is yellow (14) on blue (1 * 16).
    ASSERT_EQ(At(cells, static_cast<int>(c) + 1, 25),
              (ScreenCell{static_cast<uint8_t>(designer::kStatusRowText[c]), 0x1E}))
        << c;
  }
  // The status text ends before column 80, and the rest of row 25 stays cleared.
  EXPECT_EQ(At(cells, 80, 25), (ScreenCell{' ', 7}));
}

TEST(CommandLineShow, ASourceShowsAsItsProgramPaintsIt) {
  // The cells come from a real conversion: screen colour 1, text colour 14 and two coloured
  // strings, each given as row, first column, last column, colour and blink. Row 2's string is
  // listed before row 1's, and both must still be painted.
  const std::string source_bytes = design::SourceFileBytes(
      design::ConvertDesign(design::ScreenImageFromBytes("Name [XXXX\r\nShort\r\n"),
                            {1, 14, {{2, 1, 5, 12, true}, {1, 1, 2, 10, false}}}));
  design::ParsedSource source;
  design::SourceParseError error;
  ASSERT_TRUE(design::ParseGeneratedSource(source_bytes, source, error)) << error.Message;

  const CellBuffer cells = commands::GeneratedSourceCells(source);

  // An attribute is background * 16 + foreground, plus 128 for blinking: 16 + 14 = 0x1E for the
  // rows, 16 + 10 = 0x1A for the first string and 128 + 16 + 12 = 0x9C for the second.
  const uint8_t rows = 0x1E;  // yellow on blue
  EXPECT_EQ(At(cells, 1, 1), (ScreenCell{'N', 0x1A})) << "light green on blue";
  EXPECT_EQ(At(cells, 2, 1), (ScreenCell{'a', 0x1A}));
  EXPECT_EQ(At(cells, 3, 1), (ScreenCell{'m', rows}));
  EXPECT_EQ(At(cells, 6, 1), (ScreenCell{' ', rows})) << "the marker blanked";
  // "Name [XXXX" has its marker in column 6 and its picture in 7 to 10. All five are blank but
  // keep the row's colours, and column 11 is beyond the row.
  EXPECT_EQ(At(cells, 7, 1), (ScreenCell{' ', rows})) << "the picture blanked";
  EXPECT_EQ(At(cells, 10, 1), (ScreenCell{' ', rows}));
  EXPECT_EQ(At(cells, 11, 1), (ScreenCell{' ', 7})) << "the row is as long as the file's";
  for (int col = 1; col <= 5; ++col) {
    EXPECT_EQ(At(cells, col, 2), (ScreenCell{static_cast<uint8_t>("Short"[col - 1]), 0x9C}))
        << "blinking light red on blue, col " << col;
  }
  EXPECT_EQ(At(cells, 6, 2), (ScreenCell{' ', 7})) << "a short row paints only its length";
  EXPECT_EQ(At(cells, 1, 3), (ScreenCell{' ', 7})) << "an empty row paints nothing";
  EXPECT_EQ(At(cells, 1, 25), (ScreenCell{' ', 7}));
}

TEST(CommandLineShow, ASourceShowsItsFieldsAsTheRunningFormDoes) {
  const std::string source_bytes = design::SourceFileBytes(design::ConvertDesign(
      design::ScreenImageFromBytes("Name [XX-9 Price |99.9\r\n"), {1, 14, {}}));
  design::ParsedSource source;
  design::SourceParseError error;
  ASSERT_TRUE(design::ParseGeneratedSource(source_bytes, source, error)) << error.Message;
  // Adds the fields to what GeneratedSourceCells paints, which the last check of this test shows
  // without them.
  const CellBuffer cells = commands::RunningFormCells(source);
  // "XX-9" at columns 7 to 10 and "99.9" at 19 to 22: places blank, the
  // characters that stand for themselves shown, black on light gray.
  const std::vector<std::pair<int, char>> field_cells = {
      {7, ' '}, {8, ' '}, {9, '-'}, {10, ' '}, {19, ' '}, {20, ' '}, {21, '.'}, {22, ' '}};
  for (const auto& [col, ch] : field_cells) {
    EXPECT_EQ(At(cells, col, 1), (ScreenCell{static_cast<uint8_t>(ch), 0x70})) << col;
  }
  EXPECT_EQ(At(cells, 6, 1), (ScreenCell{' ', 0x1E})) << "the marker stays blanked";
  // Column 11 is the blank between the first picture and "Price", so it has the row's colours and
  // not the field's.
  EXPECT_EQ(At(cells, 11, 1), (ScreenCell{' ', 0x1E}));
  // The second picture ends the row in column 22, and nothing is painted after it.
  EXPECT_EQ(At(cells, 23, 1), (ScreenCell{' ', 7}));
  // Without the fields: the rows and strings alone.
  EXPECT_EQ(At(commands::GeneratedSourceCells(source), 9, 1), (ScreenCell{' ', 0x1E}));
}

TEST(CommandLineShow, NoFieldsShowsTheRowsAlone) {
  TempFolder folder{TempFolder::kAsWorkingDirectory};
  folder.Write("FORM.txt", ScreenFile({"Price: |99.9"}));
  ASSERT_EQ(
      RunCommand({"convert", "FORM.txt", "--screen-colour", "Blue", "--text-colour", "Yellow"})
          .status,
      0);
  // The picture 99.9 fills columns 9 to 12, so its point is in column 11, after "Price:" and four
  // blanks. Without fields nothing follows the label, and the blanks at the line's end are
  // dropped.
  EXPECT_EQ(RunCommand({"show", "FORM.PAS", "--text"}).out.rfind("Price:    .\n", 0), 0u);
  EXPECT_EQ(RunCommand({"show", "FORM.PAS", "--text", "--no-fields"}).out.rfind("Price:\n", 0), 0u);
  const std::string fields = RunCommand({"show", "FORM.PAS", "--ansi"}).out;
  const std::string none = RunCommand({"show", "FORM.PAS", "--ansi", "--no-fields"}).out;
  // In colour the field differs by its background too, not only by the point.
  EXPECT_NE(fields, none);
}

// Leaves FORM.txt and the FORM.PAS converted from it in the working directory, yellow on blue with
// "Name" blinking in light red.
struct ShowRig {
  ShowRig() {
    folder.Write("FORM.txt", ScreenFile({"Name: [XXXX", "", "\xc9\xcd\xbb"}));
    // EXPECT and not ASSERT, since a fatal assertion returns from its function in a way a
    // constructor does not allow.
    EXPECT_EQ(RunCommand({"convert", "FORM.txt", "--screen-colour", "Blue", "--text-colour",
                          "Yellow", "--string", "1:1-4:LightRed+blink"})
                  .status,
              0);
  }
  TempFolder folder{TempFolder::kAsWorkingDirectory};
};

TEST(CommandLineShow, ColoursOnATerminalAndTextOtherwise) {
  ShowRig rig;
  // The second argument tells the command whether its output is a terminal, which decides the
  // format when no option names one.
  const CommandOutcome piped = RunCommand({"show", "FORM.txt"}, false);
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(piped.out.rfind("Name: [XXXX\n\n╔═╗\n", 0), 0u) << piped.out;
  // 24 rows and the status row, each ending in a line feed.
  EXPECT_EQ(std::count(piped.out.begin(), piped.out.end(), '\n'), 25);
  EXPECT_NE(piped.out.find("\nF1 Draw   F2 Edit Text"), std::string::npos);

  const CommandOutcome terminal = RunCommand({"show", "FORM.txt"}, true);
  EXPECT_EQ(terminal.status, 0);
  EXPECT_NE(terminal.out.find("\x1b["), std::string::npos);
  // An option overrides the terminal choice in both directions, and it may stand before or after
  // the file name.
  EXPECT_EQ(terminal.out, RunCommand({"show", "--ansi", "FORM.txt"}, false).out);
  EXPECT_EQ(piped.out, RunCommand({"show", "FORM.txt", "--text"}, true).out);

  // A source without row 25, which its program never paints.
  const CommandOutcome source = RunCommand({"show", "FORM.PAS"});
  EXPECT_EQ(source.status, 0);
  EXPECT_EQ(source.out.rfind("Name:\n\n╔═╗\n", 0), 0u) << source.out;
  // One line fewer than for the screen file, as there is no status row.
  EXPECT_EQ(std::count(source.out.begin(), source.out.end(), '\n'), 24);
}

TEST(CommandLineShow, AsEditShowsTheDesignAsEditDoes) {
  ShowRig rig;
  const CommandOutcome text = RunCommand({"show", "FORM.txt", "--as-edit", "--text"});
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out.rfind("Name: [XXXX\n\n╔═╗\n", 0), 0u) << text.out;
  // The status line names the colours at 1:1, which lies in the string converted with
  // LightRed+blink.
  EXPECT_NE(text.out.find("\nFORM.txt | Type | 1:1 | 78 | lint 0 | Light Red on Blue blink"),
            std::string::npos)
      << text.out;
  // In the source's colours: the string blinks light red, the rest is yellow on blue.
  const CommandOutcome ansi = RunCommand({"show", "FORM.txt", "--as-edit", "--ansi"});
  const CommandOutcome designer = RunCommand({"show", "FORM.txt", "--ansi"});
  EXPECT_NE(ansi.out, designer.out);
  // --like names another source; a source itself is no design to edit.
  ASSERT_EQ(RunCommand({"convert", "FORM.txt", "--screen-colour", "Green", "--text-colour", "White",
                        "-o", "OTHER.PAS"})
                .status,
            0);
  const CommandOutcome like =
      RunCommand({"show", "FORM.txt", "--as-edit", "--like", "OTHER.PAS", "--text"});
  // OTHER.PAS was converted without a string, so the same place now has the plain text colour.
  EXPECT_NE(like.out.find("| White on Green"), std::string::npos) << like.out;
  const CommandOutcome source = RunCommand({"show", "FORM.PAS", "--as-edit"});
  EXPECT_EQ(source.status, 2);
  EXPECT_NE(source.err.find("--as-edit shows a screen file"), std::string::npos) << source.err;
  // --like without --as-edit is refused.
  EXPECT_EQ(RunCommand({"show", "FORM.txt", "--like", "OTHER.PAS"}).status, 2);
}

TEST(CommandLineShow, WritesAPageAndAPicture) {
  ShowRig rig;
  const CommandOutcome html = RunCommand({"show", "FORM.PAS", "--html"});
  EXPECT_EQ(html.status, 0) << html.err;
  EXPECT_NE(html.out.find("<html"), std::string::npos);
  EXPECT_NE(html.out.find("FORM.PAS"), std::string::npos) << "the title";

  const CommandOutcome png = RunCommand({"show", "FORM.PAS", "--png", "form.png"});
  ASSERT_EQ(png.status, 0) << png.err;
  EXPECT_EQ(png.out, "");
  const DecodedPng picture = DecodePng(rig.folder.Read("form.png"));
  ASSERT_TRUE(picture.Ok) << picture.Error;
  // 80 columns of 8 pixels by 25 rows of 16.
  EXPECT_EQ(picture.Width, 640u);
  EXPECT_EQ(picture.Height, 400u);
  // The top left pixel of a blank cell shows its background: the rows' blue
  // behind row 2, the cleared screen's black on row 25.
  EXPECT_EQ(picture.At(8 * 10, 16 * 1), VgaColour(1));
  // Pixel columns and rows count from 0, so 16 * 24 is the top of row 25 and 8 * 10 the left edge
  // of column 11.
  EXPECT_EQ(picture.At(8 * 10, 16 * 24), VgaColour(0));
  // Somewhere in the blinking "Name" cell the light red foreground shows.
  bool red = false;
  // Searches the whole first cell, 8 by 16 pixels, so the test does not depend on the exact shape
  // of the letter.
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) red = red || picture.At(x, y) == VgaColour(12);
  }
  EXPECT_TRUE(red);
}

// The picture replaces only a picture: never the file shown, by whatever
// name, never a file that holds something else. An old picture and an empty
// file give way.
TEST(CommandLineShow, ThePictureReplacesOnlyAPicture) {
  ShowRig rig;
  // A hard link is the same file under a second name that does not point back to the first, so
  // comparing names alone would not find it out.
  std::filesystem::create_hard_link("FORM.txt", "FORM.hard");
  std::filesystem::create_symlink("FORM.PAS", "FORM.link");
  rig.folder.Write("notes.png", "not a picture at all");
  // Only the first three bytes of the eight that open a PNG file: a cut signature does not count
  // as a picture.
  rig.folder.Write("short.png", "\x89PN");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> refused = {
      {{"FORM.txt", "--png", "FORM.txt"}, "the picture FORM.txt would replace FORM.txt itself"},
      {{"FORM.txt", "--png", "./FORM.hard"},
       "the picture ./FORM.hard would replace FORM.txt itself"},
      {{"FORM.PAS", "--png", "FORM.link"}, "the picture FORM.link would replace FORM.PAS itself"},
      {{"FORM.txt", "--png", "notes.png"}, "notes.png is not a PNG picture, so it is not replaced"},
      {{"FORM.txt", "--png", "short.png"}, "short.png is not a PNG picture, so it is not replaced"},
      {{"FORM.txt", "--png", "FORM.PAS"}, "FORM.PAS is not a PNG picture, so it is not replaced"},
  };
  // Taken once, before the refused calls, so each of them is held against the same untouched
  // folder.
  const auto before = rig.folder.Files();
  for (const Case& c : refused) {
    SCOPED_TRACE(c.message);
    std::vector<std::string> args = {"show"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CommandOutcome outcome = RunCommand(args);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    // The whole message is compared, so no second line may follow it.
    EXPECT_EQ(outcome.err, "screen-designer show: " + c.message + "\n");
    EXPECT_EQ(rig.folder.Files(), before);
  }

  // An empty file holds nothing that could be lost, so it may be replaced.
  rig.folder.Write("empty.png", "");
  ASSERT_EQ(RunCommand({"show", "FORM.txt", "--png", "empty.png"}).status, 0);
  const std::string picture = rig.folder.Read("empty.png");
  EXPECT_TRUE(DecodePng(picture).Ok);
  // An old picture gives way to the new one.
  ASSERT_EQ(RunCommand({"show", "FORM.PAS", "--png", "empty.png"}).status, 0);
  EXPECT_TRUE(DecodePng(rig.folder.Read("empty.png")).Ok);
  // The first picture came from FORM.txt and the second from FORM.PAS. Different bytes prove that
  // the file was written again and not just left in place.
  EXPECT_NE(rig.folder.Read("empty.png"), picture);
}

TEST(CommandLineShow, RefusesWhatItCannotShow) {
  ShowRig rig;
  std::string damaged = rig.folder.Read("FORM.PAS");
  damaged.replace(damaged.find("Create_Fields(1);"), 17, "Create_Fields(2);");
  rig.folder.Write("DAMAGED.PAS", damaged);
  // Here args holds the command name too, and message is only a part of the expected error text.
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"show", "DAMAGED.PAS"}, "DAMAGED.PAS:41: not a source this program writes"},
      {{"show", "none.txt"}, "cannot read none.txt"},
      {{"show"}, "no file given"},
      {{"show", "FORM.txt", "FORM.PAS"}, "one file at a time"},
      {{"show", "FORM.txt", "--html", "--ansi"}, "give one of --ansi, --html, --png and --text"},
      {{"show", "FORM.txt", "--png"}, "option '--png' needs a value"},
      {{"show", "FORM.txt", "--png", "no/such/x.png"}, "cannot write no/such/x.png"},
      {{"show", "FORM.txt", "--pdf"}, "unknown option '--pdf'"},
      {{"show", "FORM.txt", "--font", "x.hex"}, "--font is for --png"},
      {{"show", "FORM.txt", "--png", "x.png", "--font="}, "--font needs a file name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const CommandOutcome outcome = RunCommand(c.args);
    EXPECT_EQ(outcome.status, 2);
    // Each refusal comes before anything reaches standard output, so a caller that redirects it
    // gets no partial picture or page.
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
  }
}

}  // namespace
