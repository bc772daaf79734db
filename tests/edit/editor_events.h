// SPDX-License-Identifier: MIT
// Input events for the editor's tests, and a session on a scripted host.
#pragma once

#include <string>
#include <string_view>

#include "edit/editor_session.h"
#include "platform/input_event.h"
#include "platform/scan_codes.h"
#include "platform/terminal/scripted_host.h"

namespace edittest {

// The modifiers default to none, so a plain key needs only its character; ScanEvent starts from
// this event and swaps the key.
inline platform::InputEvent KeyEvent(uint8_t ch, uint8_t modifiers = platform::kNoModifier) {
  platform::InputEvent e;
  e.kind = platform::InputEvent::Kind::Key;
  e.key = platform::Ordinary(ch);
  e.modifiers = modifiers;
  return e;
}
inline platform::InputEvent ScanEvent(uint8_t scan, uint8_t modifiers = platform::kNoModifier) {
  platform::InputEvent e = KeyEvent(0, modifiers);
  e.key = platform::ExtendedKey(scan);
  return e;
}
inline platform::InputEvent PasteEvent(std::string_view utf8) {
  platform::InputEvent e;
  e.kind = platform::InputEvent::Kind::Paste;
  e.paste = std::string(utf8);
  return e;
}
// Column and row count from 1, like the session's cursor: a press at 10, 5 puts the cursor at
// column 10 of row 5.
inline platform::InputEvent MouseEvent(platform::MouseReport::Action action, int col, int row,
                                       int button = 0) {
  platform::InputEvent e;
  e.kind = platform::InputEvent::Kind::Mouse;
  e.mouse.action = action;
  e.mouse.Button = button;
  e.mouse.Col = col;
  e.mouse.Row = row;
  return e;
}
// Right for capitals only: 'S' gives 83 - 65 + 1 = 19, which is Ctrl-S, while 's' would give 51,
// the digit 3.
inline constexpr uint8_t CtrlKey(char letter) {
  return static_cast<uint8_t>(letter - 'A' + 1);
}

// One key goes out per byte, so a UTF-8 character of several bytes would arrive as several keys;
// such text belongs in a PasteEvent.
inline void Type(edit::EditorSession& s, std::string_view text) {
  for (const char c : text) s.Handle(KeyEvent(static_cast<uint8_t>(c)));
}
inline void Press(edit::EditorSession& s, uint8_t scan, int times = 1,
                  uint8_t modifiers = platform::kNoModifier) {
  // A count of 0 sends nothing, which TypingTest needs when its case starts at column 1.
  for (int i = 0; i < times; ++i) s.Handle(ScanEvent(scan, modifiers));
}

// The cursor to column `col` of row `row`, from the design's top left
// corner whatever the typing began with.
inline void GoTo(edit::EditorSession& s, int col, int row) {
  Press(s, platform::kScanPgUp);
  Press(s, platform::kScanHome, 2);
  Press(s, platform::kScanDown, row - 1);
  Press(s, platform::kScanRight, col - 1);
}

// The row of the design, its 80 characters.
inline std::string Row(const edit::EditorSession& s, int row) {
  std::string text;
  for (int col = 1; col <= 80; ++col) text += static_cast<char>(s.Grid().Char(col, row));
  return text;
}
// The row as the session shows it.
inline std::string ShownRow(edit::EditorSession& s, int row) {
  std::string text;
  const platform::CellBuffer& cells = s.Cells();
  for (int col = 1; col <= 80; ++col) {
    // Rows and columns count from 1 and cells from 0, so row 25, column 1 is cell 24 * 80 = 1920.
    text += static_cast<char>(cells[static_cast<size_t>((row - 1) * 80 + col - 1)].Character);
  }
  return text;
}

}  // namespace edittest
