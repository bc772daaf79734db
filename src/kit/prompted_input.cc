// SPDX-License-Identifier: MIT
// The prompt and the two questions built on it; the field editor itself lives
// in field_editor.cc.
#include "kit/prompted_input.h"

#include <algorithm>
#include <string>

#include "kit/cell_writes.h"
#include "kit/field_editor.h"
#include "kit/frames.h"

namespace kit {

namespace {

constexpr int kLastColumn = 80;
constexpr size_t kLongestPrompt = 80;

// Where a framed prompt's text goes: beside the field, on the frame's top
// line ("^" in front), or on its bottom line ("_" in front).
enum PromptPlace { kBesideField = 0, kOnTopLine = 1, kOnBottomLine = 2 };

// A prompt laid out: its text (without a place mark) and the box that holds
// it and the field, columns x to x + width - 1 on row y. A frame runs round
// the box, one row above and below and in columns x and x + width.
struct PromptBox {
  std::string_view text;
  PromptPlace place = kBesideField;
  bool framed = false;
  int x = 1, y = 1;
  int width = 0;
};

// A row whose frame would start off the screen becomes row 2; a frame whose
// bottom line would fall off it is lifted onto it.
int FittedRow(int row, bool framed, int last_row) {
  int y = row;
  const int top_line = y - (framed ? 1 : 0);
  if (top_line < 1 || top_line > last_row) y = 2;
  if (framed && y + 1 > last_row && last_row >= 3) y = last_row - 1;
  return y;
}

// Column 0 becomes column 2; a box that would reach past the last column is
// moved left. The frame's right edge stands one column past the box, so a
// framed prompt must end one column earlier to keep that edge on the screen.
int FittedColumn(int col, int width, bool framed) {
  int x = col < 1 ? 2 : col;
  const int edge = framed ? 1 : 0;
  if (x + width - 1 + edge > kLastColumn) x = kLastColumn + 1 - width - edge;
  return x < 1 ? 1 : x;
}

PromptBox LayOutPrompt(std::string_view prompt, bool framed, int col, int row, int field_length,
                       int last_row) {
  PromptBox box;
  box.framed = framed;
  box.text = prompt.substr(0, std::min(prompt.size(), kLongestPrompt));
  box.y = FittedRow(row, framed, last_row);
  if (framed && box.text.size() > 1) {
    if (box.text.front() == '^') box.place = kOnTopLine;
    if (box.text.front() == '_') box.place = kOnBottomLine;
    if (box.place != kBesideField) box.text.remove_prefix(1);
  }
  // Beside the field the text and the field share the box; on a frame line
  // the box is as wide as the longer of the two.
  const int l = static_cast<int>(box.text.size());
  const int f = field_length;
  box.width = box.place == kBesideField ? f + l + 1 : (l > f ? l + 1 : f + 1);
  box.x = FittedColumn(col, box.width, framed);
  return box;
}

void DrawPrompt(Kit& kit, const PromptBox& box, uint8_t frame_style) {
  const int x = box.x, y = box.y, k = box.width;
  if (box.framed) {
    DrawFramedPanel(kit, static_cast<int16_t>(x), static_cast<int16_t>(y - 1),
                    static_cast<int16_t>(x + k), static_cast<int16_t>(y + 1),
                    kit.Input.PromptFrameFore, kit.Input.PromptFrameBack, frame_style);
  }
  const int l = static_cast<int>(box.text.size());
  if (l == 0) return;
  int px = box.framed ? x + 1 : x;
  int py = y;
  if (box.place == kOnTopLine) py = y - 1;
  if (box.place == kOnBottomLine) {
    px = x + k - l;
    py = y + 1;
  }
  FastWrite(kit, static_cast<uint8_t>(px), static_cast<uint8_t>(py),
            attr(kit.Input.PromptFore, kit.Input.PromptBack), box.text);
}

int FieldColumn(const PromptBox& box) {
  if (box.place != kBesideField) return box.x + 1;
  return box.x + static_cast<int>(box.text.size()) + (box.framed ? 1 : 0);
}

}  // namespace

void StartInputUnit(Kit& kit) {
  // The same on colour and monochrome displays.
  kit.Input.PadChar = 250;
  kit.Input.InsertAtStart = false;
  kit.Input.InputFore = 0;
  kit.Input.InputBack = 7;
  kit.Input.PromptFore = 15;
  kit.Input.PromptBack = 0;
  kit.Input.PromptFrameFore = 15;
  kit.Input.PromptFrameBack = 0;
}

void ShowPrompt(Kit& kit, uint8_t& col, uint8_t& row, uint8_t frame_style, std::string_view prompt,
                uint8_t field_length) {
  const PromptBox box =
      LayOutPrompt(prompt, frame_style > 0, col, row, field_length, kit.Screen.ScreenRows);
  DrawPrompt(kit, box, frame_style);
  col = static_cast<uint8_t>(FieldColumn(box));
  row = static_cast<uint8_t>(box.y);
}

void AskText(Kit& kit, uint8_t col, uint8_t row, uint8_t field_length, std::string_view prompt,
             uint8_t frame_style, Text80& text) {
  std::string_view p = prompt.substr(0, std::min(prompt.size(), kLongestPrompt));
  ShowPrompt(kit, col, row, frame_style, p, field_length);
  Text255 edited = text;
  EditField(kit, col, row, field_length, kit.Input.InputFore, kit.Input.InputBack, kAnyText,
            edited);
  text = edited;
}

void AskYesNo(Kit& kit, uint8_t col, uint8_t row, std::string_view prompt, uint8_t frame_style,
              bool& answer) {
  std::string_view p = prompt.substr(0, std::min(prompt.size(), kLongestPrompt));
  Text255 text = answer ? "Y" : "N";
  const bool saved_insert = kit.Input.InsertAtStart;
  kit.Input.InsertAtStart = false;
  ShowPrompt(kit, col, row, frame_style, p, 1);
  EditField(kit, col, row, 1, kit.Input.InputFore, kit.Input.InputBack, kYesNo, text);
  kit.Input.InsertAtStart = saved_insert;
  answer = text == "Y";
}

}  // namespace kit
