// Hints: the next kana to eat blinks; NN free hints a question, paid ones after, one at a time.
#include <gtest/gtest.h>

#include "play/PlaySupport.h"

namespace numabe {
namespace {

using namespace playtest;

// The leaf the hint lit, if any: the one blinking as a hint besides the easy level's markers.
std::optional<TCellPos> HintedLeaf(const TForm1& f, const std::vector<TCellPos>& markers) {
  for (int r = 0; r < Game(f).NN; ++r)
    for (int c = 0; c < Game(f).NN; ++c)
      if (Game(f).Map[r][c].HintHyoji && std::find(markers.begin(), markers.end(), TCellPos{r, c}) == markers.end())
        return TCellPos{r, c};
  return std::nullopt;
}

TEST(Hint, FreeHintsCountDownOnTheLabelAndTheFourthCostsPoints) {
  struct Case {
    bool hard;
    int cost;
  };
  for (const Case& c : {Case{false, 1000}, Case{true, 2000}}) {
    SCOPED_TRACE(c.hard ? "hard" : "easy");
    auto host = GameWithFirstQuestion([](const TForm1&) { return true; }, [&](TForm1& f) {
      if (c.hard) SelectHardLevelQuietly(f);
    });
    TForm1& f = *host->form;
    ChangeState(f, [](TGameState& s) { s.Score = 5000; });
    EXPECT_EQ(Looks(f).ShownLabels().hint, u"ヒント:03");
    const std::u16string labels[] = {u"ヒント:02", u"ヒント:01", u"ヒント:00", u"ヒント:00"};
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i + 1);
      const TCellPos next = *host->NextInOrder();
      ASSERT_TRUE(host->Click("BtnHint"));
      EXPECT_TRUE(Game(f).HintHyojichu);
      EXPECT_TRUE(Game(f).Map[next.Tate][next.Yoko].HintHyoji);
      EXPECT_TRUE(Looks(f).Leaf(LeafIndex(next.Tate, next.Yoko)).blinking);
      EXPECT_EQ(Game(f).UseHintCount, i + 1);
      EXPECT_EQ(Looks(f).ShownLabels().hint, labels[i]);
      EXPECT_EQ(Game(f).Score, i < 3 ? 5000 : 5000 - c.cost);
      EXPECT_EQ(Looks(f).Badge().shown, i == 3);
      host->EatNext();  // the hinted kana stops blinking when eaten; the hint state ends
      EXPECT_FALSE(Game(f).HintHyojichu);
      EXPECT_FALSE(Looks(f).Leaf(LeafIndex(next.Tate, next.Yoko)).blinking);
    }
    EXPECT_EQ(Looks(f).Badge().text, u"-" + FromUtf8(std::to_string(c.cost)));
    EXPECT_EQ(Looks(f).Badge().color, colors::DeepPink);
    EXPECT_TRUE(Looks(f).Enabled().hint);
  }
}

TEST(Hint, ButtonTurnsOffWhenFreeHintsAreUsedUpAndTheScoreCannotPay) {
  struct Case {
    int score;
    bool enabledAfterThird;
  };
  for (const Case& c : {Case{999, false}, Case{1000, true}}) {
    SCOPED_TRACE(c.score);
    auto host = GameWithFirstQuestion();
    TForm1& f = *host->form;
    ChangeState(f, [&](TGameState& s) { s.Score = c.score; });
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(Looks(f).Enabled().hint);
      ASSERT_TRUE(host->Click("BtnHint"));
      host->EatNext();
    }
    EXPECT_EQ(Looks(f).Enabled().hint, c.enabledAfterThird);
    // Until the next question it stays as it is.
    host->EatNext();
    EXPECT_EQ(Looks(f).Enabled().hint, c.enabledAfterThird);
    EXPECT_EQ(host->Click("BtnHint"), c.enabledAfterThird);
    EXPECT_EQ(Game(f).UseHintCount, c.enabledAfterThird ? 4 : 3);
  }
}

TEST(Hint, SecondHintWhileOneShowsDoesNothingUntilAKanaIsEaten) {
  auto host = GameWithFirstQuestion();
  TForm1& f = *host->form;
  ASSERT_TRUE(host->Click("BtnHint"));
  ASSERT_TRUE(host->Click("BtnHint"));
  EXPECT_EQ(Game(f).UseHintCount, 1);
  EXPECT_EQ(Looks(f).ShownLabels().hint, u"ヒント:02");
  host->EatNext();
  ASSERT_TRUE(host->Click("BtnHint"));
  EXPECT_EQ(Game(f).UseHintCount, 2);
}

TEST(Hint, HintDuringAFlightDoesNothing) {
  auto host = GameWithFirstQuestion();
  TForm1& f = *host->form;
  const TCellPos next = *host->NextInOrder();
  ASSERT_TRUE(host->ClickLeaf(next.Tate, next.Yoko));
  host->AdvanceUntil([&] { return Rules(f).FlyingLeaf >= 0; });
  ASSERT_TRUE(host->Click("BtnHint"));
  EXPECT_EQ(Game(f).UseHintCount, 0);
  EXPECT_FALSE(Game(f).HintHyojichu);
}

