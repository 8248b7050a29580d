// What every host does the same around espeak-ng: its speaking rate and the trimming of its output.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace numabe {

// espeak's rate in words per minute at speed 100: slower than its default of 175 so that a
// learner can follow every mora of a proverb.
inline constexpr int kEspeakRate = 150;
// espeak's own limits of its rate setting (espeakRATE_MINIMUM, espeakRATE_MAXIMUM).
inline constexpr int kEspeakRateMinimum = 80;
inline constexpr int kEspeakRateMaximum = 450;

// The rate for a speed (100 = kEspeakRate; 0 or less counts as 100) and a script's rateFactor,
// within espeak's limits.
inline int EspeakRateFor(int speed, double rateFactor) {
  const double scaled = (speed > 0 ? double(kEspeakRate) * speed / 100 : double(kEspeakRate)) * rateFactor;
  return static_cast<int>(
      std::clamp(std::lround(std::min(scaled, 1e6)), long{kEspeakRateMinimum}, long{kEspeakRateMaximum}));
}

// espeak ends every text with a long stretch of silence; playing it only makes the game wait.
// A short tail is kept so that the last mora fades out instead of being cut.
inline void TrimTrailingSilence(std::vector<int16_t>& samples, int sampleRate) {
  constexpr int kQuiet = 64;
  auto loud = std::find_if(samples.rbegin(), samples.rend(), [](int16_t s) { return std::abs(s) > kQuiet; });
  size_t end = samples.size() - static_cast<size_t>(loud - samples.rbegin());
  end = std::min(samples.size(), end + static_cast<size_t>(sampleRate / 20));
  samples.resize(end);
}

}  // namespace numabe
