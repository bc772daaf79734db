// SPDX-License-Identifier: MIT
// Bytes in as a generated source of any language; the strict reader must
// refuse them or give back tables from which the generator of that language
// writes exactly those bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "design/c_source.h"
#include "design/design_conversion.h"
#include "design/python_source.h"
#include "design/source_parser.h"

using namespace kit;
using namespace design;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  design::ParsedSource source;
  design::SourceParseError error;
  if (!design::ParseGeneratedSource(bytes, source, error)) {
    if (error.Line < 1 || error.Message.empty()) std::abort();
    return 0;
  }
  std::string written;
  switch (source.Language) {
    case design::SourceLanguage::kPascal:
      written = design::SourceFileBytes(design::GeneratedLines(source));
      break;
    case design::SourceLanguage::kC:
      written = design::CSourceBytes(source, source.Name);
      break;
    case design::SourceLanguage::kPython:
      written = design::PythonSourceBytes(source);
      break;
  }
  if (written != bytes) {
    std::fprintf(stderr, "invariant broken: a parsed source is not what the generator writes\n");
    std::abort();
  }
  return 0;
}
