// Saves made in the middle of a move or of an example playback (a level switch or a close can come at any moment) load as a sound game.
#include <gtest/gtest.h>

#include "files/SavedGames.h"
#include "files/WaitingForQuestion.h"

namespace numabe::files {
namespace {

using testhost::Game;
using testhost::GameHost;
using testhost::Looks;
using testhost::Probe;
using testhost::Rules;
namespace fs = std::filesystem;

const std::u16string kRefused = TForm1::kRecordRefusedMessage;

// The program started again on the files host left, up to the end of its title (Yes to the offer).
std::unique_ptr<GameHost> RestartOn(const GameHost& host) {
  auto again = std::make_unique<GameHost>(777);
  for (const auto& e : fs::directory_iterator(host.DataFolder())) {
    WriteBytes(again->DataFolder() / e.path().filename(), Slurp(e.path()));
  }
  again->StartGame();
  return again;
}

bool Adjacent(TCellPos a, TCellPos b) { return std::abs(a.Tate - b.Tate) + std::abs(a.Yoko - b.Yoko) == 1; }

TEST(SaveMidMove, AKanaInFlightIsSavedOnItsLeafWithTheSnailOnTheLeafItCameFrom) {
  GameHost host;
  TForm1& f = host.StartGame();
  host.PoseQuestion();
  host.EatNext();
  const int32_t left = Game(f).LeafMojiCount;
  const TCellPos target = *host.NextInOrder();
  ASSERT_EQ(host.ClickLeaf(target.Tate, target.Yoko), &Looks(f).LeafControl(LeafIndex(target.Tate, target.Yoko)));
  host.AdvanceUntil([&] { return Rules(f).FlyingLeaf >= 0; });
  ASSERT_TRUE(f.FormCloseQuery());

  const TDataRec rec = RecordIn(host.DataFolder() / "record_easy.dat");
  EXPECT_EQ(rec.LeafMojiCount, left);
  EXPECT_NE(rec.RecordMap[target.Tate][target.Yoko].MojiMarker, -1);
  const TCellPos snail{rec.Mushi.Tate, rec.Mushi.Yoko};
  EXPECT_EQ(rec.RecordMap[snail.Tate][snail.Yoko].MojiMarker, -1);
  EXPECT_TRUE(Adjacent(snail, target));
  EXPECT_TRUE(rec.Mushi.Ido);

  // The move is made again after the restart.
  auto again = RestartOn(host);
  TForm1& g = *again->form;
  ASSERT_EQ(Game(g).LeafMojiCount, left);
  EXPECT_TRUE(again->Ready());
  again->Eat(target);
  EXPECT_EQ(Game(g).LeafMojiCount, left - 1);
}

TEST(SaveMidMove, AKanaFlyingBackAfterAnUndoIsSavedAsHomeAgain) {
  GameHost host;
  TForm1& f = host.StartGame();
  host.PoseQuestion();
  host.EatNext();
  const TCellPos eaten = host.EatNext();
  ASSERT_TRUE(host.Click("BtnUndo"));
  ASSERT_GE(Rules(f).FlyingLeaf, 0);
  Probe(f).SaveGame(Level::Easy);
  const std::string duringFlight = Slurp(host.DataFolder() / "record_easy.dat");

  host.AdvanceUntilReady();  // the kana lands on its leaf and the snail steps back
  Probe(f).SaveGame(Level::Easy);
  EXPECT_EQ(Slurp(host.DataFolder() / "record_easy.dat"), duringFlight);
  const TDataRec rec = RecordIn(host.DataFolder() / "record_easy.dat");
  EXPECT_NE(rec.RecordMap[eaten.Tate][eaten.Yoko].MojiMarker, -1);
  EXPECT_EQ(rec.YarinaoshiCount, 1);
}

TEST(SaveMidMove, AGameSavedAfterItsExamplePlaybackIsTakenAndWaitsForTheNextQuestion) {
  GameHost host;
  TForm1& f = host.StartGame();
  host.PoseQuestion();
  ASSERT_TRUE(host.Click("BtnSeikairei"));
  host.RunPlayback();
  ASSERT_TRUE(f.FormCloseQuery());
  EXPECT_EQ(RecordIn(host.DataFolder() / "record_easy.dat").LeafMojiCount, 0);

  auto again = RestartOn(host);
  TForm1& g = *again->form;
  EXPECT_EQ(again->dialogs.messages, std::vector<std::u16string>{});
  EXPECT_EQ(again->dialogs.questions, std::vector<std::u16string>{u"前回の続きからゲームを始めますか？"});
  EXPECT_EQ(Looks(g).Message(), u"[出題]ボタンを押せばゲームが始まります。");
  EXPECT_EQ(Game(g).FuseikaiCount, 1);  // the question given up for the playback
  again->PoseQuestion();
  EXPECT_EQ(Game(g).FuseikaiCount, 1);
  EXPECT_EQ(Game(g).LeafMojiCount, Game(g).LeafCount - 1);
}

// A game whose example playback has eaten a few kana when it is saved.
struct SavedDuringPlayback {
  GameHost host;
  TForm1& f = PlayIntoThePlayback(host);
};

TEST(SaveMidMove, AGameSavedDuringItsPlaybackResumedAtTheTitleEndWaitsForTheNextQuestion) {
  SavedDuringPlayback p;
  ASSERT_TRUE(p.f.FormCloseQuery());
  auto again = RestartOn(p.host);
  ASSERT_EQ(again->dialogs.questions, std::vector<std::u16string>{u"前回の続きからゲームを始めますか？"});
  ExpectWaitingForTheNextQuestion(*again);
}

TEST(SaveMidMove, AGameSavedDuringItsPlaybackResumedAtALevelSwitchWaitsForTheNextQuestion) {
  SavedDuringPlayback p;
  Probe(p.f).Press("RadioButtonHard");  // a new hard game; the easy one is saved mid-playback
  p.host.dialogs.answers = {true};
  Probe(p.f).Press("RadioButtonEasy");
  ASSERT_TRUE(Looks(p.f).Checked().easy);
  ExpectWaitingForTheNextQuestion(p.host);
}

}  // namespace
}  // namespace numabe::files
