// The board types the rules share: one board cell, the board, the snail and the board resize.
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

// Resizes the board to nn x nn; cells that existed keep their values, new cells start empty.
inline void ResizeBoard(TBoard& map, int nn) {
  map.resize(nn);
  for (auto& row : map) row.resize(nn);
}

}  // namespace numabe
