// Sound effects and speech: which file each event plays, and the sound check box gating every call.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "host/GameFixture.h"
#include "text/Utf.h"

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
  EXPECT_EQ(host.speech.speeds[0], 100);

  f.CheckBoxSound->Click();  // the player switches sound off
  ASSERT_FALSE(f.CheckBoxSound->Checked());
  f.PlaySoundEffect(GameSound::Solved);
  f.Speak(f.SpeakMoji[2]);
  f.Speak(kTitleNotation);
  EXPECT_EQ(host.sound.played.size(), 1u);
  EXPECT_EQ(host.speech.spoken.size(), 1u);

  f.CheckBoxSound->Click();
  f.PlaySoundEffect(GameSound::SolvedPerfectly);
  f.Speak(kTitleNotation);
  EXPECT_EQ(host.sound.played.back(), exe + "Data/kanzen.wav");
  EXPECT_EQ(host.speech.spoken.size(), 2u);
}

TEST(SoundGating, SpeechLetsPendingEventsRunFirstSoTheWrittenFormIsDrawn) {
  testhost::GameHost host;
  TForm1& f = host.Create();
  const int pumpsBefore = host.pump.pumps;
  f.Speak(f.SpeakMoji[6]);
  EXPECT_EQ(host.pump.pumps, pumpsBefore + 1);
  f.Speak(kTitleNotation);
  EXPECT_EQ(host.pump.pumps, pumpsBefore + 2);
}

TEST(SoundGating, CatalogueNotationsReachTheSpeechEngineDecodedOnce) {
  testhost::GameHost host;
  TForm1& f = host.Create();
  // The window keeps the catalogue's notations as CP932 bytes: おに'に/かな'ぼー has seven kana
  // of two bytes each, and the apostrophes and the slash of one byte.
  ASSERT_EQ(f.SpeakMoji[1].size(), 2u * 7 + 3);
  f.Speak(f.SpeakMoji[1]);
  f.Speak(f.SpeakMoji[kCatalogueSize]);
  f.Speak(kTitleNotation);
  const std::vector<std::u16string> expected = {u"おに'に/かな'ぼー", u"ひかれものの/こうた", u"ぬまべのとか'げさん"};
  EXPECT_EQ(host.speech.spoken, expected);
}

TEST(SoundGating, BytesThatAreNotCp932SayNothing) {
  testhost::GameHost host;
  TForm1& f = host.Create();
  f.Speak(std::string("\x82"));  // a lead byte cut off
  f.Speak(f.SpeakMoji[1] + "\x82");
  EXPECT_TRUE(host.speech.spoken.empty());
}

}  // namespace
}  // namespace numabe
