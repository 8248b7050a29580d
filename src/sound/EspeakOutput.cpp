// espeak's rate for a speed and the trimming of the silence it ends with.
#include "sound/EspeakOutput.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace numabe {

int EspeakRateFor(int speed) {
  const double scaled = speed > 0 ? double(kEspeakRate) * speed / 100 : double(kEspeakRate);
  return static_cast<int>(
      std::clamp(std::lround(std::min(scaled, 1e6)), long{kEspeakRateMinimum}, long{kEspeakRateMaximum}));
}

void TrimTrailingSilence(std::vector<int16_t>& samples, int sampleRate) {
  constexpr int kQuiet = 64;
  auto loud = std::find_if(samples.rbegin(), samples.rend(), [](int16_t s) { return std::abs(s) > kQuiet; });
  size_t end = samples.size() - static_cast<size_t>(loud - samples.rbegin());
  end = std::min(samples.size(), end + static_cast<size_t>(sampleRate / 20));
  samples.resize(end);
}

}  // namespace numabe
