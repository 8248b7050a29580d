// SaveGame and LoadGame on the test host: the files a save writes and the game a load brings back.
#include <gtest/gtest.h>

#include "files/SavedGames.h"
#include "store/IniText.h"
#include "text/Cp932.h"

namespace numabe::files {
namespace {

using testhost::Game;
using testhost::GameHost;
using testhost::Looks;
using testhost::Probe;
namespace fs = std::filesystem;

// Sets the state of a game well into play, on a 5 x 5 board, with a few kana eaten.
void PlayInto(TForm1& f) {
  // SeikaiCount has to be set before PoseQuestion, because the board is laid for the progress
  // reached: with 7 here the question gets 4 x 4 leaves, while a fresh game gets 3 x 3. The other
  // counters are distinct non-zero values, so a field saved in the wrong place shows up in the
  // comparisons.
  testhost::ChangeState(f, [](TGameState& s) {
    s.SeikaiCount = 7;
    s.FuseikaiCount = 4;
    s.RenzokuFuseikaiCount = 3;
    s.Score = 23450;
    s.OldScore = 20000;
    s.OldFuseikaiCount = 2;
  });
  PoseQuestion(f);
  // EatInOrder edits the state directly, with no walk or flight, and leaves the snail on the last
  // leaf it emptied.
  EatInOrder(f, 3);
  // This second change must follow the eating, since it copies the snail's final position as the
  // leaf of the last eaten kana. The undo test below depends on the two being equal.
  testhost::ChangeState(f, [](TGameState& s) {
    s.UseHintCount = 2;
    s.YarinaoshiCount = 1;
    s.IdoMojiIchiTate = s.Mushi.Tate;
    s.IdoMojiIchiYoko = s.Mushi.Yoko;
  });
}

TEST(SaveGame, WritesEveryFieldOfTheGameIntoTheLevelsRecord) {
  GameHost host;
  TForm1& f = host.Create();
  PlayInto(f);
  // The box is checked on a first run, so unchecking it makes the saved IsSound differ from the
  // default.
  Probe(f).Use<scene::CheckBox>("CheckBoxSound").SetChecked(false);
  testhost::Probe(f).AwaitSave();
  Probe(f).SaveGame(Level::Easy);
  EXPECT_TRUE(Looks(f).IsSaved());
  // RecordIn fills a short file up with zeros, so the exact size is asserted before any field is
  // trusted.
  ASSERT_EQ(fs::file_size(host.DataFolder() / "record_easy.dat"), 1668u);
  const TDataRec rec = RecordIn(host.DataFolder() / "record_easy.dat");
  EXPECT_EQ(rec.SeikaiCount, 7);
  EXPECT_EQ(rec.FuseikaiCount, 4);
  EXPECT_EQ(rec.RenzokuFuseikaiCount, 3);
  EXPECT_EQ(rec.NN, 4);
  EXPECT_EQ(rec.LeafCount, 16);
  EXPECT_EQ(rec.MondaiCount, Game(f).MondaiCount);
  EXPECT_EQ(rec.MondaiNo, Game(f).MondaiNo);
  // Of the 16 leaves the start leaf carries no kana, which leaves 15, and PlayInto ate 3 of them.
  EXPECT_EQ(rec.LeafMojiCount, 12);
  EXPECT_EQ(rec.Mushi, Game(f).Mushi);
  EXPECT_EQ(rec.Score, 23450);
  EXPECT_EQ(rec.UseHintCount, 2);
  EXPECT_TRUE(rec.IsEasy);
  EXPECT_FALSE(rec.IsSound);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      const TMap& cell = Game(f).Map[r][c];
      // The first member of a saved cell is a marker: -1 for a leaf without a kana, otherwise the
      // same number as OldMojiNo. An uneaten third kana of proverb 0 is thus {3, 0, 3, false}, and
      // once eaten {-1, 0, 3, false}, so its place in the proverb survives.
      EXPECT_EQ(rec.RecordMap[r][c], (TSavedCell{cell.Moji.empty() ? -1 : cell.OldMojiNo, cell.OldMondaiNo,
                                                 cell.OldMojiNo, cell.HintHyoji}))
          << r << ',' << c;
    }
  }
  int used = 0;
  // ShutudaiSumi is indexed by proverb number, which starts at 1, so slot 0 is left out of the
  // count.
  for (int n = 1; n <= kCatalogueSize; ++n) used += rec.ShutudaiSumi[n] ? 1 : 0;
  EXPECT_EQ(used, Game(f).ShutudaiCount);
}

