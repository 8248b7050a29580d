// Range checks of a saved-game record against the board, the question list and the readings.
#include "store/RecordCheck.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "store/SetteiFile.h"
#include "text/Utf.h"

namespace numabe {
namespace {

// Decides whether a saved record can be resumed, giving the first reason against it as text, or
// none when it passes. CheckRecordFile copies the bytes into an image, unpacks and mends it, and
// RecordRefusal then runs the checks in a fixed order, as later ones index with values bounded
// earlier. SlotReadings fills the readings that QuestionRefusal and PlaybackRefusal work from. A
// title board, whose MondaiNo slots are all 0, skips the checks that need readings. ReadingsWith
// joins the catalogue and the settings file into the lookups used here.
constexpr int32_t kSmallestSide = 3;
constexpr int32_t kLastSeikaiCount = 35;  // no question is posed after the 35th solved one
constexpr int32_t kGameOverRun = 5;       // incorrect answers in a row that end the game

std::string Num(int32_t v) { return std::to_string(v); }

// Outside("NN", 12, 3, 9) gives "NN 12 is outside 3..9".
std::string Outside(const std::string& field, int32_t v, int32_t lo, int32_t hi) {
  return field + " " + Num(v) + " is outside " + Num(lo) + ".." + Num(hi);
}

bool Within(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

std::string Cell(int r, int c) { return "cell (" + Num(r) + "," + Num(c) + ")"; }

// Tests the counters for sign and against each other; limits that depend on the board, the marked
// proverbs or the question follow in the later checks.
std::optional<std::string> CounterRefusal(const TDataRec& rec) {
  const std::pair<const char*, int32_t> counters[] = {
      {"SeikaiCount", rec.SeikaiCount},
      {"FuseikaiCount", rec.FuseikaiCount},
      {"RenzokuFuseikaiCount", rec.RenzokuFuseikaiCount},
      {"SeikaiBunCount", rec.SeikaiBunCount},
      {"ShutudaiCount", rec.ShutudaiCount},
      {"OldKaitoranMojiCount", rec.OldKaitoranMojiCount},
      {"YarinaoshiCount", rec.YarinaoshiCount},
      {"UseHintCount", rec.UseHintCount},
      {"Score", rec.Score},
      {"HighScore", rec.HighScore},
      {"OldScore", rec.OldScore},
      {"OldFuseikaiCount", rec.OldFuseikaiCount},
  };
  for (const auto& [name, value] : counters) {
    if (value < 0) return std::string(name) + " " + Num(value) + " is negative";
  }
  // Five incorrect answers in a row end the game, and only they do.
  if (rec.RenzokuFuseikaiCount > kGameOverRun) return Outside("RenzokuFuseikaiCount", rec.RenzokuFuseikaiCount, 0, kGameOverRun);
  // Refuses both mismatches: a run of 5 with GameOver false, and a run of 4 with GameOver true.
  if ((rec.RenzokuFuseikaiCount == kGameOverRun) != rec.GameOver) {
    return "GameOver " + Num(rec.GameOver) + " does not follow RenzokuFuseikaiCount " + Num(rec.RenzokuFuseikaiCount);
  }
  // The run is part of the total, so a total of 3 with a run of 4 is refused.
  if (rec.FuseikaiCount < rec.RenzokuFuseikaiCount) {
    return "FuseikaiCount " + Num(rec.FuseikaiCount) + " is below RenzokuFuseikaiCount " + Num(rec.RenzokuFuseikaiCount);
  }
  return std::nullopt;
}

std::optional<std::string> BoardRefusal(const TDataRec& rec) {
  if (rec.SeikaiCount > kLastSeikaiCount) return Outside("SeikaiCount", rec.SeikaiCount, 0, kLastSeikaiCount);
  // NN has to be bounded before it is multiplied, as a huge value would overflow NN * NN below.
  // The loops over RecordMap in QuestionRefusal rely on this bound too.
  if (!Within(rec.NN, kSmallestSide, kRecordSide)) return Outside("NN", rec.NN, kSmallestSide, kRecordSide);
  if (rec.LeafCount != rec.NN * rec.NN) {
    return "LeafCount " + Num(rec.LeafCount) + " is not NN x NN = " + Num(rec.NN * rec.NN);
  }
  // With NN 5 the snail's coordinates run 0..4. SnailRefusal later indexes RecordMap with Tate and
  // Yoko unchecked.
  const int32_t last = rec.NN - 1;
  const std::pair<const char*, int32_t> snail[] = {
      {"Mushi.Tate", rec.Mushi.Tate},
      {"Mushi.Yoko", rec.Mushi.Yoko},
      {"Mushi.OldTate", rec.Mushi.OldTate},
      {"Mushi.OldYoko", rec.Mushi.OldYoko},
  };
  for (const auto& [name, value] : snail) {
    if (!Within(value, 0, last)) return Outside(name, value, 0, last);
  }
  return std::nullopt;
}

std::optional<std::string> CatalogueRefusal(const TDataRec& rec) {
  // Counting starts at element 1, because element 0 belongs to no proverb and a mark there must
  // not enter the total.
  const auto used = std::count(rec.ShutudaiSumi.begin() + 1, rec.ShutudaiSumi.end(), true);
  if (rec.ShutudaiCount != used) {
    return "ShutudaiCount " + Num(rec.ShutudaiCount) + " is not the " + Num(static_cast<int32_t>(used)) +
           " proverbs marked in ShutudaiSumi";
  }
  return std::nullopt;
}

// The readings of the question's slots, or why a slot has none.
std::optional<std::string> SlotReadings(const TDataRec& rec, const TRecordReadings& readings, bool titleBoard,
                                        std::array<std::u16string, kRecordSlots>& out) {
  if (!Within(rec.MondaiCount, 0, kRecordSlots)) return Outside("MondaiCount", rec.MondaiCount, 0, kRecordSlots);
  for (int32_t k = 0; k < kRecordSlots; ++k) {
    const int32_t n = rec.MondaiNo[k];
    const std::string field = "MondaiNo[" + Num(k) + "]";
    if (k >= rec.MondaiCount) {
      // With MondaiCount 3, slots 3..19 must hold 0.
      if (n != 0) return field + " " + Num(n) + " lies beyond MondaiCount and is not 0";
      continue;
    }
    // A title board may have a MondaiCount above 0 while its slots hold 0, so the number test
    // would refuse it. Its readings stay empty.
    if (titleBoard) continue;
    if (n < 1) return field + " " + Num(n) + " is not a proverb number";
    if (n <= kCatalogueSize) {
      out[k] = readings.catalogue(n);
    } else {
      // The extra proverb is looked up by slot, not by n; n above kCatalogueSize only tells which
      // source to ask. A reading that is found but empty is refused below.
      std::optional<std::u16string> extra = readings.extra(k);
      if (!extra) return field + " " + Num(n) + " is an extra proverb the settings file does not bring";
      out[k] = std::move(*extra);
    }
    if (out[k].empty()) return field + " " + Num(n) + " has no reading";
  }
  return std::nullopt;
}

std::optional<std::string> QuestionRefusal(const TDataRec& rec, const std::array<std::u16string, kRecordSlots>& reading,
                                           bool titleBoard) {
  // -1 stands for no completed proverb, so with MondaiCount 0 it is the one value accepted.
  if (!Within(rec.SeikaiSumiBunNo, -1, rec.MondaiCount - 1)) {
    return Outside("SeikaiSumiBunNo", rec.SeikaiSumiBunNo, -1, rec.MondaiCount - 1);
  }
  if (!Within(rec.SeikaiBunCount, 0, rec.MondaiCount)) return Outside("SeikaiBunCount", rec.SeikaiBunCount, 0, rec.MondaiCount);
  const int32_t lastSlot = rec.MondaiCount - 1;
  // The lastSlot test keeps a question without proverbs from indexing reading[-1].
  if (!titleBoard && lastSlot >= 0 && rec.OldKaitoranMojiCount >= CharCount(reading[lastSlot])) {
    return "OldKaitoranMojiCount " + Num(rec.OldKaitoranMojiCount) + " leaves no kana of the last proverb on the board";
  }
  for (int r = 0; r < rec.NN; ++r) {
    for (int c = 0; c < rec.NN; ++c) {
      const TSavedCell& cell = rec.RecordMap[r][c];
      const int32_t m = cell.OldMondaiNo;
      // This bound must come before reading[m] is used below.
      if (!Within(m, -1, lastSlot)) return Cell(r, c) + " " + Outside("OldMondaiNo", m, -1, lastSlot);
      const bool kana = cell.MojiMarker != -1;
      if (kana && m == -1) return Cell(r, c) + " holds a kana but no question slot";
      if (kana && titleBoard) return Cell(r, c) + " holds a kana of the title board";
      // A leaf without a kana is still checked further when it names a slot.
      if (m == -1 || titleBoard) continue;
      // The last proverb has its head in the answer field, so fewer of its kana are laid: a
      // reading of 6 with OldKaitoranMojiCount 2 allows OldMojiNo 1..4, while any other proverb of
      // 6 allows 1..6.
      const int32_t offset = (m == lastSlot) ? rec.OldKaitoranMojiCount : 0;
      const int32_t laid = CharCount(reading[m]) - offset;
      if (!Within(cell.OldMojiNo, 1, laid)) return Cell(r, c) + " " + Outside("OldMojiNo", cell.OldMojiNo, 1, laid);
    }
  }
  return std::nullopt;
}

// The snail stands on an empty leaf of one empty area, as it does between moves.
std::optional<std::string> SnailRefusal(const TDataRec& rec) {
  // Needs BoardRefusal to have passed, which keeps both indexes on the board.
  if (rec.RecordMap[rec.Mushi.Tate][rec.Mushi.Yoko].MojiMarker != -1) return std::string("the snail stands on a kana");
  if (!EmptyLeavesJoined(rec, TCellPos{rec.Mushi.Tate, rec.Mushi.Yoko})) {
    return std::string("the empty leaves are not one area around the snail");
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> RecordRefusal(const TDataRec& rec, const TRecordReadings& readings) {
  if (auto why = CounterRefusal(rec)) return why;
  if (auto why = BoardRefusal(rec)) return why;
  if (auto why = CatalogueRefusal(rec)) return why;
  const bool titleBoard = IsTitleBoard(rec);
  TSlotReadings reading;
  if (auto why = SlotReadings(rec, readings, titleBoard, reading)) return why;
  if (auto why = QuestionRefusal(rec, reading, titleBoard)) return why;
  if (auto why = SnailRefusal(rec)) return why;
  // The question can be shown as an example to its end, on an empty board.
  if (!titleBoard) return PlaybackRefusal(rec, reading);
  return std::nullopt;
}

// Drops the reason for a refusal, so it suits records that RecordRefusal has accepted. On another,
// filling stops at the first bad slot and the later readings stay empty.
TSlotReadings SlotReadingsOf(const TDataRec& rec, const TRecordReadings& readings) {
  TSlotReadings reading;
  if (!IsTitleBoard(rec)) SlotReadings(rec, readings, false, reading);
  return reading;
}

TRecordVerdict CheckRecordFile(std::string_view bytes, const TRecordReadings& readings) {
  // A record is the file's first 1668 bytes; whatever follows them is not read.
  if (bytes.size() < kRecordSize) {
    return {std::nullopt, "the file holds " + std::to_string(bytes.size()) + " bytes, fewer than " + std::to_string(kRecordSize)};
  }
  TRecordImage image;
  std::memcpy(image.data(), bytes.data(), kRecordSize);
  // Mending comes before the checks, so the mended values are the ones judged and returned.
  TDataRec rec = MendedRecord(Unpack(image));
  if (auto why = RecordRefusal(rec, readings)) return {std::nullopt, *why};
  return {std::move(rec), {}};
}

// The returned lookup refers to settei, jukugo and yomi without copying them, so all three must
// outlive it; catalogue is moved in.
TRecordReadings ReadingsWith(std::function<std::u16string(int32_t n)> catalogue, const TIniText& settei,
                             const std::vector<std::u16string>& jukugo, const std::vector<std::u16string>& yomi) {
  return TRecordReadings{
      std::move(catalogue),
      [&settei, &jukugo, &yomi](int32_t slot) -> std::optional<std::u16string> {
        const std::u16string written = settei.ReadString(settei::kTuikaMondai, settei::MondaiKey(slot));
        if (written.empty()) return std::nullopt;
        // The lists are paired by index up to the shorter one, and the first entry equal to the
        // written form gives the reading.
        for (std::size_t i = 0; i < jukugo.size() && i < yomi.size(); ++i) {
          if (jukugo[i] == written) return yomi[i];
        }
        // Falls back to the reading stored beside the proverb; if that is missing the text is
        // empty, and SlotReadings refuses the slot.
        return settei.ReadString(settei::kTuikaMondai, settei::YomiKey(slot));
      }};
}

}  // namespace numabe
