// Sound effects and speech: which file each event plays, and the sound check box gating every call.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "host/GameFixture.h"
#include "text/Utf.h"
#include "text/Cp932.h"

namespace numabe {
namespace {

TEST(GameSounds, EveryEventHasItsOwnShippedFile) {
  const std::pair<GameSound, std::string> expected[] = {
      {GameSound::KanaEaten, "Data/MojiIdo.wav"},   {GameSound::SolvedPerfectly, "Data/kanzen.wav"},
      {GameSound::Solved, "Data/seikai.wav"},       {GameSound::GameCleared, "Data/gameclear.wav"},
      {GameSound::Incorrect, "Data/fuseikai.wav"},  {GameSound::GameOver, "Data/gameover.wav"},
      {GameSound::NewQuestion, "Data/shutudai.wav"},
  };
  std::set<std::string> files;
  for (const auto& [sound, file] : expected) {
    EXPECT_EQ(SoundFile(sound), file);
    files.insert(file);
    // The build puts every effect beside the executable (the data dir ends in "Data/").
    EXPECT_TRUE(std::filesystem::is_regular_file(std::string(NUMABE_DATA_DIR) + (file.c_str() + 5))) << file;
  }
  EXPECT_EQ(files.size(), kGameSoundFiles.size());
}

TEST(SoundGating, EffectsAndSpeechFollowTheSoundCheckBoxAtEachCall) {
  testhost::GameHost host;
  TForm1& f = host.Create();
  const std::string exe = host.folders.ExecutableFolder();

  f.PlaySoundEffect(GameSound::KanaEaten);
  f.Speak(f.SpeakMoji[1]);
  ASSERT_EQ(host.sound.played, std::vector<std::string>{exe + "Data/MojiIdo.wav"});
  ASSERT_EQ(host.speech.spoken.size(), 1u);
  EXPECT_EQ(host.speech.spoken[0], f.SpeakMoji[1]);
  EXPECT_EQ(host.speech.speeds[0], 100);

  f.CheckBoxSound->Click();  // the player switches sound off
  ASSERT_FALSE(f.CheckBoxSound->Checked());
  f.PlaySoundEffect(GameSound::Solved);
  f.Speak(f.SpeakMoji[2]);
  EXPECT_EQ(host.sound.played.size(), 1u);
  EXPECT_EQ(host.speech.spoken.size(), 1u);

  f.CheckBoxSound->Click();
  f.PlaySoundEffect(GameSound::SolvedPerfectly);
  EXPECT_EQ(host.sound.played.back(), exe + "Data/kanzen.wav");
}

TEST(SoundGating, SpeechLetsPendingEventsRunFirstSoTheWrittenFormIsDrawn) {
  testhost::GameHost host;
  TForm1& f = host.Create();
  const int pumpsBefore = host.pump.pumps;
  f.Speak(f.SpeakMoji[6]);
  EXPECT_EQ(host.pump.pumps, pumpsBefore + 1);
}

TEST(SoundGating, NotationsReachTheSpeechEngineAsCp932Bytes) {
  testhost::GameHost host;
  TForm1& f = host.Create();
  // おに'に/かな'ぼー in CP932: hiragana and ー are two bytes each, the apostrophe and slash one.
  EXPECT_EQ(f.SpeakMoji[1].size(), 2u * 7 + 3);
  EXPECT_EQ(f.SpeakMoji[1].substr(0, 2), "\x82\xa8");  // お
  EXPECT_EQ(f.SpeakMoji[1][4], '\'');
  EXPECT_EQ(cp932::Decode(cp932::Encode(kTitleNotation)), kTitleNotation);
}

}  // namespace
}  // namespace numabe
