// SPDX-License-Identifier: MIT
// What the compiled form program did with the form differential's cases,
// kept in the tests (try/compiled_form_record.txt): each design's rows and
// colours, and for each run the key bytes, the exit status, the beeps, how
// the form ended, a digest of the final screen and the values. The Pascal
// differential checks the record against a fresh compiled run; the unit
// tests replay it against try, so that a change to the form's rules fails
// the quick loop as well.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display.h"

namespace testkit {

struct RecordedRun {
  std::string keys;  // the bytes a terminal sends
  int status = 0;    // 255 after Ctrl-C; then nothing below is kept
  int beeps = 0;
  int end = 0;          // the program's end code: F10 324, Esc 27, the input's end 65535
  uint64_t screen = 0;  // ScreenDigest of the final cells
  std::string values;   // try's printout of the values (ValueLines)
  bool operator==(const RecordedRun&) const = default;
};

struct RecordedDesign {
  std::vector<std::string> rows;  // 24 rows of the screen file
  int screen_colour = 0, text_colour = 0;
  int string_row = 0, string_from = 0, string_to = 0, string_colour = 0;  // the one string
  bool string_blink = false;
  std::vector<RecordedRun> cases;
  bool operator==(const RecordedDesign&) const = default;
};

// FNV-1a over every cell's character and attribute.
uint64_t ScreenDigest(const platform::CellBuffer& cells);

// The record as text, and back; false (with the line) when it does not read.
std::string RecordText(const std::vector<RecordedDesign>& designs);
bool ReadRecord(const std::string& text, std::vector<RecordedDesign>& designs, std::string& error);

// Where the record is kept in the tests' sources.
std::string RecordPath();

}  // namespace testkit
