// SPDX-License-Identifier: MIT
// Screen files pass a design from the editor, which keeps it on the display,
// to the converter, which keeps it in the ScreenImage. The editor's load
// takes rows through TextFile::ReadLine as the converter's does
// (design/screen_sheet.h), so that both follow the same lenient rules.
#include "designer/screen_file.h"

#include <string>

#include "design/colour_settings.h"
#include "design/screen_sheet.h"
#include "designer/work_keeping.h"
#include "kit/cell_writes.h"
#include "platform/files/file_backup.h"

namespace designer {

using namespace design;

using kit::Kit;
using kit::Text80;
using platform::ReplacedFile;
using platform::TextFile;

namespace {

constexpr size_t kRowWidth = kSheetColumns;

}  // namespace

Text80 ScreenFileNameFor(std::string_view typed) {
  // Appended whatever was typed, even a name that has an extension already.
  std::string name(typed);
  name.append(ScreenFileExtension);
  return Text80(name);
}

void ShowScreenFile(Kit& kit, std::string_view name) {
  TextFile file(kit.host);
  file.OpenForReading(name);
  for (int k = 1; k <= kScreenFileRows; ++k) {
    const std::string row = file.ReadLine(kRowWidth);
    WriteAT(kit, 1, static_cast<uint8_t>(k), kWhite, kBlack, row);
  }
  file.Close();
}

namespace {

// Rows 1 to 24 of the display.
ScreenSheet DisplayedSheet(Kit& kit) {
  ScreenSheet sheet;
  std::string row;
  for (int k = 1; k <= kScreenFileRows; ++k) {
    ReadRowText(kit, 1, kRowWidth, static_cast<uint8_t>(k), row);
    sheet.SetRow(k, row);
  }
  return sheet;
}

}  // namespace

void SaveScreenFile(Kit& kit, std::string_view name) {
  // One byte more than a saved file has, so a longer one shows.
  const ReplacedFile old = LookAtReplacedFile(kit.host, name, kSavedSheetSize + 1);
  if (old.regular && !IsSavedSheet(old.start)) KeepOldFile(kit.host, name);
  const ScreenSheet sheet = DisplayedSheet(kit);
  TextFile file(kit.host);
  file.Create(name);
  WriteSheet(file, sheet);
  file.Close();
}

std::string DisplayedScreenFile(Kit& kit) {
  return SavedSheetBytes(DisplayedSheet(kit));
}

}  // namespace designer
