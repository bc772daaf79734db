// SPDX-License-Identifier: MIT
// Nothing the user made is lost: while the editor runs the display holds the
// only copy of the design, so an ending before the save (a failed save, a
// hang-up or terminate signal) keeps it in a rescue file; and an old file
// that a save would change beyond what it showed is kept as NAME~ first.
#pragma once

#include <string>
#include <string_view>

#include "designer/designer.h"

namespace designer {

// While it lives (from the editor's load until the save is done), an ending
// keeps the display's rows 1 to 24 in a rescue file and says where. It
// lets go however the editor is left, so no keeper outlives the run.
class DesignKeeper {
 public:
  explicit DesignKeeper(Designer& d);
  ~DesignKeeper();
  DesignKeeper(const DesignKeeper&) = delete;
  DesignKeeper& operator=(const DesignKeeper&) = delete;

 private:
  platform::Host& host_;
};

// What the user is told, each a line.
std::string KeptDesignNote(const std::string& path);  // empty path: it could not be kept
// `kept`: where the old file went (UTF-8), NAME~ or a file aside.
std::string KeptOldFileNote(std::string_view name, const std::string& kept);

// Keeps the old file as NAME~ (or aside, where NAME~ cannot be had) and
// notes where for the program's end.
void KeepOldFile(platform::Host& host, std::string_view name);

}  // namespace designer
