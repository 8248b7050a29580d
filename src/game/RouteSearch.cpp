// Depth-first route search with the game's fixed direction order, straight runs and trimming.
#include "game/RouteSearch.h"

#include <algorithm>

#include "game/FloodFill.h"

namespace numabe {

bool TRouteSearch::OnBoard(int row, int col) const {
  return row >= 0 && col >= 0 && row < NN && col < NN && row < static_cast<int>(Map.size()) &&
         col < static_cast<int>(Map[row].size());
}

void TRouteSearch::AddRoot(int row, int col) {
  RootCount = (RootCount < 0 ? 0 : RootCount) + 1;
  RootTate.resize(RootCount);
  RootYoko.resize(RootCount);
  RootTate[RootCount - 1] = row;
  RootYoko[RootCount - 1] = col;
}

void TRouteSearch::SearchRoot(int row, int col) {
  if (Reach) return;
  const int tr = SeikaiIkisakiTate;
  const int tc = SeikaiIkisakiYoko;
  // A target off the board has no line to run along, and nothing next to it to step onto.
  if (!OnBoard(row, col) || !OnBoard(tr, tc)) return;

  // The straight runs look only at kana, not at the visit marks: a clear line is always taken.
  if (row == tr) {
    if (col == tc) {  // standing on the target already: nothing left to add
      Reach = true;
      return;
    }
    const int step = col > tc ? -1 : 1;
    bool clear = true;
    for (int c = col + step; c != tc && clear; c += step) clear = !HasKana(row, c);
    if (clear) {
      for (int c = col; c != tc;) {
        c += step;
        AddRoot(row, c);
      }
      Reach = true;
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
      Reach = true;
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
  if (Reach || row == 0) return;
  TrimRoot(row, col);
  StepRoot(row - 1, col);
}

void TRouteSearch::SearchDown(int row, int col) {
  if (Reach) return;
  TrimRoot(row, col);
  StepRoot(row + 1, col);
}

void TRouteSearch::SearchLeft(int row, int col) {
  if (Reach || col == 0) return;
  TrimRoot(row, col);
  StepRoot(row, col - 1);
}

void TRouteSearch::SearchRight(int row, int col) {
  if (Reach) return;
  TrimRoot(row, col);
  StepRoot(row, col + 1);
}

void TRouteSearch::TrimRoot(int row, int col) {
  const int32_t count = std::min<int32_t>(RootCount, static_cast<int32_t>(
                                                         std::min(RootTate.size(), RootYoko.size())));
  if (count <= 0) return;
  if (RootTate[count - 1] == row && RootYoko[count - 1] == col) return;
  for (int32_t i = 0; i < count; ++i) {
    if (RootTate[i] == row && RootYoko[i] == col) {
      RootCount = i + 1;
      RootTate.resize(RootCount);
      RootYoko.resize(RootCount);
      return;
    }
  }
}

void TRouteSearch::StepRoot(int row, int col) {
  if (!OnBoard(row, col)) return;
  TMap& leaf = Map[row][col];
  if (leaf.Empty != -1) return;
  if (leaf.Moji.empty()) {
    leaf.Empty = 1;
    AddRoot(row, col);
    SearchRoot(row, col);
  } else {
    leaf.Empty = 0;
    if (row == SeikaiIkisakiTate && col == SeikaiIkisakiYoko) {
      AddRoot(row, col);
      Reach = true;
    }
  }
}

bool FindRoute(TBoard& map, int nn, int startRow, int startCol, int targetRow, int targetCol,
               std::vector<int32_t>& rootTate, std::vector<int32_t>& rootYoko,
               int32_t& rootCount, bool& reach) {
  rootCount = 1;
  rootTate.assign(1, startRow);
  rootYoko.assign(1, startCol);
  reach = false;
  auto inside = [nn](int r, int c) { return r >= 0 && c >= 0 && r < nn && c < nn; };
  if (!BoardFits(map, nn) || !inside(startRow, startCol) || !inside(targetRow, targetCol))
    return false;
  for (int r = 0; r < nn; ++r)
    for (int c = 0; c < nn; ++c) map[r][c].Empty = -1;
  map[startRow][startCol].Empty = 1;
  TRouteSearch search{map, nn, targetRow, targetCol, rootTate, rootYoko, rootCount, reach};
  search.SearchRoot(startRow, startCol);
  return reach;
}

}  // namespace numabe
