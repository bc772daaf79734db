// SPDX-License-Identifier: MIT
// The PC speaker's tone as audio samples: a square wave of the frequency
// asked, for the time asked. Pure.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// Signed 16-bit samples at `rate` a second, `amplitude` high and low, for
// `milliseconds`; each half period starts at its sample exactly, so the
// wave keeps its frequency over a long tone. None for a frequency of 0 or
// less, or above half the rate (no square wave can be sampled there).
std::vector<int16_t> SquareWave(int hertz, int milliseconds, int rate, int16_t amplitude);

}  // namespace platform