TEST(SaveGame, ASavedGameTheOwnerMadePrivateStaysPrivateAndANewOneGetsTheUsualPermissions) {
  GameHost host;
  TForm1& f = host.Create();
  PlayInto(f);
  Probe(f).SaveGame(Level::Easy);
  const auto all = fs::perms::all;
  // The mask keeps the nine permission bits; 0644 lets the owner write and everyone else only
  // read.
  EXPECT_EQ(static_cast<int>(fs::status(host.DataFolder() / "record_easy.dat").permissions() & all), 0644);
  // The player keeps the saved game to themselves; the next save replaces the file, not its rights.
  for (const char* name : {"record_easy.dat", "Settei_Easy.ini"})
    fs::permissions(host.DataFolder() / name, fs::perms::owner_read | fs::perms::owner_write);
  // One more kana makes the second save differ from the first. Without that, the check of
  // LeafMojiCount below could not tell a new file from the old one, and the permissions would
  // prove nothing.
  EatInOrder(f, 1);
  Probe(f).SaveGame(Level::Easy);
  ASSERT_EQ(RecordIn(host.DataFolder() / "record_easy.dat").LeafMojiCount, Game(f).LeafMojiCount)
      << "the save was written";
  for (const char* name : {"record_easy.dat", "Settei_Easy.ini"})
    EXPECT_EQ(fs::status(host.DataFolder() / name).permissions() & all, fs::perms::owner_read | fs::perms::owner_write)
        << name;
}

TEST(SaveGame, AnyLevelNameButEasyWritesTheHardFiles) {
  GameHost host;
  TForm1& f = host.Create();
  PlayInto(f);
  // The name in lower case is not taken for the easy level, so LevelOfName sends the save to the
  // hard files.
  Probe(f).SaveGame(LevelOfName(u"easy"));
  EXPECT_TRUE(fs::exists(host.DataFolder() / "record_hard.dat"));
  EXPECT_TRUE(fs::exists(host.DataFolder() / "Settei_Hard.ini"));
  EXPECT_FALSE(fs::exists(host.DataFolder() / "record_easy.dat"));
  EXPECT_FALSE(RecordIn(host.DataFolder() / "record_hard.dat").IsEasy);
}

TEST(SaveGame, ASmallBoardKeepsTheOtherCellsOfTheLevelsBuffer) {
  GameHost host;
  TForm1& f = host.Create();
  // Marks two cells of the hard buffer that lie outside a 3 x 3 board: one far off, and [0][3],
  // the first column past the edge. The save may overwrite only rows and columns 0 to 2.
  testhost::Probe(f).ChangeRecord(Level::Hard, [](TDataRec& rec) {
    rec.RecordMap[4][7] = TSavedCell{9, 8, 7, true};
    rec.RecordMap[0][3] = TSavedCell{1, 2, 3, false};
  });
  PoseQuestion(f);
  // On a board of side 4 the cell [0][3] would be in play and rightly overwritten, so the side is
  // a precondition of the checks below.
  ASSERT_EQ(Game(f).NN, 3);
  Probe(f).SaveGame(Level::Hard);
  const TDataRec rec = RecordIn(host.DataFolder() / "record_hard.dat");
  EXPECT_EQ(rec.RecordMap[4][7], (TSavedCell{9, 8, 7, true}));
  EXPECT_EQ(rec.RecordMap[0][3], (TSavedCell{1, 2, 3, false}));
}

TEST(SaveGame, WritesTheAnswerFieldsIntoTheSettingsFile) {
  GameHost host;
  TForm1& f = host.Create();
  PoseQuestion(f);
  // Set after PoseQuestion, so that the texts in the file are these and not the ones the new
  // question brings.
  testhost::ChangeState(f, [](TGameState& s) {
    s.KaitoranHyojiBun = u"ねこ";
    s.OldKaitoranHyojiBun = u"ね";
  });
  Probe(f).SaveGame(Level::Easy);
  // The text is compared byte for byte: code page 932 with two bytes for each kana, CRLF line
  // ends, and an empty line after each section, the last one included.
  EXPECT_EQ(Slurp(host.DataFolder() / "Settei_Easy.ini"),
            "[Kaitoran]\r\nStr=\x82\xcb\x82\xb1\r\n\r\n[OldKaitoran]\r\nStr=\x82\xcb\r\n\r\n");
}

