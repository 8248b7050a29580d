// The real espeak-ng engine: what it makes of the notations, and its life cycle.
#include "sound/EspeakSpeech.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>

#include "SoundTestSupport.h"
#include "text/Utf.h"

namespace numabe {
namespace {

using soundtest::Rms;

class EspeakSpeechTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(speech_.Create()) << "espeak-ng or its Japanese voice is missing"; }

  EspeakSpeech speech_{nullptr};
};

TEST_F(EspeakSpeechTest, NotationsBecomeAudibleSpeechOfPlausibleLength) {
  for (const char16_t* text : {u"おに'に/かな'ぼー", u"たなからぼたもち", u"ぬかに/くぎ",
                               u"あ'おわ/あ'いより/い'でて、あ'いより/あ'おし"}) {
    SpeechAudio audio = speech_.Synthesize(text);
    EXPECT_GT(audio.sampleRate, 8000) << ToUtf8(text);
    EXPECT_GT(Rms(audio.samples), 300.0) << ToUtf8(text);
    EXPECT_GT(audio.Seconds(), 0.5) << ToUtf8(text);
    EXPECT_LT(audio.Seconds(), 6.0) << ToUtf8(text);
  }
}

TEST_F(EspeakSpeechTest, PausesLengthenTheSpeech) {
  const double joined = speech_.Synthesize(u"かべにみみ'あり/しょうじにめ'あり").Seconds();
  const double paused = speech_.Synthesize(u"かべにみみ'あり。しょうじにめ'あり").Seconds();
  EXPECT_GT(paused, joined + 0.1);
}

TEST_F(EspeakSpeechTest, HigherSpeedSpeaksFaster) {
  const std::u16string notation = u"たなからぼたもち";
  const double slow = speech_.Synthesize(notation, 50).Seconds();
  const double normal = speech_.Synthesize(notation, 100).Seconds();
  const double fast = speech_.Synthesize(notation, 200).Seconds();
  EXPECT_GT(slow, normal * 1.2);
  EXPECT_LT(fast, normal * 0.8);
  // No speed means normal. espeak is not sample-exact from one run to the next.
  EXPECT_NEAR(speech_.Synthesize(notation, 0).Seconds(), normal, 0.02);
  // Beyond espeak's limits the rate is clamped; the speech is still there.
  EXPECT_GT(speech_.Synthesize(notation, std::numeric_limits<int>::max()).Seconds(), 0.3);
  EXPECT_NEAR(speech_.Synthesize(notation, -5).Seconds(), normal, 0.02);
}

TEST_F(EspeakSpeechTest, NothingSpeakableGivesNoAudio) {
  for (const char16_t* notation : {u"", u"'/、。ー", u"鬼金棒", u"ABC 123"}) {
    const SpeechAudio audio = speech_.Synthesize(notation);
    EXPECT_TRUE(audio.samples.empty()) << ToUtf8(notation);
    EXPECT_TRUE(audio.marks.empty()) << ToUtf8(notation);
  }
}

TEST_F(EspeakSpeechTest, SpeechSurvivesReleaseAndCreateAgain) {
  const double before = speech_.Synthesize(u"たま'に/きず").Seconds();
  speech_.Release();
  EXPECT_FALSE(speech_.IsCreated());
  EXPECT_TRUE(speech_.Synthesize(u"たま'に/きず").samples.empty());
  ASSERT_TRUE(speech_.Create());
  EXPECT_NEAR(speech_.Synthesize(u"たま'に/きず").Seconds(), before, 0.02);
}

TEST_F(EspeakSpeechTest, OnlyOneInstanceHoldsTheEngine) {
  EspeakSpeech second(nullptr);
  EXPECT_FALSE(second.Create());
  second.Release();  // must not free the first one's engine
  EXPECT_FALSE(speech_.Synthesize(u"たま'に/きず").samples.empty());
  speech_.Release();
  EXPECT_TRUE(second.Create());
}

