// The question a saved record holds, read from the record alone: head, kana left, answer, playback, undo.
#include "store/SavedQuestion.h"

#include <algorithm>
#include <vector>

#include "game/FloodFill.h"
#include "game/RouteSearch.h"
#include "text/Utf.h"

namespace numabe {
namespace {

int32_t LastSlot(const TDataRec& rec) { return rec.MondaiCount - 1; }

bool Inside(const TDataRec& rec, int r, int c) { return OnBoard(rec.NN, r, c); }

// Characters of a text, one code point each.
std::vector<std::u16string> Chars(const std::u16string& text) {
  std::vector<std::u16string> out;
  for (int i = 0, n = CharCount(text); i < n; ++i) out.push_back(CharAt(text, i));
  return out;
}

// The kana eaten from the board (not the start leaf), and the laid order's answer over them.
struct EatenBoard {
  std::vector<std::u16string> kana;  // every eaten kana of the board
  bool inOrder = true;               // the eaten leaves are exactly those the laid order eats first
  std::vector<std::u16string> currentKana;  // eaten kana of the slot being spelled
  std::u16string orderAnswer;        // the answer field play in the laid order leaves
};

EatenBoard ReadEaten(const TDataRec& rec, const TSlotReadings& reading) {
  EatenBoard out;
  const int32_t last = LastSlot(rec);
  const bool completed = rec.SeikaiSumiBunNo >= 0;
  // The slot being spelled: the one before the proverb completed last, or the last slot.
  const int32_t current = completed ? rec.SeikaiSumiBunNo - 1 : last;
  const bool justCompleted = rec.BunSeikai && completed;
  // Eaten positions of the current slot, to tell whether they run 1, 2, ... without a gap.
  std::vector<std::u16string> currentByPos(81);
  int32_t currentEaten = 0;
  int32_t currentTop = 0;
  for (int r = 0; r < rec.NN; ++r) {
    for (int c = 0; c < rec.NN; ++c) {
      const TSavedCell& cell = rec.RecordMap[r][c];
      if (cell.OldMondaiNo < 0) continue;
      const bool eaten = cell.MojiMarker == -1;
      // In the laid order every leaf of a completed slot is eaten and no leaf of an earlier slot.
      const bool doneSlot = completed && cell.OldMondaiNo >= rec.SeikaiSumiBunNo;
      if (eaten) out.kana.push_back(LaidKana(rec, reading, cell));
      if (cell.OldMondaiNo == current && !justCompleted) {
        if (eaten) {
          ++currentEaten;
          currentTop = std::max(currentTop, cell.OldMojiNo);
          out.currentKana.push_back(LaidKana(rec, reading, cell));
          if (cell.OldMojiNo >= 1 && cell.OldMojiNo <= 81) currentByPos[cell.OldMojiNo - 1] = LaidKana(rec, reading, cell);
        }
      } else if (eaten != doneSlot) {
        out.inOrder = false;
      }
    }
  }
  if (currentEaten != currentTop) out.inOrder = false;
  if (justCompleted) {
    out.orderAnswer = reading[rec.SeikaiSumiBunNo];
  } else {
    if (!completed) out.orderAnswer = SavedHead(rec, reading);
    for (const auto& kana : currentByPos) out.orderAnswer += kana;
  }
  return out;
}

bool SameKana(std::vector<std::u16string> a, std::vector<std::u16string> b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return a == b;
}

// Every kana of a is one of b's, each used once.
bool KanaAmong(std::vector<std::u16string> a, std::vector<std::u16string> b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return std::includes(b.begin(), b.end(), a.begin(), a.end());
}

}  // namespace

bool EmptyLeavesJoined(const TDataRec& rec, TCellPos from, std::optional<TCellPos> leftOut) {
  if (rec.NN < 1 || rec.NN > kRecordSide) return false;
  // The saved board as the flood fill sees it: a leaf left out counts as holding a kana.
  TBoard map;
  ResizeBoard(map, rec.NN);
  for (int r = 0; r < rec.NN; ++r)
    for (int c = 0; c < rec.NN; ++c)
      if (rec.RecordMap[r][c].MojiMarker != -1 || (leftOut && *leftOut == TCellPos{r, c})) map[r][c].Moji.assign(1, u'*');
  if (!Inside(rec, from.Tate, from.Yoko) || !map[from.Tate][from.Yoko].Moji.empty()) return false;
  return StaysConnected(map, rec.NN, from.Tate, from.Yoko);
}

TDataRec MendedRecord(TDataRec rec) {
  const bool onBoard = rec.NN >= 1 && rec.NN <= kRecordSide && Inside(rec, rec.Mushi.Tate, rec.Mushi.Yoko) &&
                       Inside(rec, rec.Mushi.OldTate, rec.Mushi.OldYoko);
  if (!onBoard) return rec;
  const bool onKana = rec.RecordMap[rec.Mushi.Tate][rec.Mushi.Yoko].MojiMarker != -1;
  const bool backEmpty = rec.RecordMap[rec.Mushi.OldTate][rec.Mushi.OldYoko].MojiMarker == -1;
  if (onKana && backEmpty) {
    rec.Mushi.Tate = rec.Mushi.OldTate;
    rec.Mushi.Yoko = rec.Mushi.OldYoko;
  }
  return rec;
}

int32_t KanaOnSavedBoard(const TDataRec& rec) {
  int32_t kana = 0;
  for (int r = 0; r < rec.NN && r < kRecordSide; ++r)
    for (int c = 0; c < rec.NN && c < kRecordSide; ++c) kana += rec.RecordMap[r][c].MojiMarker != -1 ? 1 : 0;
  return kana;
}

std::u16string LaidKana(const TDataRec& rec, const TSlotReadings& reading, const TSavedCell& cell) {
  const int32_t m = cell.OldMondaiNo;
  if (m < 0 || m >= rec.MondaiCount || m >= kRecordSlots) return {};
  const int32_t offset = m == LastSlot(rec) ? rec.OldKaitoranMojiCount : 0;
  return CharAt(reading[m], cell.OldMojiNo + offset - 1);
}

std::u16string SavedHead(const TDataRec& rec, const TSlotReadings& reading) {
  const int32_t last = LastSlot(rec);
  if (last < 0 || last >= kRecordSlots) return {};
  return CharsLeft(reading[last], rec.OldKaitoranMojiCount);
}

std::u16string SavedAnswer(const TDataRec& rec, const TSlotReadings& reading, const std::u16string& saved) {
  const EatenBoard board = ReadEaten(rec, reading);
  // The answer field holds the kana eaten since the proverb completed last, in the order eaten,
  // which the record does not keep; before any completion it starts with the head.
  bool possible = false;
  if (rec.BunSeikai) {
    possible = rec.SeikaiSumiBunNo >= 0 && saved == reading[rec.SeikaiSumiBunNo];
  } else {
    const std::u16string head = rec.SeikaiSumiBunNo < 0 ? SavedHead(rec, reading) : std::u16string();
    if (saved.starts_with(head)) {
      const std::vector<std::u16string> since = Chars(saved.substr(head.size()));
      if (board.inOrder) {
        possible = SameKana(since, board.currentKana);
      } else if (rec.SeikaiSumiBunNo < 0) {
        possible = SameKana(since, board.kana);
      } else {
        possible = KanaAmong(since, board.kana);
      }
    }
  }
  return possible ? saved : board.orderAnswer;
}

std::optional<std::string> PlaybackRefusal(const TDataRec& rec, const TSlotReadings& reading) {
  // The board as posed: a kana on every leaf but the start leaf, where the snail stands.
  TBoard map;
  ResizeBoard(map, rec.NN);
  std::optional<TCellPos> snail;
  int kana = 0;
  for (int r = 0; r < rec.NN; ++r) {
    for (int c = 0; c < rec.NN; ++c) {
      const TSavedCell& cell = rec.RecordMap[r][c];
      map[r][c].OldMondaiNo = cell.OldMondaiNo;
      map[r][c].OldMojiNo = cell.OldMojiNo;
      if (cell.OldMondaiNo == -1) {
        if (snail) return std::string("the board has more than one start leaf");
        snail = TCellPos{r, c};
        continue;
      }
      map[r][c].Moji = LaidKana(rec, reading, cell);
      if (map[r][c].Moji.empty()) return "cell (" + std::to_string(r) + "," + std::to_string(c) + ") has no kana";
      ++kana;
    }
  }
  if (!snail) return std::string("the board has no start leaf");

  auto find = [&](int32_t slot, int32_t mojiNo) -> std::optional<TCellPos> {
    for (int r = 0; r < rec.NN; ++r)
      for (int c = 0; c < rec.NN; ++c)
        if (map[r][c].OldMondaiNo == slot && map[r][c].OldMojiNo == mojiNo && !map[r][c].Moji.empty())
          return TCellPos{r, c};
    return std::nullopt;
  };

  std::u16string answer = SavedHead(rec, reading);
  bool justCompleted = false;
  int32_t completedCount = 0;
  std::optional<TCellPos> target = find(LastSlot(rec), 1);
  while (true) {
    if (!target) return std::string("the example playback finds no next kana");
    if (!FindRoute(map, rec.NN, *snail, *target).Reach) {
      return std::string("the example playback finds no way to its next kana");
    }
    TMap& here = map[target->Tate][target->Yoko];
    if (justCompleted) answer.clear();
    answer += here.Moji;
    here.Moji.clear();
    --kana;
    snail = target;
    justCompleted = false;
    for (int32_t k = 0; k < rec.MondaiCount; ++k) {
      if (answer != reading[k]) continue;
      justCompleted = true;
      ++completedCount;
      break;
    }
    if (completedCount >= rec.MondaiCount) break;
    target = justCompleted ? find(here.OldMondaiNo - 1, 1) : find(here.OldMondaiNo, here.OldMojiNo + 1);
  }
  if (kana != 0) return "the example playback ends with " + std::to_string(kana) + " kana left";
  return std::nullopt;
}

bool UndoRestorable(const TDataRec& rec, const TSlotReadings& reading, const std::u16string& answer) {
  if (!rec.YarinaoshiEnabled || rec.BunSeikai) return false;
  const TCellPos snail{rec.Mushi.Tate, rec.Mushi.Yoko};
  const TCellPos back{rec.Mushi.OldTate, rec.Mushi.OldYoko};
  if (!Inside(rec, snail.Tate, snail.Yoko) || !Inside(rec, back.Tate, back.Yoko) || snail == back) return false;
  if (snail != TCellPos{rec.IdoMojiIchiTate, rec.IdoMojiIchiYoko}) return false;
  const TSavedCell& eaten = rec.RecordMap[snail.Tate][snail.Yoko];
  if (eaten.MojiMarker != -1 || eaten.OldMondaiNo < 0) return false;
  const std::u16string kana = LaidKana(rec, reading, eaten);
  // The head placed at question start is not the player's to take back.
  const int32_t kept = rec.SeikaiSumiBunNo < 0 ? CharCount(SavedHead(rec, reading)) : 0;
  if (kana.empty() || CharCount(answer) <= kept || CharAt(answer, CharCount(answer) - 1) != kana) return false;
  return EmptyLeavesJoined(rec, back, snail);
}

}  // namespace numabe
