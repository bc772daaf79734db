// SPDX-License-Identifier: MIT
// Where the user's design goes when the program must end before it could be
// saved: the user's state folder ($XDG_STATE_HOME/screen-designer, else
// ~/.local/state/screen-designer), else the temporary folder ($TMPDIR, then
// /tmp), in a new file named after the design and the time. A backup that
// cannot stand beside its file goes to the same places.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct RescuePlace {
  std::string folder;
  std::string prefix;  // put before the file's name
  bool make = false;   // the folder is made (mode 0700) when it is missing
};

// The places to try, in order, from the environment's values (null when
// unset). Values that are not absolute paths are ignored, as the base
// directory rules ask.
std::vector<RescuePlace> RescuePlacesFor(const char* state_home, const char* home,
                                         const char* temp);
std::vector<RescuePlace> RescuePlacesFromEnvironment();

// The file's name: the design's name without its folder and without a last
// ".txt" (UTF-8, from code page 437), then the local time, then a number
// for the second and later tries, and ".txt", so that the editor can load it.
std::string RescueFileName(std::string_view design_name, const std::tm& when, int attempt);

// "-YYYYMMDD-HHMMSS", and "-N" for the second and later tries.
std::string KeptFileStamp(const std::tm& when, int attempt);
std::tm LocalTimeNow();

// A new private file (mode 0600, created exclusively, no link followed) at
// the place, named by `name_for(attempt)` until a name is free; the
// descriptor, or -1. `path` names it.
int CreateKeptFile(const RescuePlace& place, const std::function<std::string(int)>& name_for,
                   std::string& path);

// Writes the bytes into a new private file (mode 0600) at the first place
// that takes them whole. Gives the file's path, or empty when none did. A
// file-size limit is lifted as far as the system allows while it writes.
std::string WriteRescueFile(const std::vector<RescuePlace>& places, std::string_view design_name,
                            std::string_view bytes);

}  // namespace platform
