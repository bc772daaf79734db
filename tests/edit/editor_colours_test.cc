// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "design/design_conversion.h"
#include "design/source_parser.h"
#include "edit/editor_events.h"
#include "edit/editor_session.h"
#include "support/files.h"
#include "support/temp_folder.h"

using namespace edit;
using namespace edittest;
using namespace platform;
using testkit::TempFolder;

namespace {

// Drives an editor session with key events on a scripted host and checks where painted colours end
// up: in the screen cells, the status row, the undo steps and the .PAS source next to the design.
// Chooser paints through the panel, AttrAt reads the resulting cell, and SourceFor computes the
// bytes that F8 must write. The tests make their temporary folder the working directory, so bare
// names such as p.txt and p.PAS resolve there. Steps within a test build on the cursor and
// selection left by the steps before.
const std::string kDesign = testkit::ScreenFile({"Name: [XXXX", "", "Total: |99.9"});

// The expected source is computed with the converter, not spelled out, so a change in the
// generated wording moves both sides of a comparison; what is pinned is that editor and converter
// agree.
std::string SourceFor(const std::string& design, const design::ConversionChoices& choices) {
  return design::SourceFileBytes(
      design::ConvertDesign(design::ScreenImageFromBytes(design), choices));
}

// Columns and rows count from 1, with 80 cells a row: column 2 of row 3 is cell 2 * 80 + 1 = 161.
// No range is checked here.
uint8_t AttrAt(EditorSession& s, int col, int row) {
  return s.Cells()[static_cast<size_t>((row - 1) * 80 + col - 1)].Attribute;
}

// Steps count from the colours the panel opens with, negative ones to the left, so the same call
// can end in different colours depending on what is under the cursor.
void Chooser(EditorSession& s, int foreground_steps, int background_steps, bool blink) {
  s.Handle(KeyEvent(CtrlKey('K')));
  // A failed ASSERT returns from this helper only; the calling test carries on with nothing
  // painted.
  ASSERT_EQ(s.CurrentPanel(), Panel::kPaint);
  Press(s, foreground_steps < 0 ? kScanLeft : kScanRight, std::abs(foreground_steps));
  Press(s, kScanDown);
  Press(s, background_steps < 0 ? kScanLeft : kScanRight, std::abs(background_steps));
  Press(s, kScanDown);
  if (blink) Type(s, " ");
  s.Handle(KeyEvent(13));
}

TEST(Colours, TheDesignShowsInItsSourcesColoursAndTheStatusNamesThem) {
  TempFolder folder(TempFolder::kAsWorkingDirectory);
  folder.Write("c.txt", kDesign);
  // Green 2 behind the whole screen, text in 13, and one string of its own: row 3, columns 1 to 6,
  // in 12, blinking.
  const design::ConversionChoices choices{2, 13, {{3, 1, 6, 12, true}}};
  folder.Write("c.PAS", SourceFor(kDesign, choices));
  folder.Write("other.PAS", SourceFor(kDesign, {4, 15, {}}));
  ScriptedHost host;
  EditorSession s(host, "c.txt");
  EXPECT_EQ(AttrAt(s, 1, 1), 0x2D);  // light magenta on green
  // The attribute is background * 16 + foreground, here 2 * 16 + 12 = 0x2C, with 0x80 added for
  // blink.
  EXPECT_EQ(AttrAt(s, 2, 3), 0x2C | 0x80);
  EXPECT_NE(s.StatusText().find("| Light Magenta on Green"), std::string::npos) << s.StatusText();
  Press(s, kScanDown, 2);
  EXPECT_NE(s.StatusText().find("| Light Red on Green blink"), std::string::npos);
  EXPECT_EQ(s.Colours(), choices);
  // --like names another source; without one, the design's own colours.
  ScriptedHost other_host;
  EditorSession like(other_host, "c.txt", "other.PAS");
  EXPECT_EQ(AttrAt(like, 1, 1), 0x4F);
  ScriptedHost plain_host;
  folder.Write("p.txt", kDesign);
  EditorSession plain(plain_host, "p.txt");
  // There is no p.PAS to take colours from, so the cells show 0x07 and the status row names no
  // colour pair.
  EXPECT_EQ(AttrAt(plain, 1, 1), 0x07);
  EXPECT_EQ(plain.StatusText().find(" on "), std::string::npos);
}

TEST(Colours, PaintingIsUndoableAndF8WritesWhatConvertWritesAndCheckTakes) {
  TempFolder folder(TempFolder::kAsWorkingDirectory);
  folder.Write("p.txt", kDesign);
  ScriptedHost host;
  EditorSession s(host, "p.txt");
  // "Name:" as a block: light green (10 from yellow 14 is 4 to the left), blinking.
  Press(s, kScanRight, 4, kShift);
  Chooser(s, -4, 0, true);
  EXPECT_EQ(AttrAt(s, 1, 1), 0x1A | 0x80);
  // Column 6 lies just past the block. It takes the screen's own pair, yellow on blue, 1 * 16 + 14
  // = 0x1E, instead of the 0x07 an uncoloured design shows.
  EXPECT_EQ(AttrAt(s, 6, 1), 0x1E);
  EXPECT_FALSE(s.Changed());  // the screen file is text alone
  EXPECT_TRUE(s.ColoursUnwritten());
  // The string under the cursor: "Total:" in white.
  Press(s, kScanDown, 2);
  // The panel opens at the colour under the cursor, 14, not at the 10 painted last, so one step
  // right gives 15.
  Chooser(s, 1, 0, false);
  const design::ConversionChoices painted{1, 14, {{1, 1, 5, 10, true}, {3, 1, 6, 15, false}}};
  EXPECT_EQ(s.Colours(), painted);
  s.Handle(KeyEvent(CtrlKey('Z')));
  // A paint is one undo step: the "Total:" string goes, the "Name:" string stays, and the redo
  // must restore it before F8 writes.
  EXPECT_EQ(s.Colours().Strings.size(), 1u);
  s.Handle(KeyEvent(CtrlKey('Y')));
  Press(s, kScanF8);
  EXPECT_EQ(folder.Read("p.PAS"), SourceFor(kDesign, painted));
  EXPECT_FALSE(s.ColoursUnwritten());
  // As check reads it: the source's own choices convert the design into it.
  design::ParsedSource source;
  design::SourceParseError error;
  ASSERT_TRUE(design::ParseGeneratedSource(folder.Read("p.PAS"), source, error));
  EXPECT_EQ(design::ChoicesOf(source), painted);
  EXPECT_EQ(SourceFor(kDesign, design::ChoicesOf(source)), folder.Read("p.PAS"));
  // The screen file is untouched by colours.
  EXPECT_EQ(folder.Read("p.txt"), kDesign);
}

TEST(Colours, WhatTheRulesDoNotAllowIsSaidAndTheRestPainted) {
  TempFolder folder(TempFolder::kAsWorkingDirectory);
  folder.Write("p.txt", kDesign);
  ScriptedHost host;
  EditorSession s(host, "p.txt");
  // A block over the field of row 1 and down to row 3: one string a row,
  // the field's cells left out.
  Press(s, kScanRight, 9, kShift);
  Press(s, kScanDown, 2, kShift);
  // The x is typed into the design, so it is an undo step of its own and has to be undone before
  // the strings are cut below.
  Chooser(s, 1, 1, false);  // white on green
  EXPECT_NE(ShownRow(s, 25).find("all of it is Green"), std::string::npos) << ShownRow(s, 25);
  s.Handle(KeyEvent('x'));  // the next key clears the line
  // The field of row 1 starts at column 7 and that of row 3 at column 8, so their strings end at 6
  // and 7; row 2 is empty and takes the full 1 to 10.
  const std::vector<design::ColouredStringChoice> rows = {
      {1, 1, 6, 15, false}, {2, 1, 10, 15, false}, {3, 1, 7, 15, false}};
  // The background belongs to the whole screen, not to a string: one step from 1 makes it 2
  // everywhere.
  EXPECT_EQ(s.Colours().ScreenColour, 2);
  EXPECT_EQ(s.Colours().Strings, rows);
  // A string painted over others cuts them.
  s.Handle(KeyEvent(CtrlKey('Z')));  // the x
  Press(s, kScanPgUp);
  Press(s, kScanHome, 2);
  Press(s, kScanRight);
  Press(s, kScanRight, 1, kShift);  // 1:2 to 1:3
  Chooser(s, -1, 0, false);
  // Columns 2 to 3 taken out of 1 to 6 leave 1 to 1 and 4 to 6, in the old string's place; the new
  // string goes last. The comparison depends on this order.
  const std::vector<design::ColouredStringChoice> cut = {{1, 1, 1, 15, false},
                                                         {1, 4, 6, 15, false},
                                                         {2, 1, 10, 15, false},
                                                         {3, 1, 7, 15, false},
                                                         {1, 2, 3, 14, false}};
  EXPECT_EQ(s.Colours().Strings, cut);
}

TEST(Colours, NoMoreThanFortyStrings) {
  TempFolder folder(TempFolder::kAsWorkingDirectory);
  std::vector<std::string> rows;
  for (int r = 0; r < 24; ++r) rows.push_back("a b c");
  folder.Write("m.txt", testkit::ScreenFile(rows));
  ScriptedHost host;
  EditorSession s(host, "m.txt");
  // Two strings a row, the "a" and the "b": at row 20 the count is 38, still under 39, so that row
  // brings it to exactly 40 and the loop stops.
  for (int r = 1; r <= 24 && s.Colours().Strings.size() < 39; ++r) {
    for (int c = 1; c <= 3; c += 2) {
      Press(s, kScanPgUp);
      Press(s, kScanHome, 2);
      Press(s, kScanDown, r - 1);
      Press(s, kScanRight, c - 1);
      Chooser(s, 1, 0, false);
    }
  }
  ASSERT_EQ(s.Colours().Strings.size(), 40u);
  Press(s, kScanRight, 4);
  Press(s, kScanDown, 4, kShift);  // five rows of the c column
  // One string for each of five rows would make 45, so nothing is added, not even a part of the
  // block.
  Chooser(s, 1, 0, false);
  EXPECT_EQ(s.Colours().Strings.size(), 40u);
  EXPECT_NE(ShownRow(s, 25).find("at most 40 coloured strings"), std::string::npos);
}

}  // namespace

