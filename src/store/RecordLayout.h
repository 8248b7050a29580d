// The saved-game record of one level as typed fields, and its 1668-byte little-endian file image.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "game/Board.h"
#include "game/Catalogue.h"

namespace numabe {

inline constexpr std::size_t kRecordSize = 1668;  // bytes of one record file
inline constexpr int kRecordSide = 9;             // saved cells per row and per column
inline constexpr int kRecordSlots = 20;           // question slots in MondaiNo

// One saved board cell (16 bytes in the file).
struct TSavedCell {
  int32_t MojiMarker = 0;   // -1 when the leaf holds no kana; otherwise a copy of OldMojiNo
  int32_t OldMondaiNo = 0;  // question slot of the kana laid here; -1 on the snail's start leaf
  int32_t OldMojiNo = 0;    // 1-based position of the kana in the laid part of its proverb
  bool HintHyoji = false;
  bool operator==(const TSavedCell&) const = default;
};

// The saved game of one level: every field the record file holds, by the names of the game state.
struct TDataRec {
  int32_t SeikaiCount = 0;
  int32_t FuseikaiCount = 0;
  int32_t RenzokuFuseikaiCount = 0;
  int32_t SeikaiBunCount = 0;
  bool BunSeikai = false;
  int32_t LeafCount = 0;
  int32_t NN = 0;
  // By proverb number 1..166; element 0 has no byte in the file and reads back false.
  std::array<bool, kCatalogueSize + 1> ShutudaiSumi{};
  int32_t ShutudaiCount = 0;
  int32_t MondaiCount = 0;
  std::array<int32_t, kRecordSlots> MondaiNo{};
  int32_t LeafMojiCount = 0;
  int32_t OldKaitoranMojiCount = 0;
  TMushi Mushi;
  std::array<std::array<TSavedCell, kRecordSide>, kRecordSide> RecordMap{};  // [row][column]
  bool SeikaiReiHyoji = false;
  int32_t IdoMojiIchiTate = 0;
  int32_t IdoMojiIchiYoko = 0;
  bool YarinaoshiEnabled = false;
  int32_t YarinaoshiCount = 0;
  bool Clear = false;
  int32_t SeikaiSumiBunNo = 0;
  int32_t UseHintCount = 0;
  bool HintHyojichu = false;
  bool GameOver = false;
  int32_t Score = 0;
  int32_t HighScore = 0;
  int32_t OldScore = 0;
  int32_t OldFuseikaiCount = 0;
  bool GameClear = false;
  bool IsEasy = false;   // true in record_easy.dat
  bool IsSound = false;  // the sound check box was checked

  bool operator==(const TDataRec&) const = default;
};

using TRecordImage = std::array<uint8_t, kRecordSize>;

// The file image of a record: integers little-endian, flags one byte 0 or 1, unused bytes zero.
TRecordImage Pack(const TDataRec& rec);
// The record of a file image; a flag byte other than 0 reads as true.
TDataRec Unpack(const TRecordImage& image);

}  // namespace numabe
