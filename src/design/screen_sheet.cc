// SPDX-License-Identifier: MIT
#include "design/screen_sheet.h"

#include <algorithm>
#include <cstring>

#include "platform/files/file_line_reader.h"
#include "platform/files/text_file.h"

namespace design {

namespace {

constexpr size_t kRowWidth = kSheetColumns;
constexpr size_t kLineLength = kRowWidth + 2;

}  // namespace

void ScreenSheet::SetRow(int row, std::string_view text) {
  text = text.substr(0, std::min(text.size(), kRowWidth));
  uint8_t* start = chars.data() + At(1, row);
  std::memset(start, ' ', kRowWidth);
  std::memcpy(start, text.data(), text.size());
}

void LoadScreenImage(platform::TextFile& file, ScreenImage& image) {
  for (int k = 1; k <= kScreenFileRows; ++k) image.Row(k) = file.ReadLine(kRowWidth);
}

ScreenImage ScreenImageFromBytes(std::string_view bytes) {
  platform::LineReader reader;
  size_t offset = 0;
  reader.Start([bytes, &offset](uint8_t* buffer, size_t size) -> long {
    const size_t n = std::min(size, bytes.size() - offset);
    std::memcpy(buffer, bytes.data() + offset, n);
    offset += n;
    return static_cast<long>(n);
  });
  ScreenImage image;
  std::string row;
  for (int k = 1; k <= kScreenFileRows; ++k) {
    reader.ReadLine(kRowWidth, row);  // memory never fails
    image.Row(k) = row;
  }
  return image;
}

ScreenSheet SheetOfImage(const ScreenImage& image) {
  ScreenSheet sheet;
  for (int row = 1; row <= kSheetRows; ++row) sheet.SetRow(row, image.Row(row).View());
  return sheet;
}

ScreenImage ImageOfSheet(const ScreenSheet& sheet) {
  // The reader stops a line only at a 13 or a 26: a sheet without either
  // reads back row for row; one with them is read as its saved file would be.
  if (std::find_if(sheet.chars.begin(), sheet.chars.end(),
                   [](uint8_t c) { return c == 13 || c == 26; }) != sheet.chars.end()) {
    return ScreenImageFromBytes(SavedSheetBytes(sheet));
  }
  ScreenImage image;
  for (int row = 1; row <= kSheetRows; ++row) image.Row(row) = sheet.Row(row);
  return image;
}

std::string SavedSheetBytes(const ScreenSheet& sheet) {
  std::string bytes;
  bytes.reserve(kSavedSheetSize);
  for (int row = 1; row <= kSheetRows; ++row) {
    bytes += sheet.Row(row);
    bytes += "\r\n";
  }
  return bytes;
}

void WriteSheet(platform::TextFile& file, const ScreenSheet& sheet) {
  for (int row = 1; row <= kSheetRows; ++row) file.WriteLine(sheet.Row(row));
}

bool IsSavedSheet(std::string_view bytes) {
  if (bytes.size() != kSavedSheetSize) return false;
  for (size_t line = 0; line < kSavedSheetSize; line += kLineLength) {
    if (bytes.substr(line, kRowWidth).find_first_of("\r\x1A") != std::string_view::npos)
      return false;
    if (bytes.substr(line + kRowWidth, 2) != "\r\n") return false;
  }
  return true;
}

bool SheetHoldsAll(std::string_view start, uint64_t size) {
  // Every line a sheet holds takes at most 82 bytes, so a longer file has
  // something it cannot hold.
  if (size > kSavedSheetSize) return false;
  int lines = 0;
  size_t length = 0;
  for (size_t i = 0; i < start.size(); ++i) {
    const char c = start[i];
    if (c == '\x1A' || c == '\n') return false;  // a mark, or a line the reader joins on
    if (c == '\r') {
      if (++lines > kSheetRows) return false;
      length = 0;
      if (i + 1 < start.size() && start[i + 1] == '\n') ++i;
      continue;
    }
    if (length == 0 && lines == kSheetRows) return false;
    if (++length > kRowWidth) return false;
  }
  return true;
}

}  // namespace design
