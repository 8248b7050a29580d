// What every host does the same around espeak-ng: its speaking rate and the trimming of its output.
#pragma once
#include <cstdint>
#include <vector>

namespace numabe {

// espeak's rate in words per minute at speed 100: slower than its default of 175 so that a
// learner can follow every mora of a proverb.
inline constexpr int kEspeakRate = 150;
// espeak's own rate (espeakRATE_NORMAL), the one its voices are tuned for.
inline constexpr int kEspeakNormalRate = 175;
// espeak's own limits of its rate setting (espeakRATE_MINIMUM, espeakRATE_MAXIMUM).
inline constexpr int kEspeakRateMinimum = 80;
inline constexpr int kEspeakRateMaximum = 450;

// The rate for a speed (100 = kEspeakRate; 0 or less counts as 100) and a script's rateFactor,
// within espeak's limits.
int EspeakRateFor(int speed, double rateFactor);

// espeak ends every text with a long stretch of silence; playing it only makes the game wait.
// A short tail is kept so that the last mora fades out instead of being cut.
void TrimTrailingSilence(std::vector<int16_t>& samples, int sampleRate);

}  // namespace numabe
