// SPDX-License-Identifier: MIT
#include "support/ordinary_user.h"

#include <grp.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "support/child_run.h"

namespace testkit {

std::string BecomeOrdinaryUser() {
  if (geteuid() != 0) return {};
  // setuid comes last: once it has given up root, the process may no longer change its groups or
  // gid.
  if (setgroups(0, nullptr) != 0 || setgid(kOrdinaryUser) != 0 || setuid(kOrdinaryUser) != 0)
    return std::string("cannot become an ordinary user: ") + strerror(errno);
  return {};
}

ChildOutcome RunAsOrdinaryUser(const std::function<std::string()>& work) {
  // Whole runs of the program go on as the ordinary user: only a hang gets
  // near this bound.
  ChildOptions options;
  options.limit = std::chrono::seconds(120);
  const ChildResult child = RunForAnswer(
      [&work] {
        const std::string skip = BecomeOrdinaryUser();
        return skip.empty() ? "R" + work() : "S" + skip;
      },
      options);
  ChildOutcome outcome;
  // The tag makes even an empty result one byte long, so an empty answer means that none came
  // back.
  if (!child.Exited() || child.answer.empty()) {
    outcome.died = true;
  } else if (child.answer[0] == 'S') {
    outcome.skip = child.answer.substr(1);
  } else {
    outcome.text = child.answer.substr(1);
  }
  return outcome;
}

}  // namespace testkit
