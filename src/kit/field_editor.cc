// SPDX-License-Identifier: MIT
// The field editor behind AskText and AskYesNo: one line of text edited in a
// field of fixed length with the line-editing keys, admitting only the
// characters of its input kind.
#include "kit/field_editor.h"

#include <string>

#include "kit/beep.h"
#include "kit/cell_writes.h"
#include "kit/cursor.h"
#include "kit/key_reader.h"
#include "kit/text_utilities.h"
#include "platform/host.h"

namespace kit {

namespace {

constexpr uint8_t kHiddenChar = 15;

// One EditField call. Positions are 1-based like the cursor on the screen.
struct FieldState {
  explicit FieldState(Kit& k) : kit(k) {}
  Kit& kit;
  int x = 1;
  uint8_t y = 1;
  int length = 0;  // the field's length
  uint8_t attribute = 0;
  InputKind kind = kAnyText;
  Text255 buffer;
  int cursor = 1;
  bool insert_mode = false;
  bool hidden = false;
  bool ended = false;
};

bool IsDigit(uint8_t c) {
  return c >= '0' && c <= '9';
}
bool IsLetter(uint8_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool Admits(const FieldState& f, uint8_t c) {
  switch (f.kind) {
    case kAnyText:
    case kUpperText:
      return c >= 32 && c <= 126;
    case kYesNo:
      return c == 'Y' || c == 'N';
    case kLetters:
      return IsLetter(c) || c == ' ';
    case kInteger:
    case kSignedInteger:
      return IsDigit(c) || ((c == '+' || c == '-') && f.cursor == 1);
    case kReal:
      return IsDigit(c) || ((c == '+' || c == '-') && f.cursor == 1) ||
             (c == '.' && f.buffer.View().find('.') == std::string_view::npos);
    case kDigits:
      return IsDigit(c);
    default:
      return false;  // a kind nobody defined admits nothing
  }
}

// The text as the field shows it: hidden input as characters 15, then the
// pad character up to the field's length. A longer text is cut to the field.
std::string DisplayText(const FieldState& f, std::string_view text) {
  std::string shown(text.substr(0, std::min<size_t>(text.size(), f.length)));
  if (f.hidden) shown.assign(shown.size(), static_cast<char>(kHiddenChar));
  shown.append(f.length - shown.size(), static_cast<char>(f.kit.Input.PadChar));
  return shown;
}

void PlaceFieldCursor(FieldState& f) {
  MoveCursor(f.kit, static_cast<uint8_t>(f.x + f.cursor - 1), f.y);
}

void Redisplay(FieldState& f) {
  FastWrite(f.kit, static_cast<uint8_t>(f.x), f.y, f.attribute, DisplayText(f, f.buffer.View()));
  PlaceFieldCursor(f);
}

void ShowMode(FieldState& f) {
  if (f.insert_mode) {
    UseHalfBlockCursor(f.kit);
  } else {
    UseUnderlineCursor(f.kit);
  }
}

int CursorAfterText(const FieldState& f) {
  const int len = static_cast<int>(f.buffer.Length());
  return len < f.length ? len + 1 : f.length;
}

void Type(FieldState& f, uint8_t c) {
  const int len = static_cast<int>(f.buffer.Length());
  bool went_in = false;
  if (f.length == 0) {
    // A field without room takes nothing.
  } else if (!f.insert_mode) {
    if (f.cursor <= len) {
      f.buffer.Set(f.cursor - 1, c);
    } else {
      f.buffer.Append(c);
    }
    went_in = true;
  } else if (len < f.length) {
    f.buffer.Insert(f.cursor - 1, std::string(1, static_cast<char>(c)));
    went_in = true;
  }
  if (went_in && f.cursor < f.length) ++f.cursor;
  Redisplay(f);
  if (f.kind == kYesNo) f.ended = true;
}

// The keys that move the cursor along the field; false for any other key.
bool MovedByKey(FieldState& f, KeyCode key) {
  const int len = static_cast<int>(f.buffer.Length());
  switch (key) {
    case kKeyRight:
    case kMouseRight:
      if (f.cursor < f.length && f.cursor <= len) ++f.cursor;
      break;
    case kKeyLeft:
    case kMouseLeft:
      if (f.cursor > 1) --f.cursor;
      break;
    case kKeyHome:
      f.cursor = 1;
      break;
    case kKeyEnd:
      if (f.cursor < f.length) f.cursor = CursorAfterText(f);
      break;
    default:
      return false;
  }
  PlaceFieldCursor(f);
  return true;
}

// The keys that change the text or the mode without typing; false for any
// other key.
bool EditedByKey(FieldState& f, KeyCode key) {
  const int len = static_cast<int>(f.buffer.Length());
  switch (key) {
    case kKeyIns:
      if (f.kind != kYesNo) {
        f.insert_mode = !f.insert_mode;
        ShowMode(f);
      }
      return true;
    case kKeyDel:
      if (f.cursor <= len) {
        f.buffer.Delete(f.cursor - 1, 1);
        Redisplay(f);
      }
      return true;
    case kKeyBackspace:
      if (f.cursor >= 2) {
        --f.cursor;
        f.buffer.Delete(f.cursor - 1, 1);
        Redisplay(f);
      }
      return true;
    case kKeyAltD:
      f.buffer.Clear();
      f.cursor = 1;
      Redisplay(f);
      return true;
    default:
      return false;
  }
}

// A character the field admits goes in; every other key is refused with a
// tone. True when it ended the input: only kYesNo's Y or N does, and that
// counts as Enter.
bool TypedOrRefused(FieldState& f, KeyCode key) {
  if (key >= 32 && key <= 126 && Admits(f, key)) {
    Type(f, key);
    return f.ended;
  }
  Beep(f.kit);
  return false;
}

// Handles one key; returns true when the input ended with Enter.
bool HandleKey(FieldState& f, KeyCode key) {
  switch (key) {
    case kKeyEnter:
    case kMouseLeftButton:
      f.ended = true;
      return true;
    case kKeyEsc:
    case kMouseRightButton:
      f.ended = true;
      return false;
    case kMouseUp:
    case kMouseDown:
      return false;  // a field has one row: up and down go nowhere
    default:
      break;
  }
  if (MovedByKey(f, key) || EditedByKey(f, key)) return false;
  return TypedOrRefused(f, key);
}

}  // namespace

void EditField(Kit& kit, uint8_t col, uint8_t row, uint8_t field_length, uint8_t foreground,
               uint8_t background, InputKind kind, Text255& text) {
  FieldState f(kit);
  f.length = field_length;
  f.attribute = attr(foreground, background);
  f.buffer = text.View().substr(0, std::min<size_t>(text.Length(), field_length));

  int x = col;
  if (x < 1 || x > 80) x = 1;
  if (x + f.length - 1 > 80) x = 81 - f.length;
  if (x < 1) x = 1;  // a field longer than the row starts at its left edge
  f.x = x;
  f.y = (row < 1 || row > 25) ? 1 : row;

  f.cursor = CursorAfterText(f);
  f.insert_mode = kit.Input.InsertAtStart;
  f.hidden = kind == kHiddenText;
  f.kind = f.hidden ? kAnyText : kind;

  uint8_t saved_col = 0, saved_row = 0, saved_top = 0, saved_bottom = 0;
  GetCursor(kit, saved_col, saved_row, saved_top, saved_bottom);
  ShowMode(f);
  Redisplay(f);

  // The cursor follows the mouse without a button held.
  kit.host.WantMouseMotion(true);
  bool accepted = false;
  while (!f.ended) {
    KeyCode key = ReadKeyCode(kit);
    if (f.kind == kUpperText || f.kind == kYesNo) key = UpperCased(key);
    accepted = HandleKey(f, key);
  }
  if (accepted) text = f.buffer;

  FastWrite(kit, static_cast<uint8_t>(f.x), f.y, f.attribute, DisplayText(f, text.View()));
  MoveCursor(kit, saved_col, saved_row);
  SetCursorShape(kit, saved_top, saved_bottom);
}

}  // namespace kit
