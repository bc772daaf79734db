// SPDX-License-Identifier: MIT
#include "try/form_screen.h"

#include "kit/cell_writes.h"
#include "kit/cursor.h"
#include "platform/host.h"

namespace tryform {

namespace {

// Paints a form on the kit's screen in layers: rows, then coloured strings over them, then fields,
// so PaintBackground must run before the field painters. Field cells and the cursor both come from
// PlaceCell, and those outside 0 to 1999 are left out. Nothing is remembered between calls.
constexpr uint8_t kBlinkBit = 0x80;
constexpr int64_t kCells = 2000;

}  // namespace

void PaintBackground(kit::Kit& kit, const design::ParsedSource& source) {
  const uint8_t rows = kit::attr(source.TextColour, source.ScreenColour);
  for (size_t y = 0; y < source.Rows.size(); ++y) {
    kit::FastWrite(kit, 1, static_cast<uint8_t>(y + 1), rows, source.Rows[y]);
  }
  for (const design::ParsedString& s : source.Strings) {
    const auto fore = static_cast<uint8_t>(s.Colour | (s.Blink ? kBlinkBit : 0));
    kit::WriteAT(kit, static_cast<uint8_t>(s.Column), static_cast<uint8_t>(s.Row), fore,
                 source.ScreenColour, s.Text);
  }
}

void PaintField(kit::Kit& kit, const FormField& field, uint8_t attribute) {
  for (int p = 1; p <= static_cast<int>(field.text.size()); ++p) {
    const int64_t cell = PlaceCell(field, p);
    // Each place is checked by itself, so a field partly off the screen still shows the rest.
    if (cell < 0 || cell >= kCells) continue;
    kit.host.WriteCell(static_cast<int>(cell),
                       {static_cast<uint8_t>(field.text[static_cast<size_t>(p - 1)]), attribute});
  }
}

void PaintAllFields(kit::Kit& kit, const FormState& form) {
  for (const FormField& f : form.fields) {
    if (f.kind != ValueKind::kNone) PaintField(kit, f, kFieldAttr);
  }
}

void PlaceFormCursor(kit::Kit& kit, const FormState& form) {
  const CursorPlace at = CursorOf(form);
  // -1 for no current field takes the same way out as a cell off the screen.
  const int64_t cell =
      at.field == 0 ? -1 : PlaceCell(form.fields[static_cast<size_t>(at.field - 1)], at.place);
  if (cell < 0 || cell >= kCells) {
    kit::HideCursor(kit);
    return;
  }
  kit::UseUnderlineCursor(kit);
  // Back from a cell counted from 0 to columns and rows counted from 1: cell 165 is column 6, row
  // 3.
  kit::PlaceCursor(kit, static_cast<uint8_t>(cell % 80 + 1), static_cast<uint8_t>(cell / 80 + 1));
}

}  // namespace tryform
