// The one owner of SDL's audio device and mixer, shared by the effect player and the speech.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "sound/StartGate.h"
#include "text/WavFile.h"  // generated sound goes through the mixer's own WAV loader

namespace numabe {

struct SdlFunctions;  // sound/SoundLibraries.h

// Opens SDL's audio subsystem and the mixer on construction and closes them on destruction.
// When no device can be opened the object reports no sound and every user of it stays silent;
// SDL does not fall back to a dummy driver by itself, so on a machine without sound that is
// the normal outcome and the game goes on.
//
// Opening a device can take a while (a sound server to reach, drivers to try in turn), so the
// program opens it on a worker thread, once its window's first frame is shown: IsOpen, Failure and
// Close then wait for that opening to finish first. All calls come from one thread, the one that made the
// object; the worker touches nothing but SDL's own start-up.
//
// SDL and the mixer are not linked into the program: the opening loads them first (on the worker
// too), and a library or a function of theirs that cannot be loaded is one more reason for no sound.
//
// An open device keeps SDL's audio thread mixing silence dozens of times a second, so the device
// rests (is closed, on a worker thread of its own) once nothing has played for restMs; SDL and the
// mixer stay loaded and set up. Whoever plays holds a Use for as long as it calls the mixer: a
// resting device opens again first, and never rests while a Use is held or a sound still plays.
// Wake opens a resting device in the background ahead of a sound that is likely to come soon.
class SdlAudio {
 public:
  enum class Opening { Now, InBackground };
  // Long enough that a game's sounds, a few seconds apart, keep one device; short enough that a
  // game left waiting is quiet soon after its last sound.
  static constexpr int kRestMs = 2000;

  // Sound effects use this mixer channel; a new effect halts the one still playing there.
  static constexpr int kEffectsChannel = 0;
  // The speech has its own channel, so an effect does not cut a proverb short.
  static constexpr int kSpeechChannel = 1;

  // libraries: where SDL and the mixer are loaded from (see LoadSdl); empty for the installed ones.
  // gate: when given, an opening in the background waits for it to open first, unless the sound
  // is wanted sooner (IsOpen, Sdl, Failure and Close open it).
  explicit SdlAudio(Opening opening = Opening::Now, std::vector<std::string> libraries = {},
                    std::shared_ptr<StartGate> gate = nullptr, int restMs = kRestMs);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // True while sound can be played: the mixer was opened and not closed for good (the device may
  // be resting; a Use opens it again).
  bool IsOpen() const {
    Settle();
    return open_;
  }
  // The right to call the mixer while it lives: the device is open and stays open. False (and no
  // right at all) when there is no sound. Reopen::No leaves a resting device closed, for freeing
  // what the mixer loaded: the mixer's state is then only kept from changing under the caller.
  enum class Reopen { Yes, No };
  class Use {
   public:
    explicit Use(SdlAudio& audio, Reopen reopen = Reopen::Yes);
    ~Use();
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    explicit operator bool() const { return held_; }

   private:
    SdlAudio& audio_;
    bool held_ = false;
  };
  // Starts opening a resting device in the background, so the next Use need not wait for it.
  void Wake();
  // True while the device is closed for a rest (sound can still be played).
  bool Resting() const;
  // How many times the device has been opened; chunks the mixer loaded are in the sample format of
  // the device at the time, so a player that keeps them compares this (see SameFormatSince).
  int Openings() const;
  // Whether the device has kept the sample format it had at opening number since.
  bool SameFormatSince(int since) const;
  // SDL's and the mixer's functions; to be called only while IsOpen.
  const SdlFunctions& Sdl() const {
    Settle();
    return *sdl_;
  }
  // Why there is no sound (SDL's message, or the loader's), empty while open.
  const std::string& Failure() const {
    Settle();
    return failure_;
  }
  // Stops all sound and closes the device for good; later calls do nothing.
  void Close();

 private:
  struct Format {
    int frequency = 0;
    uint16_t format = 0;
    int channels = 0;
    bool operator==(const Format&) const = default;
  };
  void Open();
  // Opens or closes the device itself; SDL and the mixer are set up. With mutex_ held.
  bool OpenDevice();
  void CloseDevice();
  // The worker that rests the device and opens it again when woken.
  void Keep();
  // Waits for an opening still under way on the worker thread.
  void Settle() const {
    if (!opener_.joinable()) return;
    if (gate_) gate_->Open();
    opener_.join();
  }

  std::vector<std::string> libraries_;
  std::shared_ptr<StartGate> gate_;
  const SdlFunctions* sdl_ = nullptr;
  mutable std::thread opener_;
  bool subsystem_ = false;
  bool open_ = false;
  std::string failure_;

  const std::chrono::milliseconds rest_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::thread keeper_;
  bool deviceOpen_ = false;  // the device itself, while open_ says sound can be played
  bool waking_ = false;      // Wake asked the keeper to open it
  bool stopping_ = false;
  int users_ = 0;
  int openings_ = 0;
  int formatSince_ = 0;  // the opening since which the format is the same
  Format format_;
  std::chrono::steady_clock::time_point lastUse_;
};

}  // namespace numabe
