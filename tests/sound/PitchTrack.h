// Measuring the fundamental frequency of a stretch of speech by autocorrelation.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace numabe::soundtest {

// The pitch of one 30 ms frame starting at `start`, or 0 when the frame is not clearly voiced.
// The normalised autocorrelation is searched over the periods of a speaking voice (50 to
// 300 Hz); the shortest period whose peak comes within 10 % of the best one wins, so a period
// of two cycles (an octave too low) is not taken for one.
inline double FramePitchHz(const std::vector<int16_t>& samples, size_t start, int sampleRate) {
  const int window = sampleRate * 30 / 1000;
  const int shortest = sampleRate / 300;
  const int longest = sampleRate / 50;
  if (start + window + longest + 1 > samples.size()) return 0;
  std::vector<double> r(longest + 2, 0.0);
  double best = 0;
  for (int lag = shortest; lag <= longest + 1; ++lag) {
    double cross = 0, e1 = 0, e2 = 0;
    for (int i = 0; i < window; ++i) {
      const double a = samples[start + i];
      const double b = samples[start + i + lag];
      cross += a * b;
      e1 += a * a;
      e2 += b * b;
    }
    r[lag] = cross / std::sqrt(e1 * e2 + 1.0);
    if (lag <= longest) best = std::max(best, r[lag]);
  }
  if (best < 0.8) return 0;  // noise, silence or a consonant
  for (int lag = shortest + 1; lag <= longest; ++lag) {
    if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) return double(sampleRate) / lag;
  }
  return 0;
}

// The median pitch of the voiced frames in samples [begin, end), every 10 ms; 0 when none is.
inline double MedianPitchHz(const std::vector<int16_t>& samples, size_t begin, size_t end, int sampleRate) {
  std::vector<double> pitches;
  const size_t hop = static_cast<size_t>(sampleRate) / 100;
  const size_t window = static_cast<size_t>(sampleRate) * 30 / 1000;
  for (size_t start = begin; start + window <= std::min(end, samples.size()); start += hop) {
    if (double hz = FramePitchHz(samples, start, sampleRate); hz > 0) pitches.push_back(hz);
  }
  if (pitches.empty()) return 0;
  std::nth_element(pitches.begin(), pitches.begin() + pitches.size() / 2, pitches.end());
  return pitches[pitches.size() / 2];
}

}  // namespace numabe::soundtest
