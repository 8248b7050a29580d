// Posing questions on the main window: the board, the answer field, the snail and the views agree.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <stdexcept>
#include <vector>

#include "game/FloodFill.h"
#include "game/RouteSearch.h"
#include "host/GameFixture.h"
#include "host/Probe.h"
#include "text/Utf.h"

namespace numabe {
namespace {

using testhost::Game;
using testhost::Looks;
using testhost::Probe;
using testhost::Rules;

// Drives a real main window through the posing of questions and checks that board, answer field,
// counters and views tell the same story. Tests set the number of solved proverbs, which decides
// the board size, clear the old kana and pose; a shared check then rebuilds each drawn reading
// from the labels on the leaves. Further tests eat the posed board, compare a snapshot around
// refused calls, and click a leaf to get a route. The window lives for one test, so used marks add
// up over the questions posed in it.
class MakeMondaiOnWindow : public ::testing::Test {
 protected:
  // The solved count must be set before the call because it picks the size: 0 to 4 give 3 x 3, 7
  // gives 7 / 5 + 3 = 4, and 34 gives 9. The old kana must be cleared first too, since MakeMondai
  // throws on a board that still holds any.
  void Pose(int seikaiCount) {
    testhost::Probe(f).EndTitle();
    testhost::ChangeState(f, [&](TGameState& s) { s.SeikaiCount = seikaiCount; });
    Probe(f).ResetMojiViews();
    Probe(f).MakeMondai();
  }
  // Every invariant of a freshly posed question.
  void ExpectConsistentQuestion() {
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller goes on
    // with its next step.
    const int nn = Game(f).NN;
    ASSERT_EQ(Game(f).LeafCount, nn * nn);
    ASSERT_EQ(static_cast<int>(Game(f).Map.size()), nn);
    int empty = 0;
    std::vector<std::u16string> laid(Game(f).MondaiCount);
    // Indexed by slot, then by OldMojiNo - 1. The scan runs by row and column, not in placement
    // order, so a slot grows whenever a higher position turns up. A position that never turns up
    // stays an empty string and shows later as a reading with a kana missing.
    std::vector<std::vector<std::u16string>> byPos(Game(f).MondaiCount);
    for (int r = 0; r < nn; ++r) {
      for (int c = 0; c < nn; ++c) {
        const TMap& cell = Game(f).Map[r][c];
        const int k = LeafIndex(r, c);
        EXPECT_TRUE(Looks(f).Leaf(k).shown);
        EXPECT_EQ(Looks(f).Leaf(k).kana, cell.Moji);
        if (cell.Moji.empty()) {
          ++empty;
          EXPECT_EQ(r, Game(f).Mushi.Tate);
          EXPECT_EQ(c, Game(f).Mushi.Yoko);
          EXPECT_EQ(cell.OldMondaiNo, -1);
          continue;
        }
        // A hinted leaf is left out of the check on the current colour; the stop value of its
        // flash is still checked, as for every leaf with a kana.
        if (!cell.HintHyoji) {
          EXPECT_EQ(Looks(f).Leaf(k).kanaColor, TForm1::KanaColor(cell.Moji));
        }
        EXPECT_EQ(Looks(f).Flash(k).StopValue, TForm1::KanaColor(cell.Moji));
        ASSERT_GE(cell.OldMondaiNo, 0);
        ASSERT_LT(cell.OldMondaiNo, Game(f).MondaiCount);
        auto& slot = byPos[cell.OldMondaiNo];
        if (static_cast<int>(slot.size()) < cell.OldMojiNo) slot.resize(cell.OldMojiNo);
        EXPECT_TRUE(slot[cell.OldMojiNo - 1].empty()) << "position laid twice";
        slot[cell.OldMojiNo - 1] = cell.Moji;
      }
    }
    EXPECT_EQ(empty, 1);
    EXPECT_EQ(Game(f).LeafMojiCount, Game(f).LeafCount - 1);
    // Board kana plus the answer field's head spell the drawn readings.
    for (int slot = 0; slot < Game(f).MondaiCount; ++slot) {
      std::u16string spelled;
      for (const auto& kana : byPos[slot]) spelled += kana;
      // Only the last proverb may be cut, and its board labels count from the first kana laid, not
      // from the start of the reading. On 3 x 3, a single ten-kana proverb puts two kana in the
      // answer field and labels the other eight 1 to 8.
      if (slot == Game(f).MondaiCount - 1) spelled = Game(f).OldKaitoranHyojiBun + spelled;
      EXPECT_EQ(spelled, Looks(f).ReadingOf(Game(f).MondaiNo[slot])) << "slot " << slot;
    }
    for (int slot = Game(f).MondaiCount; slot < kMondaiSlots; ++slot) EXPECT_EQ(Game(f).MondaiNo[slot], 0);
    std::set<int32_t> numbers(Game(f).MondaiNo.begin(), Game(f).MondaiNo.begin() + Game(f).MondaiCount);
    EXPECT_EQ(static_cast<int>(numbers.size()), Game(f).MondaiCount) << "a proverb twice in one question";
    EXPECT_EQ(Game(f).KaitoranHyojiBun, Game(f).OldKaitoranHyojiBun);
    EXPECT_EQ(Game(f).OldKaitoranMojiCount, CharCount(Game(f).OldKaitoranHyojiBun));
    EXPECT_EQ(Looks(f).Answer(), Game(f).KaitoranHyojiBun);
    EXPECT_FLOAT_EQ(Looks(f).View("RectKaito").Width(), Looks(f).View("TextKaito").Width());
    // The snail pictures stand on its leaf; it takes moves; the views are ready.
    const TMap& home = Game(f).Map[Game(f).Mushi.Tate][Game(f).Mushi.Yoko];
    EXPECT_FLOAT_EQ(Looks(f).View("RectTokagesan_L").X(), home.X);
    EXPECT_FLOAT_EQ(Looks(f).View("RectTokagesan_R").Y(), home.Y);
    EXPECT_EQ(Game(f).Mushi.OldTate, Game(f).Mushi.Tate);
    EXPECT_EQ(Game(f).Mushi.OldYoko, Game(f).Mushi.Yoko);
    EXPECT_TRUE(Game(f).Mushi.Ido);
    EXPECT_EQ(Game(f).SeikaiSumiBunNo, -1);
    EXPECT_EQ(Game(f).UseHintCount, 0);
    EXPECT_EQ(Looks(f).ShownLabels().hint, u"ヒント:0" + FromUtf8(std::to_string(nn)));
    EXPECT_TRUE(Looks(f).Enabled().hint);
    EXPECT_EQ(Looks(f).Message(), u"");
    // Used marks count what was posed.
    int marked = 0;
    // Proverb numbers start at 1, so index 0 is passed over. Extra proverbs have marks and a count
    // of their own, checked below.
    for (int n = 1; n <= kCatalogueSize; ++n) marked += Game(f).ShutudaiSumi[n];
    EXPECT_EQ(marked, Game(f).ShutudaiCount);
    int tuikaMarked = 0;
    for (bool m : Rules(f).TuikaShutudaiSumi) tuikaMarked += m;
    EXPECT_EQ(tuikaMarked, Rules(f).TuikaShutudaiCount);
  }

