// The one owner of SDL's audio device and mixer, shared by the effect player and the speech.
#pragma once
#include <cstdint>
#include <memory>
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
class SdlAudio {
 public:
  enum class Opening { Now, InBackground };

  // Sound effects use this mixer channel; a new effect halts the one still playing there.
  static constexpr int kEffectsChannel = 0;
  // The speech has its own channel, so an effect does not cut a proverb short.
  static constexpr int kSpeechChannel = 1;

  // libraries: where SDL and the mixer are loaded from (see LoadSdl); empty for the installed ones.
  // gate: when given, an opening in the background waits for it to open first, unless the sound
  // is wanted sooner (IsOpen, Sdl, Failure and Close open it).
  explicit SdlAudio(Opening opening = Opening::Now, std::vector<std::string> libraries = {},
                    std::shared_ptr<StartGate> gate = nullptr);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // True while the mixer is open and sound can be played.
  bool IsOpen() const {
    Settle();
    return open_;
  }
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
  void Open();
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
};

}  // namespace numabe
