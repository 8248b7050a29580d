// Depth-first route search with the game's fixed direction order, straight runs and trimming.
#include "game/RouteSearch.h"

#include <algorithm>

#include "game/FloodFill.h"

namespace numabe {

// Inside the struct the plain name means this method, so the shared board test is called with its
// namespace. The size tests cover a Map smaller than NN x NN.
bool TRouteSearch::OnBoard(int row, int col) const {
  return numabe::OnBoard(NN, row, col) && row < static_cast<int>(Map.size()) &&
         col < static_cast<int>(Map[row].size());
}

// Resizing to the new count also drops entries left beyond it, so both lists end exactly at the
// new leaf.
void TRouteSearch::AddRoot(int row, int col) {
  Route.RootCount = (Route.RootCount < 0 ? 0 : Route.RootCount) + 1;
  Route.RootTate.resize(Route.RootCount);
  Route.RootYoko.resize(Route.RootCount);
  Route.RootTate[Route.RootCount - 1] = row;
  Route.RootYoko[Route.RootCount - 1] = col;
}

// SearchRoot, the four directions and StepRoot call each other. A leaf is marked before it is
// explored, so the recursion goes no deeper than the board has leaves. Once Reach is set, the
// calls still waiting return without touching the route.
void TRouteSearch::SearchRoot(int row, int col) {
  if (Route.Reach) return;
  const int tr = SeikaiIkisakiTate;
  const int tc = SeikaiIkisakiYoko;
  // A target off the board has no line to run along, and nothing next to it to step onto.
  if (!OnBoard(row, col) || !OnBoard(tr, tc)) return;

  // The straight runs look only at kana, not at the visit marks: a clear line is always taken.
  if (row == tr) {
    if (col == tc) {  // standing on the target already: nothing left to add
      Route.Reach = true;
      return;
    }
    const int step = col > tc ? -1 : 1;
    bool clear = true;
    // The target's own kana does not count: from column 0 to column 3 only 1 and 2 are looked at,
    // and right beside the target nothing is. A clear line cannot cross the route, because a route
    // leaf on it would have run straight to the target itself.
    for (int c = col + step; c != tc && clear; c += step) clear = !HasKana(row, c);
    if (clear) {
      for (int c = col; c != tc;) {
        c += step;
        AddRoot(row, c);
      }
      Route.Reach = true;
      return;
    }
  }
  if (col == tc) {
    const int step = row > tr ? -1 : 1;
    bool clear = true;
    for (int r = row + step; r != tr && clear; r += step) clear = !HasKana(r, col);
    if (clear) {
      for (int r = row; r != tr;) {
        r += step;
        AddRoot(r, col);
      }
      Route.Reach = true;
      return;
    }
  }

  if (row < tr) {
    SearchDown(row, col);
    if (col < tc) {
      SearchRight(row, col);
      SearchUp(row, col);
      SearchLeft(row, col);
    } else {
      SearchLeft(row, col);
      SearchUp(row, col);
      SearchRight(row, col);
    }
  } else {
    SearchUp(row, col);
    if (col < tc) {
      SearchRight(row, col);
      SearchDown(row, col);
      SearchLeft(row, col);
    } else {
      SearchLeft(row, col);
      SearchDown(row, col);
      SearchRight(row, col);
    }
  }
}

void TRouteSearch::SearchUp(int row, int col) {
  if (Route.Reach || row == 0) return;
  // An earlier direction may have left a dead end on the route; without the cut the next leaf
  // would follow one that is not beside it.
  TrimRoot(row, col);
  StepRoot(row - 1, col);
}

void TRouteSearch::SearchDown(int row, int col) {
  if (Route.Reach) return;
  TrimRoot(row, col);
  // Needs no edge test of its own: StepRoot turns away a row past the last one.
  StepRoot(row + 1, col);
}

void TRouteSearch::SearchLeft(int row, int col) {
  if (Route.Reach || col == 0) return;
  TrimRoot(row, col);
  StepRoot(row, col - 1);
}

void TRouteSearch::SearchRight(int row, int col) {
  if (Route.Reach) return;
  TrimRoot(row, col);
  StepRoot(row, col + 1);
}

void TRouteSearch::TrimRoot(int row, int col) {
  const int32_t count = std::min<int32_t>(Route.RootCount, static_cast<int32_t>(
                                                         std::min(Route.RootTate.size(), Route.RootYoko.size())));
  if (count <= 0) return;
  if (Route.RootTate[count - 1] == row && Route.RootYoko[count - 1] == col) return;
  for (int32_t i = 0; i < count; ++i) {
    if (Route.RootTate[i] == row && Route.RootYoko[i] == col) {
      Route.RootCount = i + 1;
      Route.RootTate.resize(Route.RootCount);
      Route.RootYoko.resize(Route.RootCount);
      return;
    }
  }
}

void TRouteSearch::StepRoot(int row, int col) {
  if (!OnBoard(row, col)) return;
  TMap& leaf = Map[row][col];
  if (leaf.Empty != -1) return;
  if (leaf.Moji.empty()) {
    // Marked before exploring, or a neighbour would step back onto this leaf without end.
    leaf.Empty = 1;
    AddRoot(row, col);
    SearchRoot(row, col);
  } else {
    leaf.Empty = 0;
    if (row == SeikaiIkisakiTate && col == SeikaiIkisakiYoko) {
      AddRoot(row, col);
      Route.Reach = true;
    }
  }
}

TRoute FindRoute(TBoard& map, int nn, TCellPos start, TCellPos target) {
  TRouteSearch search{map, nn, target.Tate, target.Yoko, TRoute{{start.Tate}, {start.Yoko}, 1, false}};
  // Leaves before the marks are touched, so the board keeps those of the last search.
  if (!BoardFits(map, nn) || !OnBoard(nn, start.Tate, start.Yoko) || !OnBoard(nn, target.Tate, target.Yoko))
    return search.Route;
  // Marks left by an earlier search would close their leaves to this one.
  for (int r = 0; r < nn; ++r)
    for (int c = 0; c < nn; ++c) map[r][c].Empty = -1;
  // The start is on the route already; its mark keeps the search from adding it again.
  map[start.Tate][start.Yoko].Empty = 1;
  search.SearchRoot(start.Tate, start.Yoko);
  return search.Route;
}

}  // namespace numabe
