#include "designer/output_name.h"

#include <string>
#include <string_view>

namespace designer {

using kit::Text80;

void DeriveOutputName(Text80& file_name) {
  const std::string_view whole = file_name.View();
  // Only the name after the last folder separator is shortened; cutting the
  // folder part would send the output somewhere else.
  const size_t slash = whole.rfind('/');
  const size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  std::string result(whole.substr(0, start));
  std::string_view name = whole.substr(start);

  const size_t dot = name.find('.');
  if (dot == std::string_view::npos) {
    if (name.size() > 8) name = name.substr(0, 8);
  } else {
    name = name.substr(0, dot);
  }
  result += name;
  result += ".PAS";
  file_name = result;
}

}  // namespace designer
