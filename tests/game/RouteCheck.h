// Checks a route found by the search against the board it was found on, for route and property tests.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/Board.h"

namespace numabe::test {

// Empty when the route is a walkable one: rootCount entries in both lists, starting on the start,
// ending on the target, 4-adjacent steps, kana-free in between, no leaf twice. Otherwise says why.
inline std::string RouteProblem(const TBoard& map, int nn, int startRow, int startCol,
                                int targetRow, int targetCol, const std::vector<int32_t>& tate,
                                const std::vector<int32_t>& yoko, int32_t rootCount) {
  if (rootCount < 2 || tate.size() != static_cast<size_t>(rootCount) ||
      yoko.size() != static_cast<size_t>(rootCount))
    return "route lists and RootCount disagree or hold fewer than two leaves";
  if (tate.front() != startRow || yoko.front() != startCol) return "route does not start at the snail";
  if (tate.back() != targetRow || yoko.back() != targetCol) return "route does not end at the target";
  std::set<std::pair<int, int>> seen;
  for (int32_t i = 0; i < rootCount; ++i) {
    const int r = tate[i], c = yoko[i];
    if (r < 0 || c < 0 || r >= nn || c >= nn) return "route leaves the board at entry " + std::to_string(i);
    if (!seen.insert({r, c}).second) return "route enters a leaf twice at entry " + std::to_string(i);
    if (i > 0 && std::abs(r - tate[i - 1]) + std::abs(c - yoko[i - 1]) != 1)
      return "route jumps at entry " + std::to_string(i);
    if (i > 0 && i < rootCount - 1 && !map[r][c].Moji.empty())
      return "route crosses a kana at entry " + std::to_string(i);
  }
  return {};
}

}  // namespace numabe::test
