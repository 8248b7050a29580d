// The snail's route to a kana: depth-first through kana-free leaves, straight when the line is clear.
#pragma once
#include <cstdint>
#include <vector>

#include "game/Board.h"

namespace numabe {

// A route of the snail: RootTate/RootYoko[0 .. RootCount-1] are its leaves from the start on, and
// Reach tells whether it ends at the target. A route that does not reach is a leftover of the
// search and must not be walked.
struct TRoute {
  std::vector<int32_t> RootTate;
  std::vector<int32_t> RootYoko;
  int32_t RootCount = 0;
  bool Reach = false;
  bool operator==(const TRoute&) const = default;
};

// The search itself, on the board, the target and the route it grows. It expects the set-up
// FindRoute below makes (route = the start cell, Empty -1 everywhere and 1 on the start, Reach
// false); the game calls FindRoute. A leaf "has a kana" when its Moji is not empty; leaves off the
// nn x nn board are never entered.
struct TRouteSearch {
  TBoard& Map;
  int NN;
  int32_t SeikaiIkisakiTate;
  int32_t SeikaiIkisakiYoko;
  TRoute Route;

  // Explores from (row, col), the last route entry: straight to the target when it shares the
  // row or column with nothing but kana-free leaves in between, otherwise by directions - the
  // vertical one towards the target (up when level with it), the horizontal one towards it (left
  // when in its column), then the vertical and horizontal ones away from it.
  void SearchRoot(int row, int col);
  void SearchUp(int row, int col);
  void SearchDown(int row, int col);
  void SearchLeft(int row, int col);
  void SearchRight(int row, int col);
  // Cuts the route back so that it ends at (row, col), dropping a dead end.
  void TrimRoot(int row, int col);
  // Enters (row, col) if it is on the board and not yet visited: a kana-free leaf joins the route
  // and is explored; a kana leaf is closed, or ends the search when it is the target.
  void StepRoot(int row, int col);

 private:
  bool OnBoard(int row, int col) const;
  bool HasKana(int row, int col) const { return !Map[row][col].Moji.empty(); }
  void AddRoot(int row, int col);
};

// Sets up a search from the snail's cell (start) to the target and runs it. The route's Reach is
// true when it leads from the start to the target; false when the target does not touch the
// kana-free area around the start (the route then holds a leftover that must not be walked), or
// when either cell is off the nn x nn board (the route is then the start alone). The search leaves
// its visit marks in the board's Empty fields.
TRoute FindRoute(TBoard& map, int nn, TCellPos start, TCellPos target);

}  // namespace numabe
