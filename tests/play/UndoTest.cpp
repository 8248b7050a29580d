// Undo: the kana eaten last flies back to its leaf, the snail steps back off it, the gain drops.
#include <gtest/gtest.h>

#include "play/PlaySupport.h"

namespace numabe {
namespace {

using namespace playtest;

bool IsSmallKana(const std::u16string& k) { return k == u"っ" || k == u"ゃ" || k == u"ゅ" || k == u"ょ"; }

// What an undo must leave alone when it does nothing.
struct Snapshot {
  std::u16string answer;
  int leafMojiCount, yarinaoshiCount;
  TCellPos snail;
  bool mojiBack;
  explicit Snapshot(const TForm1& f)
      : answer(Game(f).KaitoranHyojiBun),
        leafMojiCount(Game(f).LeafMojiCount),
        yarinaoshiCount(Game(f).YarinaoshiCount),
        snail{Game(f).Mushi.Tate, Game(f).Mushi.Yoko},
        mojiBack(Rules(f).MojiBack) {}
  // The comparison runs over every member, so a field added to the struct is checked without
  // further work once the constructor fills it.
  bool operator==(const Snapshot&) const = default;
};

// Each case brings a new game to a moment when undo is refused, then tries the button and the
// handler against one snapshot.
TEST(Undo, DoesNothingWhenNoKanaCanBeTakenBack) {
  struct Case {
    const char* name;
    std::function<void(GameHost&)> setUp;
  };
  const Case cases[] = {
      {"before anything was eaten", [](GameHost&) {}},
      {"right after a kana that completed a proverb",
       [](GameHost& h) {
         while (!Game(*h.form).BunSeikai) h.EatNext();
       }},
      {"after the last kana of the board", [](GameHost& h) { h.SolveQuestion(); }},
      {"during a walk",
       [](GameHost& h) {
         // Eating first puts an undo on offer, so it is the walk that withdraws it. No time passes
         // after the click, so the snail is still under way at the snapshot.
         h.EatNext();
         const TCellPos next = *h.NextInOrder();
         h.ClickLeaf(next.Tate, next.Yoko);
       }},
      {"twice in a row",
       [](GameHost& h) {
         // The first undo has landed and been counted by the snapshot, so yarinaoshiCount is 1
         // there and a second undo must not make it 2.
         h.EatNext();
         h.Click("BtnUndo");
         h.AdvanceUntilReady();
       }},
      {"while the undone kana flies back",
       [](GameHost& h) {
         // No time passes after the click, so the snapshot holds mojiBack as true and the refused
         // undo must not disturb the flight.
         h.EatNext();
         h.Click("BtnUndo");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With two proverbs or more, one can be completed while kana are left, which keeps that case
    // apart from the emptied board.
    auto host = GameWithFirstQuestion([](const TForm1& f) { return Game(f).MondaiCount >= 2; });
    TForm1& f = *host->form;
    c.setUp(*host);
    const Snapshot before(f);
    EXPECT_FALSE(host->Click("BtnUndo"));  // the button is off
    // Calling the handler directly goes round the disabled button, so this checks the handler's
    // own guard.
    Probe(f).BtnUndoClick(Probe(f).Use("BtnUndo"));             // and its handler refuses as well
    EXPECT_TRUE(Snapshot(f) == before);
  }
}

TEST(Undo, KanaFliesBackItsAnswerCharacterGoesAndTheSnailStepsBackOffTheLeaf) {
  auto host = GameWithFirstQuestion([](const TForm1&) { return true; },
                                    [](TGameState& s) { s.SeikaiCount = 15; });  // longer routes on 6 x 6
  TForm1& f = *host->form;
  // Eat until a kana is reached over a route of three or more leaves.
  while (true) {
    host->EatNext();
    // A kana that completes a proverb leaves no undo, so the loop eats on past it; after any other
    // kana the undo must be on offer.
    ASSERT_TRUE(Game(f).YarinaoshiEnabled || Game(f).BunSeikai);
    // RootCount includes the leaf the snail starts from, so a neighbour gives 2. From 3 on, the
    // leaf before the last is not the start, and stepping back one leaf can be told from returning
    // to where the walk began.
    if (Game(f).YarinaoshiEnabled && Rules(f).RootCount >= 3) break;
  }
  const TCellPos eaten{Game(f).Mushi.Tate, Game(f).Mushi.Yoko};
  const int k = LeafIndex(eaten.Tate, eaten.Yoko);
  const TCellPos cameFrom{Rules(f).RootTate[Rules(f).RootCount - 2], Rules(f).RootYoko[Rules(f).RootCount - 2]};
  const std::u16string answer = Game(f).KaitoranHyojiBun;
  // Read from the leaf's view, because the board's own Moji is emptied when the kana lands in the
  // answer.
  const std::u16string kana = Looks(f).Leaf(k).kana;
  const int left = Game(f).LeafMojiCount;
  const int facing = Game(f).Mushi.Hoko;

  ASSERT_TRUE(host->Click("BtnUndo"));
  // Answer and Moji change at the click itself, before any time passes; the snail's place and the
  // kana count are checked after the flight.
  EXPECT_EQ(Game(f).KaitoranHyojiBun, DropLastChar(answer));
  EXPECT_EQ(CharCount(Game(f).KaitoranHyojiBun), CharCount(answer) - 1);
  EXPECT_EQ(Looks(f).Answer(), Game(f).KaitoranHyojiBun);
  EXPECT_EQ(Game(f).Map[eaten.Tate][eaten.Yoko].Moji, kana);
  EXPECT_TRUE(Looks(f).Leaf(k).kanaShown);
  EXPECT_TRUE(Rules(f).MojiBack);
  EXPECT_FALSE(Game(f).Mushi.Ido);
  EXPECT_FALSE(Looks(f).Enabled().undo);
  EXPECT_FALSE(Looks(f).Enabled().seikairei);
  EXPECT_TRUE(host->ClickLeaf(cameFrom.Tate, cameFrom.Yoko));  // clicks wait for the return
  EXPECT_FALSE(Rules(f).MushiAutoMove);

  host->Advance(500);  // the flight back ends on the leaf's home position
  EXPECT_FLOAT_EQ(Looks(f).Leaf(k).kanaX, 0.25f * Looks(f).Leaf(k).width);
  EXPECT_FLOAT_EQ(Looks(f).Leaf(k).kanaY, 0);
  EXPECT_EQ(At(Game(f).Mushi.Tate, Game(f).Mushi.Yoko), cameFrom);
  // One picture's X and the other's Y are read: both must have moved, though only one of them
  // shows.
  EXPECT_FLOAT_EQ(Looks(f).View("RectTokagesan_L").X(), Game(f).Map[cameFrom.Tate][cameFrom.Yoko].X);
  EXPECT_FLOAT_EQ(Looks(f).View("RectTokagesan_R").Y(), Game(f).Map[cameFrom.Tate][cameFrom.Yoko].Y);
  // The step back keeps the facing, even where it goes sideways, unlike a step of a walk.
  EXPECT_EQ(Game(f).Mushi.Hoko, facing);
  EXPECT_EQ(Game(f).LeafMojiCount, left + 1);
  EXPECT_EQ(Game(f).YarinaoshiCount, 1);
  EXPECT_TRUE(Game(f).Mushi.Ido);
  EXPECT_FALSE(Rules(f).MojiBack);
  EXPECT_TRUE(Looks(f).Enabled().seikairei);
  EXPECT_EQ(KanaOnBoard(f), Game(f).LeafMojiCount);
  // The undone kana can be eaten again, and the game goes on as before.
  host->Eat(eaten);
  EXPECT_EQ(Game(f).KaitoranHyojiBun, answer);
}

TEST(Undo, UndoneSmallKanaComesBackAqua) {
  // Boards are tried until the kana order brings a small kana that an undo can take back.
  for (uint32_t seed = 1; seed < 400; ++seed) {
    GameHost host(seed);
    TForm1& f = host.StartGame();
    ChangeState(f, [](TGameState& s) { s.SeikaiCount = 10; });  // 5 x 5 boards hold more kana
    host.PoseQuestion();
    while (Game(f).LeafMojiCount > 0) {
      const TCellPos cell = host.EatNext();
      const int k = LeafIndex(cell.Tate, cell.Yoko);
      // The view still holds the eaten kana here. A small kana that completed a proverb is passed
      // over, since it cannot be undone.
      if (!IsSmallKana(Looks(f).Leaf(k).kana) || !Game(f).YarinaoshiEnabled) continue;
      ASSERT_TRUE(host.Click("BtnUndo"));
      EXPECT_EQ(Looks(f).Leaf(k).kanaColor, colors::Aqua);
      host.AdvanceUntilReady();
      EXPECT_EQ(Looks(f).Leaf(k).kanaColor, colors::Aqua);
      EXPECT_EQ(Looks(f).Flash(k).StopValue, colors::Aqua);
      return;
    }
  }
  // Running out of seeds fails, so the test cannot pass without having checked a colour.
  FAIL() << "no board with a small kana to take back";
}

TEST(Undo, EachUndoLowersTheGainOfASolvedQuestion) {
  struct Case {
    bool hard;
    int undos;
    int gain;
  };
  // The gains fit 1500 less 50 for each undo, doubled on the hard level: two undos give 1400, and
  // one on hard gives 2 x 1450 = 2900.
  const Case cases[] = {{false, 1, 1450}, {false, 2, 1400}, {true, 1, 2900}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.hard ? "hard " : "easy ") << c.undos);
    auto host = GameWithFirstQuestion([](const TForm1&) { return true; }, [&](TForm1& f) {
      if (c.hard) SelectHardLevelQuietly(f);
    });
    TForm1& f = *host->form;
    for (int i = 0; i < c.undos; ++i) {
      // Each round must eat anew, because a second undo in a row is refused.
      host->EatNext();
      ASSERT_TRUE(host->Click("BtnUndo"));
      host->AdvanceUntilReady();
    }
    host->SolveQuestion();
    EXPECT_EQ(Game(f).SeikaiCount, 1);
    EXPECT_EQ(Game(f).Score, c.gain);
    EXPECT_EQ(Plays(*host, GameSound::Solved), 1);
    EXPECT_EQ(Plays(*host, GameSound::SolvedPerfectly), 0);
  }
}

}  // namespace
}  // namespace numabe
