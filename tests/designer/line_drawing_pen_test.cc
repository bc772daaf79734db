// SPDX-License-Identifier: MIT
#include "designer/line_drawing_pen.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "designer/designer.h"
#include "designer/status_row.h"
#include "kit/cell_writes.h"
#include "kit/cursor.h"
#include "kit/key_reader.h"
#include "kit/kit.h"
#include "platform/scan_codes.h"
#include "platform/terminal/scripted_host.h"
#include "support/started_kit.h"

using namespace platform;
using namespace kit;
using namespace designer;
using namespace design;
using namespace testkit;

namespace {

// Box characters by name, so that the cases read like the drawing.
constexpr uint8_t H = 205;    // ═
constexpr uint8_t V = 186;    // ║
constexpr uint8_t TL = 201;   // ╔
constexpr uint8_t TR = 187;   // ╗
constexpr uint8_t BL = 200;   // ╚
constexpr uint8_t BR = 188;   // ╝
constexpr uint8_t TD = 203;   // ╦
constexpr uint8_t TU = 202;   // ╩
// An upright line with one arm: to the right here, to the left in TLt.
constexpr uint8_t TRt = 204;  // ╠
constexpr uint8_t TLt = 185;  // ╣
constexpr uint8_t X = 206;    // ╬
constexpr uint8_t _ = 32;     // blank
constexpr uint8_t A = 'A';    // some text under the cursor

// One neighbourhood with the cursor's position and the glyph it must give.
struct PenCase {
  // The number before the colon is the table row that has to decide. In the "before" cases two
  // rows hold, and the glyph shows that the lower number wins.
  const char* why;
  // The cell under the cursor, then its neighbours above, below, left and right.
  uint8_t C, N, S, W, E;
  uint8_t col, row;
  uint8_t glyph;
};

// Hands each neighbourhood straight to PenGlyph, without a display, so impossible or rare
// surroundings are as easy to state as common ones. EXPECT_EQ lets the remaining cases run after a
// failure, and the trace names the case that failed.
void CheckTable(KeyCode arrow, const std::vector<PenCase>& cases) {
  for (const PenCase& c : cases) {
    SCOPED_TRACE(c.why);
    Neighbourhood cells;
    cells.C = c.C;
    cells.N = c.N;
    cells.S = c.S;
    cells.W = c.W;
    cells.E = c.E;
    EXPECT_EQ(PenGlyph(arrow, cells, c.col, c.row), c.glyph);
  }
}

// Each table row first with a neighbourhood in which it is the first row to
// hold, then cases where the order between two holding rows decides.
TEST(PenGlyphTest, RightTable) {
  // Every glyph here has an arm to the right, the way the stroke leaves the cell. Whether the cell
  // is blank matters: a line above turns a blank cell into a corner (row 5), but over text it does
  // so only in row 24 (row 3). With lines above and below, a blank cell satisfies rows 5 and 7 and
  // gets BL, not TRt.
  CheckTable(kKeyRight, {
                            // C  N  S  W  E  col row glyph
                            {"1: line both sides, line below", _, _, V, H, H, 10, 10, TD},
                            {"2: line both sides, line above", _, V, _, H, H, 10, 10, TU},
                            {"3: line above in row 24, text under", A, V, _, _, _, 10, 24, BL},
                            {"4: line below in row 1, text under", A, _, V, _, _, 10, 1, TL},
                            {"5: line above on a blank cell", _, V, _, _, _, 10, 10, BL},
                            {"6: lines above, below and left", A, V, V, H, _, 10, 10, X},
                            {"7: lines above and below", A, V, V, _, _, 10, 10, TRt},
                            {"8: line below on a blank cell", _, _, V, _, _, 10, 10, TL},
                            {"9: nothing around", _, _, _, _, _, 10, 10, H},
                            {"9: text under, line below", A, _, V, _, _, 10, 10, H},
                            {"9: only a line to the left", _, _, _, H, _, 10, 10, H},
                            {"1 before 2: lines above and below", A, V, V, H, H, 10, 10, TD},
                            {"5 before 7: blank cell between lines", _, V, V, _, _, 10, 10, BL},
                        });
}

TEST(PenGlyphTest, LeftTable) {
  // The mirror image of the Right table: every glyph has an arm to the left. Row 6 needs the line
  // on the right to make a cross, while a line on the left is already the arm being drawn. So text
  // with lines above, below and left gives X for a Right stroke and TLt here.
  CheckTable(kKeyLeft, {
                           {"1: line both sides, line below", _, _, V, H, H, 10, 10, TD},
                           {"2: line both sides, line above", _, V, _, H, H, 10, 10, TU},
                           {"3: line above in row 24, text under", A, V, _, _, _, 10, 24, BR},
                           {"4: line below in row 1, text under", A, _, V, _, _, 10, 1, TR},
                           {"5: line above on a blank cell", _, V, _, _, _, 10, 10, BR},
                           {"6: lines above, below and right", A, V, V, _, H, 10, 10, X},
                           {"7: lines above and below, line left", A, V, V, H, _, 10, 10, TLt},
                           {"8: line below on a blank cell", _, _, V, _, _, 10, 10, TR},
                           {"9: nothing around", _, _, _, _, _, 10, 10, H},
                           {"9: text under, line above", A, V, _, _, _, 10, 10, H},
                           {"1 before 2: lines above and below", A, V, V, H, H, 10, 10, TD},
                           {"5 before 6: blank cell between lines", _, V, V, _, H, 10, 10, BR},
                       });
}

TEST(PenGlyphTest, DownTable) {
  // Every glyph has an arm downwards. Row 1 comes before row 2 for the sake of column 80: with
  // lines on all four sides the cell gets TLt there, but TRt in column 10. On a horizontal line, a
  // line above makes a cross (row 7) and none makes TD (row 8); row 8 needs the line on both
  // sides, so a line end gives V.
  CheckTable(kKeyDown, {
                           {"1: lines up, down, left in column 80", A, V, V, H, _, 80, 10, TLt},
                           {"2: lines up, down, right", A, V, V, _, H, 10, 10, TRt},
                           {"3: lines up, down, left", A, V, V, H, _, 10, 10, TLt},
                           {"4: line left in column 80", A, _, _, H, _, 80, 10, TR},
                           {"5: line right in column 1", A, _, _, _, H, 1, 10, TL},
                           {"6: line left on a blank cell", _, _, _, H, _, 10, 10, TR},
                           {"7: on a crossed line, line above", H, V, _, H, H, 10, 10, X},
                           {"8: on a horizontal line", H, _, _, H, H, 10, 10, TD},
                           {"9: line right on a blank cell", _, _, _, _, H, 10, 10, TL},
                           {"10: nothing around", _, _, _, _, _, 10, 10, V},
                           {"10: corner above counts as no line", _, TR, _, _, _, 10, 10, V},
                           {"10: on a line end, line left only", H, _, _, H, _, 10, 10, V},
                           {"1 before 2: line right in column 80", A, V, V, H, H, 80, 10, TLt},
                           {"2 before 3: lines left and right", A, V, V, H, H, 10, 10, TRt},
                           {"6 before 8: blank cell on a line", _, _, _, H, H, 10, 10, TR},
                       });
}

TEST(PenGlyphTest, UpTable) {
  // Every glyph has an arm upwards, and row 7 looks for the line below instead of above. Row 8
  // differs from the Down table: a horizontal line in the cell and one to its left are enough, so
  // a line end gives TU where a Down stroke gives V. The single-line characters 179 and 196 do not
  // count as lines; otherwise the blank cell would become a corner.
  CheckTable(kKeyUp, {
                         {"1: lines up, down, left in column 80", A, V, V, H, _, 80, 10, TLt},
                         {"2: lines up, down, right", A, V, V, _, H, 10, 10, TRt},
                         {"3: lines up, down, left", A, V, V, H, _, 10, 10, TLt},
                         {"4: line left in column 80", A, _, _, H, _, 80, 10, BR},
                         {"5: line right in column 1", A, _, _, _, H, 1, 10, BL},
                         {"6: line left on a blank cell", _, _, _, H, _, 10, 10, BR},
                         {"7: on a crossed line, line below", H, _, V, H, H, 10, 10, X},
                         {"8: on a line end, line left", H, _, _, H, _, 10, 10, TU},
                         {"9: line right on a blank cell", _, _, _, _, H, 10, 10, BL},
                         {"10: nothing around", _, _, _, _, _, 10, 10, V},
                         {"10: text under, line left", A, _, _, H, _, 10, 10, V},
                         {"10: single-line box neighbours", _, 179, 179, 196, 196, 10, 10, V},
                         {"8 asks about the cell, not E", A, _, _, H, H, 10, 10, V},
                     });
}

// The pen on a display: the kit started as the program starts it.
class DrawLinesTest : public DesignerTest {
 protected:
  // Writes with attribute 15, which differs from the 30 the pen uses, so a test can tell a cell
  // the pen has drawn from one that was set up.
  void Put(uint8_t col, uint8_t row, uint8_t ch) {
    WriteAT(kit, col, row, 15, 0, std::string(1, static_cast<char>(ch)));
  }
  // DrawLines takes its starting cell from the editor's position and leaves the final one there,
  // so a second Draw goes on from where the first stopped.
  void StartAt(uint8_t col, uint8_t row) {
    d.Editor.Col = col;
    d.Editor.Row = row;
  }
  // Only queues the keys; nothing is drawn until Draw runs.
  void Strokes(uint8_t scan, int count) {
    for (int i = 0; i < count; ++i) host.Extended(scan);
  }
  // Draws until F2 hands over to text typing.
  void Draw() {
    // F2 has to be queued after the strokes: it ends DrawLines, which would otherwise run out of
    // keys.
    host.Extended(kScanF2);
    ended_by = DrawLines(d);
  }
  KeyCode ended_by = 0;  // the key that ended the pen
};

TEST_F(DrawLinesTest, FrameCornerTurnsAndComesBack) {
  StartAt(10, 5);
  Strokes(kScanRight, 10);
  Strokes(kScanDown, 3);
  Draw();
  for (int col = 10; col <= 19; ++col) EXPECT_EQ(At(col, 5), H) << "column " << col;
  EXPECT_EQ(At(20, 5), TR);
  EXPECT_EQ(At(20, 6), V);
  EXPECT_EQ(At(20, 7), V);
  EXPECT_EQ(At(20, 8), _) << "the cell the cursor rests on is not drawn yet";
  ExpectCursorAt(20, 8);
  EXPECT_EQ(ended_by, kKeyF2);
  for (int row = 5; row <= 7; ++row) EXPECT_EQ(host.Cell(20, row).Attribute, 30);

  // A stroke draws the cell it leaves, then moves. The first of these ten therefore fills the
  // resting cell, blank with a line above, with BR; the other nine draw columns 19 to 11 and the
  // cursor rests on column 10.
  Strokes(kScanLeft, 10);
  Draw();
  EXPECT_EQ(At(20, 8), BR);
  for (int col = 11; col <= 19; ++col) EXPECT_EQ(At(col, 8), H) << "column " << col;
  EXPECT_EQ(At(10, 8), _);
  ExpectCursorAt(10, 8);
}

TEST_F(DrawLinesTest, DownStrokesCrossAHorizontalLine) {
  for (uint8_t col = 1; col <= 40; ++col) Put(col, 10, H);
  StartAt(20, 5);
  // Six strokes draw rows 5 to 10. In row 10 the cell holds H and the pen's own V stands above it,
  // so row 7 of the Down table gives the cross.
  Strokes(kScanDown, 6);
  Draw();
  for (int row = 5; row <= 9; ++row) EXPECT_EQ(At(20, row), V) << "row " << row;
  EXPECT_EQ(At(20, 10), X);
  EXPECT_EQ(host.Cell(20, 10).Attribute, 30);
  EXPECT_EQ(At(19, 10), H);
  EXPECT_EQ(At(21, 10), H);
  ExpectCursorAt(20, 11);
}

// A display set up around one cell, one stroke from it, and the glyph the
// stroke writes there: these are the rules at the display's edges.
struct EdgeCase {
  const char* why;
  std::vector<std::tuple<uint8_t, uint8_t, uint8_t>> cells;  // col, row, character
  uint8_t col, row;
  uint8_t scan;
  uint8_t glyph;
};

TEST_F(DrawLinesTest, NeighboursAtTheEdges) {
  // The edges are not treated alike. Beyond column 80 the right neighbour is column 1 of the next
  // row, and below row 24 it is row 25, but left of column 1 and above row 1 a space is assumed.
  // If column 1 looked back to column 80 of the row above, the H there would turn the V into TR.
  const std::vector<EdgeCase> cases = {
      {"row 1: N is a space, S a line, text under", {{5, 2, V}, {5, 1, A}}, 5, 1, kScanRight, TL},
      {"row 2: the same cells give a straight line", {{5, 3, V}, {5, 2, A}}, 5, 2, kScanRight, H},
      {"row 2: a corner on a blank cell", {{5, 3, V}}, 5, 2, kScanRight, TL},
      {"column 80: E is column 1 of the next row",
       {{79, 7, H}, {80, 8, V}, {1, 8, H}},
       80,
       7,
       kScanRight,
       TD},
      {"column 80: E blank in the next row", {{79, 7, H}, {80, 8, V}}, 80, 7, kScanRight, TL},
      {"column 1: W is a space, not the row above's end", {{80, 4, H}}, 1, 5, kScanDown, V},
      {"row 24: S is read from row 25", {{5, 25, V}}, 5, 24, kScanRight, TL},
      {"row 24: a line above, text under", {{5, 23, V}, {5, 24, A}}, 5, 24, kScanRight, BL},
      {"row 23: the same cells give a straight line",
       {{5, 22, V}, {5, 23, A}},
       5,
       23,
       kScanRight,
       H},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.why);
    // The cases share one display, so the cells of the case before have to go first.
    ClearScreen(kit);
    for (const auto& [col, row, ch] : c.cells) Put(col, row, ch);
    StartAt(c.col, c.row);
    host.Extended(c.scan);
    Draw();
    EXPECT_EQ(At(c.col, c.row), c.glyph);
  }
}

