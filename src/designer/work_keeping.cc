#include "designer/work_keeping.h"

#include "designer/screen_file.h"
#include "platform/cp437.h"
#include "platform/files/file_backup.h"
#include "platform/files/rescue_file.h"

namespace designer {

using namespace design;

using platform::BackupNameOf;
using platform::Cp437NameToUtf8;
using platform::Host;
using platform::RescuePlacesFromEnvironment;
using platform::WriteRescueFile;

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
  return "The design was kept in " + path + ".\n";
}

std::string KeptOldFileNote(std::string_view name) {
  const std::string shown = Cp437NameToUtf8(name);
  return "The old " + shown + " was kept as " + Cp437NameToUtf8(BackupNameOf(name)) + ".\n";
}

void KeepOldFile(Host& host, std::string_view name) {
  KeepBackup(host, name);
  host.AddEndingNote(KeptOldFileNote(name));
}

}  // namespace designer
