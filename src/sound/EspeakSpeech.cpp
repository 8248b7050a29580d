// espeak-ng in-process: synthesis into a buffer, playback on the mixer's speech channel.
#include "sound/EspeakSpeech.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>

#include "sound/AccentPlan.h"
#include "sound/EspeakOutput.h"
#include "sound/SoundLibraries.h"

namespace numabe {
namespace {

static_assert(kEspeakRateMinimum == espeakRATE_MINIMUM && kEspeakRateMaximum == espeakRATE_MAXIMUM);

// espeak-ng keeps one engine per process. It is loaded once and never terminated: in this
// version a second espeak_ng_Terminate after Initialize again deadlocks on its internal queue
// thread, and the little memory it holds goes with the process.
struct Engine {
  bool loaded = false;
  std::string dataPath;  // the folder the engine was loaded from
  bool taken = false;    // some instance is created on it
};

Engine& TheEngine() {
  static Engine engine;
  return engine;
}

// Where the samples and marks of one synthesis go; reached through the user data of espeak's
// events.
struct Collector {
  std::vector<int16_t> samples;
  std::vector<SpeechMark> marks;
  size_t limit = 0;
};

int CollectSamples(short* wav, int count, espeak_EVENT* events) {
  if (events == nullptr || events->user_data == nullptr) return 1;
  auto* collector = static_cast<Collector*>(events->user_data);
  // The event list ends with espeakEVENT_LIST_TERMINATED; a mark's sample counts from the start
  // of the whole synthesis.
  for (const espeak_EVENT* event = events; event->type != espeakEVENT_LIST_TERMINATED; ++event) {
    if (event->type == espeakEVENT_MARK && event->id.name != nullptr && event->sample >= 0)
      collector->marks.push_back(SpeechMark{event->id.name, static_cast<size_t>(event->sample)});
  }
  if (wav == nullptr || count <= 0) return 0;
  collector->samples.insert(collector->samples.end(), wav, wav + count);
  return collector->samples.size() > collector->limit ? 1 : 0;
}

struct ChunkFree {
  void (*free)(Mix_Chunk*) = nullptr;
  void operator()(Mix_Chunk* chunk) const { free(chunk); }
};

// Given a language code, espeak reads every voice file it has (about a fifth of a second, while
// the window is coming up) to find the one for it; a voice named by its own file is loaded at once.
// The code stays the fallback, for an espeak whose files lie elsewhere.
espeak_ng_STATUS SetVoice(const EspeakFunctions& espeak, const std::string& voice) {
  static const std::map<std::string, std::string> kVoiceFiles = {{"ja", "jpx/ja"}};
  const auto file = kVoiceFiles.find(voice);
  if (file != kVoiceFiles.end() && espeak.espeak_ng_SetVoiceByName(file->second.c_str()) == ENS_OK) return ENS_OK;
  return espeak.espeak_ng_SetVoiceByName(voice.c_str());
}

}  // namespace

EspeakSpeech::EspeakSpeech(std::shared_ptr<SdlAudio> audio, std::string voice, std::string dataPath,
                           std::vector<std::string> libraries)
    : audio_(std::move(audio)),
      voice_(std::move(voice)),
      dataPath_(std::move(dataPath)),
      libraries_(std::move(libraries)) {}

EspeakSpeech::~EspeakSpeech() { Release(); }

bool EspeakSpeech::Create() {
  if (created_) return true;
  const EspeakFunctions& espeak = libraries_.empty() ? LoadEspeak() : LoadEspeak(libraries_);
  if (!espeak.IsLoaded()) return false;
  espeak_ = &espeak;
  Engine& engine = TheEngine();
  if (engine.taken) return false;

  if (!engine.loaded) {
    espeak.espeak_ng_InitializePath(dataPath_.empty() ? nullptr : dataPath_.c_str());
    espeak_ng_ERROR_CONTEXT context = nullptr;
    const espeak_ng_STATUS status = espeak.espeak_ng_Initialize(&context);
    espeak.espeak_ng_ClearErrorContext(&context);
    if (status != ENS_OK) return false;
    engine.loaded = true;
    engine.dataPath = dataPath_;
  } else if (engine.dataPath != dataPath_) {
    return false;  // the data of a running engine cannot be swapped
  }

  // Synchronous without SPEAK_AUDIO: espeak hands every buffer of samples to the callback and
  // returns when the text is done; it never opens an audio device of its own.
  espeak_ng_STATUS status = espeak.espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 100, nullptr);
  if (status == ENS_OK) {
    espeak.espeak_SetSynthCallback(&CollectSamples);
    status = SetVoice(espeak, voice_);
  }
  if (status == ENS_OK) status = espeak.espeak_ng_SetParameter(espeakRATE, kRate, 0);
  sampleRate_ = espeak.espeak_ng_GetSampleRate();
  if (status != ENS_OK || sampleRate_ <= 0) return false;
  engine.taken = true;
  created_ = true;
  return true;
}

