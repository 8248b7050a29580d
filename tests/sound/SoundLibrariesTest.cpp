// The sound libraries loaded at run time: the installed ones, and ones that cannot be loaded.
#include "sound/SoundLibraries.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "SoundTestSupport.h"
#include "sound/EspeakSpeech.h"
#include "sound/SdlAudio.h"
#include "sound/SdlSoundEffects.h"

namespace numabe {
namespace {

TEST(SoundLibraries, TheInstalledOnesLoadOnceWhicheverThreadsAskFirst) {
  std::vector<const SdlFunctions*> sdl(4);
  std::vector<const EspeakFunctions*> espeak(4);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < sdl.size(); ++i)
    threads.emplace_back([&, i] {
      sdl[i] = &LoadSdl();
      espeak[i] = &LoadEspeak();
    });
  for (std::thread& thread : threads) thread.join();

  for (size_t i = 1; i < sdl.size(); ++i) {
    EXPECT_EQ(sdl[i], sdl[0]);
    EXPECT_EQ(espeak[i], espeak[0]);
  }
  ASSERT_TRUE(sdl[0]->IsLoaded()) << sdl[0]->failure;
  ASSERT_TRUE(espeak[0]->IsLoaded()) << espeak[0]->failure;
#define NUMABE_EXPECT_FOUND(name) EXPECT_NE(table->name, nullptr) << #name;
  {
    const SdlFunctions* table = sdl[0];
    NUMABE_SDL_FUNCTIONS(NUMABE_EXPECT_FOUND)
  }
  {
    const EspeakFunctions* table = espeak[0];
    NUMABE_ESPEAK_FUNCTIONS(NUMABE_EXPECT_FOUND)
  }
#undef NUMABE_EXPECT_FOUND
}

struct Unloadable {
  const char* name;
  std::vector<std::string> libraries;
  // What the reason must name: the library that is missing, or the function.
  const char* reason;
};

void PrintTo(const Unloadable& unloadable, std::ostream* out) { *out << unloadable.name; }

class UnloadableLibraries : public ::testing::TestWithParam<Unloadable> {};

// As without a sound device: the audio stays closed and says why, the effects and the speech do
// nothing, and the installed libraries still load for whoever asks next.
TEST_P(UnloadableLibraries, LeaveTheGameSilentWithTheReason) {
  const Unloadable& unloadable = GetParam();
  soundtest::UseDummyAudioDriver();
  soundtest::ScratchDir dir;
  const std::string tone = (dir.path() / "tone.wav").string();
  soundtest::WriteFile(tone, MakeWav16Mono(soundtest::Tone(0.5, 440), 22050));

  for (SdlAudio::Opening opening : {SdlAudio::Opening::Now, SdlAudio::Opening::InBackground}) {
    auto audio = std::make_shared<SdlAudio>(opening, unloadable.libraries);
    EXPECT_FALSE(audio->IsOpen());
    EXPECT_NE(audio->Failure().find(unloadable.reason), std::string::npos) << audio->Failure();
    EXPECT_FALSE(LoadSdl(unloadable.libraries).IsLoaded());

    // A mixer opened behind the audio's back would hear anything it played.
    soundtest::WitnessMixer witness;
    ASSERT_TRUE(witness.IsOpen());
    soundtest::FinishedSounds finished;
    SdlSoundEffects effects(audio);
    effects.Play(tone);
    EspeakSpeech speech(audio);
    ASSERT_TRUE(speech.Create());
    speech.PlaySync(u"たなからぼたもち", 100);
    speech.Release();
    EXPECT_EQ(finished.Total(), 0);
    EXPECT_EQ(Mix_Playing(-1), 0);
    audio->Close();
  }

  EspeakSpeech speech(nullptr, "ja", {}, unloadable.libraries);
  EXPECT_FALSE(speech.Create());
  EXPECT_FALSE(speech.IsCreated());
  EXPECT_TRUE(speech.Synthesize(u"たなからぼたもち").samples.empty());
  speech.PlaySync(u"たなからぼたもち", 100);
  speech.Release();

  // Nothing of the failed load is left in the way of the installed libraries.
  EspeakSpeech installed(nullptr);
  ASSERT_TRUE(installed.Create());
  EXPECT_FALSE(installed.Synthesize(u"たなからぼたもち").samples.empty());
  SdlAudio audio;
  EXPECT_TRUE(audio.IsOpen()) << audio.Failure();
}

INSTANTIATE_TEST_SUITE_P(
    MissingOrIncomplete, UnloadableLibraries,
    ::testing::Values(Unloadable{"Missing", {"libnumabe-no-such-library.so.0"}, "libnumabe-no-such-library.so.0"},
                      // SDL without the mixer: a real library, but not the one with the functions asked for.
                      Unloadable{"WithoutTheFunctions", {kSdlLibrary}, "undefined symbol"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace numabe
