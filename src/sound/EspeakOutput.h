// What every host does the same around espeak-ng: its speaking rate and the trimming of its output.
#pragma once
#include <cstdint>
#include <vector>

namespace numabe {

// espeak's rate in words per minute at speed 100: its own default (espeakRATE_NORMAL), which the
// pace a script asks for (SpeechSsml.h) is a share of.
inline constexpr int kEspeakRate = 175;
// espeak's own limits of its rate setting (espeakRATE_MINIMUM, espeakRATE_MAXIMUM).
inline constexpr int kEspeakRateMinimum = 80;
inline constexpr int kEspeakRateMaximum = 450;

// The rate for a speed (100 = kEspeakRate; 0 or less counts as 100), within espeak's limits.
int EspeakRateFor(int speed);

// espeak ends every text with a long stretch of silence; playing it only makes the game wait.
// A short tail is kept so that the last mora fades out instead of being cut.
void TrimTrailingSilence(std::vector<int16_t>& samples, int sampleRate);

}  // namespace numabe
