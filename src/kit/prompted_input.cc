// The prompt and the two questions built on it; the field editor itself lives
// in field_editor.cc.
#include "kit/prompted_input.h"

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

void Beep(Kit& kit) {
  kit.host.PlayTone(500, 50);
}

void ShowPrompt(Kit& kit, uint8_t& col, uint8_t& row, uint8_t frame_style, std::string_view prompt,
                uint8_t field_length) {
  const bool framed = frame_style > 0;
  const int last_row = kit.Screen.ScreenRows;
  std::string_view p = prompt.substr(0, std::min(prompt.size(), kLongestPrompt));

  int x = col;
  int y = row;
  const int top_line = y - (framed ? 1 : 0);
  if (top_line < 1 || top_line > last_row) y = 2;
  // A frame whose bottom line would fall off the screen is lifted onto it.
  if (framed && y + 1 > last_row && last_row >= 3) y = last_row - 1;
  if (x < 1) x = 2;

  int place = kBesideField;
  if (framed && p.size() > 1) {
    if (p.front() == '^') place = kOnTopLine;
    if (p.front() == '_') place = kOnBottomLine;
    if (place != kBesideField) p.remove_prefix(1);
  }
  const int l = static_cast<int>(p.size());
  const int f = field_length;
  const int k = place == kBesideField ? f + l + 1 : (l > f ? l + 1 : f + 1);

  // The frame's right edge stands one column past the box, so a framed
  // prompt must end one column earlier to keep that edge on the screen.
  const int right_edge = x + k - 1 + (framed ? 1 : 0);
  if (right_edge > kLastColumn) x = kLastColumn + 1 - k - (framed ? 1 : 0);
  if (x < 1) x = 1;

  if (framed) {
    DrawFramedPanel(kit, static_cast<int16_t>(x), static_cast<int16_t>(y - 1),
                    static_cast<int16_t>(x + k), static_cast<int16_t>(y + 1),
                    kit.Input.PromptFrameFore, kit.Input.PromptFrameBack, frame_style);
  }
  if (l > 0) {
    const uint8_t a = attr(kit.Input.PromptFore, kit.Input.PromptBack);
    int px = framed ? x + 1 : x;
    int py = y;
    if (place == kOnTopLine) py = y - 1;
    if (place == kOnBottomLine) {
      px = x + k - l;
      py = y + 1;
    }
    FastWrite(kit, static_cast<uint8_t>(px), static_cast<uint8_t>(py), a, p);
  }

  const int field_col = place == kBesideField ? x + l + (framed ? 1 : 0) : x + 1;
  col = static_cast<uint8_t>(field_col);
  row = static_cast<uint8_t>(y);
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
