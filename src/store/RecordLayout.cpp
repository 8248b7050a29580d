// Packing the saved-game record into its fixed 1668-byte file image and back.
#include "store/RecordLayout.h"

namespace numabe {
namespace {

// Byte offsets of the fields in the file image.
namespace at {
// Integers take four bytes at offsets divisible by 4 and a flag takes one byte, so gaps can follow
// a flag: BunSeikai uses byte 16, and bytes 17 to 19 stay unused. Pack and Unpack share these
// numbers, so moving one keeps the two in step but misreads records already on disk.
constexpr std::size_t SeikaiCount = 0;
constexpr std::size_t FuseikaiCount = 4;
constexpr std::size_t RenzokuFuseikaiCount = 8;
constexpr std::size_t SeikaiBunCount = 12;
constexpr std::size_t BunSeikai = 16;
constexpr std::size_t LeafCount = 20;
constexpr std::size_t NN = 24;
constexpr std::size_t ShutudaiSumi = 28;  // proverb n at ShutudaiSumi + n - 1
// From 28 up to here there is room for 168 one-byte flags.
constexpr std::size_t ShutudaiCount = 196;
constexpr std::size_t MondaiCount = 200;
constexpr std::size_t MondaiNo = 204;
constexpr std::size_t LeafMojiCount = 284;
constexpr std::size_t OldKaitoranMojiCount = 288;
constexpr std::size_t MushiTate = 292;
constexpr std::size_t MushiYoko = 296;
constexpr std::size_t MushiOldTate = 300;
constexpr std::size_t MushiOldYoko = 304;
constexpr std::size_t MushiHoko = 308;
constexpr std::size_t MushiIdo = 312;
constexpr std::size_t RecordMap = 316;
constexpr std::size_t SeikaiReiHyoji = 1612;
constexpr std::size_t IdoMojiIchiTate = 1616;
constexpr std::size_t IdoMojiIchiYoko = 1620;
constexpr std::size_t YarinaoshiEnabled = 1624;
constexpr std::size_t YarinaoshiCount = 1628;
constexpr std::size_t Clear = 1632;
constexpr std::size_t SeikaiSumiBunNo = 1636;
constexpr std::size_t UseHintCount = 1640;
constexpr std::size_t HintHyojichu = 1644;
// Shares a four-byte group with HintHyojichu; bytes 1646 and 1647 are unused, which puts Score at
// 1648.
constexpr std::size_t GameOver = 1645;
constexpr std::size_t Score = 1648;
constexpr std::size_t HighScore = 1652;
constexpr std::size_t OldScore = 1656;
constexpr std::size_t OldFuseikaiCount = 1660;
constexpr std::size_t GameClear = 1664;
constexpr std::size_t IsEasy = 1665;
// The last byte in use; byte 1667 only fills the image up to 1668.
constexpr std::size_t IsSound = 1666;

// Three integers and a flag make 13 bytes; the last three of the 16 are unused.
constexpr std::size_t kCellSize = 16;
constexpr std::size_t kRowSize = kCellSize * kRecordSide;
constexpr std::size_t CellMarker = 0;
constexpr std::size_t CellOldMondaiNo = 4;
constexpr std::size_t CellOldMojiNo = 8;
constexpr std::size_t CellHintHyoji = 12;

// Rows are stored one after another, so Cell(1, 2) is 316 + 144 + 32 = 492. Neither index is
// checked, and both must be 0 to 8 for a real cell.
constexpr std::size_t Cell(int row, int col) { return RecordMap + kRowSize * row + kCellSize * col; }
}  // namespace at

// Row 9 is one past the last, so this is the end of the map: 316 + 9 * 144 = 1612.
static_assert(at::Cell(kRecordSide, 0) == at::SeikaiReiHyoji, "the saved cells end where the flags begin");
static_assert(at::ShutudaiSumi + kCatalogueSize <= at::ShutudaiCount, "one byte per catalogue proverb");
static_assert(at::MondaiNo + 4 * kRecordSlots == at::LeafMojiCount, "twenty question slots");

// Keeps a reference, so the image must outlive the writer. Offsets are not checked against the
// image size.
class Writer {
 public:
  explicit Writer(TRecordImage& image) : image_(image) {}
  void Int(std::size_t offset, int32_t value) {
    // Shifting the unsigned form gives the same bytes for negative values on every platform: -1
    // becomes four 0xFF bytes, and 1668 (0x684) becomes 84 06 00 00.
    const auto bits = static_cast<uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) image_[offset + i] = static_cast<uint8_t>(bits >> (8 * i));
  }
  // Touches one byte only; the unused bytes after a flag are zero because Pack starts from a
  // zeroed image.
  void Flag(std::size_t offset, bool value) { image_[offset] = value ? 1 : 0; }

