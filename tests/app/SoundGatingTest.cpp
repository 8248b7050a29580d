// Sound effects and speech: which file each event plays, and the sound check box gating every call.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "host/GameFixture.h"
#include "text/Cp932.h"
#include "text/Utf.h"

namespace numabe {
namespace {

using testhost::Game;
using testhost::Looks;
using testhost::Probe;
using testhost::Rules;

// Compares the path given by SoundFile for seven events with a literal table and checks that the
// file exists in the data folder.
TEST(GameSounds, EveryEventHasItsOwnShippedFile) {
  // Paths here must start with the five characters "Data/", because the existence check skips them
  // with + 5: "Data/kanzen.wav" is looked up as NUMABE_DATA_DIR followed by "kanzen.wav".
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
  // Two events sharing a file would shrink the set, and an entry added to kGameSoundFiles without
  // a row above would leave it too small, so either change fails here.
  EXPECT_EQ(files.size(), kGameSoundFiles.size());
}

// Runs the same calls with the box on, off and on again, against one window, to show that the
// setting is read at the moment of the call.
TEST(SoundGating, EffectsAndSpeechFollowTheSoundCheckBoxAtEachCall) {
  testhost::GameHost host;
  TForm1& f = host.Create();
  const std::string exe = host.folders.ExecutableFolder();

  Probe(f).PlaySoundEffect(GameSound::KanaEaten);
  Probe(f).Speak(Looks(f).SpeakMoji(1));
  ASSERT_EQ(host.sound.played, std::vector<std::string>{exe + "Data/MojiIdo.wav"});
  ASSERT_EQ(host.speech.spoken.size(), 1u);
  EXPECT_EQ(host.speech.speeds[0], 100);

  Probe(f).Press("CheckBoxSound");  // the player switches sound off
  ASSERT_FALSE(Looks(f).Checked().sound);
  Probe(f).PlaySoundEffect(GameSound::Solved);
  Probe(f).Speak(Looks(f).SpeakMoji(2));
  Probe(f).Speak(kTitleNotation);
  // Both counts are still those of the first phase, so the three muted calls added nothing.
  EXPECT_EQ(host.sound.played.size(), 1u);
  EXPECT_EQ(host.speech.spoken.size(), 1u);

  // Muted calls are dropped, not kept for later: after this press the speech count goes from 1 to
  // 2, where replaying the two muted texts would give 4.
  Probe(f).Press("CheckBoxSound");
  Probe(f).PlaySoundEffect(GameSound::SolvedPerfectly);
  Probe(f).Speak(kTitleNotation);
  EXPECT_EQ(host.sound.played.back(), exe + "Data/kanzen.wav");
  EXPECT_EQ(host.speech.spoken.size(), 2u);
}

TEST(SoundGating, SpeechLetsPendingEventsRunFirstSoTheWrittenFormIsDrawn) {
  testhost::GameHost host;
  TForm1& f = host.Create();
  // The baseline is taken after Create so that pumping done during start-up does not count; each
  // Speak must then add exactly one.
  const int pumpsBefore = host.pump.pumps;
  Probe(f).Speak(Looks(f).SpeakMoji(6));
  EXPECT_EQ(host.pump.pumps, pumpsBefore + 1);
  Probe(f).Speak(kTitleNotation);
  EXPECT_EQ(host.pump.pumps, pumpsBefore + 2);
}

TEST(SoundGating, CatalogueNotationsReachTheSpeechEngineDecodedOnce) {
  testhost::GameHost host;
  TForm1& f = host.Create();
  // The window keeps the catalogue's notations as CP932 bytes: おに'に/かな'ぼー has seven kana
  // of two bytes each, and the apostrophes and the slash of one byte.
  ASSERT_EQ(Looks(f).SpeakMoji(1).size(), 2u * 7 + 3);
  Probe(f).Speak(Looks(f).SpeakMoji(1));
  // SpeakMoji counts from 1, so this call and the one before cover both ends of the catalogue.
  Probe(f).Speak(Looks(f).SpeakMoji(kCatalogueSize));
  Probe(f).Speak(kTitleNotation);
  const std::vector<std::u16string> expected = {u"おに'に/かな'ぼー", u"ひかれものの/こうた", u"ぬまべのとか'げさん"};
  EXPECT_EQ(host.speech.spoken, expected);
}

TEST(SoundGating, BytesThatAreNotCp932SayNothing) {
  testhost::GameHost host;
  TForm1& f = host.Create();
  Probe(f).Speak(std::string("\x82"));  // a lead byte cut off
  // A valid notation with a broken tail is dropped whole; the readable part is not spoken either.
  Probe(f).Speak(Looks(f).SpeakMoji(1) + "\x82");
  EXPECT_TRUE(host.speech.spoken.empty());
}

TEST(SoundGating, TheTitleDemonstrationSpeaksTheGameNameWithItsAccent) {
  testhost::GameHost host;
  host.Create();
  host.FinishTitle();
  // Comparing the whole list also proves that the name is spoken once and that nothing else is
  // said during the title.
  EXPECT_EQ(host.speech.spoken, std::vector<std::u16string>{u"ぬまべのとか'げさん"});
}

// Plays examples under successive seeds until both kinds of proverb have turned up, and compares
// the spoken texts with the built-in proverbs of each question.
TEST(SoundGating, SpelledProverbsAreSpokenFromTheCatalogueAndExtraProverbsNever) {
  // As many extra proverbs as built-in ones, so that the example playback soon spells both.
  std::u16string file;
  // The proverb pairs start after 14 lines of explanation; the TuikaJukugos check below confirms
  // that these lines are not counted as proverbs.
  for (int i = 1; i <= 14; ++i) file += u"説明\r\n";
  for (int i = 0; i < kCatalogueSize; ++i) {
    std::u16string reading = u"ついかのは";
    // Appends the base-5 digits of i, lowest first, so that each reading is different: 7 gives
    // digits 2 and 1, hence うい, and 0 leaves the bare prefix.
    for (int k = i; k > 0; k /= 5) reading += u"あいうえお"[k % 5];
    file += u"追加" + reading + u"\r\n" + reading + u"\r\n";
  }
  int extras = 0;
  int builtIns = 0;
  for (uint32_t seed = 1; seed <= 40 && (extras == 0 || builtIns == 0); ++seed) {
    testhost::GameHost host(seed);
    std::filesystem::create_directories(host.DataFolder());
    // The file must be in place before Create, which loads the extra proverbs.
    std::ofstream(host.DataFolder() / "NewTuikamondai.txt", std::ios::binary) << cp932::Encode(file);
    TForm1& f = host.Create();
    ASSERT_EQ(Rules(f).TuikaJukugos, kCatalogueSize);
    host.FinishTitle();
    // Removes the game name spoken by the title, which would otherwise count as an unexpected
    // text.
    host.speech.spoken.clear();
    Probe(f).Press("BtnShutudai");
    Probe(f).Press("BtnSeikairei");
    // The step limit keeps a playback that never ends from hanging the test; the assertion after
    // the loop reports it.
    for (int i = 0; i < 3000 && Game(f).SeikaiReiHyoji; ++i) host.Advance(100);
    ASSERT_FALSE(Game(f).SeikaiReiHyoji) << "the example playback did not end";
    ASSERT_EQ(Rules(f).SeikaireiHyojibunCount, Game(f).MondaiCount) << "the playback did not spell every proverb";

    // A multiset ignores the order in which the playback spells the proverbs but still notices one
    // spoken twice or left out.
    std::multiset<std::u16string> expected;
    for (int slot = 0; slot < Game(f).MondaiCount; ++slot) {
      const int n = Game(f).MondaiNo[slot];
      // Numbers 1 to kCatalogueSize are built-in proverbs and larger ones are extras, hence n - 1
      // as the catalogue index.
      if (n > kCatalogueSize) {
        ++extras;
      } else {
        ++builtIns;
        expected.insert(std::u16string(BuiltInCatalogue()[n - 1].SpeakMoji));
      }
    }
    EXPECT_EQ(std::multiset<std::u16string>(host.speech.spoken.begin(), host.speech.spoken.end()), expected)
        << "seed " << seed;
  }
  // Without these two checks the test could pass after seeing one kind of proverb alone.
  EXPECT_GT(extras, 0) << "no question drew an extra proverb";
  EXPECT_GT(builtIns, 0) << "no question drew a built-in proverb";
}

}  // namespace
}  // namespace numabe
