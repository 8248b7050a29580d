// Tests of the snail's route search: direction order, straight runs, trimming and failure.
#include "game/RouteSearch.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/BoardText.h"
#include "game/RouteCheck.h"

namespace numabe {
namespace {

using Route = std::vector<std::pair<int, int>>;
using test::BoardFromText;
using test::BoardToUtf8;

struct RouteCase {
  const char* name;
  std::u16string board;
  std::pair<int, int> snail, target;
  Route expected;
  friend void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }
};

class RouteSearchCaseTest : public ::testing::TestWithParam<RouteCase> {};

TEST_P(RouteSearchCaseTest, FindsTheRouteOfTheFixedSearchOrder) {
  const RouteCase& c = GetParam();
  TBoard map = BoardFromText(c.board);
  const int nn = static_cast<int>(map.size());
  for (const auto& row : map) ASSERT_EQ(static_cast<int>(row.size()), nn) << "board not square";
  const TRoute route = FindRoute(map, nn, {c.snail.first, c.snail.second}, {c.target.first, c.target.second});
  const auto& [tate, yoko, count, reach] = route;
  ASSERT_TRUE(reach) << BoardToUtf8(map);
  EXPECT_TRUE(reach);
  Route got;
  for (int32_t i = 0; i < count; ++i) got.emplace_back(tate[i], yoko[i]);
  EXPECT_EQ(got, c.expected) << BoardToUtf8(map);
  EXPECT_EQ(test::RouteProblem(map, nn, c.snail.first, c.snail.second, c.target.first,
                               c.target.second, tate, yoko, count),
            "");
}

INSTANTIATE_TEST_SUITE_P(
    Boards, RouteSearchCaseTest,
    ::testing::Values(
        RouteCase{"NeighbourAbove", u"あいう/え_お/かきく", {1, 1}, {0, 1}, {{1, 1}, {0, 1}}},
        RouteCase{"NeighbourBelow", u"あいう/え_お/かきく", {1, 1}, {2, 1}, {{1, 1}, {2, 1}}},
        RouteCase{"NeighbourLeft", u"あいう/え_お/かきく", {1, 1}, {1, 0}, {{1, 1}, {1, 0}}},
        RouteCase{"NeighbourRight", u"あいう/え_お/かきく", {1, 1}, {1, 2}, {{1, 1}, {1, 2}}},
        // Upwards would come first by direction, but a clear row is run straight along.
        RouteCase{"ClearRowIsRunStraight", u"____/___あ/____/____", {1, 0}, {1, 3},
                  {{1, 0}, {1, 1}, {1, 2}, {1, 3}}},
        RouteCase{"ClearRowIsRunStraightLeftwards", u"____/あ___/____/____", {1, 3}, {1, 0},
                  {{1, 3}, {1, 2}, {1, 1}, {1, 0}}},
        // Downwards would come first by direction; the clear column wins.
        RouteCase{"ClearColumnIsRunStraight", u"____/____/____/_あ__", {0, 1}, {3, 1},
                  {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
        RouteCase{"ClearColumnIsRunStraightUpwards", u"_あ__/____/____/____", {3, 1}, {0, 1},
                  {{3, 1}, {2, 1}, {1, 1}, {0, 1}}},
        // A kana between snail and target in the same row: the level target counts as above,
        // so the search goes up (not down, which is as short), then right, then meets the
        // target's column and drops straight onto it.
        RouteCase{"BlockedRowGoesUpFirst", u"____/_い_あ/____/____", {1, 0}, {1, 3},
                  {{1, 0}, {0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 3}}},
        // Up is walled: the horizontal move towards the target comes before going down.
        RouteCase{"BlockedUpwardsGoesTowardsTargetBeforeDown", u"う___/__いあ/____/____", {1, 0}, {1, 3},
                  {{1, 0}, {1, 1}, {0, 1}, {0, 2}, {0, 3}, {1, 3}}},
        RouteCase{"BlockedUpwardsGoesLeftTowardsTarget", u"___う/あい__/____/____", {1, 3}, {1, 0},
                  {{1, 3}, {1, 2}, {0, 2}, {0, 1}, {0, 0}, {1, 0}}},
        // Target below and to the right: down first, and from the target's row straight on.
        RouteCase{"TargetBelowGoesDownThenStraightAlongItsRow", u"___/_い_/__あ", {0, 0}, {2, 2},
                  {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}},
        // Same column with a kana in between: horizontally the search turns left first.
        RouteCase{"BlockedColumnTurnsLeft", u"___/_い_/_あ_", {0, 1}, {2, 1},
                  {{0, 1}, {0, 0}, {1, 0}, {2, 0}, {2, 1}}},
        // Up leads into the dead end (1,0),(0,0); it is cut off before going right.
        RouteCase{"DeadEndIsTrimmed", u"_いあ/_う_/___", {2, 0}, {0, 2},
                  {{2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RouteSearchTest, KanaLeavesOnTheWayAreClosedNotEntered) {
  TBoard map = BoardFromText(u"_いあ/_う_/___");
  ASSERT_TRUE(FindRoute(map, 3, {2, 0}, {0, 2}).Reach);
  EXPECT_EQ(map[0][1].Empty, 0);
  EXPECT_EQ(map[1][1].Empty, 0);
  EXPECT_EQ(map[0][1].Moji, u"い");  // the search never eats
}

TEST(RouteSearchTest, TargetOutsideTheEmptyAreaLeavesReachFalse) {
  TBoard map = BoardFromText(u"_あい/うえお/かきく");
  const auto [tate, yoko, count, reach] = FindRoute(map, 3, {0, 0}, {2, 2});
  EXPECT_FALSE(reach);
  EXPECT_GE(count, 1);
  EXPECT_EQ(tate.size(), static_cast<size_t>(count));
  EXPECT_EQ(yoko.size(), static_cast<size_t>(count));
}

TEST(RouteSearchTest, CellsOffTheBoardGiveNoRoute) {
  TBoard map = BoardFromText(u"_あ/いう");
  EXPECT_FALSE(FindRoute(map, 2, {0, 0}, {0, 5}).Reach);
  EXPECT_FALSE(FindRoute(map, 2, {-1, 0}, {0, 1}).Reach);
  const TRoute small = FindRoute(map, 3, {0, 0}, {0, 1});  // map smaller than nn
  EXPECT_FALSE(small.Reach);
  EXPECT_EQ(small, (TRoute{{0}, {0}, 1, false}));
}

TEST(RouteSearchTest, WorksOnTheCallersOwnFieldsAfterTheUsualSetUp) {
  TBoard Map = BoardFromText(u"__あ/___/___");
  for (auto& row : Map)
    for (auto& cell : row) cell.Empty = -1;
  Map[2][0].Empty = 1;
  TRouteSearch search{Map, 3, 0, 2, TRoute{{2}, {0}, 1, false}};
  search.SearchRoot(2, 0);
  const auto& [RootTate, RootYoko, RootCount, Reach] = search.Route;
  EXPECT_TRUE(Reach);
  EXPECT_EQ(RootCount, 5);
  EXPECT_EQ(RootTate, (std::vector<int32_t>{2, 1, 0, 0, 0}));
  EXPECT_EQ(RootYoko, (std::vector<int32_t>{0, 0, 0, 1, 2}));
}

TEST(RouteSearchTest, TrimRootCutsBackToTheFirstOccurrenceAndKeepsListsInStep) {
  TBoard map = BoardFromText(u"___/___/___");
  TRouteSearch search{map, 3, 2, 2, TRoute{{0, 0, 1, 1}, {0, 1, 1, 2}, 4, false}};
  const auto& [tate, yoko, count, reach] = search.Route;
  search.TrimRoot(1, 2);  // already the last entry
  EXPECT_EQ(count, 4);
  search.TrimRoot(0, 1);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(tate, (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(yoko, (std::vector<int32_t>{0, 1}));
}

}  // namespace
}  // namespace numabe
