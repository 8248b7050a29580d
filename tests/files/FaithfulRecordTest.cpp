// Saved games written by another program that follows the file format load as our own do, and a
// damaged settings file never leaves a question that cannot be finished.
#include <gtest/gtest.h>

#include "files/FaithfulWriter.h"
#include "files/SavedGames.h"
#include "files/WaitingForQuestion.h"
#include "play/GameInvariants.h"

namespace numabe::files {
namespace {

using testhost::Game;
using testhost::GameHost;
using testhost::Looks;
using testhost::Probe;
using testhost::Rules;
using testhost::ScriptedAnswer;

const std::u16string kOffer = u"前回の続きからゲームを始めますか？";

struct SavedFiles {
  std::string record;
  std::string settei;
};

// The program started on the given files of one level, up to the end of its title; the answers
// are those to the questions asked (Yes when none are left).
std::unique_ptr<GameHost> StartOn(const SavedFiles& saved, bool easy, std::deque<ScriptedAnswer> answers = {}) {
  auto host = std::make_unique<GameHost>(4242);
  WriteBytes(host->DataFolder() / (easy ? "record_easy.dat" : "record_hard.dat"), saved.record);
  WriteBytes(host->DataFolder() / (easy ? "Settei_Easy.ini" : "Settei_Hard.ini"), saved.settei);
  host->dialogs.answers.assign(answers.begin(), answers.end());
  host->StartGame();
  return host;
}

// Poses questions until one has a head pre-placed in the answer field and at least three kana of
// its last proverb on the board.
void PoseWithHead(GameHost& host) {
  TForm1& f = *host.form;
  host.PoseQuestion();
  for (int tries = 0; tries < 500; ++tries) {
    int laidOfLast = 0;
    for (int r = 0; r < Game(f).NN; ++r)
      for (int c = 0; c < Game(f).NN; ++c)
        laidOfLast += Game(f).Map[r][c].OldMondaiNo == Game(f).MondaiCount - 1 ? 1 : 0;
    if (Game(f).OldKaitoranMojiCount > 0 && laidOfLast >= 3) return;
    Probe(f).ResetMojiViews();
    Probe(f).MakeMondai();
  }
  throw std::runtime_error("no question with a head was drawn");
}

SavedFiles SavedNow(const TForm1& f, bool easy) {
  return {FaithfulRecord(f, easy), FaithfulSettei(Game(f).KaitoranHyojiBun, Game(f).OldKaitoranHyojiBun)};
}

int KanaLeft(const TForm1& f) { return playtest::KanaOnBoard(f); }

// A game saved while its example playback ran, three kana into it: its kana count is below 0.
SavedFiles SavedDuringPlayback(bool easy) {
  GameHost host;
  TForm1& f = PlayIntoThePlayback(host);
  testhost::Probe(f).Change<TGameState>([](TGameState& s) { s.HighScore = 5000; });
  return SavedNow(f, easy);
}

TEST(FaithfulRecords, ASaveDuringThePlaybackWithItsCountBelowZeroResumesAtTheTitleEndWaitingForTheNextQuestion) {
  const SavedFiles saved = SavedDuringPlayback(true);
  auto host = StartOn(saved, true);
  TForm1& f = *host->form;
  EXPECT_EQ(host->dialogs.messages, std::vector<std::u16string>{});
  EXPECT_EQ(host->dialogs.questions, std::vector<std::u16string>{kOffer});
  EXPECT_EQ(Game(f).HighScore, 5000);
  EXPECT_EQ(Looks(f).ShownLabels().highScore, u"最高得点:005000");
  ExpectWaitingForTheNextQuestion(*host);
}

TEST(FaithfulRecords, ASaveDuringThePlaybackWithItsCountBelowZeroResumesAtALevelSwitchWaitingForTheNextQuestion) {
  const SavedFiles saved = SavedDuringPlayback(false);
  auto host = StartOn(saved, false, {false});  // No at the title end: an easy game is played first
  TForm1& f = *host->form;
  host->PoseQuestion();
  host->dialogs.answers = {true};
  Probe(f).Press("RadioButtonHard");
  ASSERT_TRUE(Looks(f).Checked().hard);
  EXPECT_EQ(host->dialogs.messages, std::vector<std::u16string>{});
  EXPECT_EQ(host->dialogs.questions.back(), u"前回「むずかしい」の続きからゲームを始めますか？");
  EXPECT_EQ(Game(f).HighScore, 5000);
  ExpectWaitingForTheNextQuestion(*host);
}

TEST(FaithfulRecords, AKanaCountDamagedToAPlausibleValueGivesWayToTheKanaOnTheBoard) {
  GameHost first;
  TForm1& f = first.StartGame();
  PoseWithHead(first);
  first.EatNext();
  SavedFiles saved = SavedNow(f, true);
  ASSERT_GT(Game(f).LeafMojiCount, 3);
  Put32(saved.record, at::LeafMojiCount, 3);

  auto host = StartOn(saved, true);
  TForm1& g = *host->form;
  EXPECT_EQ(Game(g).LeafMojiCount, KanaLeft(g));
  const int32_t solved = Game(g).SeikaiCount;
  host->SolveQuestion();
  EXPECT_EQ(KanaLeft(g), 0);
  EXPECT_EQ(Game(g).SeikaiCount, solved + 1);
  EXPECT_EQ(Game(g).FuseikaiCount, 0);
}

TEST(FaithfulRecords, AFileLongerThanARecordIsReadAsItsFirst1668Bytes) {
  GameHost first;
  TForm1& f = first.StartGame();
  first.PoseQuestion();
  first.EatNext();
  SavedFiles saved = SavedNow(f, true);
  const std::string record = saved.record;
  saved.record += std::string(300, '\x7F');

  auto host = StartOn(saved, true);
  TForm1& g = *host->form;
  EXPECT_EQ(host->dialogs.messages, std::vector<std::u16string>{});
  TRecordImage image;
  std::copy(record.begin(), record.end(), image.begin());
  EXPECT_EQ(testhost::Probe(g).Record(Level::Easy), Unpack(image));
  EXPECT_EQ(Describe(g), Describe(f));
}

TEST(FaithfulRecords, AGameOverWithKanaOnItsBoardTakesNoMovesAfterTheLoad) {
  GameHost first;
  TForm1& f = first.StartGame();
  first.PoseQuestion();
  testhost::ChangeState(f, [](TGameState& s) { s.FuseikaiCount = s.RenzokuFuseikaiCount = 4; });
  first.EatNext();
  first.PoseQuestion();  // gives the question up: the fifth incorrect answer in a row
  ASSERT_TRUE(Game(f).GameOver);
  ASSERT_GT(KanaLeft(f), 0);
  SavedFiles saved = SavedNow(f, true);
  Put8(saved.record, at::MushiIdo, true);  // a writer that leaves the snail ready

  auto host = StartOn(saved, true);
  TForm1& g = *host->form;
  ASSERT_TRUE(Game(g).GameOver);
  const std::string onDisk = Slurp(host->DataFolder() / "record_easy.dat");
  for (int r = 0; r < Game(g).NN; ++r) {
    for (int c = 0; c < Game(g).NN; ++c) {
      if (!host->Reachable(r, c)) continue;
      host->ClickLeaf(r, c);
      host->Advance(3000);
      EXPECT_TRUE(host->HasKana(r, c)) << r << "," << c;
    }
  }
  EXPECT_EQ(Game(g).FuseikaiCount, 5);
  EXPECT_EQ(Game(g).Score, Game(f).Score);
  EXPECT_EQ(Slurp(host->DataFolder() / "record_easy.dat"), onDisk);
  // The next question starts the game again from its checkpoint.
  host->PoseQuestion();
  EXPECT_FALSE(Game(g).GameOver);
  EXPECT_EQ(Game(g).LeafMojiCount, Game(g).LeafCount - 1);
}

// A question with a head in the answer field, two kana eaten, saved with a settings file whose
// answer texts are lost: the section of the answer field is damaged and the head is emptied.
struct DamagedSettei {
  GameHost first;
  TForm1& f;
  SavedFiles saved;
  DamagedSettei() : f(first.StartGame()) {
    PoseWithHead(first);
    first.EatNext();
    first.EatNext();
    saved.record = FaithfulRecord(f, true);
    saved.settei =
        FaithfulIni({{u"Kai\u007Foran", {{u"Str", Game(f).KaitoranHyojiBun}}}, {u"OldKaitoran", {{u"Str", u""}}}});
  }
};

TEST(FaithfulRecords, AnAnswerFieldTheBoardDisagreesWithIsRebuiltFromTheRecordAndTheQuestionCanBeSolved) {
  DamagedSettei d;
  ASSERT_FALSE(Game(d.f).BunSeikai);
  auto host = StartOn(d.saved, true);
  TForm1& g = *host->form;
  EXPECT_EQ(Game(g).OldKaitoranHyojiBun, Game(d.f).OldKaitoranHyojiBun);
  EXPECT_EQ(Game(g).KaitoranHyojiBun, Game(d.f).KaitoranHyojiBun);
  EXPECT_EQ(Looks(g).Answer(), Game(d.f).KaitoranHyojiBun);
  host->SolveQuestion();
  EXPECT_EQ(Game(g).SeikaiCount, 1);
  EXPECT_EQ(Game(g).FuseikaiCount, 0);
}

TEST(FaithfulRecords, TheExamplePlaybackOfAGameWithADamagedAnswerFieldSpellsEveryProverbAndEnds) {
  DamagedSettei d;
  auto host = StartOn(d.saved, true);
  TForm1& g = *host->form;
  ASSERT_TRUE(host->Click("BtnSeikairei"));
  host->RunPlayback();
  EXPECT_EQ(KanaLeft(g), 0);
  EXPECT_EQ(Rules(g).SeikaireiHyojibunCount, Game(g).MondaiCount);
  EXPECT_TRUE(Looks(g).Enabled().shutudai);
}

TEST(FaithfulRecords, UndoSurvivesAResumeAndAGameClosedWithoutAMoveIsWrittenBackByteForByte) {
  GameHost first;
  TForm1& f = first.StartGame();
  PoseWithHead(first);
  first.EatNext();
  const TCellPos eaten = first.EatNext();
  ASSERT_TRUE(Game(f).YarinaoshiEnabled);
  const SavedFiles saved = SavedNow(f, true);
  const std::u16string answer = Game(f).KaitoranHyojiBun;
  const TCellPos back{Game(f).Mushi.OldTate, Game(f).Mushi.OldYoko};

  {
    auto host = StartOn(saved, true);
    TForm1& g = *host->form;
    EXPECT_TRUE(Game(g).YarinaoshiEnabled);
    EXPECT_TRUE(Looks(g).Enabled().undo);
    ASSERT_TRUE(g.FormCloseQuery());
    EXPECT_EQ(Slurp(host->DataFolder() / "record_easy.dat"), saved.record);
    EXPECT_EQ(Slurp(host->DataFolder() / "Settei_Easy.ini"), saved.settei);
  }

  auto host = StartOn(saved, true);
  TForm1& g = *host->form;
  const int32_t left = Game(g).LeafMojiCount;
  ASSERT_TRUE(host->Click("BtnUndo"));
  host->AdvanceUntilReady();
  EXPECT_EQ(Game(g).Map[eaten.Tate][eaten.Yoko].Moji, Looks(f).Leaf(LeafIndex(eaten.Tate, eaten.Yoko)).kana);
  EXPECT_TRUE(Looks(g).Leaf(LeafIndex(eaten.Tate, eaten.Yoko)).kanaShown);
  EXPECT_EQ(Looks(g).Leaf(LeafIndex(eaten.Tate, eaten.Yoko)).kana, Game(g).Map[eaten.Tate][eaten.Yoko].Moji);
  EXPECT_EQ(Game(g).KaitoranHyojiBun, DropLastChar(answer));
  EXPECT_EQ(Game(g).LeafMojiCount, left + 1);
  EXPECT_EQ(Game(g).YarinaoshiCount, 1);
  EXPECT_EQ((TCellPos{Game(g).Mushi.Tate, Game(g).Mushi.Yoko}), back);
  EXPECT_EQ(playtest::BrokenInvariant(g), "");
  // The kana can be eaten again and spells the same answer.
  host->Eat(eaten);
  EXPECT_EQ(Game(g).KaitoranHyojiBun, answer);
}

}  // namespace
}  // namespace numabe::files