  // The host must stay declared before the reference: members are initialised in this order, and f
  // refers to the form that host creates.
  testhost::GameHost host;
  TForm1& f = host.Create();
};

TEST_F(MakeMondaiOnWindow, EveryBoardSizeGivesAConsistentQuestion) {
  for (int solved = 0; solved <= 34; ++solved) {
    SCOPED_TRACE(solved);
    Pose(solved);
    EXPECT_EQ(Game(f).NN, solved / 5 + 3);
    ExpectConsistentQuestion();
    // The views form a fixed grid nine wide, whatever the board size. On a 4 x 4 board view 12 is
    // row 1, column 3 and shown, while view 13 is column 4 and hidden.
    for (int k = 0; k < kLeafViews; ++k) EXPECT_EQ(Looks(f).Leaf(k).shown, k / 9 < Game(f).NN && k % 9 < Game(f).NN);
  }
}

TEST_F(MakeMondaiOnWindow, EasyLevelBlinksTheFirstTwoBoardKanaOfTheLastProverbOnly) {
  for (int solved : {0, 12, 30}) {
    Pose(solved);
    int blinking = 0;
    for (int r = 0; r < Game(f).NN; ++r)
      for (int c = 0; c < Game(f).NN; ++c) {
        const TMap& cell = Game(f).Map[r][c];
        // Positions count from the first kana on the board, so the head in the answer field plays
        // no part. When the cut leaves just one kana of the last proverb on the board, only one
        // leaf blinks, hence the range of 1 to 2 below.
        const bool expected = !cell.Moji.empty() && cell.OldMondaiNo == Game(f).MondaiCount - 1 && cell.OldMojiNo <= 2;
        EXPECT_EQ(cell.HintHyoji, expected);
        EXPECT_EQ(Looks(f).Leaf(LeafIndex(r, c)).blinking, expected);
        blinking += expected;
      }
    EXPECT_GE(blinking, 1);
    EXPECT_LE(blinking, 2);
  }
}

TEST_F(MakeMondaiOnWindow, HardLevelBlinksNothing) {
  Probe(f).Use<scene::RadioButton>("RadioButtonHard").SetChecked(true);
  ASSERT_FALSE(Looks(f).Checked().easy);
  Pose(7);
  for (int k = 0; k < kLeafViews; ++k) EXPECT_FALSE(Looks(f).Leaf(k).blinking);
}

TEST_F(MakeMondaiOnWindow, ExtraProverbsJoinTheDrawAndLieOnTheBoard) {
  testhost::Probe(f).UseExtraProverbs({u"笑う門には福来る", u"三人寄れば文殊の知恵", u"猫に小判"},
                                     {u"わらうかどにはふくきたる", u"さんにんよればもんじゅのちえ", u"ねこにこばん"});
  bool drewExtra = false;
  // The draw is random, so one question may hold no extra proverb. Up to 60 boards of 9 x 9 are
  // posed, stopping at the first with a number above kCatalogueSize, which marks an extra.
  for (int i = 0; i < 60 && !drewExtra; ++i) {
    Pose(30);
    ExpectConsistentQuestion();
    for (int slot = 0; slot < Game(f).MondaiCount; ++slot) drewExtra |= Game(f).MondaiNo[slot] > kCatalogueSize;
  }
  EXPECT_TRUE(drewExtra);
}

TEST_F(MakeMondaiOnWindow, AnExactFillLeavesTheAnswerFieldEmptyAndNarrow) {
  // Leave only eleven eight-kana proverbs unused (no new cycle yet): each fills 3 x 3 exactly.
  int open = 0;
  testhost::ChangeState(f, [&](TGameState& s) {
    s.ShutudaiCount = 0;
    for (int n = 1; n <= kCatalogueSize; ++n) {
      // The test on open uses the count before this proverb is added, so the first eleven
      // eight-kana proverbs stay unused and the rest are marked. The ASSERT after the loop fails
      // if the catalogue has fewer than eleven.
      const bool keepOpen = CharCount(Looks(f).Q(n)) == 8 && open < 11;
      open += keepOpen;
      s.ShutudaiSumi[n] = !keepOpen;
      s.ShutudaiCount += !keepOpen;
    }
    s.KaitoranHyojiBun = u"ぬ";  // an answer field the new question must empty
  });
  ASSERT_EQ(open, 11);
  Pose(0);
  ExpectConsistentQuestion();
  EXPECT_EQ(Game(f).MondaiCount, 1);
  EXPECT_EQ(CharCount(Looks(f).Q(Game(f).MondaiNo[0])), 8);
  EXPECT_EQ(Game(f).KaitoranHyojiBun, u"");
  EXPECT_EQ(Game(f).OldKaitoranMojiCount, 0);
  EXPECT_FLOAT_EQ(Looks(f).View("TextKaito").Width(), 0);
  EXPECT_FLOAT_EQ(Looks(f).View("RectKaito").Width(), 0);
  // Eleven were unused and one has been posed, so ten remain. Had the marks been reset for a new
  // cycle, the count would be far lower.
  EXPECT_EQ(Game(f).ShutudaiCount, kCatalogueSize - 10);
}

TEST_F(MakeMondaiOnWindow, AnOvershootPutsTheLastProverbsHeadInTheAnswerField) {
  for (int i = 0; i < 20; ++i) {
    Pose(0);
    ExpectConsistentQuestion();
    int total = 0;
    for (int slot = 0; slot < Game(f).MondaiCount; ++slot)
      total += CharCount(Looks(f).ReadingOf(Game(f).MondaiNo[slot]));
    // A 3 x 3 board takes 8 kana. Readings of 5 and 7 kana make 12, so 4 go to the answer field
    // and the last proverb keeps 3 on the board.
    EXPECT_EQ(Game(f).OldKaitoranMojiCount, total - 8);
    // Strictly shorter: if the whole last reading were in the answer field, the proverb would have
    // no kana on the board and would not have been needed.
    EXPECT_LT(Game(f).OldKaitoranMojiCount, CharCount(Looks(f).ReadingOf(Game(f).MondaiNo[Game(f).MondaiCount - 1])));
    if (Game(f).OldKaitoranMojiCount > 0) {
      EXPECT_GT(Looks(f).View("TextKaito").Width(), 0);
    }
  }
}

TEST_F(MakeMondaiOnWindow, TheExampleOrderEatsEveryPosedBoard) {
  for (int solved = 0; solved <= 34; solved += 2) {
    Pose(solved);
    // A copy, so that eating the kana here leaves the window's own board as posed.
    TBoard board = Game(f).Map;
    // Eat in reverse placement order: last slot first, each from its first board kana on.
    int row = Game(f).Mushi.Tate, col = Game(f).Mushi.Yoko;
    for (int slot = Game(f).MondaiCount - 1; slot >= 0; --slot) {
      for (int pos = 1;; ++pos) {
        int tr = -1, tc = -1;
        for (int r = 0; r < Game(f).NN; ++r)
          for (int c = 0; c < Game(f).NN; ++c)
            if (!board[r][c].Moji.empty() && board[r][c].OldMondaiNo == slot && board[r][c].OldMojiNo == pos) {
              tr = r;
              tc = c;
            }
        // No leaf with this label means the slot is finished. A gap in the labels would also end
        // the loop early, but the kana left behind would then fail the check for an empty board.
        if (tr < 0) break;
        ASSERT_TRUE(FindRoute(board, Game(f).NN, {row, col}, {tr, tc}).Reach) << "slot " << slot << " kana " << pos;
        // The eaten leaf must be emptied and become the new start before the next search, because
        // later routes may depend on the space it opens.
        board[tr][tc].Moji.clear();
        row = tr;
        col = tc;
      }
    }
    for (int r = 0; r < Game(f).NN; ++r)
      for (int c = 0; c < Game(f).NN; ++c) EXPECT_TRUE(board[r][c].Moji.empty());
  }
}

// Everything a refused question must leave as it was.
struct QuestionState {
  // Copies values rather than keeping references, so the snapshot holds still while the form
  // changes. The views are read as well as the game state, which catches a refused call that only
  // hid, resized or rewrote leaves.
  explicit QuestionState(const TForm1& f)
      : nn(Game(f).NN),
        leafCount(Game(f).LeafCount),
        mondaiCount(Game(f).MondaiCount),
        leafMojiCount(Game(f).LeafMojiCount),
        shutudaiCount(Game(f).ShutudaiCount),
        serial(Looks(f).MondaiSerial()),
        mondaiNo(Game(f).MondaiNo),
        marks(Game(f).ShutudaiSumi),
        answer(Game(f).KaitoranHyojiBun),
        snail{Game(f).Mushi.Tate, Game(f).Mushi.Yoko} {
    for (const auto& row : Game(f).Map)
      for (const TMap& m : row) cells.push_back({m.Moji, m.OldMondaiNo, m.OldMojiNo, m.HintHyoji});
    for (int k = 0; k < kLeafViews; ++k) {
      leafShown.push_back(Looks(f).Leaf(k).shown);
      leafWidth.push_back(Looks(f).Leaf(k).width);
      texts.push_back(Looks(f).Leaf(k).kana);
    }
  }
  struct Cell {
    std::u16string moji;
    int32_t mondaiNo, mojiNo;
    bool hint;
    bool operator==(const Cell&) const = default;
  };
  int nn, leafCount, mondaiCount, leafMojiCount, shutudaiCount, serial;
  std::array<int32_t, kMondaiSlots> mondaiNo;
  std::vector<bool> marks;
  std::u16string answer;
  TCellPos snail;
  std::vector<Cell> cells;
  std::vector<bool> leafShown;
  std::vector<float> leafWidth;
  std::vector<std::u16string> texts;
  // A new member joins this comparison by itself, but it must also be filled in the constructor.
  bool operator==(const QuestionState&) const = default;
};

TEST_F(MakeMondaiOnWindow, RefusesABoardStillHoldingKanaBeforeChangingAnything) {
  Pose(7);  // 4 x 4, kana on every leaf but the snail's
  testhost::ChangeState(f, [](TGameState& s) { s.SeikaiCount = 12; });  // the next question would be 5 x 5
  const QuestionState before(f);
  EXPECT_THROW(Probe(f).MakeMondai(), std::invalid_argument);
  EXPECT_TRUE(QuestionState(f) == before);
  // Cleared first, as every caller in play does, the same call poses the question.
  Probe(f).ResetMojiViews();
  Probe(f).MakeMondai();
  EXPECT_EQ(Game(f).NN, 5);
  ExpectConsistentQuestion();
}

TEST_F(MakeMondaiOnWindow, RefusesAQuestionBeyondTheNineByNineGrid) {
  Pose(34);
  // With the board cleared, a refusal below can come only from the solved count and not from
  // leftover kana.
  Probe(f).ResetMojiViews();
  // 35 is the first count past the grid, as 35 / 5 + 3 = 10. For -1 the division rounds to 0 and
  // the formula gives a valid-looking 3, so a check on the size alone would let it through.
  for (int solved : {35, 36, 60, -1}) {
    SCOPED_TRACE(solved);
    testhost::ChangeState(f, [&](TGameState& s) { s.SeikaiCount = solved; });
    const QuestionState before(f);
    EXPECT_THROW(Probe(f).MakeMondai(), std::invalid_argument);
    EXPECT_TRUE(QuestionState(f) == before);
  }
}

}  // namespace
}  // namespace numabe

