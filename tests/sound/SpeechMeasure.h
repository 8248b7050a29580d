// Measuring pauses in rendered speech: the quiet run around a sample.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace numabe::soundtest {

// Quiet: no sample of a 5 ms frame louder than this (espeak's speech peaks in the thousands).
inline constexpr int kQuietLevel = 300;

inline bool QuietFrame(const std::vector<int16_t>& samples, size_t begin, size_t frame) {
  for (size_t i = begin; i < std::min(samples.size(), begin + frame); ++i) {
    if (std::abs(samples[i]) > kQuietLevel) return false;
  }
  return true;
}

// The length in milliseconds of the quiet run that reaches the sample `at` (where a mark after
// a pause fell), in whole 5 ms frames; 0 when the speech is loud right before it.
inline double QuietRunMsBefore(const std::vector<int16_t>& samples, size_t at, int sampleRate) {
  const size_t frame = static_cast<size_t>(sampleRate) / 200;
  if (at < frame || !QuietFrame(samples, at - frame, frame)) return 0;
  size_t begin = at - frame;
  size_t end = at;
  while (begin >= frame && QuietFrame(samples, begin - frame, frame)) begin -= frame;
  while (end < samples.size() && QuietFrame(samples, end, frame)) end += frame;
  return 1000.0 * double(end - begin) / sampleRate;
}

}  // namespace numabe::soundtest
