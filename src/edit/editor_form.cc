// SPDX-License-Identifier: MIT
#include "edit/editor_form.h"

#include <array>

#include "design/design_conversion.h"
#include "platform/cp437.h"
#include "platform/files/regular_file_read.h"

namespace edit {

// Links a design to the source generated from it: reads back the choices of an existing source,
// decides whether a file may be overwritten, converts a grid into source bytes and starts a form
// from such bytes. What counts as a generated source is settled by the parser alone.
std::optional<design::ConversionChoices> ChoicesOfExistingSource(const std::string& source_name) {
  std::string bytes, error;
  if (platform::ReadRegularFile(platform::Cp437NameToUtf8(source_name), design::kMaxSourceBytes,
                                bytes, error) != platform::RegularRead::kRead) {
    return std::nullopt;
  }
  design::ParsedSource source;
  design::SourceParseError parse_error;
  if (!design::ParseGeneratedSource(bytes, source, parse_error)) return std::nullopt;
  return design::ChoicesOf(source);
}

bool MayReplaceSource(const std::string& source_name) {
  std::string bytes, error;
  const platform::RegularRead read = platform::ReadRegularFile(
      platform::Cp437NameToUtf8(source_name), design::kMaxSourceBytes, bytes, error);
  // A missing or empty file may be replaced, and so may one that parses as a generated source. A
  // file that cannot be read is refused, since its content is unknown.
  if (read == platform::RegularRead::kMissing) return true;
  if (read != platform::RegularRead::kRead) return false;
  return bytes.empty() || ChoicesOfExistingSource(source_name).has_value();
}

std::string ConvertedSource(const DesignGrid& grid, const design::ConversionChoices& choices) {
  return design::SourceFileBytes(design::ConvertDesign(design::ImageOfSheet(grid.sheet), choices));
}

bool StartFormPanel(FormPanel& panel, const std::string& source_bytes) {
  design::ParsedSource source;
  design::SourceParseError error;
  // Parsing comes before the panel is touched, so on failure the former canvas and session remain.
  if (!design::ParseGeneratedSource(source_bytes, source, error)) return false;
  panel.canvas.Clear();
  panel.session.emplace(panel.kit, source);
  return true;
}

const char* ColourName(uint8_t colour) {
  static constexpr std::array<const char*, 16> kNames = {
      "Black",     "Blue",          "Green",     "Cyan",       "Red",         "Magenta",
      "Brown",     "Light Gray",    "Dark Gray", "Light Blue", "Light Green", "Light Cyan",
      "Light Red", "Light Magenta", "Yellow",    "White"};
  // The mask keeps the index within the 16 names: 0x1E gives 14, Yellow.
  return kNames[colour & 15];
}

}  // namespace edit
