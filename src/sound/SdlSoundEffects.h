// Sound effects played from WAV files through the shared SDL mixer.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "services/SoundEffects.h"
#include "sound/SdlAudio.h"

struct Mix_Chunk;

namespace numabe {

class SdlSoundEffects final : public ISoundEffects {
 public:
  // audio may be null or closed: then every effect is silent.
  explicit SdlSoundEffects(std::shared_ptr<SdlAudio> audio);
  ~SdlSoundEffects() override;
  SdlSoundEffects(const SdlSoundEffects&) = delete;
  SdlSoundEffects& operator=(const SdlSoundEffects&) = delete;

  // Starts the effect on the effects channel, cutting off the one still playing, and returns
  // at once. A file that is missing or not a sound the mixer can read plays nothing.
  void Play(const std::string& path) override;

 private:
  // Frees with the mixer the chunk was loaded by.
  struct ChunkFree {
    void (*free)(Mix_Chunk*) = nullptr;
    void operator()(Mix_Chunk* chunk) const { free(chunk); }
  };
  using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;

  std::shared_ptr<SdlAudio> audio_;
  // The game plays the same few files over and over; decode each once, for the device's sample
  // format as of opening number chunksOpening_.
  std::unordered_map<std::string, ChunkPtr> chunks_;
  int chunksOpening_ = 0;
};

}  // namespace numabe
