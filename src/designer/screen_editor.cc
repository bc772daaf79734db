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

void TypeText(Designer& d) {
  Kit& kit = d.kit;
  EditorState& editor = d.Editor;
  do {
    editor.EditorKey = ReadKeyCode(kit);
    const KeyCode key = editor.EditorKey;
    if (IsArrow(key)) {
      MoveByArrow(editor, key);
    } else if (key >= kFirstTypable && key <= kLastTypable) {
      TypeCharacter(kit, editor, key);
    } else {
      continue;  // F2 and every other key: nothing at all
    }
    MoveCursor(kit, editor.Col, editor.Row);
  } while (editor.EditorKey != kKeyF1 && editor.EditorKey != kKeyF10);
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
  editor.EditorKey = ReadKeyCode(kit);
  while (editor.EditorKey != kKeyF10) {
    // Only the first key can be other than these; it starts text typing
    // without being typed.
    if (editor.EditorKey != kKeyF1 && editor.EditorKey != kKeyF2) editor.EditorKey = kKeyF2;
    ShowActiveMode(kit, editor.EditorKey);
    if (editor.EditorKey == kKeyF1) {
      DrawLines(d);
    } else {
      TypeText(d);
    }
  }
  SaveScreenFile(kit, d.FileName.View());
}

}  // namespace designer
