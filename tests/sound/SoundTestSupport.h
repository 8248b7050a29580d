// Helpers for the sound tests: SDL's dummy audio driver, witnesses of what plays, scratch folders
// and generated sounds.
#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "sound/SdlAudio.h"

namespace numabe::soundtest {

// A device that plays into nothing, so the tests run on machines without sound hardware.
inline void UseDummyAudioDriver() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

// Counts the sounds the mixer reports as ended on each channel, whether they played out or were
// halted: a sound that was started at all shows up here, however briefly it played. The mixer
// reports from its audio thread, hence the atomics.
class FinishedSounds {
 public:
  FinishedSounds() {
    for (auto& count : Counts()) count = 0;
    Mix_ChannelFinished(&Record);
  }
  ~FinishedSounds() { Mix_ChannelFinished(nullptr); }
  FinishedSounds(const FinishedSounds&) = delete;
  FinishedSounds& operator=(const FinishedSounds&) = delete;

  int On(int channel) const { return Counts()[static_cast<size_t>(channel)].load(); }
  int Total() const {
    int total = 0;
    for (const auto& count : Counts()) total += count.load();
    return total;
  }

 private:
  static std::array<std::atomic<int>, 8>& Counts() {
    static std::array<std::atomic<int>, 8> counts{};
    return counts;
  }
  static void Record(int channel) {
    if (channel >= 0 && channel < 8) ++Counts()[static_cast<size_t>(channel)];
  }
};

// A mixer the test opens itself on the dummy driver, behind the back of a player whose own
// audio is closed or missing: were that player to play anyway, it would play here.
class WitnessMixer {
 public:
  WitnessMixer() {
    UseDummyAudioDriver();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    subsystem_ = true;
    open_ = Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, 1024) == 0;
    if (open_) Mix_AllocateChannels(2);
  }
  ~WitnessMixer() {
    if (open_) {
      Mix_HaltChannel(-1);
      Mix_CloseAudio();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  WitnessMixer(const WitnessMixer&) = delete;
  WitnessMixer& operator=(const WitnessMixer&) = delete;

  bool IsOpen() const { return open_; }

 private:
  bool subsystem_ = false;
  bool open_ = false;
};

// A sine tone loud enough to be told from silence.
inline std::vector<int16_t> Tone(double seconds, double hertz, int sampleRate = 22050) {
  std::vector<int16_t> samples(static_cast<size_t>(seconds * sampleRate));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>(8000 * std::sin(2 * std::numbers::pi * hertz * double(i) / sampleRate));
  return samples;
}

inline double Rms(const std::vector<int16_t>& samples) {
  if (samples.empty()) return 0;
  double sum = 0;
  for (int16_t s : samples) sum += double(s) * s;
  return std::sqrt(sum / double(samples.size()));
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A fresh folder under the system's temporary folder, removed with the object.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "numabe-sound-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
    path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace numabe::soundtest
