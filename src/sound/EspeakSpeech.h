// Japanese speech of the proverbs with the espeak-ng library, played through the shared mixer.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/Speech.h"
#include "sound/EspeakOutput.h"
#include "sound/SdlAudio.h"
#include "sound/SpeechSsml.h"

namespace numabe {

struct EspeakFunctions;  // sound/SoundLibraries.h

// Where a named SSML mark fell in the speech.
struct SpeechMark {
  std::string name;
  size_t sample = 0;  // index of the first sample after the mark
};

// Synthesized speech: 16-bit mono samples at the engine's sample rate.
struct SpeechAudio {
  std::vector<int16_t> samples;
  int sampleRate = 0;
  // The marks of the script in the order spoken: mark "i" starts span i of its SpeechScript.
  std::vector<SpeechMark> marks;

  double Seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

// espeak-ng keeps its state in the process: only one instance can be created at a time (Create
// on a second one fails while the first holds the engine), and the data folder that the first
// successful Create loaded stays the engine's folder for the rest of the process.
class EspeakSpeech final : public ISpeech {
 public:
  // espeak's rate in words per minute at speed 100: its own default, which the pace a script
  // asks for (SpeechSsml.h) is a share of, as it is wherever espeak-ng speaks the same script.
  static constexpr int kRate = kEspeakRate;
  // Longest speech kept; a notation is a few seconds, so more means broken input.
  static constexpr int kMaxSeconds = 30;

  // audio may be null or closed: then PlaySync returns at once. voice is espeak's voice name;
  // dataPath the espeak-ng-data folder, empty for the installed one (or $ESPEAK_DATA_PATH);
  // libraries where espeak-ng is loaded from (see LoadEspeak), empty for the installed one.
  explicit EspeakSpeech(std::shared_ptr<SdlAudio> audio, std::string voice = "ja",
                        std::string dataPath = {}, std::vector<std::string> libraries = {});
  ~EspeakSpeech() override;
  EspeakSpeech(const EspeakSpeech&) = delete;
  EspeakSpeech& operator=(const EspeakSpeech&) = delete;

  // Loads the espeak-ng library (it is not linked into the program), its data and the voice;
  // false when anything is missing (the game goes on silently). Calling it again after success does nothing and returns true.
  bool Create() override;
  // Speaks the notation with its accent on the speech channel and waits for its end, but never
  // longer than the speech lasts plus kWaitMarginMs, so a device that stalls cannot hang the
  // game. Returns at once when not created, without sound, or with nothing speakable in it.
  void PlaySync(const std::u16string& notation, int speed) override;
  void Release() override;

  bool IsCreated() const { return created_; }
  // The speech for a notation without playing it (no device needed): its accent plan spoken as
  // SSML pitch spans (see SpeechSsml.h). speed scales the rate (100 = kRate) within espeak's
  // limits; a speed of 0 or less counts as 100. Empty when not created or when nothing in the
  // notation can be spoken.
  SpeechAudio Synthesize(std::u16string_view notation, int speed = 100);
  // The same for a script made beforehand.
  SpeechAudio Synthesize(const SpeechScript& script, int speed = 100);

  static constexpr int kWaitMarginMs = 500;

 private:
  std::shared_ptr<SdlAudio> audio_;
  std::string voice_;
  std::string dataPath_;
  std::vector<std::string> libraries_;
  const EspeakFunctions* espeak_ = nullptr;  // loaded by Create
  bool created_ = false;
  int sampleRate_ = 0;
};

}  // namespace numabe
