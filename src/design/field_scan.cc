// SPDX-License-Identifier: MIT
#include "design/field_scan.h"

namespace design {

using kit::Text255;
using kit::Text80;

namespace {

constexpr uint8_t kBlank = 32;

}  // namespace

char FieldTypeForMarker(uint8_t ch) {
  switch (ch) {
    case '[':
      return 'S';
    case '|':
      return 'R';
    case '\\':
      return 'I';
    case '~':
      return 'B';
    case ']':
      return 'W';
    case '{':
      return 'L';
    default:
      return 0;
  }
}

void ScanFieldMarkers(ScreenImage& image, FieldTable& fields) {
  for (int y = 1; y <= kScreenFileRows; ++y) {
    Text80& row = image.Row(y);
    for (int x = 1; x <= 80; ++x) {
      if (static_cast<size_t>(x) > row.Length()) break;
      const char type = FieldTypeForMarker(row.At(x - 1));
      if (type == 0) continue;
      // With the table full, a further marker and its picture stay in the row
      // as plain text, so the generated screen shows what was not converted.
      if (fields.FieldCount >= FieldTable::MaxFields) continue;
      ++fields.FieldCount;
      fields.Entries[fields.FieldCount].FieldType = type;
      RecordField(image, fields, y, x);
    }
  }
}

void RecordField(ScreenImage& image, FieldTable& fields, int y, int x) {
  const int k = fields.FieldCount;
  if (k < 1 || k > FieldTable::MaxFields || y < 1 || y > kScreenFileRows || x < 1) return;
  Text80& row = image.Row(y);
  if (static_cast<size_t>(x) > row.Length()) return;

  Field& field = fields.Entries[k];
  field.FieldColumn = static_cast<int16_t>(x + 1);
  field.FieldRow = static_cast<int16_t>(y);

  // Blanking in place keeps the row's length and every later column.
  row.Set(x - 1, kBlank);
  Text255& picture = field.FieldPicture;
  picture.Clear();
  for (size_t i = x; i < row.Length() && row.At(i) != kBlank; ++i) {
    picture.Append(row.At(i));
    row.Set(i, kBlank);
  }
}

}  // namespace design
