// Tests of the flood fill that decides whether a kana may be laid without cutting the empty area.
#include "game/FloodFill.h"

#include <gtest/gtest.h>

#include "game/BoardText.h"

namespace numabe {
namespace {

using test::BoardFromText;

struct ConnectedCase {
  const char* name;
  std::u16string board;
  int row, col;
  bool expected;
  friend void PrintTo(const ConnectedCase& c, std::ostream* os) { *os << c.name; }
};

class StaysConnectedTest : public ::testing::TestWithParam<ConnectedCase> {};

TEST_P(StaysConnectedTest, AnswersWhetherEveryKanaFreeLeafIsReachable) {
  const ConnectedCase& c = GetParam();
  TBoard map = BoardFromText(c.board);
  EXPECT_EQ(StaysConnected(map, static_cast<int>(map.size()), c.row, c.col), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, StaysConnectedTest,
    ::testing::Values(
        ConnectedCase{"SingleEmptyLeaf", u"あいう/え_お/かきく", 1, 1, true},
        ConnectedCase{"WindingCorridor", u"___/あい_/___", 2, 0, true},
        ConnectedCase{"WallSplitsBoard", u"_あ_/_い_/_う_", 0, 0, false},
        ConnectedCase{"DiagonalDoesNotConnect", u"_あ/い_", 0, 0, false},
        ConnectedCase{"IsolatedLeafFarAway", u"____/____/___あ/__い_", 0, 0, false},
        ConnectedCase{"OffTheBoardStart", u"___/___/___", 3, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StaysConnectedMarks, KanaFreeLeavesReachedOneTouchedKanaZeroTheRestMinusOne) {
  TBoard map = BoardFromText(u"_あ_/_い_/_う_");
  EXPECT_FALSE(StaysConnected(map, 3, 0, 0));
  EXPECT_EQ(map[0][0].Empty, 1);
  EXPECT_EQ(map[2][0].Empty, 1);   // reached down the kana-free column
  EXPECT_EQ(map[1][1].Empty, 0);   // a kana met by the fill is closed
  EXPECT_EQ(map[0][2].Empty, -1);  // the far side is never visited
}

TEST(StaysConnectedMarks, OffBoardStartOrTooSmallMapIsNotConnected) {
  TBoard map = BoardFromText(u"__/__");
  EXPECT_FALSE(StaysConnected(map, 2, 2, 0));
  EXPECT_FALSE(StaysConnected(map, 2, -1, 0));
  EXPECT_FALSE(StaysConnected(map, 2, 0, -1));
  EXPECT_FALSE(StaysConnected(map, 3, 0, 0));  // nn larger than the map
}

TEST(FloodNextTest, VisitsNeighboursUpDownLeftRightAndStopsAtTheEdge) {
  // Only the leaves reached through the four neighbours of the corner are marked; the fill
  // leaves the board alone past its edges.
  TBoard map = BoardFromText(u"_あ/い_");
  for (auto& row : map)
    for (auto& cell : row) cell.Empty = -1;
  map[0][0].Empty = 1;
  FloodNext(map, 2, 0, 0);
  EXPECT_EQ(map[0][1].Empty, 0);
  EXPECT_EQ(map[1][0].Empty, 0);
  EXPECT_EQ(map[1][1].Empty, -1);
}

}  // namespace
}  // namespace numabe
