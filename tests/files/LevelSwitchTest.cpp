// The level switch in play: the level left is saved, the chosen level's game is offered or a new one begins.
#include <gtest/gtest.h>

#include "files/FailingFileSystem.h"
#include "files/SavedGames.h"

namespace numabe::files {
namespace {

using testhost::Game;
using testhost::GameHost;
using testhost::Looks;
using testhost::Probe;
namespace fs = std::filesystem;

const std::u16string kOfferEasy = u"前回「やさしい」の続きからゲームを始めますか？";
const std::u16string kOfferHard = u"前回「むずかしい」の続きからゲームを始めますか？";

// A game after the title, with its first question posed and two kana eaten.
struct InPlay {
  GameHost host;
  TForm1& f;
  InPlay() : f(host.Create()) {
    host.FinishTitle();
    PressShutudai(host);
    EatFirstByClicks(host, 2);
  }
};

TEST(LevelSwitch, ALevelNeverSavedStartsANewGameAtOnce) {
  InPlay p;
  testhost::ChangeState(p.f, [](TGameState& s) { s.Score = 1500; });
  Probe(p.f).Press("RadioButtonHard");
  EXPECT_TRUE(p.host.dialogs.questions.empty());
  EXPECT_EQ(Game(p.f).Score, 0);
  EXPECT_EQ(Game(p.f).LeafMojiCount, Game(p.f).LeafCount - 1);
  EXPECT_TRUE(Game(p.f).Mushi.Ido);
  EXPECT_TRUE(Looks(p.f).Checked().hard);
  // The level left was saved as it stood.
  const TDataRec easy = RecordIn(p.host.DataFolder() / "record_easy.dat");
  EXPECT_EQ(easy.Score, 1500);
  EXPECT_EQ(easy.LeafMojiCount, 6);
  EXPECT_TRUE(easy.IsEasy);
  EXPECT_FALSE(fs::exists(p.host.DataFolder() / "record_hard.dat"));
}

TEST(LevelSwitch, EasyToHardAndBackWithYesBothTimesRestoresEachGameExactly) {
  InPlay p;
  const std::string easyGame = Describe(p.f);
  Probe(p.f).Press("RadioButtonHard");  // a new hard game
  EatFirstByClicks(p.host, 1);
  const std::string hardGame = Describe(p.f);

  p.host.dialogs.answers = {true, true};
  Probe(p.f).Press("RadioButtonEasy");
  EXPECT_EQ(Describe(p.f), easyGame);
  Probe(p.f).Press("RadioButtonHard");
  EXPECT_EQ(Describe(p.f), hardGame);
  EXPECT_EQ(p.host.dialogs.questions, (std::vector<std::u16string>{kOfferEasy, kOfferHard}));

  // The restored game plays on: its next kana can be eaten.
  const int32_t left = Game(p.f).LeafMojiCount;
  EatFirstByClicks(p.host, 2);
  EXPECT_EQ(Game(p.f).LeafMojiCount, left - 1);
}

TEST(LevelSwitch, NoStartsANewGameAndClosingThenOverwritesThatLevelsFiles) {
  InPlay p;
  Probe(p.f).Press("RadioButtonHard");
  EatFirstByClicks(p.host, 1);
  p.host.dialogs.answers = {false};
  Probe(p.f).Press("RadioButtonEasy");
  EXPECT_EQ(p.host.dialogs.questions, std::vector<std::u16string>{kOfferEasy});
  EXPECT_EQ(Game(p.f).LeafMojiCount, Game(p.f).LeafCount - 1);
  // Answering No deleted nothing; the close overwrites the easy files with the new game.
  EXPECT_EQ(RecordIn(p.host.DataFolder() / "record_easy.dat").LeafMojiCount, 6);
  EXPECT_TRUE(p.f.FormCloseQuery());
  const TDataRec easy = RecordIn(p.host.DataFolder() / "record_easy.dat");
  EXPECT_EQ(easy.LeafMojiCount, Game(p.f).LeafCount - 1);
  EXPECT_EQ(easy.MondaiNo, Game(p.f).MondaiNo);
}

TEST(LevelSwitch, DuringTheTitleOnlyTheButtonsChangeAndYesStillLoadsTheEasyGame) {
  GameHost host;
  TDataRec easy = TitleBoardRecord();
  easy.IsEasy = true;
  WriteBytes(host.DataFolder() / "record_easy.dat", Bytes(Pack(easy)));
  TDataRec hard = TitleBoardRecord();
  hard.SeikaiCount = 4;
  WriteBytes(host.DataFolder() / "record_hard.dat", Bytes(Pack(hard)));
  const std::string easyBytes = Slurp(host.DataFolder() / "record_easy.dat");
  TForm1& f = host.Create();
  Probe(f).Press("RadioButtonHard");
  EXPECT_TRUE(Looks(f).Title());
  EXPECT_TRUE(host.dialogs.questions.empty());
  EXPECT_EQ(Slurp(host.DataFolder() / "record_easy.dat"), easyBytes);
  host.FinishTitle();
  EXPECT_EQ(host.dialogs.questions, std::vector<std::u16string>{u"前回の続きからゲームを始めますか？"});
  EXPECT_TRUE(Looks(f).Checked().easy);
  EXPECT_EQ(Game(f).SeikaiCount, 0);
}

TEST(LevelSwitch, ARefusedLevelStartsANewGameWithoutAskingAndItsFileWaitsForItsNextSave) {
  GameHost host;
  WriteBytes(host.DataFolder() / "record_hard.dat", std::string(1000, '\0'));
  TForm1& f = host.Create();
  EXPECT_EQ(host.dialogs.messages.size(), 1u);
  host.FinishTitle();
  PressShutudai(host);
  Probe(f).Press("RadioButtonHard");
  EXPECT_TRUE(host.dialogs.questions.empty());
  EXPECT_EQ(host.dialogs.messages.size(), 1u);  // told once, at start-up
  EXPECT_EQ(Game(f).LeafMojiCount, Game(f).LeafCount - 1);
  EXPECT_EQ(fs::file_size(host.DataFolder() / "record_hard.dat"), 1000u);
  Probe(f).Press("RadioButtonEasy");  // leaving hard saves it
  EXPECT_EQ(fs::file_size(host.DataFolder() / "record_hard.dat"), 1668u);
}

TEST(LevelSwitch, AFailedSaveIsToldAndTheSwitchGoesOn) {
  InPlay p;
  const std::string easyRecord = Slurp(p.host.DataFolder() / "record_easy.dat");  // none yet
  FailingFileSystem failing(Step::Write, 0, EACCES);
  p.host.files.Use(failing);
  Probe(p.f).Press("RadioButtonHard");
  EXPECT_EQ(p.host.dialogs.messages, std::vector<std::u16string>{u"ゲームを保存できませんでした。"});
  EXPECT_TRUE(Looks(p.f).Checked().hard);
  EXPECT_EQ(Game(p.f).LeafMojiCount, Game(p.f).LeafCount - 1);
  EXPECT_EQ(Slurp(p.host.DataFolder() / "record_easy.dat"), easyRecord);
  EXPECT_FALSE(fs::exists(p.host.DataFolder() / "record_easy.dat"));
}

TEST(LevelSwitch, AQuestionClosedWithoutAnAnswerLeavesTheLevelItsGameAndItsButton) {
  InPlay p;
  Probe(p.f).Press("RadioButtonHard");  // a new hard game; the easy one is saved
  EatFirstByClicks(p.host, 1);
  const std::string hardGame = Describe(p.f);
  const std::string easyRecord = Slurp(p.host.DataFolder() / "record_easy.dat");

  p.host.dialogs.answers = {Answer::Cancelled};
  Probe(p.f).Press("RadioButtonEasy");
  EXPECT_EQ(p.host.dialogs.questions, std::vector<std::u16string>{kOfferEasy});
  EXPECT_EQ(Describe(p.f), hardGame);  // radio buttons included: hard is checked again
  EXPECT_TRUE(Looks(p.f).Checked().hard);
  EXPECT_FALSE(Looks(p.f).Checked().easy);
  EXPECT_EQ(Slurp(p.host.DataFolder() / "record_easy.dat"), easyRecord);

  // The hard game plays on, and closing saves it as hard, leaving the easy game to be resumed.
  const int32_t left = Game(p.f).LeafMojiCount;
  EatFirstByClicks(p.host, 2);
  EXPECT_EQ(Game(p.f).LeafMojiCount, left - 1);
  EXPECT_TRUE(p.f.FormCloseQuery());
  EXPECT_EQ(Slurp(p.host.DataFolder() / "record_easy.dat"), easyRecord);
  EXPECT_FALSE(RecordIn(p.host.DataFolder() / "record_hard.dat").IsEasy);
}

TEST(LevelSwitch, AResumedGameShowsNoResultPictureOrScoreBadgeOfTheLevelLeft) {
  GameHost host;
  host.InstallData();  // the result pictures are shown only when their files are there
  TForm1& f = host.Create();
  host.FinishTitle();
  PressShutudai(host);
  // A hard game whose question has been judged, saved by the switch back to easy.
  Probe(f).Press("RadioButtonHard");
  SolveByClicks(host);
  ASSERT_EQ(Game(f).SeikaiCount, 1);
  host.Advance(5000);
  host.dialogs.answers = {false};  // a new easy game
  Probe(f).Press("RadioButtonEasy");
  ASSERT_TRUE(Looks(f).Checked().easy);

  // The easy question solved: its result picture stands and its badge is about to fly.
  SolveByClicks(host);
  ASSERT_TRUE(Looks(f).Shown().title);
  ASSERT_TRUE(Looks(f).Badge().shown);
  host.dialogs.answers = {true};
  Probe(f).Press("RadioButtonHard");
  ASSERT_TRUE(Looks(f).Checked().hard);
  EXPECT_EQ(Game(f).SeikaiCount, 1);
  EXPECT_FALSE(Looks(f).Shown().title);
  EXPECT_FALSE(Looks(f).Badge().shown);
  // The badge of the easy game does not land on the hard game's score afterwards.
  host.Advance(5000);
  EXPECT_EQ(Looks(f).ShownLabels().score, u"得点:" + ZeroPad(Game(f).Score, 6));
  EXPECT_FALSE(Looks(f).Badge().shown);
}

}  // namespace
}  // namespace numabe::files
