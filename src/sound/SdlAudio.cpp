// Opening and closing SDL's audio device and the mixer once for the whole program.
#include "sound/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace numabe {
namespace {

constexpr int kChannels = 2;
// Small enough that an effect starts promptly after a click, large enough not to stutter.
constexpr int kChunkSamples = 1024;

void AppendLe(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

SdlAudio::SdlAudio() {
  // The host (Qt) owns the process's signals; SDL must not install handlers of its own.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "NumabeTokagesan");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failure_ = SDL_GetError();
    return;
  }
  subsystem_ = true;
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, kChunkSamples) != 0) {
    failure_ = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    return;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
}

SdlAudio::~SdlAudio() { Close(); }

void SdlAudio::Close() {
  if (open_) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    open_ = false;
    failure_ = "closed";
  }
  if (subsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
  }
}

std::string MakeWav16Mono(std::span<const int16_t> samples, int sampleRate) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  const uint32_t rate = sampleRate > 0 ? static_cast<uint32_t>(sampleRate) : 22050;
  std::string wav;
  wav.reserve(44 + dataBytes);
  wav += "RIFF";
  AppendLe(wav, 36 + dataBytes, 4);
  wav += "WAVEfmt ";
  AppendLe(wav, 16, 4);        // size of the format block
  AppendLe(wav, 1, 2);         // PCM
  AppendLe(wav, 1, 2);         // mono
  AppendLe(wav, rate, 4);
  AppendLe(wav, rate * 2, 4);  // bytes per second
  AppendLe(wav, 2, 2);         // bytes per frame
  AppendLe(wav, 16, 2);        // bits per sample
  wav += "data";
  AppendLe(wav, dataBytes, 4);
  for (int16_t s : samples) AppendLe(wav, static_cast<uint16_t>(s), 2);
  return wav;
}

}  // namespace numabe
