// SPDX-License-Identifier: MIT
// Warnings about a screen file for what surprises its author: markers that
// hide in labels, pictures that are empty or run on, markers past the 40th,
// no markers at all (a source Free Pascal refuses), and whatever the
// designer reads differently from how a text editor shows the file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace design {

// Where a warning points: a line and a column as a text editor shows the
// file (lines end at 13 10, at 10 alone and at 13 alone; columns count bytes
// from 1). For a file the editor wrote these are the screen's rows and
// columns.
struct LintWarning {
  int Line = 0;
  int Column = 0;
  std::string Text;  // UTF-8
  bool operator==(const LintWarning&) const = default;
};

// In the order of their places in the file.
std::vector<LintWarning> LintDesign(std::string_view bytes);

}  // namespace design