void EspeakSpeech::Release() {
  if (!created_) return;
  created_ = false;
  TheEngine().taken = false;
}

SpeechAudio EspeakSpeech::Synthesize(std::u16string_view notation, int speed) {
  if (!created_) return {};
  return Synthesize(ScriptFromPlan(PlanAccent(notation)), speed);
}

SpeechAudio EspeakSpeech::Synthesize(const SpeechScript& script, int speed) {
  SpeechAudio speech;
  if (!created_ || script.ssml.empty()) return speech;

  const int rate = EspeakRateFor(speed);
  espeak_->espeak_ng_SetParameter(espeakRATE, rate, 0);
  Collector collector;
  collector.limit = static_cast<size_t>(sampleRate_) * kMaxSeconds;
  // Scripts spell their morae in espeak's phoneme names, which it reads only when asked to.
  espeak_->espeak_ng_Synthesize(script.ssml.c_str(), script.ssml.size() + 1, 0, POS_CHARACTER, 0,
                                espeakCHARS_UTF8 | espeakSSML | espeakPHONEMES, nullptr, &collector);
  // A stopped synthesis (too long) still yields the part made so far.
  if (collector.samples.size() > collector.limit) collector.samples.resize(collector.limit);
  TrimTrailingSilence(collector.samples, sampleRate_);
  speech.samples = std::move(collector.samples);
  speech.marks = std::move(collector.marks);
  speech.sampleRate = sampleRate_;
  return speech;
}

void EspeakSpeech::PlaySync(const std::u16string& notation, int speed) {
  if (!created_ || !audio_ || !audio_->IsOpen()) return;
  SpeechAudio speech = Synthesize(notation, speed);
  if (speech.samples.empty()) return;
  SdlAudio::Use use(*audio_);
  if (!use) return;

  // The mixer's WAV loader converts espeak's mono 22 kHz to whatever the device runs at.
  const SdlFunctions& sdl = audio_->Sdl();
  const std::string wav = MakeWav16Mono(speech.samples, speech.sampleRate);
  std::unique_ptr<Mix_Chunk, ChunkFree> chunk(
      sdl.Mix_LoadWAV_RW(sdl.SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1),
      ChunkFree{sdl.Mix_FreeChunk});
  if (!chunk) return;
  if (sdl.Mix_PlayChannel(SdlAudio::kSpeechChannel, chunk.get(), 0) < 0) return;

  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() +
                        std::chrono::milliseconds(static_cast<int64_t>(speech.Seconds() * 1000) + kWaitMarginMs);
  while (sdl.Mix_Playing(SdlAudio::kSpeechChannel) != 0 && Clock::now() < deadline) sdl.SDL_Delay(10);
  sdl.Mix_HaltChannel(SdlAudio::kSpeechChannel);
}

}  // namespace numabe