TEST(SaveLoad, AGameInPlayComesBackExactly) {
  GameHost host;
  TForm1& f = host.Create();
  PlayInto(f);
  // Adds a hint in progress to the game, as PlayInto leaves none showing; Describe prints both the
  // flag of the cell and the blinking of its leaf.
  testhost::ChangeState(f, [](TGameState& s) {
    s.Map[0][0].HintHyoji = true;
    s.HintHyojichu = true;
  });
  const std::string saved = Describe(f);
  Probe(f).SaveGame(Level::Easy);

  // Another question replaces the board before the saved game is read back.
  testhost::ChangeState(f, [](TGameState& s) { s.SeikaiCount = 20; });
  // Posing at 20 solved questions replaces the board, the counters and the views, so a value
  // LoadGame forgets to restore stays different from the saved description.
  PoseQuestion(f);
  // LoadGame takes its data from the level's record in memory, not from the file, so the file's
  // content has to be put there first. Later tests use this to load records that were changed or
  // made up by hand.
  testhost::Probe(f).TakeRecord(Level::Easy, RecordIn(host.DataFolder() / "record_easy.dat"));
  Probe(f).LoadGame(Level::Easy);
  EXPECT_EQ(Describe(f), saved);
  EXPECT_FALSE(testhost::Probe(f).Loading());
  EXPECT_TRUE(Looks(f).Enabled().seikairei);
  EXPECT_TRUE(Looks(f).Enabled().hint);
  EXPECT_EQ(Looks(f).Message(), u"");
  // The label flashes because the loaded count of wrong answers in a row is 3.
  EXPECT_TRUE(Looks(f).ShownLabels().renzokuFlashing);
}

TEST(SaveLoad, TheLastProverbsKanaAreRebuiltAfterTheHeadInTheAnswerField) {
  // Find a seed whose first question has a head in the answer field.
  for (uint32_t seed = 1; seed < 200; ++seed) {
    GameHost host(seed);
    TForm1& f = host.Create();
    PoseQuestion(f);
    // A count of 0 means that the answer field starts empty, which would leave nothing to test
    // with this seed.
    if (Game(f).OldKaitoranMojiCount == 0) continue;
    // With one kana eaten the answer field holds the head followed by that kana, so the load has
    // to join the two in the right order.
    EatInOrder(f, 1);
    const std::string saved = Describe(f);
    Probe(f).SaveGame(Level::Easy);
    Probe(f).ResetMojiViews();
    testhost::Probe(f).TakeRecord(Level::Easy, RecordIn(host.DataFolder() / "record_easy.dat"));
    Probe(f).LoadGame(Level::Easy);
    EXPECT_EQ(Describe(f), saved) << "seed " << seed;
    // One fitting seed is enough. If none of the 199 has a head, the test fails below instead of
    // passing without having checked anything.
    return;
  }
  FAIL() << "no question with a head in the answer field";
}

TEST(SaveLoad, HintsPaidForBeyondTheFreeOnesShowNoneLeftAsInPlay) {
  GameHost host;
  TForm1& f = host.Create();
  PlayInto(f);
  // The free hints equal the side of the board, here 4. With 6 used the difference is -2, which
  // the label must show as 00 while the count itself stays 6.
  testhost::ChangeState(f, [](TGameState& s) { s.UseHintCount = s.NN + 2; });
  Probe(f).SaveGame(Level::Easy);
  testhost::Probe(f).TakeRecord(Level::Easy, RecordIn(host.DataFolder() / "record_easy.dat"));
  Probe(f).LoadGame(Level::Easy);
  EXPECT_EQ(Game(f).UseHintCount, Game(f).NN + 2);
  EXPECT_EQ(Looks(f).ShownLabels().hint, u"ヒント:00");
}

