// SPDX-License-Identifier: MIT
// Where each text-file operation reports its failure, and the error numbers
// of a file used in the wrong state.
#pragma once

#include <cstdint>

namespace platform {

struct FileErrorLocation {
  uint16_t segment;
  uint16_t offset;
};

// One segment for the file code, one offset per operation, so a report tells
// which operation failed.
constexpr uint16_t kFileSegment = 0x0A1F;
constexpr FileErrorLocation kOpenLocation{kFileSegment, 0x0041};
constexpr FileErrorLocation kReadLocation{kFileSegment, 0x0082};
constexpr FileErrorLocation kCreateLocation{kFileSegment, 0x00C3};
constexpr FileErrorLocation kWriteLocation{kFileSegment, 0x0104};
constexpr FileErrorLocation kCloseLocation{kFileSegment, 0x0145};

constexpr int kFileNotOpen = 103;
constexpr int kFileNotOpenForInput = 104;
constexpr int kFileNotOpenForOutput = 105;

}  // namespace platform
