// Playing WAV effects on the mixer's effects channel, decoded once per file.
#include "sound/SdlSoundEffects.h"

#include <utility>

#include "sound/SoundLibraries.h"

namespace numabe {

SdlSoundEffects::SdlSoundEffects(std::shared_ptr<SdlAudio> audio) : audio_(std::move(audio)) {}

SdlSoundEffects::~SdlSoundEffects() {
  if (chunks_.empty()) return;
  // Freeing a chunk halts the channel that plays it, so nothing reads freed samples; the device
  // must not rest or wake meanwhile.
  SdlAudio::Use use(*audio_, SdlAudio::Reopen::No);
  chunks_.clear();
}

void SdlSoundEffects::Play(const std::string& path) {
  if (!audio_ || path.empty()) return;
  SdlAudio::Use use(*audio_);
  if (!use) return;
  const SdlFunctions& sdl = audio_->Sdl();
  // A device opened again in another sample format needs the files decoded again.
  if (!chunks_.empty() && !audio_->SameFormatSince(chunksOpening_)) chunks_.clear();
  if (chunks_.empty()) chunksOpening_ = audio_->Openings();
  auto found = chunks_.find(path);
  if (found == chunks_.end()) {
    // A failed load is not remembered: the file may appear later, and trying again is cheap.
    ChunkPtr chunk(sdl.Mix_LoadWAV(path.c_str()), ChunkFree{sdl.Mix_FreeChunk});
    if (!chunk) return;
    found = chunks_.emplace(path, std::move(chunk)).first;
  }
  // Playing on a fixed channel replaces whatever that channel still plays.
  sdl.Mix_PlayChannel(SdlAudio::kEffectsChannel, found->second.get(), 0);
}

}  // namespace numabe
