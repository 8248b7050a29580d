// Opening and closing SDL's audio device and the mixer once for the whole program.
#include "sound/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace numabe {
namespace {

constexpr int kChannels = 2;
// Small enough that an effect starts promptly after a click, large enough not to stutter.
constexpr int kChunkSamples = 1024;

}  // namespace

SdlAudio::SdlAudio(Opening opening) {
  if (opening == Opening::InBackground) {
    opener_ = std::thread([this] { Open(); });
  } else {
    Open();
  }
}

void SdlAudio::Open() {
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
  Settle();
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
}  // namespace numabe