namespace numabe {
namespace {

// A click on a kana next to the snail sets up the route the snail then walks, on the window's fields.
TEST(SearchRouteOnWindow, AClickOnAKanaNextToTheSnailGivesTheTwoLeafRoute) {
  testhost::GameHost host;
  TForm1& f = host.StartGame();
  host.PoseQuestion();
  const int row = Game(f).Mushi.Tate, col = Game(f).Mushi.Yoko;
  // The flood-fill test of the placement reads the same board (a copy: the fill marks what it
  // visits): the empty leaf reaches itself.
  TBoard board = Game(f).Map;
  EXPECT_TRUE(StaysConnected(board, Game(f).NN, row, col));
  // Takes the leaf above, or the one below when the snail is in the top row. Either is on the
  // board, and it holds a kana because only the snail's leaf is empty.
  const int targetRow = row > 0 ? row - 1 : row + 1;
  ASSERT_TRUE(host.HasKana(targetRow, col));
  ASSERT_EQ(host.ClickLeaf(targetRow, col), &Looks(f).LeafControl(LeafIndex(targetRow, col)));
  ASSERT_TRUE(Rules(f).Reach);
  EXPECT_EQ(Rules(f).SeikaiIkisakiTate, targetRow);
  EXPECT_EQ(Rules(f).SeikaiIkisakiYoko, col);
  // The count includes the leaf the snail starts from, so a neighbour gives 2, and the lists run
  // from the snail to the target.
  EXPECT_EQ(Rules(f).RootCount, 2);
  EXPECT_EQ(Rules(f).RootTate, (std::vector<int32_t>{row, targetRow}));
  EXPECT_EQ(Rules(f).RootYoko, (std::vector<int32_t>{col, col}));
}

}  // namespace
}  // namespace numabe
