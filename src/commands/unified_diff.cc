// SPDX-License-Identifier: MIT
#include "commands/unified_diff.h"

#include <algorithm>

namespace commands {

namespace {

enum class Op { kSame, kRemove, kAdd };

struct Step {
  Op op;
  size_t before;  // index into before (kSame, kRemove)
  size_t after;   // index into after (kSame, kAdd)
};

// A shortest edit by the longest common subsequence. Generated sources have
// a few hundred lines, so the quadratic table stays small.
std::vector<Step> EditScript(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  const size_t n = a.size(), m = b.size();
  std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
  for (size_t i = n; i-- > 0;) {
    for (size_t j = m; j-- > 0;) {
      common[i][j] =
          a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    }
  }
  std::vector<Step> steps;
  size_t i = 0, j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && a[i] == b[j]) {
      steps.push_back({Op::kSame, i++, j++});
    } else if (j == m || (i < n && common[i + 1][j] >= common[i][j + 1])) {
      steps.push_back({Op::kRemove, i++, j});
    } else {
      steps.push_back({Op::kAdd, i, j++});
    }
  }
  return steps;
}

// "start,count" as diff writes it: the count left out when it is 1, and an
// empty range named by the line before it.
std::string Range(size_t first, size_t count) {
  const size_t start = count == 0 ? first : first + 1;
  if (count == 1) return std::to_string(start);
  return std::to_string(start) + "," + std::to_string(count);
}

}  // namespace

std::string UnifiedDiff(const std::vector<std::string>& before,
                        const std::vector<std::string>& after, std::string_view before_name,
                        std::string_view after_name, int context) {
  const std::vector<Step> steps = EditScript(before, after);
  const auto ctx = static_cast<size_t>(std::max(context, 0));
  std::string out;
  size_t k = 0;
  while (k < steps.size()) {
    // The next change, and the hunk around it: changes closer together than
    // twice the context share one hunk.
    while (k < steps.size() && steps[k].op == Op::kSame) ++k;
    if (k == steps.size()) break;
    const size_t begin = k >= ctx ? k - ctx : 0;
    size_t end = k;
    for (size_t same = 0; end < steps.size(); ++end) {
      same = steps[end].op == Op::kSame ? same + 1 : 0;
      if (same > 2 * ctx) break;
    }
    // Keep at most `ctx` unchanged lines after the last change.
    size_t last_change = end;
    while (last_change > begin && steps[last_change - 1].op == Op::kSame) --last_change;
    end = std::min(last_change + ctx, steps.size());

    size_t before_count = 0, after_count = 0;
    std::string body;
    for (size_t s = begin; s < end; ++s) {
      const Step& step = steps[s];
      if (step.op != Op::kAdd) ++before_count;
      if (step.op != Op::kRemove) ++after_count;
      const char mark = step.op == Op::kSame ? ' ' : step.op == Op::kRemove ? '-' : '+';
      body += mark;
      body += step.op == Op::kAdd ? after[step.after] : before[step.before];
      body += '\n';
    }
    if (out.empty()) {
      out = "--- " + std::string(before_name) + "\n+++ " + std::string(after_name) + "\n";
    }
    out += "@@ -" + Range(steps[begin].before, before_count) + " +" +
           Range(steps[begin].after, after_count) + " @@\n" + body;
    k = end;
  }
  return out;
}

}  // namespace commands