TEST(Hint, FirstHintWithKanaInTheAnswerFieldPointsAtTheKanaThatContinuesThem) {
  auto host = GameWithFirstQuestion(
      [](const TForm1& f) {
        return Game(f).OldKaitoranMojiCount > 0 &&
               CharCount(Looks(f).ReadingOf(Game(f).MondaiNo[Game(f).MondaiCount - 1])) -
                       Game(f).OldKaitoranMojiCount >=
                   2;
      },
      [](TForm1& f) { SelectHardLevelQuietly(f); });  // no markers
  TForm1& f = *host->form;
  const std::u16string reading = Looks(f).ReadingOf(Game(f).MondaiNo[Game(f).MondaiCount - 1]);
  ASSERT_TRUE(host->Click("BtnHint"));
  auto hinted = HintedLeaf(f, {});
  ASSERT_TRUE(hinted);
  const TMap& m = Game(f).Map[hinted->Tate][hinted->Yoko];
  EXPECT_EQ(m.OldMondaiNo, Game(f).MondaiCount - 1);
  EXPECT_EQ(m.OldMojiNo, 1);
  EXPECT_EQ(m.Moji, CharAt(reading, Game(f).OldKaitoranMojiCount));
  // In the middle of that proverb the next hint points at the kana after the answer's end.
  host->Eat(*hinted);
  ASSERT_FALSE(Game(f).BunSeikai);
  ASSERT_TRUE(host->Click("BtnHint"));
  auto second = HintedLeaf(f, {});
  ASSERT_TRUE(second);
  EXPECT_EQ(Game(f).Map[second->Tate][second->Yoko].OldMojiNo, 2);
  EXPECT_EQ(Game(f).Map[second->Tate][second->Yoko].Moji, CharAt(reading, CharCount(Game(f).KaitoranHyojiBun)));
}

TEST(Hint, AfterLeavingTheOrderAHintMayFindNoKanaAndThenCountsNothing) {
  // The kana that a hint would point at next is eaten first, out of order.
  auto host = GameWithFirstQuestion([](const TForm1& f) {
    for (int r = 0; r < Game(f).NN; ++r)
      for (int c = 0; c < Game(f).NN; ++c)
        if (Game(f).Map[r][c].OldMondaiNo == Game(f).MondaiCount - 1 && Game(f).Map[r][c].OldMojiNo == 2 &&
            std::abs(r - Game(f).Mushi.Tate) + std::abs(c - Game(f).Mushi.Yoko) == 1)
          return true;
    return false;
  });
  TForm1& f = *host->form;
  std::optional<TCellPos> second;
  for (int r = 0; r < Game(f).NN; ++r)
    for (int c = 0; c < Game(f).NN; ++c)
      if (Game(f).Map[r][c].OldMondaiNo == Game(f).MondaiCount - 1 && Game(f).Map[r][c].OldMojiNo == 2)
        second = TCellPos{r, c};
  host->Eat(*second);
  const std::u16string label = Looks(f).ShownLabels().hint;
  ASSERT_TRUE(host->Click("BtnHint"));
  EXPECT_EQ(Game(f).UseHintCount, 0);
  EXPECT_FALSE(Game(f).HintHyojichu);
  EXPECT_EQ(Looks(f).ShownLabels().hint, label);
  EXPECT_TRUE(Looks(f).Enabled().hint);
}

// Where a hint can do nothing, the button looks so: after a game over, and on a resumed game that
// was saved during its example playback and waits for the next question.
TEST(Hint, TheButtonIsDisabledWhereAHintCanDoNothing) {
  {
    SCOPED_TRACE("a game over by giving up the fifth question in a row");
    auto host = GameWithFirstQuestion([](const TForm1&) { return true; },
                                      [](TGameState& s) { s.RenzokuFuseikaiCount = 4; });
    TForm1& f = *host->form;
    ASSERT_TRUE(Looks(f).Enabled().hint);
    ASSERT_TRUE(host->Click("BtnShutudai"));
    ASSERT_TRUE(Game(f).GameOver);
    EXPECT_FALSE(Looks(f).Enabled().hint);
    EXPECT_FALSE(host->Click("BtnHint"));
  }
  {
    SCOPED_TRACE("a game saved during its playback, resumed over a game in play");
    auto host = GameWithFirstQuestion();
    TForm1& f = *host->form;
    ASSERT_TRUE(Looks(f).Enabled().hint);
    ChangeState(f, [](TGameState& s) {
      s.SeikaiReiHyoji = true;
      s.LeafMojiCount = 0;
    });
    EXPECT_FALSE(Looks(f).Enabled().hint);
    // The next question brings the hints back.
    ASSERT_TRUE(host->Click("BtnShutudai"));
    EXPECT_TRUE(Looks(f).Enabled().hint);
  }
}

}  // namespace
}  // namespace numabe
