// SPDX-License-Identifier: MIT
#include "edit/colour_paint.h"

#include <algorithm>

namespace edit {

namespace {

// Splits a painted rectangle into one-row runs between the fields, adds them as coloured strings,
// and works out the colours a cell ends up with. PaintStrings asks FieldCells which columns to
// jump and CutAround to clear room for the new run. FormAttributeAt reads the same list back.
constexpr size_t kMaxStrings = 40;

// The cells of the row the fields take: each marker and its picture.
std::vector<bool> FieldCells(const design::FieldTable& fields, int row) {
  // Indexed by column directly, 1 to 80, with a spare entry at both ends.
  std::vector<bool> taken(82, false);
  for (int k = 1; k <= fields.FieldCount; ++k) {
    const design::Field& f = fields.Entries[static_cast<size_t>(k)];
    if (f.FieldRow != row) continue;
    // The marker stands one cell left of the picture: FieldColumn 10 with a 3-character picture
    // takes columns 9 to 12.
    const int first = f.FieldColumn - 1;
    const int last = first + static_cast<int>(f.FieldPicture.Length());
    for (int c = std::max(1, first); c <= std::min(80, last); ++c)
      taken[static_cast<size_t>(c)] = true;
  }
  return taken;
}

// The old strings less the cells of the new one.
void CutAround(std::vector<design::ColouredStringChoice>& strings,
               const design::ColouredStringChoice& added) {
  std::vector<design::ColouredStringChoice> kept;
  for (const design::ColouredStringChoice& s : strings) {
    if (s.Row != added.Row || s.To < added.From || s.From > added.To) {
      kept.push_back(s);
      continue;
    }
    // An old string from 5 to 20 cut by a new one from 10 to 12 leaves 5 to 9 and 13 to 20; one
    // wholly covered leaves nothing.
    if (s.From < added.From) {
      design::ColouredStringChoice left = s;
      left.To = added.From - 1;
      kept.push_back(left);
    }
    if (s.To > added.To) {
      design::ColouredStringChoice right = s;
      right.From = added.To + 1;
      kept.push_back(right);
    }
  }
  strings = kept;
}

}  // namespace

PaintOutcome PaintStrings(design::ConversionChoices& choices, const design::FieldTable& fields,
                          int top, int bottom, int from, int to, uint8_t colour, bool blink) {
  PaintOutcome outcome;
  bool field_skipped = false, full = false;
  for (int row = top; row <= bottom; ++row) {
    const std::vector<bool> taken = FieldCells(fields, row);
    int c = from;
    while (c <= to) {
      if (taken[static_cast<size_t>(c)]) {
        field_skipped = true;
        ++c;
        continue;
      }
      int end = c;
      while (end + 1 <= to && !taken[static_cast<size_t>(end + 1)]) ++end;
      const design::ColouredStringChoice added{row, c, end, colour, blink};
      // Worked on as a copy, so that a run that doesn't fit leaves the old strings uncut.
      std::vector<design::ColouredStringChoice> strings = choices.Strings;
      CutAround(strings, added);
      // Counted after the cut: with 40 strings, a run that wholly covers one still fits, while one
      // that splits a string does not.
      if (strings.size() >= kMaxStrings) {
        full = true;
      } else {
        strings.push_back(added);
        choices.Strings = strings;
        ++outcome.painted;
      }
      c = end + 1;
    }
  }
  if (full) {
    outcome.unpainted = "Not all painted: a source holds at most 40 coloured strings.";
  } else if (field_skipped) {
    outcome.unpainted = "Fields were not painted: the form shows them in its own colours.";
  }
  return outcome;
}

uint8_t FormAttributeAt(const design::ConversionChoices& choices, int col, int row) {
  // Screen colour 1 and text colour 14 give 0x1E.
  const auto background = static_cast<uint8_t>((choices.ScreenColour & 7) << 4);
  uint8_t attr = static_cast<uint8_t>(background | (choices.TextColour & 15));
  for (const design::ColouredStringChoice& s : choices.Strings) {
    if (s.Row == row && col >= s.From && col <= s.To) {
      attr = static_cast<uint8_t>(background | (s.Colour & 15) | (s.Blink ? 0x80 : 0));
    }
  }
  return attr;
}

}  // namespace edit
