#include "edit/design_file.h"

#include "platform/files/file_backup.h"
#include "platform/files/text_file.h"
#include "platform/host.h"

namespace edit {

namespace {

constexpr size_t kLineLength = kGridColumns + 2;

}  // namespace

bool IsSavedForm(std::string_view bytes) {
  if (bytes.size() != kSavedFileSize) return false;
  for (size_t line = 0; line < kSavedFileSize; line += kLineLength) {
    if (bytes.substr(line, kGridColumns).find_first_of("\r\x1A") != std::string_view::npos)
      return false;
    if (bytes.substr(line + kGridColumns, 2) != "\r\n") return false;
  }
  return true;
}

bool ShownWhole(std::string_view start, uint64_t size) {
  // Every line the grid shows takes at most 82 bytes, so a longer file has
  // something it cannot show.
  if (size > kSavedFileSize) return false;
  int lines = 0;
  size_t length = 0;
  for (size_t i = 0; i < start.size(); ++i) {
    const char c = start[i];
    if (c == '\x1A' || c == '\n') return false;  // a mark, or a line the reader joins on
    if (c == '\r') {
      if (++lines > kGridRows) return false;
      length = 0;
      if (i + 1 < start.size() && start[i + 1] == '\n') ++i;
      continue;
    }
    if (length == 0 && lines == kGridRows) return false;
    if (++length > kGridColumns) return false;
  }
  return true;
}

OpenedDesign OpenDesign(platform::Host& host, std::string_view name) {
  OpenedDesign opened;
  const platform::ReplacedFile file = platform::LookAtReplacedFile(host, name, kSavedFileSize + 1);
  if (!file.regular) return opened;
  opened.existed = true;
  opened.version = file.version;
  opened.whole = ShownWhole(file.start, file.size);
  platform::TextFile text(host);
  text.OpenForReading(name);
  std::array<std::string, kGridRows> rows;
  for (std::string& row : rows) row = text.ReadLine(kGridColumns);
  text.Close();
  GridFromRows(opened.grid, rows);
  return opened;
}

platform::FileVersion VersionOnDisk(platform::Host& host, std::string_view name) {
  return platform::LookAtReplacedFile(host, name, 0).version;
}

std::string SaveDesign(platform::Host& host, std::string_view name, const DesignGrid& grid) {
  std::string kept;
  const platform::ReplacedFile old = platform::LookAtReplacedFile(host, name, kSavedFileSize + 1);
  if (old.regular && !IsSavedForm(old.start)) {
    kept = platform::KeepBackup(host, name);
    host.AddEndingNote(platform::KeptOldFileNote(name, kept));  // told again at the end
  }
  const std::string bytes = ScreenFileBytes(grid);
  platform::TextFile file(host);
  file.Create(name);
  for (size_t line = 0; line < bytes.size(); line += kLineLength) {
    file.WriteLine(std::string_view(bytes).substr(line, kGridColumns));
  }
  file.Close();
  return kept;
}

}  // namespace edit
