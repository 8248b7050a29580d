// The game as a saved game holds it: one plain, copyable value, declared once for the window and the record.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/Board.h"
#include "game/Catalogue.h"

namespace numabe {

inline constexpr int kRecordSlots = 20;  // question slots in MondaiNo

// The fields of the game that a record file holds one to one, by the names the rules use. The
// record adds its saved board cells and two window settings; the live game adds its board and the
// answer field texts.
struct TRecordFields {
  int32_t SeikaiCount = 0;           // questions answered completely, 0..35
  int32_t FuseikaiCount = 0;         // incorrect answers
  int32_t RenzokuFuseikaiCount = 0;  // consecutive incorrect answers; 5 ends the game
  int32_t SeikaiBunCount = 0;        // proverbs of the question answered so far
  bool BunSeikai = false;            // the answer field holds a proverb just completed
  int32_t LeafCount = 0;             // NN x NN
  int32_t NN = 0;                    // side of the board, 3..9
  // Catalogue proverb posed in this cycle, by proverb number 1..166; element 0 is unused.
  std::vector<bool> ShutudaiSumi = std::vector<bool>(kCatalogueSize + 1, false);
  int32_t ShutudaiCount = 0;
  int32_t MondaiCount = 0;                       // proverbs of the question
  std::array<int32_t, kRecordSlots> MondaiNo{};  // proverb numbers by question slot; 0 when unused
  int32_t LeafMojiCount = 0;                     // kana still on the board
  int32_t OldKaitoranMojiCount = 0;              // length of the head placed in the answer field
  TMushi Mushi;
  bool SeikaiReiHyoji = false;  // the example playback was asked for this question
  int32_t IdoMojiIchiTate = 0;  // the leaf of the kana eaten last by the player
  int32_t IdoMojiIchiYoko = 0;
  bool YarinaoshiEnabled = false;  // an undo is possible
  int32_t YarinaoshiCount = 0;     // undos used in this question
  bool Clear = false;              // the question was answered completely
  int32_t SeikaiSumiBunNo = 0;     // slot of the proverb completed last; -1 when none
  int32_t UseHintCount = 0;        // hints used in this question
  bool HintHyojichu = false;       // a hint highlight is showing
  bool GameOver = false;
  int32_t Score = 0;
  int32_t HighScore = 0;
  int32_t OldScore = 0;          // the score when SeikaiCount last reached a multiple of 5
  int32_t OldFuseikaiCount = 0;  // FuseikaiCount at that moment
  bool GameClear = false;

  bool operator==(const TRecordFields&) const = default;
};

// The title's board: no question of the game has been posed on it, every slot holds 0.
inline bool IsTitleBoard(const TRecordFields& game) {
  return std::all_of(game.MondaiNo.begin(), game.MondaiNo.end(), [](int32_t n) { return n == 0; });
}

// What a saved game holds: the record's fields, the board, and the two answer-field texts that the
// level's settings file keeps. The extra proverbs of the question are found through MondaiNo in the
// run's list of extra proverbs.
struct TGameState : TRecordFields {
  TBoard Map;                         // [row][column], NN x NN
  std::u16string KaitoranHyojiBun;     // the answer field
  std::u16string OldKaitoranHyojiBun;  // the answer field as the question was posed
};

}  // namespace numabe
