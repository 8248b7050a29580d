// Opening and closing SDL's audio device and the mixer once for the whole program.
#include "sound/SdlAudio.h"

#include <utility>

#include "sound/SoundLibraries.h"

namespace numabe {
namespace {

constexpr int kChannels = 2;
// Small enough that an effect starts promptly after a click, large enough not to stutter.
constexpr int kChunkSamples = 1024;

}  // namespace

SdlAudio::SdlAudio(Opening opening, std::vector<std::string> libraries, std::shared_ptr<StartGate> gate)
    : libraries_(std::move(libraries)), gate_(std::move(gate)) {
  if (opening == Opening::InBackground) {
    opener_ = std::thread([this] {
      if (gate_) gate_->Wait();
      Open();
      // SDL keeps what a thread of its own making would free at its end (the thread's error text)
      // until asked: this thread ends here.
      if (sdl_ && sdl_->IsLoaded()) sdl_->SDL_TLSCleanup();
    });
  } else {
    Open();
  }
}

void SdlAudio::Open() {
  const SdlFunctions& sdl = libraries_.empty() ? LoadSdl() : LoadSdl(libraries_);
  sdl_ = &sdl;
  if (!sdl.IsLoaded()) {
    failure_ = sdl.failure;
    return;
  }
  // The host (Qt) owns the process's signals; SDL must not install handlers of its own.
  sdl.SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  sdl.SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "NumabeTokagesan");
  if (sdl.SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failure_ = sdl.SDL_GetError();
    return;
  }
  subsystem_ = true;
  if (sdl.Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, kChunkSamples) != 0) {
    failure_ = sdl.SDL_GetError();  // the mixer's errors are SDL's (Mix_GetError is SDL_GetError)
    sdl.SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    return;
  }
  sdl.Mix_AllocateChannels(kChannels);
  open_ = true;
}

SdlAudio::~SdlAudio() { Close(); }

void SdlAudio::Close() {
  Settle();
  if (open_) {
    sdl_->Mix_HaltChannel(-1);
    sdl_->Mix_CloseAudio();
    open_ = false;
    failure_ = "closed";
  }
  if (subsystem_) {
    sdl_->SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
  }
}
}  // namespace numabe
