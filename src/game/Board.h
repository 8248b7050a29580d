// The board types the rules share: a leaf, the board, the snail, and the board's geometry (on the board, neighbours, leaf index).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace numabe {

// One leaf of the board.
struct TMap {
  std::u16string Moji;      // the kana on the leaf; empty when eaten or the snail's start
  float X = 0;              // leaf position inside the board area (copied by LayoutLeafs)
  float Y = 0;
  int32_t Empty = -1;       // scratch mark of flood fill and route search: -1 unvisited, 1 passable, 0 blocked
  int32_t OldMondaiNo = 0;  // question slot of the kana laid here; -1 on the snail's start leaf
  int32_t OldMojiNo = 0;    // 1-based position of the kana in its proverb's laid part
  bool HintHyoji = false;   // the leaf is highlighted
};

// One board cell, (row, column).
struct TCellPos {
  int32_t Tate = 0;
  int32_t Yoko = 0;
  bool operator==(const TCellPos&) const = default;
};

// The board, indexed [row][column].
using TBoard = std::vector<std::vector<TMap>>;

// The snail piece.
struct TMushi {
  int32_t Tate = 0;     // row
  int32_t Yoko = 0;     // column
  int32_t OldTate = 0;  // where an undo puts the snail back
  int32_t OldYoko = 0;
  int32_t Hoko = 0;     // 0 faces right, 1 faces left
  bool Ido = false;     // ready to take a move
  bool operator==(const TMushi&) const = default;
};

// The leaf views form a fixed 9 x 9 grid; a board of side nn uses its top-left nn x nn views.
inline constexpr int kGridSide = 9;

// The leaf view of cell (row, col) in the grid: row * 9 + col.
inline constexpr int LeafIndex(int row, int col) { return row * kGridSide + col; }
inline constexpr TCellPos CellOfLeaf(int leaf) { return {leaf / kGridSide, leaf % kGridSide}; }

// True when (row, col) is a cell of the nn x nn board.
inline constexpr bool OnBoard(int nn, int row, int col) { return row >= 0 && col >= 0 && row < nn && col < nn; }

// True when map has at least nn rows of at least nn cells; nn >= 1.
inline bool BoardFits(const TBoard& map, int nn) {
  if (nn < 1 || static_cast<int>(map.size()) < nn) return false;
  for (int r = 0; r < nn; ++r)
    if (static_cast<int>(map[r].size()) < nn) return false;
  return true;
}

// The four leaves that share an edge with a leaf, as row and column steps: up, down, left, right.
struct TStep {
  int Tate;
  int Yoko;
};
inline constexpr std::array<TStep, 4> kNeighbours{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

// True when (row, col) shares an edge with a kana-free leaf of the nn x nn board (map at least
// nn x nn): the leaves a click can send the snail to. Corners do not count.
inline bool TouchesEmpty(const TBoard& map, int nn, int row, int col) {
  for (const TStep& step : kNeighbours) {
    const int r = row + step.Tate;
    const int c = col + step.Yoko;
    if (OnBoard(nn, r, c) && map[r][c].Moji.empty()) return true;
  }
  return false;
}

// Resizes the board to nn x nn; cells that existed keep their values, new cells start empty.
inline void ResizeBoard(TBoard& map, int nn) {
  map.resize(nn);
  for (auto& row : map) row.resize(nn);
}

}  // namespace numabe
