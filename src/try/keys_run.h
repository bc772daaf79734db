// SPDX-License-Identifier: MIT
// The form filled by the bytes a terminal would send, on a cell canvas:
// what the screen shows at the end, the values, the beeps and how it ended.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "design/source_parser.h"
#include "platform/display.h"
#include "try/form_state.h"

namespace tryform {

struct KeysRun {
  platform::CellBuffer cells{};
  FormState form;
  int status = 0;               // 255 after Ctrl-C
  std::string standard_output;  // the break's ^C
  int beeps = 0;
  // The screen as it stood when the keys ran out, the form waiting for the
  // next: the field being filled on cyan, the cursor on its place.
  platform::CellBuffer waiting{};
  int cursor_col = 0, cursor_row = 0;
  uint8_t cursor_top = 0, cursor_bottom = 0;  // its shape
};

KeysRun RunFormWithKeys(const design::ParsedSource& source, std::string_view keys);

}  // namespace tryform
