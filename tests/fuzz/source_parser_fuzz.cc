// Bytes in as a generated source; the strict reader must refuse them or
// give back tables from which the generator writes exactly those bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "design/design_conversion.h"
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
  if (design::SourceFileBytes(design::GeneratedLines(source)) != bytes) {
    std::fprintf(stderr, "invariant broken: a parsed source is not what the generator writes\n");
    std::abort();
  }
  return 0;
}