namespace {

TEST(Colours, QuittingWithColoursNotInTheSourceAsksFirst) {
  TempFolder folder(TempFolder::kAsWorkingDirectory);
  folder.Write("p.txt", kDesign);
  ScriptedHost host;
  EditorSession s(host, "p.txt");
  Chooser(s, 1, 0, false);
  // The text of the design is unchanged here; the unwritten colours alone bring up the question.
  s.Handle(KeyEvent(CtrlKey('Q')));
  ASSERT_EQ(s.CurrentPanel(), Panel::kQuestion);
  EXPECT_NE(ShownRow(s, 25).find("F8 writes them"), std::string::npos);
  s.Handle(KeyEvent('n'));
  EXPECT_FALSE(s.Finished());
  EXPECT_NE(s.StatusText().find("White on Blue*"), std::string::npos) << s.StatusText();
  // Saving the changed design first asks about the colours as well.
  Type(s, "z");
  s.Handle(KeyEvent(CtrlKey('Q')));
  // This answers the question about saving the text; the colours then get a question of their own,
  // and n to that keeps the editor open.
  s.Handle(KeyEvent('y'));
  EXPECT_EQ(folder.Read("p.txt").substr(0, 5), "zame:");  // saved
  ASSERT_EQ(s.CurrentPanel(), Panel::kQuestion);
  s.Handle(KeyEvent('n'));
  Press(s, kScanF8);
  EXPECT_EQ(s.StatusText().find("*"), std::string::npos);
  s.Handle(KeyEvent(CtrlKey('Q')));
  EXPECT_TRUE(s.Finished());
}

}  // namespace

namespace {

// A source written by hand at the name F8 writes stays, as convert leaves it.
TEST(Colours, F8LeavesAHandWrittenSourceWhereItIs) {
  TempFolder folder(TempFolder::kAsWorkingDirectory);
  folder.Write("p.txt", kDesign);
  const std::string hand = "program p; begin writeln('mine') end.\r\n";
  folder.Write("p.PAS", hand);
  ScriptedHost host;
  EditorSession s(host, "p.txt");
  Press(s, kScanF8);
  // F8 may ask for colours first when none were chosen. Two Enters answer that panel, and either
  // way the existing file must keep its bytes.
  if (s.CurrentPanel() == Panel::kColours) {
    s.Handle(KeyEvent(13));
    s.Handle(KeyEvent(13));
  }
  EXPECT_EQ(folder.Read("p.PAS"), hand);
  EXPECT_NE(ShownRow(s, 25).find("p.PAS is not a source this program wrote"), std::string::npos)
      << ShownRow(s, 25);
}

}  // namespace
