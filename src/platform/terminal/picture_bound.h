// SPDX-License-Identifier: MIT
// How few bytes could change one picture into another: the yardstick the
// benchmarks hold the picture writer (and ncurses) against. Pure.
#pragma once

#include <cstddef>

#include "platform/terminal/picture_writer.h"

namespace platform {

// A lower bound on the bytes any writer needs to make a terminal showing
// `shown` show `wanted` and the cursor, counting
//  - the glyphs of the changed cells that are not blank;
//  - changed blanks: one byte each, or an erase of at least 3 bytes per row
//    and background, or a 4-byte clear of the whole screen after which every
//    cell that is not that blank is written;
//  - for every run of changed cells on a row, the cheapest way to reach it
//    (cursor moves, line feeds, tabs, backspaces, or writing unchanged cells
//    again) from anywhere the cursor could be;
//  - for every colour the written cells need, the cheapest change into it
//    from the colours in force at the start or needed elsewhere;
//  - the cursor's own show, hide and shape changes.
// On an unknown screen (shown.Valid false) the bound is that of a screen
// cleared to its commonest blank, clear and colours included.
size_t PictureLowerBound(const ShownPicture& shown, const CellBuffer& wanted,
                         const WantedCursor& cursor, const TerminalLooks& looks);

// The same bound by its parts, for the benchmarks to say where a writer
// sends more: the clear, the glyphs, the changed blanks, the moves, the
// colours and the cursor's own changes.
struct LowerBoundParts {
  size_t clear = 0, glyphs = 0, blanks = 0, moves = 0, colours = 0, cursor = 0;
  size_t Total() const { return clear + glyphs + blanks + moves + colours + cursor; }
};
LowerBoundParts PictureLowerBoundParts(const ShownPicture& shown, const CellBuffer& wanted,
                                       const WantedCursor& cursor, const TerminalLooks& looks);

// The fewest bytes of the moves above from (col, row) to (to_col, to_row),
// all from 0; col -1 when not known. The moves are those the terminal
// takes: CUP, CUU, CUD, CUF, CUB, CHA, and where its description has them
// CR, BS, LF, RI, HT and VPA.
size_t ShortestMoveBytes(int col, int row, int to_col, int to_row,
                         const TerminalLooks& looks = TerminalLooks{});

}  // namespace platform
