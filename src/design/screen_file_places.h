// SPDX-License-Identifier: MIT
// Where the rows of a screen file come from: the converter's reading rules
// once more, with each row's place in the file, for messages that point
// into the file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace design {

// A row as the converter's load takes it, and where its line stood.
struct ReadRow {
  bool read = false;       // false once the load has stopped at a 26 or the end
  size_t start = 0;        // offset of the row's first byte
  size_t line_length = 0;  // bytes up to the 13, 26 or end that closed the line
  std::string text;        // at most 80 of them
};

struct FileReading {
  std::vector<ReadRow> rows;  // rows 1 to 24
  size_t rest = 0;            // where the 25th line would start
  bool stopped = false;
};

// The rows as ScreenImageFromBytes reads them, with their places.
FileReading ReadLikeTheLoad(std::string_view bytes);

}  // namespace design
