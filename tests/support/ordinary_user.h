// SPDX-License-Identifier: MIT
// Work done in a child process as an ordinary user (uid and gid 65534), so
// that permission bits count though the tests run as root; a run that is not
// root stays itself.
#pragma once

#include <functional>
#include <string>

namespace testkit {

struct ChildOutcome {
  std::string skip;   // why the work could not run here, or empty
  std::string text;   // what the work gave back
  bool died = false;  // the child ended without giving anything back
};

constexpr unsigned kOrdinaryUser = 65534;

// Drops to the ordinary user in this process; the reason when it cannot.
std::string BecomeOrdinaryUser();

// Runs `work` in a child as the ordinary user and gives its answer back.
ChildOutcome RunAsOrdinaryUser(const std::function<std::string()>& work);

}  // namespace testkit
