// The player's move: which clicks a leaf takes, the snail's walk one leaf a tick, eating and flight.
#include <gtest/gtest.h>

#include "play/PlaySupport.h"

namespace numabe {
namespace {

using namespace playtest;

TEST(Walk, ClickOnLeafWithoutKanaDoesNothing) {
  auto host = GameWithFirstQuestion();
  TForm1& f = *host->form;
  const TCellPos start{Game(f).Mushi.Tate, Game(f).Mushi.Yoko};
  host->EatNext();  // the snail now stands on the eaten leaf; the start leaf lies bare
  ASSERT_FALSE(host->HasKana(start.Tate, start.Yoko));
  const auto answer = Game(f).KaitoranHyojiBun;

  EXPECT_TRUE(host->ClickLeaf(start.Tate, start.Yoko));  // the leaf takes the click ...
  EXPECT_FALSE(Rules(f).MushiAutoMove);                         // ... and nothing moves
  EXPECT_TRUE(Game(f).YarinaoshiEnabled);
  host->Advance(1000);
  EXPECT_EQ(Game(f).KaitoranHyojiBun, answer);
  EXPECT_EQ(Game(f).LeafMojiCount, Game(f).LeafCount - 2);
}

TEST(Walk, ClickOnKanaTouchingEmptyAreaOnlyDiagonallyOrNotAtAllDoesNothing) {
  auto host = GameWithFirstQuestion();
  TForm1& f = *host->form;
  const int sr = Game(f).Mushi.Tate;
  const int sc = Game(f).Mushi.Yoko;
  std::vector<TCellPos> unreachable;
  for (int r = 0; r < Game(f).NN; ++r)
    for (int c = 0; c < Game(f).NN; ++c)
      if (std::abs(r - sr) + std::abs(c - sc) >= 2) unreachable.push_back({r, c});
  // Both kinds lie on every 3 x 3 board: the corners around the snail, and leaves further away.
  ASSERT_TRUE(std::any_of(unreachable.begin(), unreachable.end(),
                          [&](TCellPos p) { return std::abs(p.Tate - sr) == 1 && std::abs(p.Yoko - sc) == 1; }));
  for (const TCellPos& p : unreachable) {
    SCOPED_TRACE(testing::Message() << "leaf " << p.Tate << "," << p.Yoko);
    EXPECT_TRUE(host->ClickLeaf(p.Tate, p.Yoko));
    EXPECT_FALSE(Rules(f).MushiAutoMove);
    EXPECT_FALSE(Looks(f).Leaf(LeafIndex(p.Tate, p.Yoko)).blinking && !Game(f).Map[p.Tate][p.Yoko].HintHyoji);
  }
  host->Advance(1000);
  EXPECT_EQ(Game(f).Mushi.Tate, sr);
  EXPECT_EQ(Game(f).Mushi.Yoko, sc);
  EXPECT_EQ(Game(f).LeafMojiCount, Game(f).LeafCount - 1);
  EXPECT_EQ(Plays(*host, GameSound::KanaEaten), 0);
}

TEST(Walk, NeighbourKanaBlinksFromTheClickAndIsEatenOnTheNextTick) {
  auto host = GameWithFirstQuestion();
  TForm1& f = *host->form;
  const TCellPos target = *host->NextInOrder();
  const int k = LeafIndex(target.Tate, target.Yoko);
  const std::u16string kana = Game(f).Map[target.Tate][target.Yoko].Moji;
  const std::u16string answerBefore = Game(f).KaitoranHyojiBun;
  // Wait until just after a tick, so that the whole interval to the next one is visible.
  TickRecorder rec;
  rec.Attach(*host);
  host->AdvanceUntil([&] { return !rec.ticks.empty(); }, 1000);

  ASSERT_TRUE(host->ClickLeaf(target.Tate, target.Yoko));
  EXPECT_TRUE(Rules(f).MushiAutoMove);
  EXPECT_TRUE(Looks(f).Leaf(k).blinking);
  ASSERT_TRUE(Rules(f).Reach);
  EXPECT_EQ(Rules(f).RootCount, 2);
  EXPECT_TRUE(Looks(f).Enabled().seikairei);

  host->Advance(199);  // the snail waits for the next tick
  EXPECT_NE(At(Game(f).Mushi.Tate, Game(f).Mushi.Yoko), target);
  host->Advance(1);
  EXPECT_EQ(At(Game(f).Mushi.Tate, Game(f).Mushi.Yoko), target);
  EXPECT_EQ(Plays(*host, GameSound::KanaEaten), 1);
  EXPECT_FALSE(Looks(f).Leaf(k).blinking);
  EXPECT_FALSE(Game(f).Mushi.Ido);
  EXPECT_TRUE(Looks(f).FlightY(k).Running());
  EXPECT_EQ(Game(f).Map[target.Tate][target.Yoko].Moji, kana);  // the kana is the leaf's until it lands

  host->Advance(499);
  EXPECT_EQ(Game(f).KaitoranHyojiBun, answerBefore);
  host->Advance(1);
  EXPECT_EQ(Game(f).KaitoranHyojiBun, answerBefore + kana);
  EXPECT_EQ(Looks(f).Answer(), Game(f).KaitoranHyojiBun);
  EXPECT_TRUE(Game(f).Map[target.Tate][target.Yoko].Moji.empty());
  EXPECT_FALSE(Looks(f).Leaf(k).kanaShown);
  EXPECT_EQ(Game(f).LeafMojiCount, Game(f).LeafCount - 2);
  EXPECT_TRUE(Game(f).Mushi.Ido);
  EXPECT_FALSE(Rules(f).MushiAutoMove);
  EXPECT_TRUE(Game(f).YarinaoshiEnabled);
  EXPECT_TRUE(Looks(f).Enabled().undo);
  EXPECT_EQ(At(Game(f).IdoMojiIchiTate, Game(f).IdoMojiIchiYoko), target);
}

TEST(Walk, ClicksDuringAWalkOrAFlightDoNothing) {
  auto host = GameWithFirstQuestion();
  TForm1& f = *host->form;
  // Eat a few kana so that the empty area grows and a second kana can be reached.
  for (int i = 0; i < 3; ++i) host->EatNext();
  std::vector<TCellPos> reachable;
  for (int r = 0; r < Game(f).NN; ++r)
    for (int c = 0; c < Game(f).NN; ++c)
      if (host->Reachable(r, c)) reachable.push_back({r, c});
  ASSERT_GE(reachable.size(), 2u);
  const TCellPos first = reachable[0];
  const TCellPos other = reachable[1];

  ASSERT_TRUE(host->ClickLeaf(first.Tate, first.Yoko));
  const int routeLength = Rules(f).RootCount;
  EXPECT_TRUE(host->ClickLeaf(other.Tate, other.Yoko));  // while walking
  EXPECT_EQ(At(Rules(f).SeikaiIkisakiTate, Rules(f).SeikaiIkisakiYoko), first);
  EXPECT_EQ(Rules(f).RootCount, routeLength);
  host->AdvanceUntil([&] { return !Game(f).Mushi.Ido; });       // arrived: the kana flies
  EXPECT_TRUE(host->ClickLeaf(other.Tate, other.Yoko));    // while flying
  EXPECT_EQ(At(Rules(f).SeikaiIkisakiTate, Rules(f).SeikaiIkisakiYoko), first);
  host->AdvanceUntilReady();
  host->Advance(1000);
  EXPECT_EQ(At(Game(f).Mushi.Tate, Game(f).Mushi.Yoko), first);
  EXPECT_TRUE(host->HasKana(other.Tate, other.Yoko));
  EXPECT_EQ(Plays(*host, GameSound::KanaEaten), 4);
}

TEST(Walk, SnailTurnsOnlyOnSidewaysStepsAndShowsOnePictureFacingItsWay) {
  // Every step of a whole question is watched: sideways steps set the facing, vertical ones keep it.
  auto host = GameWithFirstQuestion([](const TForm1&) { return true; },
                                    [](TGameState& s) { s.SeikaiCount = 15; });  // a 6 x 6 board
  TForm1& f = *host->form;
  ASSERT_EQ(Game(f).NN, 6);
  TickRecorder rec;
  rec.Attach(*host);
  int vertical = 0;
  int sideways = 0;
  size_t seen = 0;
  while (Game(f).LeafMojiCount > 0) {
    auto next = host->NextInOrder();
    ASSERT_TRUE(host->ClickLeaf(next->Tate, next->Yoko));
    while (!host->Ready()) {
      host->Advance(20);
      for (; seen < rec.ticks.size(); ++seen) {
        const Tick& t = rec.ticks[seen];
        if (!rec.Moved(t)) continue;
        if (t.snailAfter.Yoko == t.snailBefore.Yoko) {
          ++vertical;
          EXPECT_EQ(t.hokoAfter, t.hokoBefore) << "a vertical step turned the snail";
        } else {
          ++sideways;
          EXPECT_EQ(t.hokoAfter, t.snailAfter.Yoko > t.snailBefore.Yoko ? 0 : 1);
        }
      }
      // One picture shows, the one facing the snail's way, on the snail's leaf above the leaves.
      if (rec.ticks.empty()) continue;
      const scene::Control* shown = &Looks(f).View(Game(f).Mushi.Hoko == 0 ? "RectTokagesan_R" : "RectTokagesan_L");
      const scene::Control* other = &Looks(f).View(Game(f).Mushi.Hoko == 0 ? "RectTokagesan_L" : "RectTokagesan_R");
      EXPECT_TRUE(shown->Visible());
      EXPECT_FALSE(other->Visible());
      // Above the leaves; only the keyboard's leaf cursor lies above the snail.
      const auto& board = Looks(f).View("RectLeafs").Children();
      EXPECT_EQ(board.back(), Looks(f).Cursor().View());
      EXPECT_EQ(board[board.size() - 2], shown);
      EXPECT_FLOAT_EQ(shown->X(), Game(f).Map[Game(f).Mushi.Tate][Game(f).Mushi.Yoko].X);
      EXPECT_FLOAT_EQ(shown->Y(), Game(f).Map[Game(f).Mushi.Tate][Game(f).Mushi.Yoko].Y);
      EXPECT_TRUE((Game(f).Mushi.Hoko == 0 ? &Looks(f).SnailStripRight() : &Looks(f).SnailStripLeft())->Running());
      EXPECT_FALSE((Game(f).Mushi.Hoko == 0 ? &Looks(f).SnailStripLeft() : &Looks(f).SnailStripRight())->Running());
    }
  }
  EXPECT_GT(vertical, 0);
  EXPECT_GT(sideways, 0);
}

TEST(Walk, CrawlingStripKeepsItsPhaseAcrossStepsAndAfterTheWalk) {
  auto host = GameWithFirstQuestion([](const TForm1&) { return true; },
                                    [](TGameState& s) { s.SeikaiCount = 15; });  // long walks on 6 x 6
  TForm1& f = *host->form;
  TickRecorder rec;
  rec.Attach(*host);
  host->EatNext();
  // The strip started with the first step and runs on at rest: 8 frames in 2 s.
  const auto* view = &Looks(f).View<scene::Rectangle>(Game(f).Mushi.Hoko == 0 ? "RectTokagesan_R" : "RectTokagesan_L");
  ASSERT_TRUE((Game(f).Mushi.Hoko == 0 ? &Looks(f).SnailStripRight() : &Looks(f).SnailStripLeft())->Running());
  std::vector<int> frames;
  for (int i = 0; i < 8; ++i) {
    host->Advance(250);
    frames.push_back(view->FrameIndex());
  }
  std::sort(frames.begin(), frames.end());
  EXPECT_EQ(std::unique(frames.begin(), frames.end()) - frames.begin(), 8) << "the strip stood still at rest";

  // A step that keeps the facing leaves the strip's frame as its own clock has it: a restart on
  // every step would show frame 0 after each one.
  while (Game(f).LeafMojiCount > 0) host->EatNext();
  int keptSteps = 0;
  for (const Tick& t : rec.ticks) {
    if (!rec.Moved(t) || t.hokoAfter != t.hokoBefore || t.frameBefore == 0) continue;
    ++keptSteps;
    EXPECT_EQ(t.frameAfter, t.frameBefore) << "at " << t.at << " ms";
  }
  EXPECT_GT(keptSteps, 0);
}

TEST(Walk, CompletedProverbIsClearedBeforeTheNextKanaFliesToTheLeftEdge) {
  auto host = GameWithFirstQuestion([](const TForm1& f) { return Game(f).MondaiCount >= 2; });
  TForm1& f = *host->form;
  while (!Game(f).BunSeikai) host->EatNext();
  ASSERT_TRUE(Looks(f).Shown().seikai);
  ASSERT_FALSE(Looks(f).SeikaiBun().empty());
  const TCellPos next = *host->NextInOrder();
  const int k = LeafIndex(next.Tate, next.Yoko);
  ASSERT_TRUE(host->ClickLeaf(next.Tate, next.Yoko));
  host->AdvanceUntil([&] { return !Game(f).Mushi.Ido; });  // arrived, the kana is flying
  EXPECT_FALSE(Game(f).BunSeikai);
  EXPECT_TRUE(Game(f).KaitoranHyojiBun.empty());
  EXPECT_EQ(Looks(f).Answer(), u"");
  EXPECT_FLOAT_EQ(Looks(f).View("TextKaito").Width(), 0);
  EXPECT_TRUE(Looks(f).SeikaiBun().empty());
  EXPECT_EQ(Looks(f).ShownSeikai(), u"");
  EXPECT_FALSE(Looks(f).Shown().seikai);
  // Aimed at the answer field's left edge, in the leaf's coordinates.
  EXPECT_FLOAT_EQ(Looks(f).FlightX(k).StopValue,
                  Looks(f).View("RectKaito").X() - Looks(f).View("RectLeafs").X() - Looks(f).Leaf(k).x);
  EXPECT_FLOAT_EQ(Looks(f).FlightY(k).StopValue,
                  Looks(f).View("RectKaito").Y() - Looks(f).View("RectLeafs").Y() - Looks(f).Leaf(k).y);
  const std::u16string kana = Game(f).Map[next.Tate][next.Yoko].Moji;
  host->AdvanceUntilReady();
  EXPECT_EQ(Game(f).KaitoranHyojiBun, kana);
}

TEST(Walk, KanaFlightEndsJustRightOfTheAnswerText) {
  auto host = GameWithFirstQuestion();
  TForm1& f = *host->form;
  host->EatNext();
  const TCellPos next = *host->NextInOrder();
  const int k = LeafIndex(next.Tate, next.Yoko);
  const float answerEnd = Looks(f).View("RectKaito").AbsoluteX() + Looks(f).View("TextKaito").Width();
  ASSERT_TRUE(host->ClickLeaf(next.Tate, next.Yoko));
  host->AdvanceUntil([&] { return !Game(f).Mushi.Ido; });
  host->Advance(500);
  // On landing the kana stands at the end of the answer as it was, at the answer field's top.
  EXPECT_FLOAT_EQ(Looks(f).KanaControl(k).AbsoluteX(), answerEnd);
  EXPECT_FLOAT_EQ(Looks(f).KanaControl(k).AbsoluteY(), Looks(f).View("RectKaito").AbsoluteY());
}

}  // namespace
}  // namespace numabe
