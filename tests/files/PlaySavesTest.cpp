// Saving in play: after every judged question, and the resume offer at the real end of the title.
#include <gtest/gtest.h>

#include "files/SavedGames.h"

namespace numabe::files {
namespace {

using testhost::Game;
using testhost::GameHost;
using testhost::Looks;
using testhost::Probe;

// Plays questions by clicks on a GameHost, then reads the saved record back from the data folder
// and compares it with the live game state. The last two tests imitate closing and starting again:
// an inner host plays and saves, its record and settings file are copied into the outer host's
// data folder, and only then is the outer window created. That order matters, because the offer to
// resume depends on the files that are there when the title ends.
TEST(PlaySaves, EveryJudgedQuestionIsSavedForItsLevel) {
  GameHost host;
  TForm1& f = host.Create();
  host.FinishTitle();
  PressShutudai(host);
  SolveByClicks(host);
  ASSERT_EQ(Game(f).SeikaiCount, 1);
  TDataRec rec = RecordIn(host.DataFolder() / "record_easy.dat");
  EXPECT_EQ(rec.SeikaiCount, 1);
  EXPECT_EQ(rec.Score, Game(f).Score);
  EXPECT_EQ(rec.LeafMojiCount, 0);
  EXPECT_TRUE(rec.Clear);

  PressShutudai(host);
  SolveByClicks(host);
  ASSERT_EQ(Game(f).SeikaiCount, 2);
  rec = RecordIn(host.DataFolder() / "record_easy.dat");
  EXPECT_EQ(rec.SeikaiCount, 2);
  EXPECT_EQ(rec.MondaiNo, Game(f).MondaiNo);
  EXPECT_EQ(rec.Score, Game(f).Score);
}

// Eats the board in an order of its own: always the last leaf, row by row, that the snail can reach.
void EatOutOfOrder(GameHost& host) {
  TForm1& f = *host.form;
  while (Game(f).LeafMojiCount > 0) {
    bool ate = false;
    // Cells are numbered with 9 to a row whatever the board size, so columns from NN on are
    // skipped. With NN = 3, k starts at 26 (row 2, column 8) and the first cell tried is k = 20,
    // row 2, column 2.
    for (int k = Game(f).NN * 9 - 1; k >= 0 && !ate; --k) {
      const int r = k / 9, c = k % 9;
      if (c >= Game(f).NN || Game(f).Map[r][c].Moji.empty()) continue;
      const int before = Game(f).LeafMojiCount;
      EatByClick(host, r, c);
      // A click on a leaf out of reach leaves the count as it was, and the scan goes on to the
      // next lower cell.
      ate = Game(f).LeafMojiCount < before;
    }
    // Without this the outer loop would never end on a stuck board. The assertion leaves only this
    // helper, so the caller still checks the result itself.
    ASSERT_TRUE(ate) << "no leaf could be eaten";
  }
}

TEST(PlaySaves, AnIncorrectlyAnsweredQuestionIsSavedToo) {
  GameHost host;
  TForm1& f = host.Create();
  host.FinishTitle();
  Probe(f).Press("RadioButtonHard");  // the hard level: a new game at once
  EatOutOfOrder(host);
  ASSERT_EQ(Game(f).FuseikaiCount, 1);
  const TDataRec rec = RecordIn(host.DataFolder() / "record_hard.dat");
  EXPECT_EQ(rec.FuseikaiCount, 1);
  EXPECT_EQ(rec.RenzokuFuseikaiCount, 1);
  EXPECT_EQ(rec.SeikaiCount, 0);
  EXPECT_FALSE(rec.IsEasy);
}

TEST(PlaySaves, AJudgedQuestionLoadsAsAGameWaitingForItsNextQuestion) {
  GameHost host;
  {
    GameHost first;
    TForm1& f = first.Create();
    first.FinishTitle();
    PressShutudai(first);
    SolveByClicks(first);
    WriteBytes(host.DataFolder() / "record_easy.dat", Slurp(first.DataFolder() / "record_easy.dat"));
    WriteBytes(host.DataFolder() / "Settei_Easy.ini", Slurp(first.DataFolder() / "Settei_Easy.ini"));
    ASSERT_EQ(Game(f).SeikaiCount, 1);
  }
  TForm1& f = host.Create();
  host.FinishTitle();
  EXPECT_EQ(host.dialogs.questions, std::vector<std::u16string>{u"前回の続きからゲームを始めますか？"});
  EXPECT_EQ(Game(f).SeikaiCount, 1);
  EXPECT_EQ(Looks(f).Message(), u"[出題]ボタンを押せばゲームが始まります。");
  EXPECT_TRUE(Looks(f).Enabled().shutudai);
  PressShutudai(host);
  // One below LeafCount is a newly posed question before any click, so the judged board was not
  // brought back.
  EXPECT_EQ(Game(f).LeafMojiCount, Game(f).LeafCount - 1);
  EXPECT_EQ(Game(f).SeikaiCount, 1);
}

TEST(PlaySaves, AQuestionLeftMidwayIsResumedAtTheTitleEndAndPlaysOn) {
  GameHost host;
  std::string game;
  {
    GameHost first;
    TForm1& f = first.Create();
    first.FinishTitle();
    PressShutudai(first);
    EatFirstByClicks(first, 3);
    ASSERT_TRUE(f.FormCloseQuery());
    // Taken after the close, so it describes the state that was saved.
    game = Describe(f);
    WriteBytes(host.DataFolder() / "record_easy.dat", Slurp(first.DataFolder() / "record_easy.dat"));
    WriteBytes(host.DataFolder() / "Settei_Easy.ini", Slurp(first.DataFolder() / "Settei_Easy.ini"));
  }
  TForm1& f = host.Create();
  host.FinishTitle();
  EXPECT_EQ(Describe(f), game);
  EXPECT_FALSE(Looks(f).Shown().title);
  SolveByClicks(host);
  EXPECT_EQ(Game(f).SeikaiCount, 1);
}

}  // namespace
}  // namespace numabe::files
