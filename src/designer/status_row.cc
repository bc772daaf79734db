// SPDX-License-Identifier: MIT
#include "designer/status_row.h"

#include "design/colour_settings.h"
#include "kit/cell_writes.h"

namespace designer {

using namespace design;

using kit::KeyCode;
using kit::Kit;
using kit::kKeyF1;

namespace {

// Paints the row-25 status text and marks the active mode by recolouring the two key names in it.
// WriteStatusRow has to come first, as it covers both labels again.
constexpr uint8_t kStatusRow = 25;
constexpr uint8_t kPenLabelCol = 1;
// "F1 Draw" and three blanks fill columns 1 to 10, so F2 starts here.
constexpr uint8_t kTypingLabelCol = 11;

void WriteLabel(Kit& kit, uint8_t col, std::string_view label, bool active) {
  if (active) {
    WriteAT(kit, col, kStatusRow, kWhite + kBlink, kRed, label);
  } else {
    WriteAT(kit, col, kStatusRow, kYellow, kBlue, label);
  }
}

}  // namespace

void WriteStatusRow(Kit& kit) {
  WriteAT(kit, 1, kStatusRow, kYellow, kBlue, kStatusRowText);
}

void ShowActiveMode(Kit& kit, KeyCode mode) {
  const bool pen = mode == kKeyF1;
  WriteLabel(kit, pen ? kTypingLabelCol : kPenLabelCol, pen ? "F2" : "F1", false);
  WriteLabel(kit, pen ? kPenLabelCol : kTypingLabelCol, pen ? "F1" : "F2", true);
}

}  // namespace designer
