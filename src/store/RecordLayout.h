// Where each field lies in the 1668-byte saved-game record (little-endian integers, one-byte flags).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace numabe {

// The saved-game record of one level: the raw 1668-byte image of its file.
using TDataRec = std::array<uint8_t, 1668>;

}  // namespace numabe

namespace numabe::record {

inline constexpr size_t kSize = 1668;
inline constexpr size_t kHighScore = 1652;
inline constexpr size_t kIsSound = 1666;

inline int32_t Int32At(const TDataRec& rec, size_t offset) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | rec[offset + i];
  return static_cast<int32_t>(v);
}

inline bool FlagAt(const TDataRec& rec, size_t offset) { return rec[offset] != 0; }

}  // namespace numabe::record
