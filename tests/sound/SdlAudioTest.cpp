// The shared audio device opened at once or on a worker thread, and without a usable driver.
#include "sound/SdlAudio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

#include "SoundTestSupport.h"
#include "sound/SdlSoundEffects.h"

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

// Whether the mixer's device is open, asked of the mixer itself.
bool DeviceOpen() {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  return Mix_QuerySpec(&frequency, &format, &channels) != 0;
}

// Waits on the real clock for what a worker thread does; false after a bound no machine reaches.
bool Eventually(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// While nothing plays, the device rests (SDL's thread would otherwise mix silence dozens of times a
// second) and the next sound opens it again, played in full.
TEST(SdlAudioAtRest, TheDeviceClosesWhileNothingPlaysAndTheNextSoundOpensItAndPlaysOut) {
  soundtest::UseDummyAudioDriver();
  soundtest::ScratchDir dir;
  const std::string tone = (dir.path() / "tone.wav").string();
  constexpr double kSeconds = 0.3;
  soundtest::WriteFile(tone, MakeWav16Mono(soundtest::Tone(kSeconds, 440), 22050));
  auto audio = std::make_shared<SdlAudio>(SdlAudio::Opening::Now, std::vector<std::string>{}, nullptr, 0);
  ASSERT_TRUE(audio->IsOpen()) << audio->Failure();
  ASSERT_TRUE(Eventually([&] { return audio->Resting(); })) << "the device never rested";
  EXPECT_FALSE(DeviceOpen());
  EXPECT_TRUE(audio->IsOpen()) << "a resting device still plays";

  SdlSoundEffects effects(audio);
  soundtest::FinishedSounds finished;
  const auto started = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point ended;
  effects.Play(tone);
  EXPECT_EQ(audio->Openings(), 2);
  ASSERT_TRUE(Eventually([&] {
    if (finished.On(SdlAudio::kEffectsChannel) == 0) return false;
    ended = std::chrono::steady_clock::now();
    return true;
  })) << "the sound was lost";
  // Not cut short by a rest of no length: the device stays open while the sound plays.
  EXPECT_GE(std::chrono::duration<double>(ended - started).count(), kSeconds * 0.9);
  EXPECT_TRUE(Eventually([&] { return audio->Resting(); })) << "the device did not rest after the sound";

  // The same files play again on the device opened anew, from the sounds decoded before.
  effects.Play(tone);
  EXPECT_EQ(Mix_Playing(SdlAudio::kEffectsChannel), 1);
}

TEST(SdlAudioAtRest, WakeOpensARestingDeviceAheadOfTheSoundAndAFreeingUseLeavesItClosed) {
  soundtest::UseDummyAudioDriver();
  SdlAudio audio(SdlAudio::Opening::Now, {}, nullptr, 0);
  ASSERT_TRUE(audio.IsOpen()) << audio.Failure();
  ASSERT_TRUE(Eventually([&] { return audio.Resting(); }));
  {
    SdlAudio::Use freeing(audio, SdlAudio::Reopen::No);
    EXPECT_TRUE(freeing);
    EXPECT_FALSE(DeviceOpen()) << "freeing what the mixer loaded needs no device";
  }
  audio.Wake();
  EXPECT_TRUE(Eventually([&] { return audio.Openings() == 2; })) << "woken, the device did not open";
  EXPECT_TRUE(Eventually([&] { return audio.Resting(); })) << "nothing played: it rests again";
  audio.Close();
  SdlAudio::Use after(audio);
  EXPECT_FALSE(after) << "closed for good, nothing opens it";
}

TEST(SdlAudioAtRest, AUseHeldKeepsTheDeviceOpen) {
  soundtest::UseDummyAudioDriver();
  SdlAudio audio(SdlAudio::Opening::Now, {}, nullptr, 0);
  ASSERT_TRUE(audio.IsOpen()) << audio.Failure();
  SdlAudio::Use use(audio);
  ASSERT_TRUE(use);
  // The worker has had every chance to rest a device of no rest time: a held Use stops it.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(audio.Resting());
  EXPECT_TRUE(DeviceOpen());
}

}  // namespace
}  // namespace numabe
