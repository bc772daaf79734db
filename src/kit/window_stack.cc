// SPDX-License-Identifier: MIT
#include "kit/window_stack.h"

#include <memory>
#include <new>
#include <string>

#include "kit/cell_writes.h"
#include "kit/cursor.h"
#include "kit/frames.h"
#include "platform/host.h"

namespace kit {

using platform::ScreenCell;

namespace {

constexpr uint8_t kFullBlock = 219;

struct Rect {
  int left, top, right, bottom;
  int Columns() const { return right >= left ? right - left + 1 : 0; }
  int Rows() const { return bottom >= top ? bottom - top + 1 : 0; }
};

bool ShadowStyle(uint8_t box_style) {
  return box_style >= 5 && box_style <= 9;
}

// The area a window covers: a shadowed window also covers the column to
// its left and the row below it.
Rect SavedArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2, bool shadow) {
  if (shadow) return {x1 - 1, y1, x2, y2 + 1};
  return {x1, y1, x2, y2};
}

// The entry for the area, or none when its cells are more than can be had.
std::unique_ptr<SavedWindow> SaveArea(Kit& kit, const Rect& area) {
  const size_t columns = static_cast<size_t>(area.Columns());
  const size_t cells = columns * static_cast<size_t>(area.Rows());
  if (cells > kit.Windows.MemoryLimitCells) return nullptr;
  std::unique_ptr<SavedWindow> saved(new (std::nothrow) SavedWindow);
  if (!saved) return nullptr;
  try {
    saved->Cells.resize(cells);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  for (int row = area.top; row <= area.bottom; ++row) {
    ScreenCell* into = saved->Cells.data() + (row - area.top) * columns;
    CopyCellsFromScreen(kit, static_cast<uint8_t>(area.left), static_cast<uint8_t>(row),
                        static_cast<uint16_t>(columns), into);
  }
  saved->Left = static_cast<uint8_t>(area.left);
  saved->Top = static_cast<uint8_t>(area.top);
  saved->Right = static_cast<uint8_t>(area.right);
  saved->Bottom = static_cast<uint8_t>(area.bottom);
  GetCursor(kit, saved->CursorCol, saved->CursorRow, saved->CursorTop, saved->CursorBottom);
  return saved;
}

void DrawShadow(Kit& kit, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  const uint8_t colour = kit.Windows.ShadowColour;
  const std::string block(1, static_cast<char>(kFullBlock));
  for (int row = y1 + 1; row <= y2 + 1; ++row) {
    WriteAT(kit, static_cast<uint8_t>(x1 - 1), static_cast<uint8_t>(row), colour, 0, block);
  }
  WriteAT(kit, static_cast<uint8_t>(x1), static_cast<uint8_t>(y2 + 1), colour, 0,
          RepeatChar(static_cast<uint8_t>(x2 - x1 - 1), kFullBlock));
}

}  // namespace

void OpenWindow(Kit& kit, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t foreground,
                uint8_t background, uint8_t box_style) {
  WindowUnit& unit = kit.Windows;
  unit.WindowErrorCode = 0;
  const bool shadow = ShadowStyle(box_style) && x1 > 1;
  if (unit.WindowCount() >= WindowUnit::kMaxWindows) {
    WindowError(kit, 2);
  } else if (auto saved = SaveArea(kit, SavedArea(x1, y1, x2, y2, shadow))) {
    unit.WindowStack.push_back(std::move(saved));
  } else {
    WindowError(kit, 3);
  }
  // A shadowed style at column 1 has no room for its shadow; it keeps the
  // frame kind it would have had with one.
  const int16_t kind = ShadowStyle(box_style) ? box_style - 5 : box_style;
  DrawFramedPanel(kit, x1, y1, x2, y2, foreground, background, kind);
  if (shadow) DrawShadow(kit, x1, y1, x2, y2);
}

void CloseWindow(Kit& kit) {
  WindowUnit& unit = kit.Windows;
  unit.WindowErrorCode = 0;
  if (unit.WindowStack.empty()) return;
  const SavedWindow& saved = *unit.WindowStack.back();
  const size_t columns = saved.Right >= saved.Left ? saved.Right - saved.Left + 1 : 0;
  // The bound keeps a rectangle given off the screen from reading past the
  // cells that were saved for it.
  for (int row = saved.Top; row <= saved.Bottom; ++row) {
    const size_t from = static_cast<size_t>(row - saved.Top) * columns;
    if (from + columns > saved.Cells.size()) break;
    CopyCellsToScreen(kit, saved.Cells.data() + from, saved.Left, static_cast<uint8_t>(row),
                      static_cast<uint16_t>(columns));
  }
  PlaceCursor(kit, saved.CursorCol, saved.CursorRow);
  SetCursorShape(kit, saved.CursorTop, saved.CursorBottom);
  unit.WindowStack.pop_back();
}

const char* WindowErrorText(uint8_t code) {
  switch (code) {
    case 1:
      return "Max screens exceeded";
    case 2:
      return "Max Windows Exceeded";
    case 3:
      return "Insufficient memory to create screen";
    case 4:
      return "Screen not saved cannot activate.";
    case 5:
      return "Screen has not been created - cannot activate";
    case 6:
      return "Screen has not been created - cannot dispose";
    case 7:
      return "Screen has not been created - cannot restore";
    case 8:
      return "Screen does not exist cannot clear";
    case 9:
      return "Insufficient memory for Screen Copy/Move";
    case 10:
      return "Visible screen must be active for Window operations";
    case 11:
      return "Visible screen must be active for Message operations";
    case 13:
      return "Can only save 25 screen lines - check CONST SavedLines";
    default:
      return "?) -- Utterly confused";
  }
}

void WindowError(Kit& kit, uint8_t code) {
  kit.Windows.WindowErrorCode = code;
  if (!kit.Windows.FatalWindowErrors) return;
  const std::string line = std::string("Fatal Error (WinKit -- ") + WindowErrorText(code);
  // The console output shows on the display's last row, over whatever
  // stood there, for the five seconds; standard output keeps it below the
  // last picture once the program has ended.
  const uint8_t row = kit.Screen.ScreenRows > 0 ? kit.Screen.ScreenRows : 25;
  std::string shown = line.substr(0, 80);
  shown.resize(80, ' ');
  FastWrite(kit, 1, row, attr(7, 0), shown);
  kit.host.WriteStandardOutput(line + "\n");
  kit.Pc.Pause(5000);
  kit.host.EndProgram(11);
}

}  // namespace kit
