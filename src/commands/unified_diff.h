// SPDX-License-Identifier: MIT
// The lines that differ between two texts, as a unified diff (the format of
// diff -u): a header naming both, then hunks of changed lines with up to
// three unchanged lines around them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace commands {

// Empty when the lines are equal. Each output line ends with a line feed.
std::string UnifiedDiff(const std::vector<std::string>& before,
                        const std::vector<std::string>& after, std::string_view before_name,
                        std::string_view after_name, int context = 3);

}  // namespace commands
