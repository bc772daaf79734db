// SPDX-License-Identifier: MIT
// The screen file in memory: 24 rows of 80 code page 437 cells. What its
// bytes are (the saved form, whether bytes are exactly that, whether a sheet
// holds all of a file) and how it is read, by the converter's rule: each
// line through the text file's lenient reader, cut to 80. Writing it safely
// (the replacement, the backups, the rescue) is the files' business.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "design/screen_image.h"

namespace platform {
class TextFile;
}  // namespace platform

namespace design {

inline constexpr int kSheetColumns = 80;
inline constexpr int kSheetRows = kScreenFileRows;
inline constexpr int kSheetCells = kSheetColumns * kSheetRows;
// 24 lines of 80 characters, each ended by 13 10: 1,968 bytes.
inline constexpr size_t kSavedSheetSize = kSheetRows * (kSheetColumns + 2);

struct ScreenSheet {
  std::array<uint8_t, kSheetCells> chars;

  ScreenSheet() { chars.fill(' '); }
  bool operator==(const ScreenSheet&) const = default;

  static bool Inside(int col, int row) {
    return col >= 1 && col <= kSheetColumns && row >= 1 && row <= kSheetRows;
  }
  static int At(int col, int row) { return (row - 1) * kSheetColumns + (col - 1); }
  uint8_t& Char(int col, int row) { return chars[static_cast<size_t>(At(col, row))]; }
  uint8_t Char(int col, int row) const { return chars[static_cast<size_t>(At(col, row))]; }
  // The 80 characters of row 1 to 24.
  std::string_view Row(int row) const {
    return {reinterpret_cast<const char*>(chars.data()) + At(1, row), kSheetColumns};
  }
  // A row's text from column 1, blanks after it; anything past 80 is dropped.
  void SetRow(int row, std::string_view text);
};

// The converter's load: rows 1 to 24 each as read (at most 80 characters,
// the line's own length), from a file open for reading, which stays open.
void LoadScreenImage(platform::TextFile& file, ScreenImage& image);
// The same load from the bytes in memory.
ScreenImage ScreenImageFromBytes(std::string_view bytes);

// The rows of a load on the sheet, blanks after each.
ScreenSheet SheetOfImage(const ScreenImage& image);
// The sheet as the field scan, lint and generator take a loaded file: its
// saved form read back, every row 80 characters.
ScreenImage ImageOfSheet(const ScreenSheet& sheet);

// The saved form: each row's 80 characters and 13 10.
std::string SavedSheetBytes(const ScreenSheet& sheet);
// The rows written as lines into a file being created.
void WriteSheet(platform::TextFile& file, const ScreenSheet& sheet);
// Whether the bytes are exactly a saved form: 24 lines of 80 characters,
// none of them 13 or 26, each ended by 13 10 (what saving their own load
// writes).
bool IsSavedSheet(std::string_view bytes);
// Whether a sheet holds all of a file of this size whose first bytes these
// are (at least kSavedSheetSize + 1 of them when it is longer): no line past
// the 24th, none longer than 80, no line ended by 10 alone, no end-of-file
// mark.
bool SheetHoldsAll(std::string_view start, uint64_t size);

}  // namespace design
