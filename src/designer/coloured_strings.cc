// SPDX-License-Identifier: MIT
#include "designer/coloured_strings.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "design/colour_settings.h"
#include "design/coloured_string_pieces.h"
#include "designer/colour_choices.h"
#include "kit/cell_writes.h"
#include "kit/cursor.h"
#include "kit/frames.h"
#include "kit/key_reader.h"
#include "kit/prompted_input.h"
#include "platform/host.h"

namespace designer {

using namespace design;

using kit::BlankRow;
using kit::ClearScreen;
using kit::KeyCode;
using kit::Kit;
using kit::kKeyDown;
using kit::kKeyEnter;
using kit::kKeyF10;
using kit::kKeyLeft;
using kit::kKeyRight;
using kit::kKeyUp;
using kit::kSingleFrame;
using kit::ReadRowText;
using kit::Text255;
using kit::Text80;

namespace {

constexpr std::string_view kStartMessage = "Move Cursor to Start of String and Press Enter";
constexpr std::string_view kEndMessage = "Move Cursor to END of String and Press Enter";
constexpr std::string_view kGoOnMessage = "     to EXIT - Any Other Key to Continue";

// Messages stand on row 25 in white on blue.
void ShowMessage(Kit& kit, std::string_view text) {
  BlankRow(kit, 25, kWhite, kBlue);
  WriteRowCentred(kit, 25, kWhite, kBlue, text);
}

// The start may be picked anywhere on rows 1 to 24.
void PickStart(Kit& kit, uint8_t& c, uint8_t& r) {
  ShowMessage(kit, kStartMessage);
  MoveCursor(kit, 1, 1);
  c = 1;
  r = 1;
  for (KeyCode key = 0; key != kKeyEnter;) {
    key = ReadKeyCode(kit);
    if (key == kKeyUp && r > 1) --r;
    if (key == kKeyDown && r < kScreenFileRows) ++r;
    if (key == kKeyLeft && c > 1) --c;
    if (key == kKeyRight && c < 80) ++c;
    MoveCursor(kit, c, r);
  }
}

// The end only along the start's row: a piece is always part of one row.
void PickEnd(Kit& kit, uint8_t& c, uint8_t r) {
  ShowMessage(kit, kEndMessage);
  for (KeyCode key = 0; key != kKeyEnter;) {
    key = ReadKeyCode(kit);
    if (key == kKeyLeft && c > 1) --c;
    if (key == kKeyRight && c < 80) ++c;
    MoveCursor(kit, c, r);
  }
}

// The third message goes onto the row blanked after the text was read.
KeyCode AskToGoOn(Kit& kit) {
  WriteRowCentred(kit, 25, kWhite, kBlue, kGoOnMessage);
  WriteAT(kit, 20, 25, kYellow + kBlink, kBlue, "F-10");
  // Any code goes on, so after the menus only a button held gives motion.
  kit.host.WantMouseMotion(false);
  return ReadKeyCode(kit);
}

}  // namespace

void ChooseStringColour(Designer& d, int j) {
  const uint8_t colour = RunColourMenu(d.kit, SetUpStringColourMenu(d.kit));
  bool blink = false;  // the field offers "N" first
  AskYesNo(d.kit, 31, 12, "Want it to BLINK ", kSingleFrame, blink);
  d.Strings.Entries[static_cast<size_t>(j)].StringColourName = ColouredStringName(colour, blink);
}

void PickColouredStrings(Designer& d) {
  Kit& kit = d.kit;
  ColouredStringTable& table = d.Strings;
  int j = 1;
  KeyCode key = 0;
  do {
    uint8_t c = 1, r = 1;
    PickStart(kit, c, r);
    const uint8_t c1 = c;
    PickEnd(kit, c, r);
    const uint8_t c2 = c;

    std::string text;
    ReadRowText(kit, c1, c2, r, text);  // empty when the end is left of the start
    BlankRow(kit, 25, kWhite, kBlue);
    RecordColouredString(d.Image, table, j, c1, c2, r, text);
    ChooseStringColour(d, j);

    key = AskToGoOn(kit);
    ++j;
    ClearScreen(kit);
    RedisplayImage(kit, d.Image, d.Colours);
    // A full table ends the picking whatever the key: entries 1 to 40 stay
    // as they were picked.
  } while (key != kKeyF10 && j <= ColouredStringTable::MaxColouredStrings);
  table.StringCount = static_cast<int16_t>(j - 1);
}

}  // namespace designer
