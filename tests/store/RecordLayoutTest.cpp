// The record file image: a known game state against bytes laid out by hand from the offset table.
#include "store/RecordLayout.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace numabe {
namespace {

// Writers for the expected image, kept apart from the code under test.
void Put32(TRecordImage& b, std::size_t at, int32_t v) {
  // Shifting the unsigned value avoids trouble with the sign: -1 becomes four bytes of 0xFF. The
  // lowest byte goes to the lowest offset.
  const auto u = static_cast<uint32_t>(v);
  b[at] = u & 0xFF;
  b[at + 1] = (u >> 8) & 0xFF;
  b[at + 2] = (u >> 16) & 0xFF;
  b[at + 3] = (u >> 24) & 0xFF;
}
void Put8(TRecordImage& b, std::size_t at, bool v) { b[at] = v ? 1 : 0; }
// A cell takes 16 bytes and a row of nine takes 144, even for a smaller board. Cell (8,8) starts
// at 316 + 1152 + 128 = 1596 and ends just before 1612, where the next field begins.
std::size_t CellAt(int r, int c) { return 316 + 144 * r + 16 * c; }

// bytes starts as zeros, so an offset that MakeKnownGame does not write is expected to be zero in
// the packed image.
struct KnownGame {
  TDataRec rec;
  TRecordImage bytes{};
};

// A 5 x 5 board in the middle of a question with one extra proverb; every field holds a value of
// its own so that a field at the wrong offset shows.
KnownGame MakeKnownGame() {
  KnownGame g;
  TDataRec& r = g.rec;
  TRecordImage& b = g.bytes;
  r.SeikaiCount = 12;                 Put32(b, 0, 12);
  r.FuseikaiCount = 3;                Put32(b, 4, 3);
  r.RenzokuFuseikaiCount = 2;         Put32(b, 8, 2);
  r.SeikaiBunCount = 1;               Put32(b, 12, 1);
  r.BunSeikai = true;                 Put8(b, 16, true);
  r.LeafCount = 25;                   Put32(b, 20, 25);
  r.NN = 5;                           Put32(b, 24, 5);
  // Proverb numbers start at 1 but the file's marks start at offset 28, hence the - 1: number 1 is
  // at 28 and number 166 at 193.
  for (int n : {1, 7, 100, 166}) {
    r.ShutudaiSumi[n] = true;         Put8(b, 28 + n - 1, true);
  }
  r.ShutudaiCount = 4;                Put32(b, 196, 4);
  r.MondaiCount = 3;                  Put32(b, 200, 3);
  const int32_t mondai[] = {7, 166, 168};
  for (int k = 0; k < 3; ++k) {
    // Three of the number slots are filled; the remaining ones, up to offset 284, stay zero on
    // both sides.
    r.MondaiNo[k] = mondai[k];        Put32(b, 204 + 4 * k, mondai[k]);
  }
  r.LeafMojiCount = 17;               Put32(b, 284, 17);
  r.OldKaitoranMojiCount = 2;         Put32(b, 288, 2);
  r.Mushi = TMushi{2, 3, 4, 1, 1, true};
  Put32(b, 292, 2);
  Put32(b, 296, 3);
  Put32(b, 300, 4);
  Put32(b, 304, 1);
  Put32(b, 308, 1);
  Put8(b, 312, true);
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 5; ++col) {
      // Gives a mix of eaten and uneaten cells. Cell (1,2) has the sum 3, so it is eaten with
      // marker -1, in slot 7 % 3 = 1, at place 4 and without a hint; cell (1,1) has marker 3 and,
      // being on the diagonal, a hint.
      const bool eaten = (row + col) % 3 == 0;
      const TSavedCell cell{eaten ? -1 : row + col + 1, (row * 5 + col) % 3, row + col + 1, row == col};
      r.RecordMap[row][col] = cell;
      // Within a cell the marker comes first, then the slot, the place and the hint flag, at 0, 4,
      // 8 and 12.
      Put32(b, CellAt(row, col), cell.MojiMarker);
      Put32(b, CellAt(row, col) + 4, cell.OldMondaiNo);
      Put32(b, CellAt(row, col) + 8, cell.OldMojiNo);
      Put8(b, CellAt(row, col) + 12, cell.HintHyoji);
    }
  }
  // A cell of the last row and column, kept from an earlier 9 x 9 game.
  r.RecordMap[8][8] = TSavedCell{-1, -1, 0x12345678, true};
  // Filling the last cell of the 9 x 9 map checks the row stride of 144, which a 5 x 5 board
  // written in rows of five would get wrong.
  Put32(b, CellAt(8, 8), -1);
  Put32(b, CellAt(8, 8) + 4, -1);
  Put32(b, CellAt(8, 8) + 8, 0x12345678);
  Put8(b, CellAt(8, 8) + 12, true);
  r.SeikaiReiHyoji = true;            Put8(b, 1612, true);
  r.IdoMojiIchiTate = 2;              Put32(b, 1616, 2);
  r.IdoMojiIchiYoko = 4;              Put32(b, 1620, 4);
  r.YarinaoshiEnabled = true;         Put8(b, 1624, true);
  r.YarinaoshiCount = 5;              Put32(b, 1628, 5);
  r.Clear = true;                     Put8(b, 1632, true);
  r.SeikaiSumiBunNo = -1;             Put32(b, 1636, -1);
  r.UseHintCount = 6;                 Put32(b, 1640, 6);
  r.HintHyojichu = true;              Put8(b, 1644, true);
  r.GameOver = true;                  Put8(b, 1645, true);
  r.Score = 123456;                   Put32(b, 1648, 123456);
  r.HighScore = 0x01020304;           Put32(b, 1652, 0x01020304);
  r.OldScore = 100000;                Put32(b, 1656, 100000);
  r.OldFuseikaiCount = 9;             Put32(b, 1660, 9);
  r.GameClear = true;                 Put8(b, 1664, true);
  r.IsEasy = true;                    Put8(b, 1665, true);
  r.IsSound = true;                   Put8(b, 1666, true);
  return g;
}