TEST(EspeakSpeechLifecycle, ReleaseIsSafeWithoutCreateAndTwice) {
  EspeakSpeech speech(nullptr);
  speech.Release();
  speech.PlaySync(u"たま'に/きず", 100);  // not created: silent
  ASSERT_TRUE(speech.Create());
  EXPECT_TRUE(speech.Create());  // already created
  speech.Release();
  speech.Release();
}

TEST(EspeakSpeechLifecycle, UnknownVoiceFailsCreateAndFreesTheEngine) {
  EspeakSpeech speech(nullptr, "no-such-voice");
  EXPECT_FALSE(speech.Create());
  EXPECT_TRUE(speech.Synthesize(u"たま'に/きず").samples.empty());
  EspeakSpeech good(nullptr);
  EXPECT_TRUE(good.Create());
}

TEST(EspeakSpeechLifecycle, AVoiceWithoutAKnownFileIsFoundByItsLanguageCode) {
  // Japanese is loaded from its own voice file; any other code is looked up among all voices.
  for (const char* voice : {"ja", "en"}) {
    EspeakSpeech speech(nullptr, voice);
    ASSERT_TRUE(speech.Create()) << voice;
    EXPECT_FALSE(speech.Synthesize(u"たま'に/きず").samples.empty()) << voice;
    speech.Release();
  }
}

TEST(EspeakSpeechLifecycle, FolderWithoutEspeakDataFailsCreate) {
  // The engine loads its data once per process, so this runs in a fresh one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  soundtest::ScratchDir empty;
  EXPECT_EXIT(
      {
        EspeakSpeech speech(nullptr, "ja", empty.path().string());
        std::exit(speech.Create() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(EspeakSpeechLifecycle, DataFolderCannotChangeOnceLoaded) {
  {
    EspeakSpeech installed(nullptr);
    ASSERT_TRUE(installed.Create());
  }
  soundtest::ScratchDir other;
  EspeakSpeech speech(nullptr, "ja", other.path().string());
  EXPECT_FALSE(speech.Create());
}

TEST(EspeakSpeechPlayback, PlaySyncWaitsWhileTheSpeechPlaysAndLeavesTheChannelQuiet) {
  soundtest::UseDummyAudioDriver();
  auto audio = std::make_shared<SdlAudio>();
  ASSERT_TRUE(audio->IsOpen()) << audio->Failure();
  EspeakSpeech speech(audio);
  ASSERT_TRUE(speech.Create());
  const std::u16string notation = u"おに'に/かな'ぼー";
  const double seconds = speech.Synthesize(notation).Seconds();
  ASSERT_GT(seconds, 0.5);

  soundtest::FinishedSounds finished;
  // The dummy driver consumes samples in real time, so the speech takes its length to play;
  // the player waits on the steady clock. Only a lower bound: a busy machine may take longer.
  const auto start = std::chrono::steady_clock::now();
  speech.PlaySync(notation, 100);
  const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited.count(), 0.8 * seconds);
  EXPECT_EQ(finished.On(SdlAudio::kSpeechChannel), 1);
  EXPECT_EQ(finished.On(SdlAudio::kEffectsChannel), 0);
  EXPECT_EQ(Mix_Playing(SdlAudio::kSpeechChannel), 0);

  speech.PlaySync(u"'/", 100);  // nothing to say: nothing is played
  EXPECT_EQ(finished.Total(), 1);
}

TEST(EspeakSpeechPlayback, WithoutADeviceNothingIsSpoken) {
  soundtest::UseDummyAudioDriver();
  auto audio = std::make_shared<SdlAudio>();
  ASSERT_TRUE(audio->IsOpen()) << audio->Failure();
  EspeakSpeech speech(audio);
  ASSERT_TRUE(speech.Create());
  audio->Close();

  soundtest::WitnessMixer witness;
  ASSERT_TRUE(witness.IsOpen());
  soundtest::FinishedSounds finished;
  speech.PlaySync(u"おに'に/かな'ぼー", 100);  // its audio is closed
  speech.Release();
  EspeakSpeech unwired(nullptr);
  ASSERT_TRUE(unwired.Create());
  unwired.PlaySync(u"おに'に/かな'ぼー", 100);  // it has no audio at all
  EXPECT_EQ(finished.Total(), 0);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace
}  // namespace numabe
