// SPDX-License-Identifier: MIT
// F8 and F9: the design converted with the colours of its existing source
// (as `convert --like` takes them) or the ones chosen here, and the form of
// that source run by the engine of `try` on a canvas of its own.
#pragma once

#include <optional>
#include <string>

#include "design/conversion_choices.h"
#include "design/source_parser.h"
#include "edit/design_grid.h"
#include "kit/kit.h"
#include "platform/cell_canvas.h"
#include "try/form_session.h"

namespace edit {

// The choices of the source that converting the design would replace, when
// one stands there and this program wrote it. `source_name`: code page 437.
std::optional<design::ConversionChoices> ChoicesOfExistingSource(const std::string& source_name);

// Whether a file at the name may be replaced by a source: none is there, it
// is empty, or it is a source this program wrote. `source_name`: code page 437.
bool MayReplaceSource(const std::string& source_name);

// The source `convert` writes for the grid and the choices.
std::string ConvertedSource(const DesignGrid& grid, const design::ConversionChoices& choices);

// The running form on its canvas; edit hands the session its keys.
struct FormPanel {
  platform::CellCanvas canvas;
  kit::Kit kit{canvas};
  std::optional<tryform::FormSession> session;
};

// The form painted and its input started; false when the source does not
// read back (it always should).
bool StartFormPanel(FormPanel& panel, const std::string& source_bytes);

// F8's choices in the making: which one is being chosen and the values.
struct ColourPanel {
  enum class Step { kScreen, kText, kString, kBlink };
  Step step = Step::kScreen;
  design::ConversionChoices choices;
  std::optional<design::ColouredStringChoice> string;  // the selected string, if any
};

const char* ColourName(uint8_t colour);

}  // namespace edit
