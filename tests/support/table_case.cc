// SPDX-License-Identifier: MIT
#include "support/table_case.h"

#include <cctype>

namespace testkit {

// Replaces unfit bytes one for one, so the length stays: "a-b c" becomes "a_b_c".
std::string TestName(std::string_view text) {
  std::string name(text);
  for (char& c : name) {
    // isalnum is undefined for negative values, which a plain char above 127 can be.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') c = '_';
  }
  return name;
}

}  // namespace testkit