TEST(SaveLoad, AGameResumedAtTheEndOfTheTitleShowsItsLabelsAsInPlay) {
  GameHost first;
  TForm1& played = first.Create();
  PlayInto(played);
  Probe(played).SaveGame(Level::Easy);

  GameHost host;
  // copy_file does not make folders, and the files must be in place before Create, which reads the
  // records at start-up.
  fs::create_directories(host.DataFolder());
  for (const char* name : {"record_easy.dat", "Settei_Easy.ini"}) {
    fs::copy_file(first.DataFolder() / name, host.DataFolder() / name);
  }
  TForm1& f = host.Create();
  host.FinishTitle();  // the offer to go on is answered Yes
  ASSERT_EQ(host.dialogs.questions.size(), 1u);
  // Four free hints on the 4 x 4 board less the 2 that PlayInto used.
  EXPECT_EQ(Looks(f).ShownLabels().hint, u"ヒント:02");
  EXPECT_EQ(Looks(f).ShownLabels().score, u"得点:023450");
  EXPECT_EQ(Looks(f).ShownLabels().seikai, u"正解:07");
  EXPECT_EQ(Looks(f).ShownLabels().renzoku, u"連続不正解:03");
  EXPECT_TRUE(Looks(f).ShownLabels().renzokuFlashing);
  EXPECT_TRUE(Looks(f).Enabled().hint);
}

TEST(SaveLoad, AHigherRecordHighScoreRaisesTheHighScoreButNotItsLabel) {
  GameHost host;
  TForm1& f = host.Create();
  PlayInto(f);
  Probe(f).SaveGame(Level::Easy);
  testhost::Probe(f).TakeRecord(Level::Easy, RecordIn(host.DataFolder() / "record_easy.dat"));
  // Only the record in memory is changed; the running game still has its own lower high score
  // until the load.
  testhost::Probe(f).ChangeRecord(Level::Easy, [&](TDataRec& rec) { rec.HighScore = 99000; });
  const std::u16string label = Looks(f).ShownLabels().highScore;
  Probe(f).LoadGame(Level::Easy);
  EXPECT_EQ(Game(f).HighScore, 99000);
  EXPECT_EQ(Looks(f).ShownLabels().highScore, label);
  // A lower high score in a record must not pull the current one down, so 99000 stays after
  // loading 5.
  testhost::Probe(f).ChangeRecord(Level::Easy, [&](TDataRec& rec) { rec.HighScore = 5; });
  Probe(f).LoadGame(Level::Easy);
  EXPECT_EQ(Game(f).HighScore, 99000);
}

TEST(SaveLoad, TheKanaEatenBeforeTheSaveCanBeTakenBackAfterTheLoadWhenTheSnailStandsOnItsLeaf) {
  GameHost host;
  TForm1& f = host.Create();
  PlayInto(f);
  // The undo is allowed here because PlayInto left the snail on the leaf it recorded as last
  // eaten; LoadGame compares these two positions.
  testhost::ChangeState(f, [](TGameState& s) { s.YarinaoshiEnabled = true; });
  Probe(f).SaveGame(Level::Easy);
  EXPECT_TRUE(RecordIn(host.DataFolder() / "record_easy.dat").YarinaoshiEnabled);
  testhost::Probe(f).TakeRecord(Level::Easy, RecordIn(host.DataFolder() / "record_easy.dat"));
  Probe(f).LoadGame(Level::Easy);
  EXPECT_TRUE(Game(f).YarinaoshiEnabled);
  EXPECT_TRUE(Looks(f).Enabled().undo);

  // A record whose last eaten leaf is not the snail's does not say which kana to take back.
  testhost::Probe(f).ChangeRecord(Level::Easy,
                                  [&](TDataRec& rec) { rec.IdoMojiIchiYoko = (rec.Mushi.Yoko + 1) % Game(f).NN; });
  // The shifted column stays on the board and still differs from the snail's: on side 4, column 1
  // becomes 2 and column 3 wraps to 0. The undo must now be off in both the state and the button.
  Probe(f).LoadGame(Level::Easy);
  EXPECT_FALSE(Game(f).YarinaoshiEnabled);
  EXPECT_FALSE(Looks(f).Enabled().undo);
}

TEST(SaveLoad, AGameSavedWhileAKanaFlewTakesMovesAgain) {
  GameHost host;
  TForm1& f = host.Create();
  PlayInto(f);
  // Mushi.Ido is false while the snail may not move. No flight is running after a load to set it
  // again, so a game restored with false would never accept a click.
  testhost::ChangeState(f, [](TGameState& s) { s.Mushi.Ido = false; });
  Probe(f).SaveGame(Level::Easy);
  testhost::Probe(f).TakeRecord(Level::Easy, RecordIn(host.DataFolder() / "record_easy.dat"));
  Probe(f).LoadGame(Level::Easy);
  EXPECT_TRUE(Game(f).Mushi.Ido);
}

