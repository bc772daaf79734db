// SPDX-License-Identifier: MIT
#include "support/poll.h"

#include <thread>

namespace testkit {

bool PollUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit,
               std::chrono::milliseconds every) {
  const auto until = std::chrono::steady_clock::now() + limit;
  for (;;) {
    // The clock is read before the condition is asked, so false is given only after a check that
    // began once the limit had passed.
    const bool past = std::chrono::steady_clock::now() >= until;
    if (condition()) return true;
    if (past) return false;
    std::this_thread::sleep_for(every);
  }
}

}  // namespace testkit
