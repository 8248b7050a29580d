// Flood fill over the kana-free leaves of the board: the test that keeps every board eatable.
#pragma once
#include "game/Board.h"

namespace numabe {

// The board is map[row][column], nn x nn; a leaf "has a kana" when its Moji is not empty.
// These functions leave their visit marks in TMap::Empty: -1 not reached, 1 reached and
// kana-free (and the start), 0 reached but holding a kana. Rows and columns outside
// 0..nn-1, or outside the map's own vectors, count as off the board.

// True when every kana-free leaf of the board can be reached from (row, col) through
// 4-adjacent kana-free leaves. (row, col) itself is expected to be kana-free; false when it
// is off the board or the map is smaller than nn x nn.
bool StaysConnected(TBoard& map, int nn, int row, int col);

// Visits the four neighbours of (row, col): up, down, left, right.
void FloodNext(TBoard& map, int nn, int row, int col);

// Visits one leaf: marks it and floods on from it when it is kana-free and not yet visited.
void FloodLine(TBoard& map, int nn, int row, int col);

}  // namespace numabe
