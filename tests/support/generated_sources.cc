// SPDX-License-Identifier: MIT
#include "support/generated_sources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace testkit {

namespace fs = std::filesystem;

void KeepGeneratedSource(std::string_view bytes) {
  const char* folder = std::getenv("KEEP_GENERATED_SOURCES");
  // An empty value counts as unset here, since an empty path joined with the name would put the
  // copy in the current folder.
  if (folder == nullptr || *folder == '\0') return;
  const std::string name = std::to_string(std::hash<std::string_view>{}(bytes)) + ".PAS";
  std::ofstream out(fs::path(folder) / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void KeepGeneratedSources(const std::string& folder) {
  if (std::getenv("KEEP_GENERATED_SOURCES") == nullptr) return;
  // With the error code, a folder that cannot be opened gives an empty loop instead of an
  // exception.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // The length is tested first because size() - 4 would wrap for a shorter name and make substr
    // throw; case counts, so "A.pas" is passed over.
    if (!entry.is_regular_file(ec) || name.size() < 4 || name.substr(name.size() - 4) != ".PAS")
      continue;
    std::ifstream in(entry.path(), std::ios::binary);
    KeepGeneratedSource(
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }
}

}  // namespace testkit
