// The saved-game record of one level as typed fields, and its 1668-byte little-endian file image.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "game/Board.h"
#include "game/Catalogue.h"
#include "store/GameState.h"

namespace numabe {

inline constexpr std::size_t kRecordSize = 1668;  // bytes of one record file
inline constexpr int kRecordSide = 9;             // saved cells per row and per column

// One saved board cell (16 bytes in the file).
struct TSavedCell {
  int32_t MojiMarker = 0;   // -1 when the leaf holds no kana; otherwise a copy of OldMojiNo
  int32_t OldMondaiNo = 0;  // question slot of the kana laid here; -1 on the snail's start leaf
  int32_t OldMojiNo = 0;    // 1-based position of the kana in the laid part of its proverb
  bool HintHyoji = false;
  bool operator==(const TSavedCell&) const = default;
};

// The saved game of one level: the record fields of the game state, the saved board cells and the
// two settings of the window.
struct TDataRec : TRecordFields {
  std::array<std::array<TSavedCell, kRecordSide>, kRecordSide> RecordMap{};  // [row][column]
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