// Returns the offsets and not a plain yes or no, so a failed comparison prints which bytes, and
// thus which field, differ. An empty list means equal images.
std::vector<std::size_t> DifferingOffsets(const TRecordImage& a, const TRecordImage& b) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) at.push_back(i);
  }
  return at;
}

TEST(RecordLayout, AKnownGamePacksToTheBytesOfTheOffsetTable) {
  const KnownGame g = MakeKnownGame();
  EXPECT_EQ(kRecordSize, 1668u);
  EXPECT_EQ(DifferingOffsets(Pack(g.rec), g.bytes), std::vector<std::size_t>{});
}

// Goes the other way from the hand-made bytes, so an error that Pack and Unpack share cannot
// cancel out.
TEST(RecordLayout, TheBytesOfAKnownGameUnpackToThatGame) {
  const KnownGame g = MakeKnownGame();
  EXPECT_EQ(Unpack(g.bytes), g.rec);
}

TEST(RecordLayout, IntegersAreLittleEndianAndSigned) {
  TDataRec rec;
  // The largest value has the top byte 0x7F, which must come last in the file; INT32_MIN checks
  // that the sign bit survives the way back.
  rec.Score = 0x7FFFFFFF;
  rec.OldScore = INT32_MIN;
  rec.HighScore = 0x0A0B0C0D;
  const TRecordImage b = Pack(rec);
  EXPECT_EQ((std::vector<int>{b[1648], b[1649], b[1650], b[1651]}), (std::vector<int>{0xFF, 0xFF, 0xFF, 0x7F}));
  EXPECT_EQ((std::vector<int>{b[1652], b[1653], b[1654], b[1655]}), (std::vector<int>{0x0D, 0x0C, 0x0B, 0x0A}));
  EXPECT_EQ(Unpack(b).OldScore, INT32_MIN);
}

// Offsets that no field owns: they must come out zero whatever the record holds.
std::vector<std::size_t> UnusedOffsets() {
  // Twenty offsets lie between or after the fields, such as 194 and 195 after the last used mark.
  // The loop adds the three bytes behind the hint flag of each of the 81 cells, 263 in all.
  std::vector<std::size_t> unused = {17, 18, 19, 194, 195, 313, 314, 315, 1613, 1614, 1615,
                                     1625, 1626, 1627, 1633, 1634, 1635, 1646, 1647, 1667};
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c)
      for (std::size_t i = 13; i < 16; ++i) unused.push_back(CellAt(r, c) + i);
  return unused;
}

std::vector<std::size_t> FlagOffsets() {
  // Ten single flags, 166 used marks and 81 hint flags. A new flag in the record has to be added
  // here, or the random round trip below will fail on it.
  std::vector<std::size_t> flags = {16, 312, 1612, 1624, 1632, 1644, 1645, 1664, 1665, 1666};
  for (int n = 1; n <= 166; ++n) flags.push_back(28 + n - 1);
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) flags.push_back(CellAt(r, c) + 12);
  return flags;
}

TEST(RecordLayout, EveryOwnedByteSurvivesUnpackAndPack) {
  std::mt19937 gen(7);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 50; ++round) {
    TRecordImage image;
    for (auto& b : image) b = static_cast<uint8_t>(byte(gen));
    // Random bytes do not make an image that Pack could have written, so they are brought into
    // shape first: unused bytes become 0, and flag bytes keep their low bit to be 0 or 1. Without
    // either step the round trip would differ through no error in the layout.
    for (std::size_t at : UnusedOffsets()) image[at] = 0;
    for (std::size_t at : FlagOffsets()) image[at] &= 1;
    ASSERT_EQ(DifferingOffsets(Pack(Unpack(image)), image), std::vector<std::size_t>{}) << "round " << round;
  }
}

TEST(RecordLayout, UnusedBytesOfAFileAreIgnoredAndWrittenAsZero) {
  TRecordImage image{};
  // A visible pattern goes into the gaps alone, so the record must equal a default one, and
  // packing it must clear the pattern again.
  for (std::size_t at : UnusedOffsets()) image[at] = 0xAA;
  EXPECT_EQ(Unpack(image), TDataRec{});
  EXPECT_EQ(Pack(Unpack(image)), TRecordImage{});
}

TEST(RecordLayout, AnyNonZeroFlagByteReadsAsTrue) {
  TRecordImage image{};
  // Both test bytes have their lowest bit clear, so a reader that looked at that bit alone would
  // take them for false.
  image[1666] = 0x80;
  // Offset 28 + 41 holds the mark of proverb 42, as the marks count from 1.
  image[28 + 41] = 2;
  const TDataRec rec = Unpack(image);
  EXPECT_TRUE(rec.IsSound);
  EXPECT_TRUE(rec.ShutudaiSumi[42]);
  // The flag is written back as 1: the original 0x80 is not kept, so a file with other non-zero
  // flags does not round-trip byte for byte.
  EXPECT_EQ(Pack(rec)[1666], 1);
}

}  // namespace
}  // namespace numabe
