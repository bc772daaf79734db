// SPDX-License-Identifier: MIT
#include "edit/design_file.h"

#include "platform/files/file_backup.h"
#include "platform/files/text_file.h"
#include "platform/host.h"

namespace edit {

// Loads a screen file into a grid and writes a grid back, keeping an old file whose bytes are not
// a saved sheet. A caller can compare the version OpenDesign gives with a later VersionOnDisk to
// notice another program's save.
OpenedDesign OpenDesign(platform::Host& host, std::string_view name) {
  OpenedDesign opened;
  const platform::ReplacedFile file =
      platform::LookAtReplacedFile(host, name, design::kSavedSheetSize + 1);
  if (!file.regular) return opened;
  opened.existed = true;
  opened.version = file.version;
  opened.whole = design::SheetHoldsAll(file.start, file.size);
  platform::TextFile text(host);
  text.OpenForReading(name);
  design::ScreenImage image;
  design::LoadScreenImage(text, image);
  text.Close();
  opened.grid = GridOfSheet(design::SheetOfImage(image));
  return opened;
}

platform::FileVersion VersionOnDisk(platform::Host& host, std::string_view name) {
  // No bytes of the file are asked for, as only the version is used.
  return platform::LookAtReplacedFile(host, name, 0).version;
}

std::string SaveDesign(platform::Host& host, std::string_view name, const DesignGrid& grid) {
  std::string kept;
  const platform::ReplacedFile old =
      platform::LookAtReplacedFile(host, name, design::kSavedSheetSize + 1);
  // Comes before Create, while the old bytes still stand at the name.
  if (old.regular && !design::IsSavedSheet(old.start)) {
    kept = platform::KeepBackup(host, name);
    host.AddEndingNote(platform::KeptOldFileNote(name, kept));  // told again at the end
  }
  platform::TextFile file(host);
  file.Create(name);
  design::WriteSheet(file, grid.sheet);
  file.Close();
  return kept;
}

}  // namespace edit
