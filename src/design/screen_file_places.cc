// SPDX-License-Identifier: MIT
#include "design/screen_file_places.h"

#include <algorithm>

#include "design/screen_image.h"

namespace design {

namespace {

// Cuts a screen file's bytes into 24 rows and notes where each began; after a 26 or the end, the
// remaining rows stay unread and empty.
constexpr size_t kRowWidth = 80;
constexpr char kCr = 13, kLf = 10, kEndMark = 26;

}  // namespace

FileReading ReadLikeTheLoad(std::string_view bytes) {
  FileReading reading;
  size_t pos = 0;
  for (int k = 1; k <= kScreenFileRows; ++k) {
    ReadRow row;
    if (!reading.stopped) {
      size_t end = pos;
      while (end < bytes.size() && bytes[end] != kCr && bytes[end] != kEndMark) ++end;
      // A line of 100 bytes gives line_length 100 but a text of 80.
      row = {true, pos, end - pos, std::string(bytes.substr(pos, std::min(end - pos, kRowWidth)))};
      if (end == bytes.size() || bytes[end] == kEndMark) {
        reading.stopped = true;
        pos = end;
      } else {
        pos = end + 1;
        // A 10 right after the 13 belongs to the same line end.
        if (pos < bytes.size() && bytes[pos] == kLf) ++pos;
      }
    }
    reading.rows.push_back(std::move(row));
  }
  reading.rest = pos;
  return reading;
}

}  // namespace design
