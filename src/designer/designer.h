// The application's run-wide state, owned by one Designer for the whole run.
#pragma once

#include <cstdint>

#include "designer/colour_settings.h"
#include "designer/coloured_string_table.h"
#include "designer/field_table.h"
#include "designer/screen_image.h"
#include "kit/bounded_string.h"
#include "kit/key_reader.h"
#include "kit/kit.h"

namespace designer {

// The cell at which both editor modes act, and the last key read.
struct EditorState {
  uint8_t Col = 1;
  uint8_t Row = 1;
  kit::KeyCode EditorKey = 0;
};

struct Designer {
  explicit Designer(kit::Kit& k) : kit(k) {}
  kit::Kit& kit;

  kit::Text80 FileName;

  ScreenImage Image;
  FieldTable Fields;
  ColourSettings Colours;
  ColouredStringTable Strings;
  EditorState Editor;
};

}  // namespace designer
