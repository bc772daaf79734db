// The editor's screen files, read and written by the same rules as the
// designer's: rows read leniently through the text file, saved by the safe
// replacement, and an old file that a save would change beyond what it
// showed kept as NAME~ first.
#pragma once

#include <string>
#include <string_view>

#include "edit/design_grid.h"
#include "platform/display.h"
#include "platform/files/file_backup.h"

namespace platform {
class Host;
}  // namespace platform

namespace edit {

inline constexpr size_t kSavedFileSize = kGridRows * (kGridColumns + 2);  // 1,968 bytes

// Whether the bytes are exactly what a save writes: 24 lines of 80
// characters, none of them 13 or 26, each ended by 13 10.
bool IsSavedForm(std::string_view bytes);
// Whether the 24 x 80 grid shows all of a file of this size whose first
// bytes these are (at least kSavedFileSize + 1 of them when it is longer):
// no line past the 24th, none longer than 80, no line ended by 10 alone, no
// end-of-file mark.
bool ShownWhole(std::string_view start, uint64_t size);

struct OpenedDesign {
  DesignGrid grid;
  bool existed = false;  // a regular file stood at the name
  bool whole = true;     // the grid shows all of it
  platform::FileVersion version;
};

// The version of the file at the name now, to tell another program's save.
platform::FileVersion VersionOnDisk(platform::Host& host, std::string_view name);

// The name is code page 437 bytes. Nothing there: a blank design.
OpenedDesign OpenDesign(platform::Host& host, std::string_view name);

// Saves the rows; gives where an old file was kept (UTF-8), or empty, and
// notes it for the end of the program.
std::string SaveDesign(platform::Host& host, std::string_view name, const DesignGrid& grid);

}  // namespace edit
