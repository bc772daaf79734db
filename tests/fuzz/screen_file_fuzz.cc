// SPDX-License-Identifier: MIT
// Bytes in as a screen file; the reader, the field scan and the generator
// run over them, and the output must stay well formed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "design/coloured_string_table.h"
#include "design/field_scan.h"
#include "design/screen_sheet.h"
#include "design/source_generator.h"
#include "designer/screen_file.h"
#include "platform/files/text_file.h"
#include "platform/terminal/scripted_host.h"
#include "support/temp_folder.h"

using namespace platform;
using namespace kit;
using namespace designer;
using namespace design;
using namespace testkit;

namespace {

// Aborting is what makes the fuzzer count the input as a failure and keep it; a message alone
// would let the run go on.
void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

// One scratch file per fuzzing process, in a folder made once.
const std::string& ScratchFile() {
  // Both statics are set up on the first call only, the folder first because the path is taken
  // from it.
  static const TempFolder folder(TempFolder::kAside, "screen-file-fuzz");
  static const std::string path = folder / "input.txt";
  return path;
}

void WriteScratch(const uint8_t* data, size_t size) {
  // Opening with "wb" empties the file, so nothing of a longer earlier input is left behind a
  // shorter one.
  FILE* f = std::fopen(ScratchFile().c_str(), "wb");
  if (!f) std::abort();
  // An empty input skips the write, since its data pointer may be null.
  if (size && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

// A few coloured strings picked from the rows, so the WriteAT lines are
// exercised with whatever bytes the rows hold.
void PickSomeStrings(const ScreenImage& image, ColouredStringTable& strings, uint8_t seed) {
  // From 0 to 3 strings. A seed of 7 gives 3 of them, from rows 8, 15 and 22; the remainder keeps
  // each row within 1 to 24.
  int count = seed % 4;
  for (int j = 1; j <= count; ++j) {
    int row = 1 + (seed * j) % 24;
    const Text80& text = image.Row(row);
    // Entries are filled from index 1, and the count is stored after the loop, so it is set for no
    // strings too.
    strings.Entries[j].StringColumn = static_cast<int16_t>(1 + j);
    strings.Entries[j].StringRow = static_cast<int16_t>(row);
    // At most 10, 20 or 30 characters, or the whole row if it is shorter; an empty row gives an
    // empty string.
    strings.Entries[j].StringText = text.View().substr(0, std::min<size_t>(text.Length(), 10 * j));
    strings.Entries[j].StringColourName = j % 2 ? "LightRed+Blink" : "Yellow";
  }
  strings.StringCount = static_cast<int16_t>(count);
}

std::string ReadBack(const std::string& path) {
  std::string bytes;
  // Binary mode, so that the 13 10 pairs checked later arrive unchanged on any platform.
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) std::abort();
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  std::fclose(f);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteScratch(data, size);
  ScriptedHost host;
  TextFile file(host);
  ScreenImage image;
  file.OpenForReading(ScratchFile());
  LoadScreenImage(file, image);
  file.Close();
  for (int k = 1; k <= 24; ++k) Check(image.Row(k).Length() <= 80, "row longer than 80");

  FieldTable fields;
  ScanFieldMarkers(image, fields);
  Check(fields.FieldCount >= 0 && fields.FieldCount <= FieldTable::MaxFields, "field count");
  // Checked again because the scan works on the same image the reader filled.
  for (int k = 1; k <= 24; ++k) Check(image.Row(k).Length() <= 80, "scan made a row longer");

  ColourSettings colours;
  colours.ScreenColourName = "Blue";
  colours.TextColourName = "White";
  ColouredStringTable strings;
  // Picked after the scan, so the strings hold the rows as the scan left them. An empty input has
  // no first byte to read and gets seed 0, which means no strings.
  PickSomeStrings(image, strings, size ? data[0] : 0);

  auto lines = SourceLines(image, fields, colours, strings);
  int n = fields.FieldCount, m = strings.StringCount;
  // Each string and each field adds a line, and each field past the second adds one more: 5 fields
  // and 3 strings make 68 + 3 + 5 + 3 = 79.
  Check(lines.size() == static_cast<size_t>(68 + m + n + std::max(0, n - 2)), "line count");

  // Through the text file, every line must end with 13 10 and hold neither.
  std::string out_path = ScratchFile() + ".PAS";
  TextFile out(host);
  out.Create(out_path);
  for (const auto& line : lines) out.WriteLine(line);
  out.Close();
  std::string bytes = ReadBack(out_path);
  size_t lines_seen = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') Check(i > 0 && bytes[i - 1] == '\r', "line feed without 13");
    if (bytes[i] == '\r') {
      Check(i + 1 < bytes.size() && bytes[i + 1] == '\n', "13 without line feed");
      ++lines_seen;
    }
  }
  // The loop has shown that 13 and 10 come only as pairs, so the count of 13s is the count of line
  // ends. More of them than lines written would mean a line held a break of its own.
  Check(lines_seen == lines.size(), "a line broken inside");
  // The size is tested first, since size() - 2 would wrap round on a shorter file.
  Check(bytes.size() >= 2 && bytes.substr(bytes.size() - 2) == "\r\n", "last line end");
  std::remove(out_path.c_str());
  return 0;
}
