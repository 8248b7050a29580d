// Opening SDL's audio device and the mixer once for the whole program, resting the device while
// nothing plays.
#include "sound/SdlAudio.h"

#include <utility>

#include "sound/SoundLibraries.h"

namespace numabe {
namespace {

constexpr int kChannels = 2;
// Small enough that an effect starts promptly after a click, large enough not to stutter.
constexpr int kChunkSamples = 1024;

}  // namespace

SdlAudio::SdlAudio(Opening opening, std::vector<std::string> libraries, std::shared_ptr<StartGate> gate, int restMs)
    : libraries_(std::move(libraries)), gate_(std::move(gate)), rest_(std::max(0, restMs)) {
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
  bool opened = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    opened = OpenDevice();
  }
  if (!opened) {
    failure_ = sdl.SDL_GetError();  // the mixer's errors are SDL's (Mix_GetError is SDL_GetError)
    sdl.SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    return;
  }
  open_ = true;
  keeper_ = std::thread([this] {
    Keep();
    // The keeper opens and closes the device on a thread of its own making too.
    sdl_->SDL_TLSCleanup();
  });
}

bool SdlAudio::OpenDevice() {
  if (sdl_->Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, kChunkSamples) != 0)
    return false;
  sdl_->Mix_AllocateChannels(kChannels);
  Format now;
  sdl_->Mix_QuerySpec(&now.frequency, &now.format, &now.channels);
  ++openings_;
  if (openings_ == 1 || !(now == format_)) formatSince_ = openings_;
  format_ = now;
  deviceOpen_ = true;
  waking_ = false;
  lastUse_ = std::chrono::steady_clock::now();
  changed_.notify_all();
  return true;
}

void SdlAudio::CloseDevice() {
  sdl_->Mix_HaltChannel(-1);
  sdl_->Mix_CloseAudio();
  deviceOpen_ = false;
  changed_.notify_all();
}

void SdlAudio::Keep() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopping_) {
    if (!deviceOpen_) {
      if (waking_) {
        // Opening again with the subsystem set up is quick; the lock keeps every Use waiting for it.
        waking_ = false;
        OpenDevice();  // when it fails, the next Use tries again and tells
        continue;
      }
      changed_.wait(lock);
      continue;
    }
    if (users_ > 0) {
      changed_.wait(lock);
      continue;
    }
    const auto due = lastUse_ + rest_;
    if (std::chrono::steady_clock::now() < due) {
      changed_.wait_until(lock, due);
      continue;
    }
    // An effect plays on after its Use has ended: it keeps the device for another rest.
    if (sdl_->Mix_Playing(-1) != 0) {
      lastUse_ = std::chrono::steady_clock::now();
      continue;
    }
    CloseDevice();
  }
}

SdlAudio::Use::Use(SdlAudio& audio, Reopen reopen) : audio_(audio) {
  if (!audio_.IsOpen()) return;
  std::unique_lock<std::mutex> lock(audio_.mutex_);
  // No device now: the next sound tries again.
  if (reopen == Reopen::Yes && !audio_.deviceOpen_ && !audio_.OpenDevice()) return;
  ++audio_.users_;
  audio_.lastUse_ = std::chrono::steady_clock::now();
  held_ = true;
}

SdlAudio::Use::~Use() {
  if (!held_) return;
  std::lock_guard<std::mutex> lock(audio_.mutex_);
  --audio_.users_;
  audio_.lastUse_ = std::chrono::steady_clock::now();
  audio_.changed_.notify_all();
}

void SdlAudio::Wake() {
  // Before the first opening has ended there is nothing to wake.
  if (opener_.joinable() || !open_) return;
  std::lock_guard<std::mutex> lock(mutex_);
  if (deviceOpen_) {
    lastUse_ = std::chrono::steady_clock::now();
  } else {
    waking_ = true;
  }
  changed_.notify_all();
}

bool SdlAudio::Resting() const {
  if (!IsOpen()) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  return !deviceOpen_;
}

int SdlAudio::Openings() const {
  Settle();
  std::lock_guard<std::mutex> lock(mutex_);
  return openings_;
}

bool SdlAudio::SameFormatSince(int since) const {
  Settle();
  std::lock_guard<std::mutex> lock(mutex_);
  return formatSince_ <= since;
}

SdlAudio::~SdlAudio() { Close(); }

void SdlAudio::Close() {
  Settle();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    changed_.notify_all();
  }
  if (keeper_.joinable()) keeper_.join();
  if (open_) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (deviceOpen_) CloseDevice();
    open_ = false;
    failure_ = "closed";
  }
  if (subsystem_) {
    sdl_->SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
  }
}

}  // namespace numabe
