// Benchmarks of posing a question on the largest board and of the snail's route search.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/QuestionDraw.h"
#include "game/RouteSearch.h"
#include "host/ProverbPool.h"
#include "host/TestHost.h"

namespace numabe {
namespace {

// Draw, cut and lay a 9 x 9 question, as one press of the question button does, with the used
// marks carried from question to question like in a game.
void BM_FillBoard9x9(benchmark::State& state) {
  test::ProverbPool pool = test::ProverbPool::Random(1, 20);
  testhost::SeededRandom random(2);
  TBoard map;
  ResizeBoard(map, 9);
  for (auto _ : state) {
    for (auto& row : map)
      for (auto& cell : row) cell.Moji.clear();
    pool.ResetIfFew();
    std::vector<int32_t> drawn = pool.Draw(80, random);
    TOvershootCut cut = CutOvershoot(pool.ReadingsOf(drawn), 80);
    std::vector<TCellPos> cells = LayKana(map, 9, cut.LayList, random);
    benchmark::DoNotOptimize(cells.data());
  }
}
BENCHMARK(BM_FillBoard9x9)->Unit(benchmark::kMicrosecond);

// Laying kana alone, from a fixed lay list (the flood-fill test dominates it).
void BM_LayKana9x9(benchmark::State& state) {
  test::ProverbPool pool = test::ProverbPool::Random(1, 0);
  testhost::SeededRandom random(2);
  std::vector<int32_t> drawn = pool.Draw(80, random);
  TOvershootCut cut = CutOvershoot(pool.ReadingsOf(drawn), 80);
  TBoard map;
  ResizeBoard(map, 9);
  for (auto _ : state) {
    for (auto& row : map)
      for (auto& cell : row) cell.Moji.clear();
    std::vector<TCellPos> cells = LayKana(map, 9, cut.LayList, random);
    benchmark::DoNotOptimize(cells.data());
  }
}
BENCHMARK(BM_LayKana9x9)->Unit(benchmark::kMicrosecond);

// A mid-game 9 x 9 board: half of the kana eaten in the playback order, the snail on the last
// eaten leaf. Each iteration finds the route to every kana a player could click there (every
// kana leaf touching the eaten area); the time is per route.
void BM_FindRoute9x9MidGame(benchmark::State& state) {
  test::ProverbPool pool = test::ProverbPool::Random(3, 0);
  testhost::SeededRandom random(4);
  std::vector<int32_t> drawn = pool.Draw(80, random);
  TOvershootCut cut = CutOvershoot(pool.ReadingsOf(drawn), 80);
  TBoard map;
  ResizeBoard(map, 9);
  std::vector<TCellPos> cells = LayKana(map, 9, cut.LayList, random);
  TCellPos snail = *FindEmptyLeaf(map, 9);
  for (int i = 0; i < 40; ++i) {
    snail = cells.back();
    map[snail.Tate][snail.Yoko].Moji.clear();
    cells.pop_back();
  }
  std::vector<TCellPos> targets;
  for (const TCellPos& p : cells) {
    const int r = p.Tate, c = p.Yoko;
    if ((r > 0 && map[r - 1][c].Moji.empty()) || (r < 8 && map[r + 1][c].Moji.empty()) ||
        (c > 0 && map[r][c - 1].Moji.empty()) || (c < 8 && map[r][c + 1].Moji.empty()))
      targets.push_back(p);
  }
  for (auto _ : state) {
    for (const TCellPos& target : targets) {
      TRoute route = FindRoute(map, 9, snail, target);
      benchmark::DoNotOptimize(route);
    }
  }
  state.counters["routes"] = static_cast<double>(targets.size());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(targets.size()));
}
BENCHMARK(BM_FindRoute9x9MidGame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace numabe
