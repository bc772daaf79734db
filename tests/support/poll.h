// SPDX-License-Identifier: MIT
// The one way a test waits for something outside it (a terminal, a process,
// a file): ask again and again, up to a limit.
#pragma once

#include <chrono>
#include <functional>

namespace testkit {

// Asks `condition` until it holds, every `every`, for at most `limit`; it is
// asked once more when the limit has passed. Gives whether it held.
bool PollUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit,
               std::chrono::milliseconds every = std::chrono::milliseconds(20));

}  // namespace testkit
