// Speech whose engine loads on a worker thread, so that loading it does not hold up the window.
#pragma once
#include <future>
#include <memory>
#include <string>

#include "services/Speech.h"
#include "sound/StartGate.h"

namespace numabe {

// Wraps a speech whose Create is slow (espeak-ng reads its phoneme tables and dictionary):
// Create starts the inner Create on a worker thread and returns at once; the first PlaySync or
// Release waits for it to finish. A proverb asked for while the engine still loads is spoken once
// it has loaded; when loading failed, PlaySync stays silent, as the inner speech would without
// Create. All calls come from one thread; the inner speech is used by the worker only until the
// first of them has waited for it.
class BackgroundSpeech final : public ISpeech {
 public:
  // gate: when given, the loading waits for it to open first, unless speech is wanted sooner
  // (PlaySync and Release open it).
  explicit BackgroundSpeech(ISpeech& inner, std::shared_ptr<StartGate> gate = nullptr)
      : inner_(inner), gate_(std::move(gate)) {}
  ~BackgroundSpeech() override;
  BackgroundSpeech(const BackgroundSpeech&) = delete;
  BackgroundSpeech& operator=(const BackgroundSpeech&) = delete;

  // Starts loading and returns true: whether the engine could load shows at the first PlaySync.
  // While loading or loaded, calling it again does nothing.
  bool Create() override;
  void PlaySync(const std::u16string& notation, int speed) override;
  void Release() override;

 private:
  // Waits for a load under way; true when the inner speech is created.
  bool Loaded();

  ISpeech& inner_;
  std::shared_ptr<StartGate> gate_;
  std::future<bool> loading_;
  bool created_ = false;
};

}  // namespace numabe
