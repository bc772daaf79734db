// SPDX-License-Identifier: MIT
#include "designer/work_keeping.h"

#include "designer/screen_file.h"
#include "platform/files/file_backup.h"
#include "platform/files/rescue_file.h"
#include "platform/host.h"
#include "platform/shown_text.h"

namespace designer {

using namespace design;

using platform::Host;
using platform::RescuePlacesFromEnvironment;
using platform::WriteRescueFile;

// Hands the host a callback that rescues the displayed design if the program ends early, and words
// the notes that say where things were kept. The callback holds a reference to the Designer and
// reads the name and rows when it runs, so the Designer must outlive the keeper.
DesignKeeper::DesignKeeper(Designer& d) : host_(d.kit.host) {
  host_.SetWorkKeeper([&d] {
    return KeptDesignNote(WriteRescueFile(RescuePlacesFromEnvironment(), d.FileName.View(),
                                          DisplayedScreenFile(d.kit)));
  });
}

DesignKeeper::~DesignKeeper() {
  host_.SetWorkKeeper({});
}

std::string KeptDesignNote(const std::string& path) {
  if (path.empty()) return "The design could not be kept.\n";
  return "The design was kept in " + platform::ShownText(path) + ".\n";
}

std::string KeptOldFileNote(std::string_view name, const std::string& kept) {
  return platform::KeptOldFileNote(name, kept);
}

void KeepOldFile(Host& host, std::string_view name) {
  // The backup is made first, as its place is part of the note.
  host.AddEndingNote(KeptOldFileNote(name, KeepBackup(host, name)));
}

}  // namespace designer
