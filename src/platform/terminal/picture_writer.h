// SPDX-License-Identifier: MIT
// From the cells the terminal shows to the cells it should show: the bytes
// that change only what differs, with the shortest cursor moves and colour
// changes only where the colour changes. Pure: no terminal is touched.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/display.h"

namespace platform {

enum class ColourDepth { Mono, Colours8, Colours16, Colours256 };

// The defaults are those of xterm-256color.
struct TerminalLooks {
  ColourDepth depth = ColourDepth::Colours256;
  bool cursor_styles = true;  // the terminal takes DECSCUSR (block, underline)
  // Erased cells take the background colour in force (bce); without it they
  // take the terminal's own background, whatever that looks like.
  bool erase_takes_colour = true;
  bool erase_line = true;   // the terminal takes EL (ESC [ K)
  bool erase_cells = true;  // the terminal takes ECH (ESC [ n X)
  // The short moves besides the CSI ones (CUP, CUU, CUD, CUF, CUB, CHA),
  // each taken only where the terminal's description has it.
  bool takes_cr = true;   // CR to the row's start
  bool takes_bs = true;   // BS one left
  bool takes_lf = true;   // LF one down, the column kept (no output processing)
  bool takes_ri = true;   // RI (ESC M) one up
  bool takes_ht = true;   // HT to the next of the stops every 8 columns
  bool takes_vpa = true;  // VPA (ESC [ n d) to a row, the column kept
  // The screen may be cleared (ESC [ 2 J) in a colour of the picture's.
  // Not where the terminal is larger than the picture: the cells outside
  // would take the colour, and they keep the terminal's own. (Likewise an
  // erase to the row's end, erase_line, where it is wider.)
  bool clear_in_colour = true;
};

// What the terminal shows, as far as the writer knows it.
struct ShownPicture {
  CellBuffer Cells{};
  bool Valid = false;  // false: the screen holds something else; all is written
  int Col = -1;        // the terminal's cursor, from 0; -1 not known
  int Row = -1;
  int Attribute = -1;      // the colours last set; -1 not known
  int CursorVisible = -1;  // -1 not known, 0 hidden, 1 shown
  int CursorStyle = -1;    // -1 not known, 0 block, 1 underline
};

// The cursor as the program set it: position from 1 and shape (scan lines).
struct WantedCursor {
  int Col = 1;
  int Row = 1;
  uint8_t Top = 6;
  uint8_t Bottom = 7;
};

// The bytes that make the terminal show `wanted` and the cursor; `shown` is
// brought up to date. Runs of blanks may be erased rather than written, and
// the whole screen cleared first, wherever that is shorter and the erased
// cells look exactly like the written blanks; a blank may be written or
// erased in any colours that show it alike. The changed cells go out in
// screen order, or run by run in the order that costs least in moves and
// colour changes, whichever is shorter.
std::string UpdatePicture(ShownPicture& shown, const CellBuffer& wanted, const WantedCursor& cursor,
                          const TerminalLooks& looks);

// --- the pieces, for the tests --------------------------------------------

// The 256-colour index nearest to the colour 0xRRGGBB among the colour cube
// and the grey ramp (16..255), whose values every such terminal shares.
uint8_t Nearest256(uint32_t rgb);
// The ANSI colour (0..7) of the VGA colours 0..7: red and blue swap.
int AnsiOrder(int colour);
// The select-graphic-rendition sequence from the attribute `from` (-1 not
// known) to `to`; empty when nothing changes.
std::string AttributeChange(int from, uint8_t to, ColourDepth depth);
// The shortest sequence that moves the cursor from (col, row) to (to_col,
// to_row), all from 0, with the moves the terminal takes; col or row -1
// when not known. Line feeds and reverse indexes never leave the screen, as
// both ends of a move are on it.
std::string CursorMove(int col, int row, int to_col, int to_row,
                       const TerminalLooks& looks = TerminalLooks{});
// Its length, without making it.
size_t CursorMoveSize(int col, int row, int to_col, int to_row,
                      const TerminalLooks& looks = TerminalLooks{});

// The same lengths on one terminal, each part worked out once when first
// asked for: an update asks the same moves many times over.
class MoveSizes {
 public:
  explicit MoveSizes(const TerminalLooks& looks) : looks_(looks) {
    along_.fill(kUnknown);
    down_.fill(kUnknown);
  }
  size_t Size(int col, int row, int to_col, int to_row);

 private:
  static constexpr uint8_t kUnknown = 255;
  TerminalLooks looks_;
  std::array<uint8_t, (kDisplayColumns + 1) * kDisplayColumns> along_;  // from column -1..79
  std::array<uint8_t, kDisplayRows * kDisplayRows> down_;
};
// Whether a cursor shape shows as an underline (else as a block) and whether
// it shows at all.
bool ShapeVisible(uint8_t top, uint8_t bottom);
bool ShapeIsUnderline(uint8_t top, uint8_t bottom);
// Whether an erased cell, with this attribute's colours set, looks exactly
// like a blank written in it: no reverse video, no underline, no blink (some
// consoles show blink as a bright background), and a background the erase
// gives too.
bool ErasesAsBlank(uint8_t attribute, const TerminalLooks& looks);

}  // namespace platform
