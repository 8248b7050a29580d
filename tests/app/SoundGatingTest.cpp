// Sound effects and speech play only while the sound check box is ticked, tested at each call.
#include <gtest/gtest.h>

#include "host/GameFixture.h"
#include "scene/Utf.h"

namespace numabe {
namespace {

TEST(SoundGating, EffectsAndSpeechFollowTheSoundCheckBoxAtEachCall) {
  testhost::GameHost host;
  TForm1& f = host.Create();
  const std::string exe = host.folders.ExecutableFolder();

  f.PlaySoundEffect("Data/MojiIdo.wav");
  f.Speak(f.SpeakMoji[1]);
  ASSERT_EQ(host.sound.played, std::vector<std::string>{exe + "Data/MojiIdo.wav"});
  ASSERT_EQ(host.speech.spoken.size(), 1u);
  EXPECT_EQ(host.speech.spoken[0], f.SpeakMoji[1]);
  EXPECT_EQ(host.speech.speeds[0], 100);

  f.CheckBoxSound->Click();  // the player switches sound off
  ASSERT_FALSE(f.CheckBoxSound->Checked());
  f.PlaySoundEffect("Data/seikai.wav");
  f.Speak(f.SpeakMoji[2]);
  EXPECT_EQ(host.sound.played.size(), 1u);
  EXPECT_EQ(host.speech.spoken.size(), 1u);

  f.CheckBoxSound->Click();
  f.PlaySoundEffect("Data/kanzen.wav");
  EXPECT_EQ(host.sound.played.back(), exe + "Data/kanzen.wav");
}

TEST(SoundGating, SpeechLetsPendingEventsRunFirstSoTheWrittenFormIsDrawn) {
  testhost::GameHost host;
  TForm1& f = host.Create();
  const int pumpsBefore = host.pump.pumps;
  f.Speak(f.SpeakMoji[6]);
  EXPECT_EQ(host.pump.pumps, pumpsBefore + 1);
}

TEST(SoundGating, TheCatalogueNotationsReachTheSpeechEngineAsCp932Bytes) {
  testhost::GameHost host;
  TForm1& f = host.Create();
  // おに'に/かな'ぼー in CP932: hiragana are two bytes each, the apostrophe and slash one.
  EXPECT_EQ(f.SpeakMoji[1].size(), 2u * 7 + 3);
  EXPECT_EQ(f.SpeakMoji[1].substr(0, 2), "\x82\xa8");  // お
  EXPECT_EQ(f.SpeakMoji[1][4], '\'');
}

}  // namespace
}  // namespace numabe
