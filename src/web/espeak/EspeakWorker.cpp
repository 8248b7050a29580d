// espeak-ng compiled for the browser's speech worker: SSML in, 16-bit samples and mark positions out.
#include <espeak-ng/espeak_ng.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "sound/EspeakOutput.h"

namespace {

struct Mark {
  std::string name;
  int sample = 0;
};

// The one synthesis of the module: the worker handles one text at a time.
struct Output {
  std::vector<int16_t> samples;
  std::vector<Mark> marks;
  size_t limit = 0;
};

Output output;
int sampleRate = 0;

// Longest speech kept; a proverb lasts a few seconds, so more means broken input.
constexpr int kMaxSeconds = 30;

int Collect(short* wav, int count, espeak_EVENT* events) {
  for (const espeak_EVENT* event = events; event != nullptr && event->type != espeakEVENT_LIST_TERMINATED; ++event) {
    if (event->type == espeakEVENT_MARK && event->id.name != nullptr && event->sample >= 0)
      output.marks.push_back(Mark{event->id.name, event->sample});
  }
  if (wav == nullptr || count <= 0) return 0;
  output.samples.insert(output.samples.end(), wav, wav + count);
  return output.samples.size() > output.limit ? 1 : 0;
}

}  // namespace

extern "C" {

// Loads the built-in data and the Japanese voice; the sample rate, or 0 when espeak cannot speak.
int numabe_espeak_init() {
  if (sampleRate > 0) return sampleRate;
  espeak_ng_InitializePath("/espeak-ng-data");
  espeak_ng_ERROR_CONTEXT context = nullptr;
  espeak_ng_STATUS status = espeak_ng_Initialize(&context);
  espeak_ng_ClearErrorContext(&context);
  if (status != ENS_OK) return 0;
  // Synchronous and without audio of its own: every buffer comes to Collect.
  if (espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 100, nullptr) != ENS_OK) return 0;
  espeak_SetSynthCallback(&Collect);
  if (espeak_ng_SetVoiceByName("jpx/ja") != ENS_OK && espeak_ng_SetVoiceByName("ja") != ENS_OK) return 0;
  const int rate = espeak_ng_GetSampleRate();
  if (rate <= 0) return 0;
  sampleRate = rate;
  return sampleRate;
}

// Speaks UTF-8 SSML at espeak's rate (words per minute, clamped to espeak's limits); the number
// of samples made, with espeak's trailing silence trimmed. The samples and marks stay readable
// until the next call.
int numabe_espeak_synth(const char* ssml, int rate) {
  output = Output{};
  if (sampleRate <= 0 || ssml == nullptr) return 0;
  output.limit = static_cast<size_t>(sampleRate) * kMaxSeconds;
  espeak_ng_SetParameter(espeakRATE, std::clamp(rate, numabe::kEspeakRateMinimum, numabe::kEspeakRateMaximum), 0);
  const std::string text(ssml);
  // The scripts spell their morae in espeak's phoneme names, which it reads only when asked to.
  espeak_ng_Synthesize(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8 | espeakSSML | espeakPHONEMES,
                       nullptr, nullptr);
  if (output.samples.size() > output.limit) output.samples.resize(output.limit);
  numabe::TrimTrailingSilence(output.samples, sampleRate);
  return static_cast<int>(output.samples.size());
}

const int16_t* numabe_espeak_samples() { return output.samples.data(); }
int numabe_espeak_mark_count() { return static_cast<int>(output.marks.size()); }
const char* numabe_espeak_mark_name(int i) { return output.marks.at(static_cast<size_t>(i)).name.c_str(); }
int numabe_espeak_mark_sample(int i) { return output.marks.at(static_cast<size_t>(i)).sample; }

}  // extern "C"
