// The scoring table against every row the game has: both levels, every board side, the helps.
#include "game/Scoring.h"

#include <gtest/gtest.h>

#include <vector>

namespace numabe {
namespace {

// Checks the scoring rules as plain functions of level, board side and counts, with no game
// running. The rows of the table feed one test that compares gain and penalty; the other tests pin
// the hint prices, the board sides, the restart points and the limits that clear or end a game.
// The tests share no changing state, so they can run in any order.
struct PointsRow {
  Level level;
  int32_t nn;
  int32_t helps;   // undos + hints
  int32_t gain;    // a solved question
  int32_t missed;  // an incorrect question
};

// Each side of both levels, perfect and with helps, and the helps that take the gain to 0.
const std::vector<PointsRow> kPointsRows = {
    {Level::Easy, 3, 0, 1500, 1500},  {Level::Hard, 3, 0, 3000, 3000},  {Level::Easy, 4, 0, 2000, 2000},
    {Level::Hard, 4, 0, 4000, 4000},  {Level::Easy, 5, 0, 2500, 2500},  {Level::Hard, 5, 0, 5000, 5000},
    {Level::Easy, 6, 0, 3000, 3000},  {Level::Hard, 6, 0, 6000, 6000},  {Level::Easy, 7, 0, 3500, 3500},
    {Level::Hard, 7, 0, 7000, 7000},  {Level::Easy, 8, 0, 4000, 4000},  {Level::Hard, 8, 0, 8000, 8000},
    {Level::Easy, 9, 0, 4500, 4500},  {Level::Hard, 9, 0, 9000, 9000},  {Level::Easy, 3, 1, 1450, 1500},
    {Level::Hard, 3, 1, 2900, 3000},  {Level::Easy, 4, 3, 1850, 2000},  {Level::Hard, 5, 2, 4800, 5000},
    {Level::Easy, 9, 12, 3900, 4500}, {Level::Hard, 9, 12, 7800, 9000}, {Level::Easy, 3, 29, 50, 1500},
    {Level::Easy, 3, 30, 0, 1500},    {Level::Easy, 3, 31, 0, 1500},    {Level::Hard, 3, 30, 0, 3000},
    {Level::Hard, 3, 45, 0, 3000},
};

// The rows follow side x 500 on the easy level and side x 1000 on the hard one, less 50 or 100 a
// help, stopping at 0. Easy 9 x 9 with 12 helps gives 4500 - 600 = 3900; hard 3 x 3 with 45 helps
// would fall to -1500 and gives 0.
TEST(ScoringTest, SolvedAndIncorrectQuestionsScoreAsTheTableSays) {
  for (const PointsRow& row : kPointsRows) {
    SCOPED_TRACE(testing::Message() << (row.level == Level::Easy ? "easy" : "hard") << " " << row.nn << "x"
                                    << row.nn << " with " << row.helps << " helps");
    EXPECT_EQ(SolvedGain(row.level, row.nn, row.helps), row.gain);
    EXPECT_EQ(MissPenalty(row.level, row.nn), row.missed);
    // SolvedPoints takes no helps, so it is compared just in the rows without them.
    if (row.helps == 0) EXPECT_EQ(SolvedPoints(row.level, row.nn), row.gain);
  }
}

TEST(ScoringTest, APaidHintCostsAThousandOnTheEasyLevelAndTwoOnTheHardOne) {
  EXPECT_EQ(HintCost(Level::Easy), 1000);
  EXPECT_EQ(HintCost(Level::Hard), 2000);
}

TEST(ScoringTest, TheBoardGrowsEveryFiveSolvedQuestionsUpToNineByNine) {
  const std::vector<int32_t> sides = {3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 6, 6, 6,
                                      6, 6, 7, 7, 7, 7, 7, 8, 8, 8, 8, 8, 9, 9, 9, 9, 9};
  // The count is also the index, so the list needs a side for each count from 0 to 34 and must
  // grow with kGeniusClearAt.
  for (int32_t solved = 0; solved < kGeniusClearAt; ++solved) EXPECT_EQ(BoardSide(solved), sides[solved]) << solved;
}

TEST(ScoringTest, AGameOverRestartsFromTheFirstQuestionOfItsBoardSize) {
  // The restart is the solved count rounded down to a multiple of five: 17 goes back to 15, and
  // both play on 6 x 6.
  const std::vector<std::pair<int32_t, int32_t>> rows = {{0, 0}, {4, 0}, {5, 5}, {17, 15}, {29, 25}, {30, 30}, {34, 30}};
  for (const auto& [solved, restart] : rows) {
    EXPECT_EQ(CheckpointOf(solved), restart) << solved;
    EXPECT_EQ(BoardSide(CheckpointOf(solved)), BoardSide(solved)) << "the board keeps its size at " << solved;
  }
  for (int32_t solved = 1; solved <= kGeniusClearAt; ++solved) EXPECT_EQ(IsCheckpoint(solved), solved % 5 == 0);
}

TEST(ScoringTest, TheGameIsClearedAtThirtyTheGeniusLevelAtThirtyFiveAndOverAtTheFifthMissInARow) {
  EXPECT_EQ(kClearAt, 30);
  EXPECT_EQ(kGeniusClearAt, 35);
  EXPECT_FALSE(InGeniusLevel(29));
  EXPECT_TRUE(InGeniusLevel(30));
  EXPECT_TRUE(InGeniusLevel(35));
  for (int32_t misses = 0; misses <= 4; ++misses) EXPECT_FALSE(EndsGame(misses)) << misses;
  EXPECT_TRUE(EndsGame(5));
}

}  // namespace
}  // namespace numabe