TEST_F(DrawLinesTest, StatusRowHoldsNoLineForRow24) {
  // A line below a blank cell would turn a Right stroke into a corner.
  WriteStatusRow(kit);
  StartAt(1, 24);
  // The first 79 strokes bring the cursor to column 80 and the last one draws that cell without
  // moving on.
  Strokes(kScanRight, 80);
  Draw();
  EXPECT_EQ(host.RowText(24), std::string(80, static_cast<char>(H)));
}

TEST_F(DrawLinesTest, StrokesAtAnEdgeStayAndRedraw) {
  // A line below the corner cell: the first stroke turns, the second, on a
  // cell that is no longer blank, is chosen afresh.
  Put(80, 8, V);
  StartAt(80, 7);
  host.Extended(kScanRight);
  Draw();
  EXPECT_EQ(At(80, 7), TL);
  ExpectCursorAt(80, 7);
  // The cell now holds TL, so row 8 of the Right table, which needs a blank cell, no longer holds
  // and row 9 gives H.
  host.Extended(kScanRight);
  Draw();
  EXPECT_EQ(At(80, 7), H);
  ExpectCursorAt(80, 7);
  EXPECT_EQ(At(1, 8), _) << "nothing runs on into the next row";

  struct Edge {
    uint8_t col, row, scan;
  };
  // The other three edges, each with two strokes: the first could already leave the display, and
  // the second starts from a cell that has been drawn.
  for (const Edge& e : {Edge{1, 12, kScanLeft}, Edge{30, 1, kScanUp}, Edge{30, 24, kScanDown}}) {
    StartAt(e.col, e.row);
    Strokes(e.scan, 2);
    Draw();
    ExpectCursorAt(e.col, e.row);
  }
  EXPECT_EQ(host.RowText(25), std::string(80, ' ')) << "a stroke in row 24 stays there";
}

TEST_F(DrawLinesTest, OtherKeysDoNothing) {
  Put(9, 9, H);
  StartAt(10, 9);
  // Taken after the setup, and compared with attributes as well as characters, so even a
  // recoloured cell would show.
  const auto before = host.Cells();
  // The bytes typed are a letter, a space, Enter, Esc and Backspace; 179 is a box character that
  // must not be drawn when it arrives as a key.
  host.Extended(kScanF1).Keys("A \r\x1b\b").Key(179).Extended(kScanHome).Extended(kScanEnd);
  host.Extended(kScanF10);
  // Called directly because Draw would add an F2; here F10 has to end the pen and be the key it
  // returns.
  ended_by = DrawLines(d);
  EXPECT_EQ(host.Cells(), before);
  EXPECT_EQ(d.Editor.Col, 10);
  EXPECT_EQ(d.Editor.Row, 9);
  EXPECT_EQ(ended_by, kKeyF10);
  EXPECT_TRUE(host.ScriptDone());
}

}  // namespace
