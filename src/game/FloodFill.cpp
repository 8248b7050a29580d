// Flood fill over the kana-free leaves, recursive like the rest of the game's searches.
#include "game/FloodFill.h"

namespace numabe {
namespace {

bool Inside(const TBoard& map, int nn, int row, int col) {
  return OnBoard(nn, row, col) && row < static_cast<int>(map.size()) &&
         col < static_cast<int>(map[row].size());
}

// Starts a fresh fill: every leaf unvisited, the start passable.
void StartFlood(TBoard& map, int nn, int row, int col) {
  for (int r = 0; r < nn; ++r)
    for (int c = 0; c < nn; ++c) map[r][c].Empty = -1;
  map[row][col].Empty = 1;
  FloodNext(map, nn, row, col);
}

}  // namespace

void FloodLine(TBoard& map, int nn, int row, int col) {
  if (!Inside(map, nn, row, col)) return;
  TMap& leaf = map[row][col];
  if (leaf.Empty != -1) return;
  if (leaf.Moji.empty()) {
    leaf.Empty = 1;
    FloodNext(map, nn, row, col);
  } else {
    leaf.Empty = 0;
  }
}

void FloodNext(TBoard& map, int nn, int row, int col) {
  FloodLine(map, nn, row - 1, col);
  FloodLine(map, nn, row + 1, col);
  FloodLine(map, nn, row, col - 1);
  FloodLine(map, nn, row, col + 1);
}

bool StaysConnected(TBoard& map, int nn, int row, int col) {
  if (!BoardFits(map, nn) || !Inside(map, nn, row, col)) return false;
  // One fill from (row, col) answers for every target at once: a kana-free leaf is reachable
  // exactly when this fill marked it.
  StartFlood(map, nn, row, col);
  for (int r = 0; r < nn; ++r)
    for (int c = 0; c < nn; ++c) {
      const TMap& leaf = map[r][c];
      if (leaf.Moji.empty() && leaf.Empty != 1) return false;
    }
  return true;
}

}  // namespace numabe
