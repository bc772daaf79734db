// SPDX-License-Identifier: MIT
#include "commands/show_cells.h"

#include "design/colour_settings.h"
#include "designer/status_row.h"
#include "kit/cell_writes.h"
#include "kit/cursor.h"
#include "kit/kit.h"
#include "platform/cell_canvas.h"
#include "try/form_screen.h"
#include "try/source_form.h"

namespace commands {

using namespace design;

using kit::attr;
using kit::Kit;
using platform::CellBuffer;
using platform::CellCanvas;

namespace {

// The kit on a cleared cell canvas, on which its own writes paint exactly.
struct Canvas {
  Canvas() { ClearScreen(kit); }
  // Must stay declared before kit: members are built in this order, and kit is bound to host. The
  // constructor's body clears the screen once both exist.
  CellCanvas host;
  Kit kit{host};
};

}  // namespace

CellBuffer ScreenFileCells(const ScreenImage& image) {
  Canvas canvas;
  for (int k = 1; k <= kScreenFileRows; ++k) {
    // Image rows are counted from 1, as screen rows are, so k serves for both.
    WriteAT(canvas.kit, 1, static_cast<uint8_t>(k), kWhite, kBlack, image.Row(k));
  }
  designer::WriteStatusRow(canvas.kit);
  return canvas.host.Cells();
}

CellBuffer GeneratedSourceCells(const ParsedSource& source) {
  Canvas canvas;
  const uint8_t rows_attribute = attr(source.TextColour, source.ScreenColour);
  for (int y = 1; y <= kScreenFileRows; ++y) {
    FastWrite(canvas.kit, 1, static_cast<uint8_t>(y), rows_attribute,
              source.Rows[static_cast<size_t>(y - 1)]);
  }
  // Strings go on after the rows, since they overwrite cells the rows have already painted.
  for (const ParsedString& s : source.Strings) {
    // The blink bit travels with the foreground colour; the background is passed on its own.
    const auto fore = static_cast<uint8_t>(s.Colour | (s.Blink ? kBlink : 0));
    WriteAT(canvas.kit, static_cast<uint8_t>(s.Column), static_cast<uint8_t>(s.Row), fore,
            source.ScreenColour, s.Text);
  }
  return canvas.host.Cells();
}

CellBuffer RunningFormCells(const ParsedSource& source) {
  // The picture above, then the fields as try paints them before a key.
  Canvas canvas;
  // That picture was painted on a canvas of its own, so its cells are copied here, where the kit
  // can paint the fields over them.
  const CellBuffer rows = GeneratedSourceCells(source);
  for (int cell = 0; cell < platform::kDisplayCells; ++cell) {
    canvas.host.WriteCell(cell, rows[static_cast<size_t>(cell)]);
  }
  tryform::PaintAllFields(canvas.kit, tryform::FormOfSource(source));
  return canvas.host.Cells();
}

}  // namespace commands
