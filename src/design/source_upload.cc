// SPDX-License-Identifier: MIT
#include "design/source_upload.h"

#include <algorithm>

#include "design/c_source.h"
#include "design/python_source.h"
#include "design/source_parser.h"

namespace design {

namespace {

// Decides from a file's name which strict reader its bytes must pass, and reports the outcome as
// text, empty for success. The suffix picks the reader, and the reader's error becomes one line
// with its number. The tables read on the way are thrown away, as just the verdict matters here.
enum class Suffix { kNone, kC, kHeader, kPython };

// Looks at what follows the last dot, in lower case, so MENU.OLD.C counts as C. A name without a
// dot, or whose last dot is its first character, has no suffix.
Suffix SuffixOf(std::string_view name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return Suffix::kNone;
  std::string suffix(name.substr(dot + 1));
  std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
  if (suffix == "c") return Suffix::kC;
  if (suffix == "h") return Suffix::kHeader;
  if (suffix == "py") return Suffix::kPython;
  return Suffix::kNone;
}

std::string LineProblem(const SourceParseError& error) {
  return "line " + std::to_string(error.Line) + ": " + error.Message;
}

}  // namespace

bool NamedAsCOrPythonSource(std::string_view name) {
  return SuffixOf(name) != Suffix::kNone;
}

std::string COrPythonSourceProblem(std::string_view name, std::string_view bytes) {
  if (bytes.size() > kMaxSourceBytes) return "larger than any source this program writes";
  SourceParseError error;
  ParsedSource source;
  switch (SuffixOf(name)) {
    case Suffix::kNone:
      return "not the name of a C or Python source";
    case Suffix::kHeader:
      // A header has no separate test of its beginning here; ParseCHeader alone judges it.
      return ParseCHeader(bytes, error) ? "" : LineProblem(error);
    case Suffix::kC:
      if (!StartsAsCSource(bytes))
        return "line 1: not the first line of a C source this program writes";
      return ParseCSource(bytes, source, error) ? "" : LineProblem(error);
    case Suffix::kPython:
      if (!StartsAsPythonSource(bytes))
        return "line 1: not the first line of a Python module this program writes";
      return ParsePythonSource(bytes, source, error) ? "" : LineProblem(error);
  }
  return "";
}

}  // namespace design
