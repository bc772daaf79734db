// SPDX-License-Identifier: MIT
#include "design/design_conversion.h"

#include <algorithm>

#include "design/colour_settings.h"
#include "design/coloured_string_pieces.h"
#include "design/coloured_string_table.h"
#include "design/field_scan.h"
#include "design/field_table.h"
#include "design/source_generator.h"

namespace design {

using kit::Text80;

namespace {

constexpr size_t kRowWidth = 80;

// What the picking reads off the display: after each piece the screen is
// cleared and the image redisplayed, so a row shows its own characters and
// blanks after them.
std::string DisplayedText(const Text80& row, int from, int to) {
  std::string shown(row.View());
  shown.resize(kRowWidth, ' ');
  if (to < from) return "";
  return shown.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1));
}

}  // namespace

bool ChoiceOnScreen(const ColouredStringChoice& s) {
  return s.Row >= 1 && s.Row <= kScreenFileRows && s.From >= 1 && s.From <= 80 &&
         s.To >= s.From - 1 && s.To <= 80 && s.Colour <= 15;
}

std::vector<std::string> ConvertDesign(const ScreenImage& loaded,
                                       const ConversionChoices& choices) {
  ScreenImage image = loaded;
  FieldTable fields;
  fields.FieldCount = 0;
  ScanFieldMarkers(image, fields);

  ColourSettings colours;
  colours.ScreenColourName = ColourNames[choices.ScreenColour & 7];
  colours.TextColourName = ColourNames[choices.TextColour & 15];

  ColouredStringTable strings;
  int j = 0;
  for (const ColouredStringChoice& s : choices.Strings) {
    if (j == ColouredStringTable::MaxColouredStrings) break;  // the picking stops at a full table
    // The commands check every choice first; one off the screen is never applied.
    if (!ChoiceOnScreen(s)) continue;
    ++j;
    const std::string text = DisplayedText(image.Row(s.Row), s.From, s.To);
    RecordColouredString(image, strings, j, s.From, s.To, s.Row, text);
    strings.Entries[static_cast<size_t>(j)].StringColourName =
        ColouredStringName(s.Colour & 15, s.Blink);
  }
  strings.StringCount = static_cast<int16_t>(j);
  return SourceLines(image, fields, colours, strings);
}

std::string SourceFileBytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace design
