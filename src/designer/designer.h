// SPDX-License-Identifier: MIT
// The application's run-wide state, owned by one Designer for the whole run.
#pragma once

#include <cstdint>

#include "design/colour_settings.h"
#include "design/coloured_string_table.h"
#include "design/field_table.h"
#include "design/screen_image.h"
#include "kit/bounded_string.h"
#include "kit/key_reader.h"
#include "kit/kit.h"

namespace designer {

// The cell at which both editor modes act.
struct EditorState {
  uint8_t Col = 1;
  uint8_t Row = 1;
};

struct Designer {
  explicit Designer(kit::Kit& k) : kit(k) {}
  kit::Kit& kit;

  kit::Text80 FileName;

  design::ScreenImage Image;
  design::FieldTable Fields;
  design::ColourSettings Colours;
  design::ColouredStringTable Strings;
  EditorState Editor;
};

}  // namespace designer
