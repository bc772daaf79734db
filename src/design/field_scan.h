// SPDX-License-Identifier: MIT
// Field markers: each marker and its picture become an entry of the field
// table and are blanked in the row.
#pragma once

#include <cstdint>

#include "design/field_table.h"
#include "design/screen_image.h"

namespace design {

// The type letter a marker stands for, or 0 when the character is no marker.
char FieldTypeForMarker(uint8_t ch);
// The caller sets FieldCount to 0 first.
void ScanFieldMarkers(ScreenImage& image, FieldTable& fields);
void RecordField(ScreenImage& image, FieldTable& fields, int y, int x);

}  // namespace design