TEST(SaveLoad, TheTitleBoardLoadsAsAGameWaitingForItsFirstQuestion) {
  GameHost host;
  TForm1& f = host.Create();
  testhost::Probe(f).EndTitle();  // no question has been posed yet
  // Empties the eight leaves around the start leaf, so that the title board is saved with no kana
  // left.
  EatInOrder(f, 8);
  Probe(f).SaveGame(Level::Easy);
  const TDataRec rec = RecordIn(host.DataFolder() / "record_easy.dat");
  // All slots zero means that no question has been posed, and this is how the record tells the
  // title board from a finished question.
  EXPECT_EQ(rec.MondaiNo, (std::array<int32_t, kRecordSlots>{}));

  // Puts a larger board and a lit button in the way, so the checks below pass only if LoadGame
  // itself shrinks the board to 3 and turns the button off.
  PlayInto(f);
  Probe(f).Use<scene::Button>("BtnSeikairei").SetEnabled(true);
  testhost::Probe(f).TakeRecord(Level::Easy, rec);
  Probe(f).LoadGame(Level::Easy);
  EXPECT_FALSE(Looks(f).Enabled().seikairei);
  EXPECT_EQ(Looks(f).Message(), u"[出題]ボタンを押せばゲームが始まります。");
  EXPECT_EQ(Game(f).NN, 3);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(Game(f).Map[r][c].Moji, u"");
}

TEST(SaveLoad, AFinishedGameAtTheGeniusLevelShowsItsMessage) {
  GameHost host;
  TForm1& f = host.Create();
  // A question of one proverb of eight kana, all eaten, laid row by row after the start leaf.
  int32_t eightKana = 1;
  while (CharCount(Looks(f).Q(eightKana)) != 8) ++eightKana;
  TDataRec rec = TitleBoardRecord();
  rec.MondaiCount = 1;
  rec.MondaiNo[0] = eightKana;
  // Numbers the kana row by row around the start leaf, which keeps the values from
  // TitleBoardRecord: [0][1] is kana 1, [1][2] is 1 * 3 + 2 = 5 and [2][2] is 8, the last of the
  // eight.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (r + c > 0) rec.RecordMap[r][c] = TSavedCell{-1, 0, r * 3 + c, false};
  // Overrides the 1 from TitleBoardRecord: all eight kana were on the board, so none stands as a
  // head in the answer field.
  rec.OldKaitoranMojiCount = 0;
  rec.SeikaiCount = 30;
  rec.GameClear = true;
  rec.IsEasy = true;
  testhost::Probe(f).TakeRecord(Level::Easy, rec);
  Probe(f).LoadGame(Level::Easy);
  EXPECT_TRUE(Looks(f).Shown().tensai);
  EXPECT_TRUE(Looks(f).Checked().tensai);
  EXPECT_FALSE(Looks(f).Enabled().levels);
  EXPECT_EQ(Looks(f).Message(), u"天才級の問題に挑戦するには[出題]ボタンを押してください。\r\n"
                              u"最初から始めるには[天才級]のチェックを外してください。");
}

TEST(SaveLoad, ABufferThatFailsTheRecordCheckIsToldAndChangesNothing) {
  GameHost host;
  TForm1& f = host.Create();
  PlayInto(f);
  const std::string before = Describe(f);
  TDataRec rec = TitleBoardRecord();
  // A side of 12 is out of range for the record check, while the rest comes from a sound record.
  rec.NN = 12;
  testhost::Probe(f).TakeRecord(Level::Hard, rec);
  Probe(f).LoadGame(Level::Hard);
  // The comparison covers the board, counters and labels, so a load that stops halfway would be
  // noticed.
  EXPECT_EQ(Describe(f), before);
  EXPECT_EQ(host.dialogs.messages.back(), u"保存されたゲームの記録が壊れているため、読み込みませんでした。");
  EXPECT_FALSE(testhost::Probe(f).Loading());
}

}  // namespace
}  // namespace numabe::files
