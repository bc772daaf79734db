// SPDX-License-Identifier: MIT
// The cells a screen shows, for pictures of it: a screen file as the editor
// shows it when it opens the file, a generated source as its program paints
// the screen.
#pragma once

#include "design/screen_image.h"
#include "design/source_parser.h"
#include "platform/display.h"

namespace commands {

// The rows in white on black over the cleared screen, each with its own
// length, and the status row.
platform::CellBuffer ScreenFileCells(const design::ScreenImage& image);

// The program's Set_up_screen: every row in the text colour on the screen
// colour, then each coloured string in its colour (with the blink bit) on
// the screen colour. The fields' own look belongs to the units the program
// uses, so they are left as the rows leave them; row 25 is untouched.
platform::CellBuffer GeneratedSourceCells(const design::ParsedSource& source);

// The same with the fields as the running form shows them before a key is
// typed: each place of a picture a blank, the characters that stand for
// themselves (a real's point) as they are, all black on light gray.
platform::CellBuffer RunningFormCells(const design::ParsedSource& source);

}  // namespace commands
