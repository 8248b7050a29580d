// Fuzzes the saved-game record check: a record file's bytes, followed by its level's settings file.
// A refused record must say why; an accepted one must be safe to load and must pack back as read.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzCheck.h"
#include "game/Catalogue.h"
#include "store/IniText.h"
#include "store/RecordCheck.h"
#include "store/RecordLayout.h"
#include "store/SetteiFile.h"
#include "text/Cp932.h"
#include "text/Utf.h"

using namespace numabe;
using fuzz::Require;

namespace {

// The player's list this run started with: a saved extra proverb found here reads as it is now.
const std::u16string kListed = u"猿も木から落ちる";
const std::u16string kListedReading = u"さるもきからおちる";

// The reading LoadGame would take for question slot k, or nothing when it has none.
std::optional<std::u16string> SlotReading(const TDataRec& rec, const TIniText& settei, int32_t k) {
  const int32_t n = rec.MondaiNo[k];
  if (n >= 1 && n <= kCatalogueSize) return std::u16string(BuiltInCatalogue()[n - 1].Q);
  if (n <= kCatalogueSize) return std::nullopt;
  const std::u16string written = settei.ReadString(settei::kTuikaMondai, settei::MondaiKey(k));
  if (written.empty()) return std::nullopt;
  if (written == kListed) return kListedReading;
  return settei.ReadString(settei::kTuikaMondai, settei::YomiKey(k));
}

// What loading and then playing the record reads by index: the board, the snail, the question
// slots, and the kana rebuilt from the readings.
void RequireSafeToLoad(const TDataRec& rec, const TIniText& settei) {
  Require(rec.NN >= 3 && rec.NN <= kRecordSide, "the board side is 3..9");
  Require(rec.LeafCount == rec.NN * rec.NN, "LeafCount is NN x NN");
  Require(rec.Mushi.Tate >= 0 && rec.Mushi.Tate < rec.NN && rec.Mushi.Yoko >= 0 && rec.Mushi.Yoko < rec.NN,
          "the snail stands on the board");
  Require(rec.Mushi.OldTate >= 0 && rec.Mushi.OldTate < rec.NN && rec.Mushi.OldYoko >= 0 &&
              rec.Mushi.OldYoko < rec.NN,
          "an undo puts the snail back on the board");
  Require(rec.MondaiCount >= 0 && rec.MondaiCount <= kRecordSlots, "the question fits its slots");
  Require(rec.SeikaiSumiBunNo >= -1 && rec.SeikaiSumiBunNo < rec.MondaiCount, "the last completed slot exists");
  const bool titleBoard = std::all_of(rec.MondaiNo.begin(), rec.MondaiNo.end(), [](int32_t n) { return n == 0; });
  for (int r = 0; r < rec.NN; ++r) {
    for (int c = 0; c < rec.NN; ++c) {
      const TSavedCell& cell = rec.RecordMap[r][c];
      Require(cell.OldMondaiNo >= -1 && cell.OldMondaiNo < rec.MondaiCount, "a cell's slot is in the question");
      if (cell.MojiMarker == -1) continue;
      Require(!titleBoard, "the title board holds no kana");
      Require(cell.OldMondaiNo >= 0, "a kana belongs to a slot");
      const std::optional<std::u16string> reading = SlotReading(rec, settei, cell.OldMondaiNo);
      Require(reading.has_value(), "a kana's slot has a reading");
      const int32_t offset = cell.OldMondaiNo == rec.MondaiCount - 1 ? rec.OldKaitoranMojiCount : 0;
      Require(!CharAt(*reading, cell.OldMojiNo + offset - 1).empty(), "a kana is rebuilt from its reading");
    }
  }
}

// Packing the accepted record gives the bytes read, but for unused bytes (written as zeros) and
// flags (any byte other than 0 reads as true and is written as 1).
void RequirePacksBack(const TDataRec& rec, std::string_view record) {
  const TRecordImage image = Pack(rec);
  Require(Unpack(image) == rec, "Unpack(Pack(record)) is the record");
  for (std::size_t i = 0; i < kRecordSize; ++i) {
    const auto read = static_cast<uint8_t>(record[i]);
    Require(image[i] == read || (read != 0 && image[i] <= 1), "a packed byte differs from the byte read");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::AsBytes(data, size);
  const std::string_view record = bytes.substr(0, std::min(size, kRecordSize));
  // The settings file as a load reads it: bytes that are not CP932 read as an empty file.
  TIniText settei;
  if (size > kRecordSize) {
    try {
      settei = TIniText::Parse(bytes.substr(kRecordSize));
    } catch (const cp932::CodecError&) {
    }
  }
  const TRecordReadings readings{
      [](int32_t n) {
        Require(n >= 1 && n <= kCatalogueSize, "the catalogue is asked only for 1..166");
        return std::u16string(BuiltInCatalogue()[n - 1].Q);
      },
      [&settei](int32_t slot) -> std::optional<std::u16string> {
        Require(slot >= 0 && slot < kRecordSlots, "a settings slot is 0..19");
        const std::u16string written = settei.ReadString(settei::kTuikaMondai, settei::MondaiKey(slot));
        if (written.empty()) return std::nullopt;
        if (written == kListed) return kListedReading;
        return settei.ReadString(settei::kTuikaMondai, settei::YomiKey(slot));
      }};

  const TRecordVerdict verdict = CheckRecordFile(record, readings);
  if (!verdict.record) {
    Require(!verdict.refusal.empty(), "a refusal says why");
    return 0;
  }
  Require(verdict.refusal.empty(), "a taken record has no refusal");
  Require(record.size() == kRecordSize, "only a whole record is taken");
  RequireSafeToLoad(*verdict.record, settei);
  // The record taken is the one read, but for a snail saved on a kana in flight, which is put back
  // on the leaf it came from.
  TRecordImage image;
  std::copy(record.begin(), record.end(), image.begin());
  const TDataRec read = Unpack(image);
  Require(*verdict.record == MendedRecord(read), "the record taken is the record read, mended");
  RequirePacksBack(read, record);
  return 0;
}
