// SPDX-License-Identifier: MIT
#include "platform/window/square_wave.h"

#include <cstddef>

namespace platform {

std::vector<int16_t> SquareWave(int hertz, int milliseconds, int rate, int16_t amplitude) {
  std::vector<int16_t> samples;
  if (hertz <= 0 || milliseconds <= 0 || rate <= 0 || hertz > rate / 2) return samples;
  const int64_t count = static_cast<int64_t>(rate) * milliseconds / 1000;
  samples.resize(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i) {
    // The half periods gone by at sample i, counted exactly in whole numbers.
    const int64_t halves = i * 2 * hertz / rate;
    samples[static_cast<size_t>(i)] =
        (halves % 2 == 0) ? amplitude : static_cast<int16_t>(-amplitude);
  }
  return samples;
}

}  // namespace platform
