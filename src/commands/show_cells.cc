/*
 * Paints a screen file or a parsed source on a display in memory and returns its cells. Each
 * painting starts on a cleared canvas of its own, so nothing carries over from one to the next.
 * The running form is the painted source with its fields laid over it.
 */
#include "commands/show_cells.h"

#include "design/colour_settings.h"
#include "designer/status_row.h"
#include "kit/cell_writes.h"
#include "kit/cursor.h"
#include "kit/kit.h"
#include "platform/terminal/scripted_host.h"

namespace commands {

using namespace design;

using kit::attr;
using kit::Kit;
using platform::CellBuffer;
using platform::ScriptedHost;

namespace {

// A display in memory that nothing reads keys from: the scripted host with
// an empty script, on which the kit's own writes paint exactly.
struct Canvas {
  Canvas() { ClearScreen(kit); }
  // Must stay above `kit`, which is built on it: members are constructed in the order of their
  // declaration.
  ScriptedHost host;
  Kit kit{host};
};

}  // namespace

CellBuffer ScreenFileCells(const ScreenImage& image) {
  Canvas canvas;
  for (int k = 1; k <= kScreenFileRows; ++k) {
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
  // Painted after the rows, since the strings overwrite the same cells with their own colour.
  for (const ParsedString& s : source.Strings) {
    const auto fore = static_cast<uint8_t>(s.Colour | (s.Blink ? kBlink : 0));
    WriteAT(canvas.kit, static_cast<uint8_t>(s.Column), static_cast<uint8_t>(s.Row), fore,
            source.ScreenColour, s.Text);
  }
  return canvas.host.Cells();
}

CellBuffer RunningFormCells(const ParsedSource& source) {
  constexpr uint8_t kFieldAttr = 0x70;  // black on light gray
  CellBuffer cells = GeneratedSourceCells(source);
  for (const ParsedField& f : source.Fields) {
    for (size_t k = 0; k < f.Picture.size(); ++k) {
      const char c = f.Picture[k];
      const bool place = c == 'X' || c == '9' || c == '#';
      // Rows and columns count from 1, cells from 0: row 2, column 5 is cell 84. The picture 99-99
      // there blanks 84 and 85 and keeps its hyphen at 86.
      const size_t cell = static_cast<size_t>((f.Row - 1) * 80 + (f.Column - 1)) + k;
      if (cell < cells.size()) cells[cell] = {static_cast<uint8_t>(place ? ' ' : c), kFieldAttr};
    }
  }
  return cells;
}

}  // namespace commands
