// Property test: every generated board, on every size, can be eaten completely in reverse placement order.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "game/BoardText.h"
#include "game/QuestionDraw.h"
#include "game/RouteCheck.h"
#include "game/RouteSearch.h"
#include "host/ProverbPool.h"
#include "host/TestHost.h"
#include "text/Utf.h"

namespace numabe {
namespace {

constexpr int kBoardsPerSize = 600;

// Checks one freshly laid board and then eats it the way the example playback does. Returns
// an empty string or what went wrong.
std::string CheckAndEat(TBoard& map, int nn, const std::vector<std::u16string>& layList,
                        const std::vector<TCellPos>& cells) {
  int emptyLeaves = 0;
  for (int r = 0; r < nn; ++r)
    for (int c = 0; c < nn; ++c) emptyLeaves += map[r][c].Moji.empty() ? 1 : 0;
  if (emptyLeaves != 1) return "board has " + std::to_string(emptyLeaves) + " empty leaves";
  if (static_cast<int>(cells.size()) != nn * nn - 1) return "not every leaf but one was laid";

  // Placement order is entry by entry, each entry from its last kana to its first.
  size_t next = 0;
  std::set<std::pair<int, int>> labels;
  for (size_t i = 0; i < layList.size(); ++i) {
    for (int k = CharCount(layList[i]); k >= 1; --k, ++next) {
      const TMap& leaf = map[cells[next].Tate][cells[next].Yoko];
      if (leaf.OldMondaiNo != static_cast<int>(i) || leaf.OldMojiNo != k)
        return "placement " + std::to_string(next) + " is labelled out of order";
      if (leaf.Moji != CharAt(layList[i], k - 1))
        return "placement " + std::to_string(next) + " holds the wrong kana";
      if (!labels.insert({leaf.OldMondaiNo, leaf.OldMojiNo}).second) return "label used twice";
    }
  }

  std::optional<TCellPos> snail = FindEmptyLeaf(map, nn);
  for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
    const TCellPos target = *it;
    const auto [tate, yoko, count, reach] = FindRoute(map, nn, *snail, target);
    if (!reach)
      return "no route to (" + std::to_string(target.Tate) + "," + std::to_string(target.Yoko) +
             ") on " + test::BoardToUtf8(map);
    std::string problem = test::RouteProblem(map, nn, snail->Tate, snail->Yoko, target.Tate,
                                             target.Yoko, tate, yoko, count);
    if (!problem.empty()) return problem + " on " + test::BoardToUtf8(map);
    map[target.Tate][target.Yoko].Moji.clear();
    snail = target;
  }
  return {};
}

TEST(BoardPropertyTest, EveryBoardOfEverySizeCanBeEatenInReversePlacementOrder) {
  test::ProverbPool pool = test::ProverbPool::Random(2024, 25);
  testhost::SeededRandom random(99);
  int exactFills = 0, overshoots = 0;
  for (int nn = 3; nn <= 9; ++nn) {
    for (int board = 0; board < kBoardsPerSize; ++board) {
      pool.ResetIfFew();
      std::vector<int32_t> drawn = pool.Draw(nn * nn - 1, random);
      TOvershootCut cut = CutOvershoot(pool.ReadingsOf(drawn), nn * nn - 1);
      (cut.Head.empty() ? exactFills : overshoots) += 1;
      TBoard map;
      ResizeBoard(map, nn);
      std::vector<TCellPos> cells = LayKana(map, nn, cut.LayList, random);
      std::string problem = CheckAndEat(map, nn, cut.LayList, cells);
      ASSERT_EQ(problem, "") << "size " << nn << ", board " << board;
    }
  }
  // The generator must have produced both kinds of question.
  EXPECT_GT(exactFills, 0);
  EXPECT_GT(overshoots, 0);
}

}  // namespace
}  // namespace numabe
