// SPDX-License-Identifier: MIT
#include "platform/window/square_wave.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace platform;

namespace {

// The times the wave changes sign.
int Edges(const std::vector<int16_t>& wave) {
  int edges = 0;
  // Starts at 1 because each sample is compared with the one before it; an empty or one-sample
  // wave has no edges.
  for (size_t i = 1; i < wave.size(); ++i) edges += (wave[i] > 0) != (wave[i - 1] > 0);
  return edges;
}

TEST(SquareWave, HasTheLengthAndFrequencyAsked) {
  struct Tone {
    int hertz, ms, rate;
  };
  for (const Tone tone : {Tone{440, 1000, 44100}, Tone{1000, 250, 48000}, Tone{37, 2000, 8000},
                          Tone{2000, 100, 44100}}) {
    const std::vector<int16_t> wave = SquareWave(tone.hertz, tone.ms, tone.rate, 1000);
    EXPECT_EQ(wave.size(), static_cast<size_t>(tone.rate) * tone.ms / 1000) << tone.hertz;
    // Two edges a period; the first half period has none before it.
    const int expected = 2 * tone.hertz * tone.ms / 1000 - 1;
    // One edge of slack, as a half period need not be a whole number of samples: 440 Hz for 1000
    // ms expects 879 and accepts 878 to 880.
    EXPECT_LE(std::abs(Edges(wave) - expected), 1) << tone.hertz;
  }
}

TEST(SquareWave, IsHighThenLowAtTheAmplitude) {
  const std::vector<int16_t> wave = SquareWave(1000, 2, 8000, 5000);
  // 8 samples a period: four high, four low.
  const std::vector<int16_t> expected = {5000, 5000, 5000, 5000, -5000, -5000, -5000, -5000,
                                         5000, 5000, 5000, 5000, -5000, -5000, -5000, -5000};
  EXPECT_EQ(wave, expected);
}

TEST(SquareWave, NothingWhereNoWaveCanBe) {
  EXPECT_TRUE(SquareWave(0, 100, 44100, 1000).empty());
  EXPECT_TRUE(SquareWave(-5, 100, 44100, 1000).empty());
  EXPECT_TRUE(SquareWave(440, 0, 44100, 1000).empty());
  // A period needs at least two samples, one high and one low. At a rate of 44100 that allows
  // 22050 Hz, exactly half, and rules out 30000.
  EXPECT_TRUE(SquareWave(30000, 100, 44100, 1000).empty());
  EXPECT_FALSE(SquareWave(22050, 100, 44100, 1000).empty());
}

}  // namespace
