// Short sound effects played from WAV files.
#pragma once
#include <string>

namespace numabe {

class ISoundEffects {
 public:
  virtual ~ISoundEffects() = default;
  // Starts playing the WAV file at path (UTF-8) and returns at once. A new effect replaces one
  // still playing. A missing file or a missing audio device is silent.
  virtual void Play(const std::string& path) = 0;
};

}  // namespace numabe
