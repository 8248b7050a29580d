// The shared audio device opened at once or on a worker thread, and without a usable driver.
#include "sound/SdlAudio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "SoundTestSupport.h"

namespace numabe {
namespace {

class SdlAudioOpening : public ::testing::TestWithParam<SdlAudio::Opening> {};

TEST_P(SdlAudioOpening, OpensTheMixerWithBothChannelsAndClosesIt) {
  soundtest::UseDummyAudioDriver();
  SdlAudio audio(GetParam());
  ASSERT_TRUE(audio.IsOpen()) << audio.Failure();
  EXPECT_TRUE(audio.Failure().empty());
  EXPECT_EQ(Mix_AllocateChannels(-1), 2);
  audio.Close();
  EXPECT_FALSE(audio.IsOpen());
  audio.Close();  // a second close does nothing
}

TEST_P(SdlAudioOpening, ADriverThatCannotOpenLeavesItClosedWithTheReason) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlAudio audio(GetParam());
  EXPECT_FALSE(audio.IsOpen());
  EXPECT_FALSE(audio.Failure().empty());
  soundtest::UseDummyAudioDriver();
}

TEST_P(SdlAudioOpening, DestroyedBeforeAnyUseItStillOpensAndClosesCleanly) {
  soundtest::UseDummyAudioDriver();
  { SdlAudio audio(GetParam()); }
  SdlAudio again(GetParam());  // the first left nothing open behind it
  EXPECT_TRUE(again.IsOpen()) << again.Failure();
}

INSTANTIATE_TEST_SUITE_P(NowAndInBackground, SdlAudioOpening,
                         ::testing::Values(SdlAudio::Opening::Now, SdlAudio::Opening::InBackground),
                         [](const auto& info) {
                           return info.param == SdlAudio::Opening::Now ? std::string("Now") : std::string("InBackground");
                         });

// The program's arrangement: the device opens once the window's first frame has let the gate go,
// or at once when a sound is wanted before that.
TEST(SdlAudioBehindAGate, OpensWhenTheGateOpens) {
  soundtest::UseDummyAudioDriver();
  auto gate = std::make_shared<StartGate>();
  SdlAudio audio(SdlAudio::Opening::InBackground, {}, gate);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "opened before its gate";
  gate->Open();
  // Asked after the gate is open: waits for the opening under way.
  EXPECT_TRUE(audio.IsOpen()) << audio.Failure();
}

TEST(SdlAudioBehindAGate, ASoundWantedBeforeTheGateOpensItAtOnce) {
  soundtest::UseDummyAudioDriver();
  auto gate = std::make_shared<StartGate>();
  SdlAudio audio(SdlAudio::Opening::InBackground, {}, gate);
  EXPECT_TRUE(audio.IsOpen()) << audio.Failure();  // would wait for ever on a shut gate
  EXPECT_TRUE(gate->IsOpen());
}

}  // namespace
}  // namespace numabe
