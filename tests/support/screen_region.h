// SPDX-License-Identifier: MIT
// A region of the display as a picture: the glyphs its cells show, row
// under row, so that a test compares a frame or a menu against a raw string
// drawn as the user sees it, and a failure prints that picture.
//
//   EXPECT_EQ(Region(host, 20, 4, 31, 6), "┌──────────┐\n"
//                                         "│    Hi    │\n"
//                                         "└──────────┘");
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/display.h"
#include "platform/terminal/scripted_host.h"

namespace testkit {

using DisplayCells = std::array<platform::ScreenCell, platform::kDisplayCells>;

// Columns left..right of rows top..bottom (from 1), each cell's code page
// 437 glyph in UTF-8, the rows joined by "\n". Code 0 shows as "␀" so that
// it differs from a blank: every code has a glyph of its own.
std::string Region(const DisplayCells& cells, int left, int top, int right, int bottom);
std::string Region(const platform::ScriptedHost& host, int left, int top, int right, int bottom);

// Code page 437 bytes as a region shows them.
std::string Glyphs(std::string_view codes);

}  // namespace testkit
