// SPDX-License-Identifier: MIT
// The editor's screen files, read and written as the designer's are (their
// bytes are the sheet's, design/screen_sheet.h): rows read leniently through
// the text file, saved by the safe replacement, and an old file that a save
// would change beyond what it showed kept as NAME~ first.
#pragma once

#include <string>
#include <string_view>

#include "edit/design_grid.h"
#include "platform/files/file_backup.h"

namespace platform {
class Host;
}  // namespace platform

namespace edit {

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
