// SPDX-License-Identifier: MIT
#include "designer/screen_editor.h"

#include "design/colour_settings.h"
#include "designer/editor_cursor.h"
#include "designer/line_drawing_pen.h"
#include "designer/screen_file.h"
#include "designer/status_row.h"
#include "designer/work_keeping.h"
#include "kit/cell_writes.h"
#include "kit/cursor.h"
#include "kit/frames.h"
#include "kit/prompted_input.h"
#include "kit/text_utilities.h"
#include "platform/cp437.h"
#include "platform/host.h"

namespace designer {

using namespace design;

using kit::ClearScreen;
using kit::FileExists;
using kit::kDoubleTopFrame;
using kit::KeyCode;
using kit::Kit;
using kit::kKeyF1;
using kit::kKeyF10;
using kit::kKeyF2;
using kit::MoveCursor;
using kit::OneChar;
using kit::ReadKeyCode;

namespace {

constexpr KeyCode kFirstTypable = 32;
constexpr KeyCode kLastTypable = 178;

void AskForFileName(Designer& d) {
  d.FileName.Clear();
  AskText(d.kit, 12, 12, 22, "Enter Filename of Screen File ", kDoubleTopFrame, d.FileName);
  d.FileName = ScreenFileNameFor(d.FileName.View());
  d.kit.host.NameTheWork(platform::Cp437NameToUtf8(d.FileName.View()));  // a window's title
}

// The character replaces the cell's. At column 80 the column holds, so each
// further character overwrites the row's last cell: nothing typed can reach
// the next row or the status row.
void TypeCharacter(Kit& kit, EditorState& editor, KeyCode key) {
  WriteAT(kit, editor.Col, editor.Row, kYellow, kBlue, OneChar(key));
  if (editor.Col < 80) ++editor.Col;
}

}  // namespace

KeyCode TypeText(Designer& d) {
  Kit& kit = d.kit;
  EditorState& editor = d.Editor;
  KeyCode key = 0;
  do {
    key = ReadKeyCode(kit);
    if (IsArrow(key)) {
      MoveByArrow(editor, key);
    } else if (key >= kFirstTypable && key <= kLastTypable) {
      TypeCharacter(kit, editor, key);
    } else {
      continue;  // F2 and every other key: nothing at all
    }
    MoveCursor(kit, editor.Col, editor.Row);
  } while (key != kKeyF1 && key != kKeyF10);
  return key;
}

void EditScreen(Designer& d) {
  Kit& kit = d.kit;
  EditorState& editor = d.Editor;

  ClearScreen(kit);
  AskForFileName(d);
  ClearScreen(kit);
  if (FileExists(kit, d.FileName.View())) ShowScreenFile(kit, d.FileName.View());
  // From here the display holds the only copy of the design until it is saved.
  const DesignKeeper keeper(d);

  editor.Col = 1;
  editor.Row = 1;
  MoveCursor(kit, editor.Col, editor.Row);
  WriteStatusRow(kit);

  // Every mouse code types or draws here: only a button held gives motion.
  kit.host.WantMouseMotion(false);
  KeyCode key = ReadKeyCode(kit);
  while (key != kKeyF10) {
    // Only the first key can be other than these; it starts text typing
    // without being typed.
    if (key != kKeyF1 && key != kKeyF2) key = kKeyF2;
    ShowActiveMode(kit, key);
    key = key == kKeyF1 ? DrawLines(d) : TypeText(d);
  }
  SaveScreenFile(kit, d.FileName.View());
}

}  // namespace designer
