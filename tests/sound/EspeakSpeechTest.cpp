// The real espeak-ng engine: what it makes of the notations, and its life cycle.
#include "sound/EspeakSpeech.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <limits>

#include "SoundTestSupport.h"
#include "text/Utf.h"
#include "text/Cp932.h"

namespace numabe {
namespace {

using soundtest::Rms;

std::string Notation(std::u16string_view text) { return cp932::Encode(text); }

class EspeakSpeechTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(speech_.Create()) << "espeak-ng or its Japanese voice is missing"; }

  EspeakSpeech speech_{nullptr};
};

TEST_F(EspeakSpeechTest, NotationsBecomeAudibleSpeechOfPlausibleLength) {
  for (const char16_t* text : {u"おに'に/かな'ぼー", u"たなからぼたもち", u"ぬかに/くぎ",
                               u"あ'おわ/あ'いより/い'でて、あ'いより/あ'おし"}) {
    SpeechAudio audio = speech_.Synthesize(Notation(text));
    EXPECT_GT(audio.sampleRate, 8000) << ToUtf8(text);
    EXPECT_GT(Rms(audio.samples), 300.0) << ToUtf8(text);
    EXPECT_GT(audio.Seconds(), 0.5) << ToUtf8(text);
    EXPECT_LT(audio.Seconds(), 6.0) << ToUtf8(text);
  }
}

TEST_F(EspeakSpeechTest, MarksOfTheNotationAreNotReadAloud) {
  // Read literally, ' and / would add a pause and the English word "slash".
  const double marked = speech_.Synthesize(Notation(u"おに'に/かな'ぼー")).Seconds();
  const double plain = speech_.Synthesize(Notation(u"おにに/かなぼー")).Seconds();
  EXPECT_NEAR(marked, plain, 0.05);
}

TEST_F(EspeakSpeechTest, PausesLengthenTheSpeech) {
  const double joined = speech_.Synthesize(Notation(u"かべにみみあり/しょうじにめあり")).Seconds();
  const double paused = speech_.Synthesize(Notation(u"かべにみみあり。しょうじにめあり")).Seconds();
  EXPECT_GT(paused, joined + 0.1);
}

TEST_F(EspeakSpeechTest, HigherSpeedSpeaksFaster) {
  const std::string notation = Notation(u"たなからぼたもち");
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
  for (const std::string& notation : {std::string(), Notation(u"'/、。ー"), std::string("\x82"),
                                      Notation(u"鬼に金棒").substr(0, 2)}) {
    EXPECT_TRUE(speech_.Synthesize(notation).samples.empty());
  }
}

TEST_F(EspeakSpeechTest, SpeechSurvivesReleaseAndCreateAgain) {
  const double before = speech_.Synthesize(Notation(u"たまにきず")).Seconds();
  speech_.Release();
  EXPECT_FALSE(speech_.IsCreated());
  EXPECT_TRUE(speech_.Synthesize(Notation(u"たまにきず")).samples.empty());
  ASSERT_TRUE(speech_.Create());
  EXPECT_NEAR(speech_.Synthesize(Notation(u"たまにきず")).Seconds(), before, 0.02);
}

TEST_F(EspeakSpeechTest, OnlyOneInstanceHoldsTheEngine) {
  EspeakSpeech second(nullptr);
  EXPECT_FALSE(second.Create());
  second.Release();  // must not free the first one's engine
  EXPECT_FALSE(speech_.Synthesize(Notation(u"たまにきず")).samples.empty());
  speech_.Release();
  EXPECT_TRUE(second.Create());
}

TEST(EspeakSpeechLifecycle, ReleaseIsSafeWithoutCreateAndTwice) {
  EspeakSpeech speech(nullptr);
  speech.Release();
  speech.PlaySync(Notation(u"たまにきず"), 100);  // not created: silent
  ASSERT_TRUE(speech.Create());
  EXPECT_TRUE(speech.Create());  // already created
  speech.Release();
  speech.Release();
}

TEST(EspeakSpeechLifecycle, UnknownVoiceFailsCreateAndFreesTheEngine) {
  EspeakSpeech speech(nullptr, "no-such-voice");
  EXPECT_FALSE(speech.Create());
  EXPECT_TRUE(speech.Synthesize(Notation(u"たまにきず")).samples.empty());
  EspeakSpeech good(nullptr);
  EXPECT_TRUE(good.Create());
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

TEST(EspeakSpeechPlayback, PlaySyncOnTheDummyDriverEndsWithTheSpeechChannelQuiet) {
  soundtest::UseDummyAudioDriver();
  auto audio = std::make_shared<SdlAudio>();
  ASSERT_TRUE(audio->IsOpen()) << audio->Failure();
  EspeakSpeech speech(audio);
  ASSERT_TRUE(speech.Create());
  speech.PlaySync(Notation(u"おに'に/かな'ぼー"), 100);
  EXPECT_EQ(Mix_Playing(SdlAudio::kSpeechChannel), 0);
  speech.PlaySync(Notation(u"'/"), 100);  // nothing to say
  EXPECT_EQ(Mix_Playing(SdlAudio::kSpeechChannel), 0);
}

}  // namespace
}  // namespace numabe
