// Screen files pass a design from the editor, which keeps it on the display,
// to the converter, which keeps it in the ScreenImage. Both readers take rows
// through TextFile::ReadLine so that they follow the same lenient rules.
#include "designer/screen_file.h"

#include <string>

#include "kit/cell_writes.h"

namespace designer {

using kit::Kit;
using kit::Text80;
using platform::TextFile;

namespace {

constexpr size_t kRowWidth = 80;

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
    WriteAT(kit, 1, static_cast<uint8_t>(k), 15, 0, row);
  }
  file.Close();
}

void SaveScreenFile(Kit& kit, std::string_view name) {
  TextFile file(kit.host);
  file.Create(name);
  std::string row;
  for (int k = 1; k <= kScreenFileRows; ++k) {
    ReadRowText(kit, 1, kRowWidth, static_cast<uint8_t>(k), row);
    file.WriteLine(row);
  }
  file.Close();
}

void LoadScreenImage(TextFile& file, ScreenImage& image) {
  for (int k = 1; k <= kScreenFileRows; ++k) image.Row(k) = file.ReadLine(kRowWidth);
}

}  // namespace designer
