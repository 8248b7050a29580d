// The flow of a game: posing questions on a growing board, giving up, game over and its restart,
// the game clear, the genius level and a new game.
#include <gtest/gtest.h>

#include "play/PlaySupport.h"

namespace numabe {
namespace {

using namespace playtest;

// The message bar is expected to show this after a game over at 30 or more solved questions. Below
// 30 the bar shows another text, so the restart test compares it for the case of 32 alone.
const std::u16string kGeniusMessage =
    u"天才級の問題に挑戦するには[出題]ボタンを押してください。\r\n最初から始めるには[天才級]のチェックを外してください。";

// Counts over the whole pool of leaf views rather than the first NN x NN, so a leaf left visible
// outside a smaller board would raise the count as well.
int VisibleLeaves(const TForm1& f) {
  int n = 0;
  for (int k = 0; k < kLeafViews; ++k) n += Looks(f).Leaf(k).shown ? 1 : 0;
  return n;
}

// The board's side is the solved count divided by five, rounded down, plus 3. One question is
// solved from a fresh game to show that the size holds, then the loop crosses the six borders from
// 5 to 30 solved.
TEST(QuestionFlow, BoardGrowsEveryFiveSolvedQuestionsUpToNineByNine) {
  auto host = GameWithFirstQuestion();
  TForm1& f = *host->form;
  ASSERT_EQ(Game(f).NN, 3);
  host->SolveQuestion();
  host->WaitForBadge();
  host->PoseQuestion();
  EXPECT_EQ(Game(f).NN, 3);  // one solved: the same size
  EXPECT_EQ(Plays(*host, GameSound::NewQuestion), 2);
  // From here each question is the fifth of its size: solving it makes the next one larger.
  for (int nn = 3; nn <= 8; ++nn) {
    SCOPED_TRACE(nn);
    // Puts the count one short of the next border while keeping it in the range of the board
    // already posed. For nn = 3 it becomes 4, solving makes it 5, and the next board is 5 / 5 + 3
    // = 4 wide. For nn = 8 it goes from 29 to 30 and the board to 9.
    ChangeState(f, [&](TGameState& s) { s.SeikaiCount = (nn - 3) * 5 + 4; });
    host->SolveQuestion();
    EXPECT_EQ(Game(f).SeikaiCount % 5, 0);
    EXPECT_EQ(Game(f).OldScore, Game(f).Score);  // the checkpoint of every fifth solved question
    host->WaitForBadge();
    host->PoseQuestion();
    EXPECT_EQ(Game(f).NN, nn + 1);
    EXPECT_EQ(Game(f).LeafCount, (nn + 1) * (nn + 1));
    // One leaf starts without a kana, so a board of 16 leaves holds 15 kana and one of 81 holds
    // 80.
    EXPECT_EQ(Game(f).LeafMojiCount, Game(f).LeafCount - 1);
    EXPECT_EQ(VisibleLeaves(f), Game(f).LeafCount);
    // The hint number equals the side of the board. The literal zero in front is enough because
    // the side ends at 9.
    EXPECT_EQ(Looks(f).ShownLabels().hint, u"ヒント:0" + FromUtf8(std::to_string(nn + 1)));
  }
}

// Starts one short of the clear on an 8 x 8 board. The solved question adds 4000 to the score of
// 60000, which passes the old high score of 50000.
TEST(QuestionFlow, FirstQuestionAfterTheClearAtThirtyShowsTheHighScoreAndIsNineByNine) {
  auto host = GameWithFirstQuestion([](const TForm1&) { return true; }, [](TGameState& s) {
    s.SeikaiCount = 29;
    s.Score = 60000;
    s.HighScore = 50000;
  });
  TForm1& f = *host->form;
  host->SolveQuestion();
  ASSERT_TRUE(Game(f).GameClear);
  EXPECT_EQ(Game(f).HighScore, 64000);
  // The state already holds 64000 here, but the label lags behind it: it is redrawn when the next
  // question is posed, which the second check of this label below confirms.
  EXPECT_EQ(Looks(f).ShownLabels().highScore, u"最高得点:000000");  // start-up read no saved high score
  host->WaitForBadge();
  host->PoseQuestion();
  EXPECT_FALSE(Game(f).GameClear);
  EXPECT_EQ(Looks(f).ShownLabels().highScore, u"最高得点:064000");
  // 30 / 5 + 3 = 9, the same side that the growing board reaches at the end of its loop.
  EXPECT_EQ(Game(f).NN, 9);
  EXPECT_EQ(VisibleLeaves(f), 81);
  EXPECT_FALSE(Looks(f).Shown().title);
  EXPECT_TRUE(Looks(f).Shown().tensai);
  EXPECT_FALSE(Looks(f).Enabled().levels);
  EXPECT_EQ(Plays(*host, GameSound::NewQuestion), 2);
}

// Giving up a question takes the penalty and replaces the board in the same press. The solved
// count stays at 7, so the new board is again 7 / 5 + 3 = 4 wide.
TEST(QuestionFlow, QuestionButtonWithKanaLeftCountsIncorrectAndPosesAtOnceWithoutTheQuestionSound) {
  auto host = GameWithFirstQuestion([](const TForm1&) { return true; },
                                    [](TGameState& s) { s.SeikaiCount = 7; });  // 4 x 4
  TForm1& f = *host->form;
  host->EatNext();
  // Set after the kana is eaten, so that the score before the press is known exactly: 4000 less
  // the penalty of 2000 leaves 2000, matching the badge.
  ChangeState(f, [](TGameState& s) { s.Score = 4000; });
  const int questionSounds = Plays(*host, GameSound::NewQuestion);
  host->PoseQuestion();
  EXPECT_EQ(Game(f).FuseikaiCount, 1);
  EXPECT_EQ(Game(f).RenzokuFuseikaiCount, 1);
  EXPECT_EQ(Game(f).Score, 2000);
  EXPECT_EQ(Looks(f).Badge().text, u"-2000");
  EXPECT_EQ(Plays(*host, GameSound::Incorrect), 1);
  EXPECT_EQ(Plays(*host, GameSound::NewQuestion), questionSounds);
  EXPECT_EQ(Game(f).NN, 4);
  EXPECT_EQ(Game(f).LeafMojiCount, Game(f).LeafCount - 1);
  EXPECT_EQ(KanaOnBoard(f), Game(f).LeafCount - 1);
  // The per-question counters start again with the new board, although a kana had been eaten on
  // the old one.
  EXPECT_EQ(Game(f).SeikaiBunCount, 0);
  EXPECT_EQ(Game(f).YarinaoshiCount, 0);
  EXPECT_TRUE(Game(f).Mushi.Ido);
  EXPECT_EQ(Looks(f).Message(), u"");
  EXPECT_TRUE(Looks(f).Enabled().seikairei);
}

// The flight begun on the old board ends after the new one is in place. Its landing must not be
// booked against the new question, neither in the kana count nor in the answer.
TEST(QuestionFlow, QuestionButtonDuringAFlightReplacesTheBoardAndTheKanaLandsWithoutEffect) {
  auto host = GameWithFirstQuestion();
  TForm1& f = *host->form;
  const TCellPos target = *host->NextInOrder();
  ASSERT_TRUE(host->ClickLeaf(target.Tate, target.Yoko));
  // The click first sends the snail walking, and the kana takes off later. FlyingLeaf is -1 while
  // nothing flies, so waiting for 0 or more puts the press in the middle of the flight.
  host->AdvanceUntil([&] { return Rules(f).FlyingLeaf >= 0; });
  host->PoseQuestion();
  EXPECT_EQ(Game(f).FuseikaiCount, 1);
  // Read after the new question is posed, so a late landing that appended its kana would show as a
  // difference.
  const std::u16string answer = Game(f).KaitoranHyojiBun;
  host->Advance(2000);
  EXPECT_EQ(Game(f).LeafMojiCount, Game(f).LeafCount - 1);
  EXPECT_EQ(KanaOnBoard(f), Game(f).LeafCount - 1);
  EXPECT_EQ(Game(f).KaitoranHyojiBun, answer);
  // The sum is the one incorrect from giving up. A landing that was judged would make it 2.
  EXPECT_EQ(Game(f).SeikaiCount + Game(f).FuseikaiCount, 1);  // nothing judged
  EXPECT_TRUE(host->Ready());
  host->EatNext();
  EXPECT_EQ(Game(f).LeafMojiCount, Game(f).LeafCount - 2);
}

TEST(QuestionFlow, QuestionButtonWithKanaLeftAfterFourIncorrectEndsTheGameAndTheNextPressRestarts) {
  auto host = GameWithFirstQuestion([](const TForm1&) { return true; }, [](TGameState& s) {
    // Three solved keeps the board at 3 x 3 and below the first checkpoint at five, so the restart
    // goes back to the very beginning.
    s.SeikaiCount = 3;
    s.FuseikaiCount = 4;
    s.RenzokuFuseikaiCount = 4;
    s.Score = 2500;
  });
  TForm1& f = *host->form;
  host->EatNext();
  const int kanaLeft = KanaOnBoard(f);
  const int questionSounds = Plays(*host, GameSound::NewQuestion);
  host->PoseQuestion();
  EXPECT_TRUE(Game(f).GameOver);
  EXPECT_EQ(Game(f).RenzokuFuseikaiCount, 5);
  EXPECT_EQ(Game(f).FuseikaiCount, 5);
  // The penalty here is 1500, against 2000 on the 4 x 4 board of the earlier test.
  EXPECT_EQ(Game(f).Score, 1000);
  EXPECT_EQ(Plays(*host, GameSound::GameOver), 1);
  EXPECT_EQ(Plays(*host, GameSound::Incorrect), 0);
  EXPECT_EQ(Plays(*host, GameSound::NewQuestion), questionSounds);
  EXPECT_EQ(ShownPicture(*host), "Data/GameOver.png");
  EXPECT_EQ(Looks(f).Message(), u"お疲れ様でした。[出題]ボタンを押せばゲームを再開します。");
  // The state's count drops to 0 while the kana stay on the leaves. During a game over the two
  // disagree, so what is left on the board has to be counted with KanaOnBoard.
  EXPECT_EQ(Game(f).LeafMojiCount, 0);
  EXPECT_EQ(KanaOnBoard(f), kanaLeft);  // no new question
  EXPECT_FALSE(Game(f).YarinaoshiEnabled);
  // The kana left take no clicks, and no hint is given, while the game is over.
  for (int r = 0; r < Game(f).NN; ++r)
    for (int c = 0; c < Game(f).NN; ++c)
      if (host->Reachable(r, c)) host->ClickLeaf(r, c);
  host->Click("BtnHint");
  // Gives a walk, flight or hint that had wrongly been started time to take effect before the
  // checks.
  host->Advance(3000);
  EXPECT_EQ(KanaOnBoard(f), kanaLeft);
  EXPECT_EQ(Game(f).UseHintCount, 0);
  EXPECT_EQ(Game(f).FuseikaiCount, 5);

  host->PoseQuestion();  // restart from the checkpoint at 0 solved
  EXPECT_FALSE(Game(f).GameOver);
  EXPECT_EQ(Game(f).SeikaiCount, 0);
  EXPECT_EQ(Game(f).Score, 0);
  EXPECT_EQ(Game(f).FuseikaiCount, 0);
  EXPECT_EQ(Game(f).RenzokuFuseikaiCount, 0);
  EXPECT_EQ(Plays(*host, GameSound::NewQuestion), questionSounds + 1);
  EXPECT_EQ(Game(f).LeafMojiCount, Game(f).LeafCount - 1);
  EXPECT_FALSE(Looks(f).Shown().title);
}

// Runs both kinds of flight into the game over: in one the kana leaves its leaf for the answer, in
// the other it returns to its leaf. Both must end with the kana resting on that leaf and the snail
// on an empty one.
TEST(QuestionFlow, GameOverAnnouncedWhileAKanaFliesLeavesThatKanaOnItsLeafAndJudgesNothingAgain) {
  for (const bool undoing : {false, true}) {
    SCOPED_TRACE(undoing ? "a kana flying back after an undo" : "an eaten kana flying to the answer");
    auto host = GameWithFirstQuestion([](const TForm1&) { return true; },
                                      [](TGameState& s) { s.RenzokuFuseikaiCount = 4; });
    TForm1& f = *host->form;
    host->EatNext();
    TCellPos flying{};
    if (undoing) {
      // After eating, the snail stands on the leaf the kana came from, and the undo sends the kana
      // back there. The position has to be read before the undo is pressed, since the snail does
      // not stay on it.
      flying = {Game(f).Mushi.Tate, Game(f).Mushi.Yoko};
      ASSERT_TRUE(host->Click("BtnUndo"));
    } else {
      flying = *host->NextInOrder();
      ASSERT_TRUE(host->ClickLeaf(flying.Tate, flying.Yoko));
      host->AdvanceUntil([&] { return Rules(f).FlyingLeaf >= 0; });
    }
    const std::u16string answer = Game(f).KaitoranHyojiBun;
    host->PoseQuestion();  // the fifth incorrect in a row: the board stays
    ASSERT_TRUE(Game(f).GameOver);
    host->Advance(3000);
    // The total started at 0 and the run in a row at 4, so a single judgement gives 1 and 5. A
    // second one at the landing would raise both.
    EXPECT_EQ(Game(f).FuseikaiCount, 1);
    EXPECT_EQ(Game(f).RenzokuFuseikaiCount, 5);
    EXPECT_EQ(Game(f).LeafMojiCount, 0);
    EXPECT_EQ(Game(f).KaitoranHyojiBun, answer);
    EXPECT_FALSE(Game(f).Mushi.Ido);
    const int k = LeafIndex(flying.Tate, flying.Yoko);
    EXPECT_TRUE(host->HasKana(flying.Tate, flying.Yoko));
    EXPECT_TRUE(Looks(f).Leaf(k).kanaShown);
    // A quarter of the leaf's width is where a kana at rest stands; another value would mean it
    // was left hanging partway through its flight.
    EXPECT_FLOAT_EQ(Looks(f).Leaf(k).kanaX, 0.25f * Looks(f).Leaf(k).width);
    EXPECT_FALSE(host->HasKana(Game(f).Mushi.Tate, Game(f).Mushi.Yoko));
    EXPECT_EQ(Plays(*host, GameSound::GameOver), 1);
    host->PoseQuestion();
    EXPECT_FALSE(Game(f).GameOver);
    EXPECT_EQ(Game(f).LeafMojiCount, Game(f).LeafCount - 1);
  }
}

TEST(QuestionFlow, RestartAfterAGameOverGoesBackToTheCheckpointOfItsBoardSize) {
  struct Case {
    int solved;
    int restartAt;
  };
  // 17 solved falls back to 15 and 32 to 30, the nearest multiple of five below. The second case
  // also covers the message for the genius level.
  for (const Case& c : {Case{17, 15}, Case{32, 30}}) {
    SCOPED_TRACE(c.solved);
    auto host = GameWithFirstQuestion([](const TForm1&) { return true; }, [&](TGameState& s) {
      s.SeikaiCount = c.solved;
      s.Score = 30000;
      s.FuseikaiCount = 9;
      // The checkpoint values differ from the current 30000 and 9, so the checks after the restart
      // can tell a restored value from one merely left alone.
      s.OldScore = 21000;
      s.OldFuseikaiCount = 4;
      s.RenzokuFuseikaiCount = 4;  // the count blinks from the third
    });
    TForm1& f = *host->form;
    host->PoseQuestion();  // gives up the question: the fifth in a row
    ASSERT_TRUE(Game(f).GameOver);
    if (c.solved >= 30) {
      EXPECT_EQ(Looks(f).Message(), kGeniusMessage);
    }
    host->PoseQuestion();
    EXPECT_FALSE(Game(f).GameOver);
    EXPECT_EQ(Game(f).SeikaiCount, c.restartAt);
    EXPECT_EQ(Game(f).Score, 21000);
    EXPECT_EQ(Game(f).FuseikaiCount, 4);
    EXPECT_EQ(Game(f).RenzokuFuseikaiCount, 0);
    EXPECT_EQ(Looks(f).ShownLabels().score, u"得点:021000");
    EXPECT_EQ(Looks(f).ShownLabels().fuseikai, u"不正解:04");
    EXPECT_EQ(Looks(f).ShownLabels().seikai, u"正解:" + ZeroPad(c.restartAt, 2));
    EXPECT_EQ(Looks(f).ShownLabels().renzoku, u"連続不正解:00");
    EXPECT_FALSE(Looks(f).ShownLabels().renzokuFlashing);
    EXPECT_EQ(Looks(f).ShownLabels().renzokuColor, colors::Azure);
    // 15 / 5 + 3 = 6 and 30 / 5 + 3 = 9: the board keeps the size it had when the game ended.
    EXPECT_EQ(Game(f).NN, c.restartAt / 5 + 3);
    EXPECT_EQ(Game(f).LeafMojiCount, Game(f).LeafCount - 1);
    // The first question and the restart make two; the press that ended the game adds none.
    EXPECT_EQ(Plays(*host, GameSound::NewQuestion), 2);
  }
}

TEST(QuestionFlow, GeniusBoxChangedBelowThirtyOnlyEnablesTheLevelGroup) {
  auto host = GameWithFirstQuestion([](const TForm1&) { return true; }, [](TGameState& s) { s.SeikaiCount = 12; });
  TForm1& f = *host->form;
  host->EatNext();
  // Locked by hand before both changes of the box. Otherwise the group would be enabled already
  // and the check would pass without the handler doing anything.
  Probe(f).Use<scene::GroupBox>("GroupBoxGameLevel").SetEnabled(false);
  const int left = Game(f).LeafMojiCount;
  // The box is hidden below 30; the change reaches the handler as it would from a loaded game.
  Probe(f).Use<scene::CheckBox>("CheckBoxTensai").SetChecked(false);
  EXPECT_TRUE(Looks(f).Enabled().levels);
  Probe(f).Use<scene::GroupBox>("GroupBoxGameLevel").SetEnabled(false);
  Probe(f).Use<scene::CheckBox>("CheckBoxTensai").SetChecked(true);
  EXPECT_TRUE(Looks(f).Enabled().levels);
  EXPECT_EQ(Game(f).SeikaiCount, 12);
  EXPECT_EQ(Game(f).LeafMojiCount, left);
  EXPECT_EQ(Game(f).NN, 5);
}

TEST(QuestionFlow, UncheckingTheGeniusBoxFromThirtyOnStartsANewGameAtOnce) {
  auto host = GameWithFirstQuestion([](const TForm1&) { return true; }, [](TGameState& s) {
    s.SeikaiCount = 31;  // the genius frame shows and the level group is locked, as in such a game
    s.Score = 80000;
    s.HighScore = 95000;
    s.FuseikaiCount = 3;
    s.OldScore = 70000;
  });
  TForm1& f = *host->form;
  host->EatNext();  // an unfinished genius question
  const int sounds = static_cast<int>(host->sound.played.size());
  ASSERT_TRUE(host->Click("CheckBoxTensai"));
  EXPECT_FALSE(Looks(f).Checked().tensai);
  EXPECT_TRUE(host->dialogs.questions.empty());  // no confirmation
  // The new game's first question is posed without its sound, unlike one posed with the question
  // button.
  EXPECT_EQ(static_cast<int>(host->sound.played.size()), sounds);
  EXPECT_EQ(Game(f).SeikaiCount, 0);
  EXPECT_EQ(Game(f).FuseikaiCount, 0);  // the unfinished question is dropped, not counted
  EXPECT_EQ(Game(f).Score, 0);
  EXPECT_EQ(Game(f).OldScore, 0);
  // The high score outlives the new game, while the score and its checkpoint go back to 0.
  EXPECT_EQ(Game(f).HighScore, 95000);
  EXPECT_EQ(Looks(f).ShownLabels().score, u"得点:000000");
  EXPECT_EQ(Looks(f).ShownLabels().highScore, u"最高得点:095000");
  EXPECT_EQ(Looks(f).ShownLabels().seikai, u"正解:00");
  EXPECT_EQ(Game(f).NN, 3);
  EXPECT_EQ(Game(f).LeafMojiCount, 8);
  EXPECT_FALSE(Looks(f).Shown().tensai);
  EXPECT_TRUE(Looks(f).Enabled().levels);
  EXPECT_FALSE(Game(f).GameClear);
  EXPECT_EQ(Looks(f).Message(), u"");
  host->EatNext();
  EXPECT_EQ(Game(f).LeafMojiCount, 7);
}

// At 35 solved the question button still takes the press, but nothing follows: picture, message,
// sounds and question serial are compared with their values from just before it.
TEST(QuestionFlow, QuestionButtonAtThirtyFiveChangesNothing) {
  auto host = GameWithFirstQuestion([](const TForm1&) { return true; }, [](TGameState& s) {
    s.SeikaiCount = 34;  // a genius game, its frame shown since the clear at 30
  });
  TForm1& f = *host->form;
  host->SolveQuestion();
  ASSERT_EQ(Game(f).SeikaiCount, 35);
  host->WaitForBadge();
  const std::string picture = ShownPicture(*host);
  const std::u16string message = Looks(f).Message();
  const size_t sounds = host->sound.played.size();
  const int32_t serial = Looks(f).MondaiSerial();
  EXPECT_TRUE(host->Click("BtnShutudai"));
  EXPECT_EQ(ShownPicture(*host), picture);
  EXPECT_EQ(picture, "Data/tensai.png");
  EXPECT_EQ(Looks(f).Message(), message);
  EXPECT_EQ(host->sound.played.size(), sounds);
  EXPECT_EQ(Looks(f).MondaiSerial(), serial);
  EXPECT_EQ(Game(f).LeafMojiCount, 0);
  EXPECT_TRUE(Game(f).GameClear);
  // Only unchecking the genius box starts again.
  ASSERT_TRUE(host->Click("CheckBoxTensai"));
  EXPECT_EQ(Game(f).SeikaiCount, 0);
  EXPECT_EQ(Game(f).NN, 3);
}

TEST(QuestionFlow, MissingGameOverPictureShowsNoPictureAndTheGameOverGoesOn) {
  GameHost host;  // no Data folder beside the executable
  TForm1& f = host.Create();
  host.FinishTitle();
  ChangeState(f, [](TGameState& s) { s.RenzokuFuseikaiCount = 4; });
  host.PoseQuestion();
  // Here the fifth incorrect in a row comes from a question played to a wrong end, not from giving
  // it up.
  host.FailQuestion();
  EXPECT_TRUE(Game(f).GameOver);
  EXPECT_FALSE(Looks(f).Shown().title);
  EXPECT_EQ(Looks(f).Message(), u"お疲れ様でした。[出題]ボタンを押せばゲームを再開します。");
  EXPECT_EQ(Plays(host, GameSound::GameOver), 1);
  host.PoseQuestion();
  EXPECT_FALSE(Game(f).GameOver);
  // The restart poses a full 3 x 3 board, 9 leaves less the empty one, so the absent picture does
  // not hold up the game.
  EXPECT_EQ(Game(f).LeafMojiCount, 8);
}

}  // namespace
}  // namespace numabe
