// Screen files pass a design from the editor, which keeps it on the display,
// to the converter, which keeps it in the ScreenImage. Both readers take rows
// through TextFile::ReadLine so that they follow the same lenient rules.
#include "designer/screen_file.h"

#include <string>

#include "design/colour_settings.h"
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

constexpr size_t kRowWidth = 80;
constexpr size_t kLineLength = kRowWidth + 2;
constexpr size_t kSavedSize = kScreenFileRows * kLineLength;  // 1,968 bytes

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

void SaveScreenFile(Kit& kit, std::string_view name) {
  // One byte more than a saved file has, so a longer one shows.
  const ReplacedFile old = LookAtReplacedFile(kit.host, name, kSavedSize + 1);
  if (old.regular && !(old.size == kSavedSize && IsSavedScreenFile(old.start)))
    KeepOldFile(kit.host, name);
  TextFile file(kit.host);
  file.Create(name);
  std::string row;
  for (int k = 1; k <= kScreenFileRows; ++k) {
    ReadRowText(kit, 1, kRowWidth, static_cast<uint8_t>(k), row);
    file.WriteLine(row);
  }
  file.Close();
}

std::string DisplayedScreenFile(Kit& kit) {
  std::string bytes, row;
  for (int k = 1; k <= kScreenFileRows; ++k) {
    ReadRowText(kit, 1, kRowWidth, static_cast<uint8_t>(k), row);
    bytes += row;
    bytes += "\r\n";
  }
  return bytes;
}

bool IsSavedScreenFile(std::string_view bytes) {
  if (bytes.size() != kSavedSize) return false;
  for (size_t line = 0; line < kSavedSize; line += kLineLength) {
    const std::string_view text = bytes.substr(line, kRowWidth);
    if (text.find_first_of("\r\x1A") != std::string_view::npos) return false;
    if (bytes.substr(line + kRowWidth, 2) != "\r\n") return false;
  }
  return true;
}

void LoadScreenImage(TextFile& file, ScreenImage& image) {
  for (int k = 1; k <= kScreenFileRows; ++k) image.Row(k) = file.ReadLine(kRowWidth);
}

}  // namespace designer
