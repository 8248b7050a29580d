// Tests of posing a question: catalogue reset, proverb draw, overshoot cut and kana placement.
#include "game/QuestionDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "game/BoardText.h"
#include "host/ProverbPool.h"
#include "host/TestHost.h"
#include "text/Utf.h"

namespace numabe {
namespace {

using test::BoardFromText;
using test::BoardToText;
using test::ProverbPool;
using testhost::ScriptedRandom;
using testhost::SeededRandom;

// Blank nn x nn board, the starting state for the placement tests. LayKana refuses some boards it
// is handed, so those tests need one that holds no kana yet.
TBoard EmptyBoard(int nn) {
  TBoard map;
  ResizeBoard(map, nn);
  return map;
}

// Recounts the marks from the flags themselves, so tests can check that the pool's separately
// stored counters stay in step with them.
int32_t CountSet(const std::vector<bool>& flags) {
  return static_cast<int32_t>(std::count(flags.begin(), flags.end(), true));
}

// --- catalogue reset -------------------------------------------------------------------------

struct ResetCase {
  const char* name;
  int32_t extras, builtInUsed, extraUsed;
  bool reset;
  // GoogleTest finds this friend by argument-dependent lookup and prints the case name in failure
  // messages instead of the struct's raw bytes.
  friend void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }
};

class ResetUsedMarksTest : public ::testing::TestWithParam<ResetCase> {};

// Marks the first built-in and the first extra proverbs as used, then checks the decision and its
// effect. A reset has to clear both flag lists and both counters; without one, all four must stay
// as they were.
TEST_P(ResetUsedMarksTest, ResetsOnlyWhenTenOrFewerProverbsAreLeft) {
  const ResetCase& c = GetParam();
  ProverbPool pool = ProverbPool::OfLength(5, c.extras);
  for (int32_t n = 1; n <= c.builtInUsed; ++n) pool.MarkUsed(n);
  // Extra proverbs are numbered straight after the catalogue, so the first one is kCatalogueSize +
  // 1.
  for (int32_t i = 0; i < c.extraUsed; ++i) pool.MarkUsed(kCatalogueSize + 1 + i);
  EXPECT_EQ(pool.ResetIfFew(), c.reset);
  EXPECT_EQ(pool.ShutudaiCount, c.reset ? 0 : c.builtInUsed);
  EXPECT_EQ(CountSet(pool.ShutudaiSumi), pool.ShutudaiCount);
  EXPECT_EQ(pool.TuikaShutudaiCount, c.reset ? 0 : c.extraUsed);
  EXPECT_EQ(CountSet(pool.TuikaShutudaiSumi), pool.TuikaShutudaiCount);
}

// The limit applies to built-in and extra proverbs together. With 166 in the catalogue, 5 extras
// and 160 used, 171 - 160 = 11 are left and nothing is reset. With 20 extras, 166 + 10 used leaves
// 186 - 176 = 10, which does reset.
INSTANTIATE_TEST_SUITE_P(
    Counts, ResetUsedMarksTest,
    ::testing::Values(ResetCase{"TenLeft", 0, 156, 0, true},
                      ResetCase{"ElevenLeft", 0, 155, 0, false},
                      ResetCase{"NoneLeft", 0, 166, 0, true},
                      ResetCase{"TenLeftWithExtras", 5, 156, 5, true},
                      ResetCase{"ElevenLeftWithExtras", 5, 160, 0, false},
                      ResetCase{"AllBuiltInUsedTenExtrasLeft", 20, 166, 10, true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- draw ------------------------------------------------------------------------------------

TEST(DrawProverbsTest, DrawsOverTheWholeCatalogueAndRedrawsUsedNumbers) {
  ProverbPool pool = ProverbPool::OfLength(6, 3);
  pool.MarkUsed(5);
  // 4 -> proverb 5 (used, drawn again), 9 -> proverb 10, 167 -> extra proverb 168.
  ScriptedRandom random{4, 9, 167};
  // Twelve kana take two proverbs of six. The third random number is needed only because the first
  // one hits the used proverb 5.
  std::vector<int32_t> drawn = pool.Draw(12, random);
  EXPECT_EQ(drawn, (std::vector<int32_t>{10, 168}));
  // The range stays at 166 + 3 = 169 on each call: used proverbs are not taken out of it, they are
  // drawn and rejected.
  EXPECT_EQ(random.Asked, (std::vector<int>{169, 169, 169}));
  EXPECT_TRUE(random.UsedUp());
  // The two flag lists are indexed differently. Built-in flags use the proverb number itself, so
  // proverb 10 is entry 10; extra flags count from zero, so proverb 168, the second extra, is
  // entry 1.
  EXPECT_TRUE(pool.ShutudaiSumi[10]);
  EXPECT_TRUE(pool.TuikaShutudaiSumi[1]);
  // Proverb 5, marked beforehand, plus the newly drawn proverb 10.
  EXPECT_EQ(pool.ShutudaiCount, 2);
  EXPECT_EQ(pool.TuikaShutudaiCount, 1);
}

TEST(DrawProverbsTest, StopsAsSoonAsTheReadingsCoverTheBoard) {
  ProverbPool pool = ProverbPool::OfLength(5, 0);
  SeededRandom random;
  // Two readings of five kana cover 10 exactly, while 11 needs a third. The marks carry over from
  // call to call, which gives 2 + 3 + 0 = 5 at the end.
  EXPECT_EQ(pool.Draw(10, random).size(), 2u);
  EXPECT_EQ(pool.Draw(11, random).size(), 3u);
  EXPECT_TRUE(pool.Draw(0, random).empty());
  EXPECT_EQ(pool.ShutudaiCount, 5);
}

class ExhaustedPoolTest : public ::testing::TestWithParam<int32_t> {};

// Eleven unused proverbs of five kana cannot cover a 9 x 9 board: the draw starts a new cycle
// in the middle of the question.
TEST_P(ExhaustedPoolTest, StartsANewCycleThatHoldsTheQuestionWithoutRepeats) {
  const int32_t extras = GetParam();
  ProverbPool pool = ProverbPool::OfLength(5, extras);
  std::set<int32_t> unusedBefore;
  // Leaves 15, 30, ... 165 unused, which are eleven built-in proverbs. The size check keeps later
  // multiples of 15, such as 180 with 40 extras, from adding a twelfth.
  for (int32_t n = 1; n <= kCatalogueSize + extras; ++n) {
    if (n % 15 == 0 && unusedBefore.size() < 11)
      unusedBefore.insert(n);
    else
      pool.MarkUsed(n);
  }
  ASSERT_EQ(unusedBefore.size(), 11u);
  // Eleven left is just above the reset limit, so the draw really begins in the old cycle and has
  // to change over by itself.
  ASSERT_FALSE(pool.ResetIfFew());
  SeededRandom random(7);

  std::vector<int32_t> drawn = pool.Draw(80, random);

  // 80 kana at five each make 16 proverbs: the eleven left over give 55 kana, and five more come
  // from the new cycle. Those five must not repeat any of the eleven, although the new cycle
  // starts with cleared marks.
  ASSERT_EQ(drawn.size(), 16u);
  std::set<int32_t> distinct(drawn.begin(), drawn.end());
  EXPECT_EQ(distinct.size(), drawn.size());
  // The old cycle's last proverbs come first.
  EXPECT_EQ(std::set<int32_t>(drawn.begin(), drawn.begin() + 11), unusedBefore);
  // The new cycle holds exactly this question.
  for (int32_t n = 1; n <= kCatalogueSize + extras; ++n)
    EXPECT_EQ(pool.IsUsed(n), distinct.count(n) == 1) << "proverb " << n;
  EXPECT_EQ(pool.ShutudaiCount, CountSet(pool.ShutudaiSumi));
  EXPECT_EQ(pool.TuikaShutudaiCount, CountSet(pool.TuikaShutudaiSumi));
  EXPECT_EQ(pool.ShutudaiCount + pool.TuikaShutudaiCount, 16);
}

INSTANTIATE_TEST_SUITE_P(Extras, ExhaustedPoolTest, ::testing::Values(0, 4, 40));

TEST(DrawProverbsTest, QuestionsNeverRepeatAProverbAndMarksFollowWhatWasPosed) {
  ProverbPool pool = ProverbPool::Random(11, 30);
  SeededRandom random(3);
  bool sawExtra = false;
  for (int question = 0; question < 400; ++question) {
    // Runs through board sizes 3 to 9, so a question asks for 8 to 80 kana, one leaf of the board
    // staying free.
    const int nn = 3 + question % 7;
    pool.ResetIfFew();
    // Taken after ResetIfFew, so a reset between questions is already included and only a
    // changeover inside Draw can break the simple sum checked below.
    const int32_t usedBefore = CountSet(pool.ShutudaiSumi) + CountSet(pool.TuikaShutudaiSumi);
    std::vector<int32_t> drawn = pool.Draw(nn * nn - 1, random);
    ASSERT_EQ(std::set<int32_t>(drawn.begin(), drawn.end()).size(), drawn.size());
    int total = 0;
    for (int32_t n : drawn) {
      ASSERT_GE(n, 1);
      ASSERT_LE(n, kCatalogueSize + pool.TuikaJukugos);
      ASSERT_TRUE(pool.IsUsed(n));
      sawExtra = sawExtra || n > kCatalogueSize;
      total += pool.Lengths[n];
    }
    // The readings cover the board, but without the last one they would not. So no proverb is
    // drawn needlessly, and the surplus is always shorter than the last reading, as CutOvershoot
    // requires.
    EXPECT_GE(total, nn * nn - 1);
    EXPECT_LT(total - pool.Lengths[drawn.back()], nn * nn - 1);
    ASSERT_EQ(pool.ShutudaiCount, CountSet(pool.ShutudaiSumi));
    ASSERT_EQ(pool.TuikaShutudaiCount, CountSet(pool.TuikaShutudaiSumi));
    // Within a cycle each question adds exactly its own proverbs.
    const int32_t usedAfter = pool.ShutudaiCount + pool.TuikaShutudaiCount;
    // When the catalogue ran out mid-question, the new cycle holds exactly this question.
    ASSERT_TRUE(usedAfter == usedBefore + static_cast<int32_t>(drawn.size()) ||
                usedAfter == static_cast<int32_t>(drawn.size()));
  }
  // Guards against the extra-proverb checks above passing merely because no extra was ever drawn.
  EXPECT_TRUE(sawExtra);
}

TEST(DrawProverbsTest, RejectsBadArgumentsAndLeavesTheMarksAlone) {
  SeededRandom random;
  ProverbPool tiny = ProverbPool::OfLength(0, 2);
  // A mark set beforehand shows whether the failed draw added marks or cleared the old ones.
  // Readings of length zero could never cover the eight kana asked for.
  tiny.MarkUsed(3);
  EXPECT_THROW(tiny.Draw(8, random), std::invalid_argument);
  EXPECT_EQ(tiny.ShutudaiCount, 1);
  EXPECT_EQ(CountSet(tiny.ShutudaiSumi), 1);

  ProverbPool pool = ProverbPool::OfLength(5, 2);
  TUsedMarks shortMarks = pool.Marks();
  // One entry too few: built-in flags are indexed by proverb number, so 166 proverbs need 167
  // entries.
  shortMarks.ShutudaiSumi.assign(166, false);
  EXPECT_THROW(DrawProverbs(8, pool.LengthFn(), 2, shortMarks, random), std::invalid_argument);
  TUsedMarks shortExtras = pool.Marks();
  shortExtras.TuikaShutudaiSumi.assign(1, false);
  EXPECT_THROW(DrawProverbs(8, pool.LengthFn(), 2, shortExtras, random), std::invalid_argument);
}

// --- overshoot cut ---------------------------------------------------------------------------

struct CutCase {
  const char* name;
  std::vector<std::u16string> readings;
  int needed;
  std::u16string head;
  std::vector<std::u16string> layList;
  friend void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }
};

class CutOvershootTest : public ::testing::TestWithParam<CutCase> {};

// The surplus is the total kana count minus the needed count, taken from the front of the last
// reading. For two readings of five and 7 needed, 10 - 7 = 3 kana go to Head and the last two stay
// in LayList; earlier readings are untouched.
TEST_P(CutOvershootTest, PutsTheSurplusHeadOfTheLastReadingInTheAnswerField) {
  const CutCase& c = GetParam();
  TOvershootCut cut = CutOvershoot(c.readings, c.needed);
  EXPECT_EQ(ToUtf8(cut.Head), ToUtf8(c.head));
  EXPECT_EQ(cut.LayList, c.layList);
}

INSTANTIATE_TEST_SUITE_P(
    Readings, CutOvershootTest,
    ::testing::Values(
        CutCase{"ExactFillHasNoHead", {u"あいうえお", u"かきくけこ"}, 10, u"", {u"あいうえお", u"かきくけこ"}},
        CutCase{"SurplusOfThree", {u"あいうえお", u"かきくけこ"}, 7, u"かきく", {u"あいうえお", u"けこ"}},
        CutCase{"OnlyOneKanaLeftOnTheBoard", {u"あいうえお", u"かきくけこ"}, 6, u"かきくけ", {u"あいうえお", u"こ"}},
        CutCase{"SurrogatePairIsOneCharacter", {u"𠮷のはなし"}, 3, u"𠮷の", {u"はなし"}},
        CutCase{"TitleWord", {u"ぬまべのとかげさん"}, 8, u"ぬ", {u"まべのとかげさん"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The last reading must keep at least one kana on the board. Three kana cannot fill 5; in the
// second case the surplus 7 - 4 = 3 exceeds the two kana of the last reading; an empty list has no
// last reading at all.
TEST(CutOvershootTest, RejectsReadingsThatDoNotEndOnTheBoard) {
  EXPECT_THROW(CutOvershoot({u"あいう"}, 5), std::invalid_argument);
  EXPECT_THROW(CutOvershoot({u"あいうえお", u"かき"}, 4), std::invalid_argument);
  EXPECT_THROW(CutOvershoot({}, 1), std::invalid_argument);
}

// --- a whole 3 x 3 question ------------------------------------------------------------------

class SmallBoardTest : public ::testing::TestWithParam<int> {};

// Eight kana fit a 3 x 3 board: one reading of eight or more, or two shorter ones with the
// second one cut; the board kana are numbered after the pre-filled head.
TEST_P(SmallBoardTest, FillsTheBoardFromOneLongOrTwoShortReadings) {
  const int length = GetParam();
  ProverbPool pool = ProverbPool::OfLength(length, 0);
  SeededRandom random(length);
  std::vector<int32_t> drawn = pool.Draw(8, random);
  TOvershootCut cut = CutOvershoot(pool.ReadingsOf(drawn), 8);
  TBoard map = EmptyBoard(3);
  std::vector<TCellPos> cells = LayKana(map, 3, cut.LayList, random);

  // Length 5 gives two proverbs and a surplus of 10 - 8 = 2; length 8 gives one and no surplus;
  // length 17 gives one and a surplus of 9.
  const size_t proverbs = length >= 8 ? 1 : 2;
  const int surplus = static_cast<int>(proverbs) * length - 8;
  ASSERT_EQ(drawn.size(), proverbs);
  EXPECT_EQ(CharCount(cut.Head), surplus);
  EXPECT_EQ(cut.Head, CharsLeft(pool.Readings[drawn.back()], surplus));
  ASSERT_EQ(cells.size(), 8u);
  for (const TCellPos& p : cells) {
    const TMap& leaf = map[p.Tate][p.Yoko];
    // OldMondaiNo is a zero-based index into drawn, and OldMojiNo counts from 1 within the laid
    // part. For the cut reading the head's length has to be added: with length 5, its kana number
    // 1 on the board is index 2 of the full reading.
    const int slot = leaf.OldMondaiNo;
    const int offset = slot == static_cast<int>(proverbs) - 1 ? surplus : 0;
    EXPECT_EQ(leaf.Moji, CharAt(pool.Readings[drawn[slot]], offset + leaf.OldMojiNo - 1));
  }
  // Eight kana on nine leaves leave exactly one free, and it must not be among the cells reported
  // as filled.
  std::optional<TCellPos> snail = FindEmptyLeaf(map, 3);
  ASSERT_TRUE(snail.has_value());
  EXPECT_EQ(std::count(cells.begin(), cells.end(), *snail), 0);
}

INSTANTIATE_TEST_SUITE_P(ReadingLengths, SmallBoardTest, ::testing::Values(5, 6, 7, 8, 9, 17));

// --- placement -------------------------------------------------------------------------------

// 2 x 2 board, lay list {"あい", "う"}: "い" goes first, then "あ", then "う".
TEST(LayKanaTest, DrawsRowThenColumnAndRedrawsOccupiedOrCuttingLeaves) {
  ScriptedRandom random{
      0, 0,  // "い" at (0,0): its neighbour below keeps the other three leaves together
      1, 1,  // "あ" at (1,1) would cut (0,1) from (1,0): taken back
      0, 0,  // occupied
      0, 1,  // "あ" at (0,1)
      1, 1,  // "う" at (1,1): its first kana-free neighbour is (1,0) on the left
  };
  TBoard map = EmptyBoard(2);
  std::vector<TCellPos> cells = LayKana(map, 2, {u"あい", u"う"}, random);

  EXPECT_TRUE(random.UsedUp());
  // Five row and column pairs make ten calls, each over the board size 2; rejected leaves cost a
  // full pair as well.
  EXPECT_EQ(random.Asked, std::vector<int>(10, 2));
  // Cells come back in laying order, which runs backwards through each reading, so "い" with
  // OldMojiNo 2 is listed before "あ" with OldMojiNo 1.
  EXPECT_EQ(cells, (std::vector<TCellPos>{{0, 0}, {0, 1}, {1, 1}}));
  EXPECT_EQ(BoardToText(map), u"いあ/_う");
  EXPECT_EQ(map[0][0].OldMondaiNo, 0);
  EXPECT_EQ(map[0][0].OldMojiNo, 2);
  EXPECT_EQ(map[0][1].OldMondaiNo, 0);
  EXPECT_EQ(map[0][1].OldMojiNo, 1);
  EXPECT_EQ(map[1][1].OldMondaiNo, 1);
  EXPECT_EQ(map[1][1].OldMojiNo, 1);
}

TEST(LayKanaTest, RejectsBoardsItCannotFill) {
  SeededRandom random;
  TBoard small = EmptyBoard(2);
  // The map is 2 x 2 but is passed as 3 x 3.
  EXPECT_THROW(LayKana(small, 3, {u"あ"}, random), std::invalid_argument);
  TBoard full = EmptyBoard(2);
  // Four kana would fill all four leaves and leave none for the snail.
  EXPECT_THROW(LayKana(full, 2, {u"あいうえ"}, random), std::invalid_argument);
  TBoard dirty = BoardFromText(u"__/_あ");
  EXPECT_THROW(LayKana(dirty, 2, {u"い"}, random), std::invalid_argument);
  EXPECT_EQ(BoardToText(dirty), u"__/_あ");
}

// --- easy-level blink and snail ---------------------------------------------------------------

TEST(FindBlinkLeavesTest, PicksTheFirstTwoBoardKanaOfTheLastSlot) {
  SeededRandom random(5);
  TBoard map = EmptyBoard(3);
  LayKana(map, 3, {u"あいうえお", u"かきく"}, random);
  std::vector<TCellPos> blink = FindBlinkLeaves(map, 3, 1);
  ASSERT_EQ(blink.size(), 2u);
  // Collected into a set because the test fixes which two kana blink, not the order their leaves
  // are returned in.
  std::set<std::u16string> kana;
  for (const TCellPos& p : blink) kana.insert(map[p.Tate][p.Yoko].Moji);
  EXPECT_EQ(kana, (std::set<std::u16string>{u"か", u"き"}));
  // An eaten kana no longer blinks.
  map[blink[0].Tate][blink[0].Yoko].Moji.clear();
  // The third kana "く" does not move up to replace the eaten one: only the first two positions of
  // the reading can blink.
  EXPECT_EQ(FindBlinkLeaves(map, 3, 1).size(), 1u);
}

TEST(FindBlinkLeavesTest, ASingleKanaOnTheBoardBlinksAlone) {
  SeededRandom random(6);
  TBoard map = EmptyBoard(3);
  LayKana(map, 3, {u"あいうえおかき", u"く"}, random);
  std::vector<TCellPos> blink = FindBlinkLeaves(map, 3, 1);
  ASSERT_EQ(blink.size(), 1u);
  EXPECT_EQ(map[blink[0].Tate][blink[0].Yoko].Moji, u"く");
}

TEST(FindEmptyLeafTest, FindsTheSnailsLeafOrNothing) {
  // The position is row first, then column, both from zero: the gap is in the second row, third
  // column.
  EXPECT_EQ(FindEmptyLeaf(BoardFromText(u"あいう/えお_/かきく"), 3), (TCellPos{1, 2}));
  EXPECT_FALSE(FindEmptyLeaf(BoardFromText(u"あい/うえ"), 2).has_value());
  // Asking for 3 x 3 on a 2 x 2 map gives nothing, even though its leaves are all empty.
  EXPECT_FALSE(FindEmptyLeaf(BoardFromText(u"__/__"), 3).has_value());
}

}  // namespace
}  // namespace numabe