 private:
  TRecordImage& image_;
};

class Reader {
 public:
  explicit Reader(const TRecordImage& image) : image_(image) {}
  int32_t Int(std::size_t offset) const {
    uint32_t bits = 0;
    // Each byte is widened to unsigned before the shift, so a top byte of 0x80 or more does not
    // land in the sign bit of an int. Four 0xFF bytes come back as -1.
    for (std::size_t i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(image_[offset + i]) << (8 * i);
    return static_cast<int32_t>(bits);
  }
  bool Flag(std::size_t offset) const { return image_[offset] != 0; }

 private:
  const TRecordImage& image_;
};

}  // namespace

TRecordImage Pack(const TDataRec& rec) {
  // The braces zero the whole image. Without them the unused bytes would be indeterminate, and
  // equal records could give different files.
  TRecordImage image{};
  Writer w(image);
  w.Int(at::SeikaiCount, rec.SeikaiCount);
  w.Int(at::FuseikaiCount, rec.FuseikaiCount);
  w.Int(at::RenzokuFuseikaiCount, rec.RenzokuFuseikaiCount);
  w.Int(at::SeikaiBunCount, rec.SeikaiBunCount);
  w.Flag(at::BunSeikai, rec.BunSeikai);
  w.Int(at::LeafCount, rec.LeafCount);
  w.Int(at::NN, rec.NN);
  // Proverb 1 goes to byte 28; element 0 has no byte and is dropped. The list must hold
  // kCatalogueSize + 1 entries, which RecordOfState ensures by resizing it.
  for (int n = 1; n <= kCatalogueSize; ++n) w.Flag(at::ShutudaiSumi + n - 1, rec.ShutudaiSumi[n]);
  w.Int(at::ShutudaiCount, rec.ShutudaiCount);
  w.Int(at::MondaiCount, rec.MondaiCount);
  for (int k = 0; k < kRecordSlots; ++k) w.Int(at::MondaiNo + 4 * k, rec.MondaiNo[k]);
  w.Int(at::LeafMojiCount, rec.LeafMojiCount);
  w.Int(at::OldKaitoranMojiCount, rec.OldKaitoranMojiCount);
  w.Int(at::MushiTate, rec.Mushi.Tate);
  w.Int(at::MushiYoko, rec.Mushi.Yoko);
  w.Int(at::MushiOldTate, rec.Mushi.OldTate);
  w.Int(at::MushiOldYoko, rec.Mushi.OldYoko);
  w.Int(at::MushiHoko, rec.Mushi.Hoko);
  w.Flag(at::MushiIdo, rec.Mushi.Ido);
  // All 81 cells are written whatever the board size NN, so cells outside a smaller board survive
  // a save and load.
  for (int r = 0; r < kRecordSide; ++r) {
    for (int c = 0; c < kRecordSide; ++c) {
      const TSavedCell& cell = rec.RecordMap[r][c];
      w.Int(at::Cell(r, c) + at::CellMarker, cell.MojiMarker);
      w.Int(at::Cell(r, c) + at::CellOldMondaiNo, cell.OldMondaiNo);
      w.Int(at::Cell(r, c) + at::CellOldMojiNo, cell.OldMojiNo);
      w.Flag(at::Cell(r, c) + at::CellHintHyoji, cell.HintHyoji);
    }
  }
  w.Flag(at::SeikaiReiHyoji, rec.SeikaiReiHyoji);
  w.Int(at::IdoMojiIchiTate, rec.IdoMojiIchiTate);
  w.Int(at::IdoMojiIchiYoko, rec.IdoMojiIchiYoko);
  w.Flag(at::YarinaoshiEnabled, rec.YarinaoshiEnabled);
  w.Int(at::YarinaoshiCount, rec.YarinaoshiCount);
  w.Flag(at::Clear, rec.Clear);
  w.Int(at::SeikaiSumiBunNo, rec.SeikaiSumiBunNo);
  w.Int(at::UseHintCount, rec.UseHintCount);
  w.Flag(at::HintHyojichu, rec.HintHyojichu);
  w.Flag(at::GameOver, rec.GameOver);
  w.Int(at::Score, rec.Score);
  w.Int(at::HighScore, rec.HighScore);
  w.Int(at::OldScore, rec.OldScore);
  w.Int(at::OldFuseikaiCount, rec.OldFuseikaiCount);
  w.Flag(at::GameClear, rec.GameClear);
  w.Flag(at::IsEasy, rec.IsEasy);
  w.Flag(at::IsSound, rec.IsSound);
  return image;
}

// Every image gives a record: numbers are taken as they stand, without range checks, so indexes
// and sizes must be judged by RecordRefusal before use. Packing the result need not reproduce the
// same bytes, since a flag byte of 5 is written back as 1 and unused bytes as 0.
TDataRec Unpack(const TRecordImage& image) {
  const Reader r(image);
  TDataRec rec;
  rec.SeikaiCount = r.Int(at::SeikaiCount);
  rec.FuseikaiCount = r.Int(at::FuseikaiCount);
  rec.RenzokuFuseikaiCount = r.Int(at::RenzokuFuseikaiCount);
  rec.SeikaiBunCount = r.Int(at::SeikaiBunCount);
  rec.BunSeikai = r.Flag(at::BunSeikai);
  rec.LeafCount = r.Int(at::LeafCount);
  rec.NN = r.Int(at::NN);
  // Assigns by index without resizing, so it relies on a new TDataRec already having
  // kCatalogueSize + 1 entries. Element 0 keeps its default.
  for (int n = 1; n <= kCatalogueSize; ++n) rec.ShutudaiSumi[n] = r.Flag(at::ShutudaiSumi + n - 1);
  rec.ShutudaiCount = r.Int(at::ShutudaiCount);
  rec.MondaiCount = r.Int(at::MondaiCount);
  for (int k = 0; k < kRecordSlots; ++k) rec.MondaiNo[k] = r.Int(at::MondaiNo + 4 * k);
  rec.LeafMojiCount = r.Int(at::LeafMojiCount);
  rec.OldKaitoranMojiCount = r.Int(at::OldKaitoranMojiCount);
  rec.Mushi.Tate = r.Int(at::MushiTate);
  rec.Mushi.Yoko = r.Int(at::MushiYoko);
  rec.Mushi.OldTate = r.Int(at::MushiOldTate);
  rec.Mushi.OldYoko = r.Int(at::MushiOldYoko);
  rec.Mushi.Hoko = r.Int(at::MushiHoko);
  rec.Mushi.Ido = r.Flag(at::MushiIdo);
  // The order must match the loop in Pack only through at::Cell, which both use to find a cell.
  for (int row = 0; row < kRecordSide; ++row) {
    for (int c = 0; c < kRecordSide; ++c) {
      TSavedCell& cell = rec.RecordMap[row][c];
      cell.MojiMarker = r.Int(at::Cell(row, c) + at::CellMarker);
      cell.OldMondaiNo = r.Int(at::Cell(row, c) + at::CellOldMondaiNo);
      cell.OldMojiNo = r.Int(at::Cell(row, c) + at::CellOldMojiNo);
      cell.HintHyoji = r.Flag(at::Cell(row, c) + at::CellHintHyoji);
    }
  }
  rec.SeikaiReiHyoji = r.Flag(at::SeikaiReiHyoji);
  rec.IdoMojiIchiTate = r.Int(at::IdoMojiIchiTate);
  rec.IdoMojiIchiYoko = r.Int(at::IdoMojiIchiYoko);
  rec.YarinaoshiEnabled = r.Flag(at::YarinaoshiEnabled);
  rec.YarinaoshiCount = r.Int(at::YarinaoshiCount);
  rec.Clear = r.Flag(at::Clear);
  rec.SeikaiSumiBunNo = r.Int(at::SeikaiSumiBunNo);
  rec.UseHintCount = r.Int(at::UseHintCount);
  rec.HintHyojichu = r.Flag(at::HintHyojichu);
  rec.GameOver = r.Flag(at::GameOver);
  rec.Score = r.Int(at::Score);
  rec.HighScore = r.Int(at::HighScore);
  rec.OldScore = r.Int(at::OldScore);
  rec.OldFuseikaiCount = r.Int(at::OldFuseikaiCount);
  rec.GameClear = r.Flag(at::GameClear);
  // The two window settings are part of the image, so they come from the file here, whereas
  // RecordOfState keeps them from the record it is given.
  rec.IsEasy = r.Flag(at::IsEasy);
  rec.IsSound = r.Flag(at::IsSound);
  return rec;
}

}  // namespace numabe
