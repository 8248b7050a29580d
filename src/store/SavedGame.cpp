// Packing the game state into a level's record and unpacking a record into a game state.
#include "store/SavedGame.h"

#include <algorithm>

namespace numabe {

TDataRec RecordOfState(const TGameState& state, TDataRec rec) {
  static_cast<TRecordFields&>(rec) = state;
  // Proverb 0 has no byte in the file: the record holds it false, as a read gives it back.
  rec.ShutudaiSumi.resize(kCatalogueSize + 1, false);
  rec.ShutudaiSumi[0] = false;
  rec.LeafMojiCount = std::max(state.LeafMojiCount, 0);
  const int side = std::min<int>({state.NN, kRecordSide, static_cast<int>(state.Map.size())});
  for (int r = 0; r < side; ++r) {
    for (int c = 0; c < side && c < static_cast<int>(state.Map[r].size()); ++c) {
      const TMap& cell = state.Map[r][c];
      rec.RecordMap[r][c] =
          TSavedCell{cell.Moji.empty() ? -1 : cell.OldMojiNo, cell.OldMondaiNo, cell.OldMojiNo, cell.HintHyoji};
    }
  }
  return rec;
}

TGameState StateOfRecord(const TDataRec& rec, const TSlotReadings& reading, const std::u16string& savedAnswer,
                         const std::u16string& savedOldAnswer) {
  TGameState state;
  static_cast<TRecordFields&>(state) = rec;

  // Each kana is rebuilt from its proverb's reading; the last proverb's kana come after the head
  // that stood in the answer field.
  ResizeBoard(state.Map, rec.NN);
  for (int r = 0; r < rec.NN; ++r) {
    for (int c = 0; c < rec.NN; ++c) {
      const TSavedCell& saved = rec.RecordMap[r][c];
      TMap& cell = state.Map[r][c];
      cell.OldMondaiNo = saved.OldMondaiNo;
      cell.OldMojiNo = saved.OldMojiNo;
      cell.HintHyoji = saved.HintHyoji;
      if (saved.MojiMarker != -1) cell.Moji = LaidKana(rec, reading, saved);
    }
  }

  // The kana count is the board's own (a record saved during an example playback carries a count
  // below 0); a question that is over counts none.
  const bool titleBoard = IsTitleBoard(rec);
  const int32_t kana = KanaOnSavedBoard(rec);
  const bool inPlay = !rec.SeikaiReiHyoji && !rec.GameOver && !titleBoard && kana > 0;
  state.LeafMojiCount = inPlay ? kana : 0;

  // The record alone tells the head placed at question start and which kana are eaten, so a
  // settings file that disagrees with the board gives way to it.
  state.OldKaitoranHyojiBun = titleBoard ? savedOldAnswer : SavedHead(rec, reading);
  state.KaitoranHyojiBun = inPlay ? SavedAnswer(rec, reading, savedAnswer) : savedAnswer;
  if (inPlay && state.BunSeikai &&
      (state.SeikaiSumiBunNo < 0 || state.KaitoranHyojiBun != reading[state.SeikaiSumiBunNo])) {
    state.BunSeikai = false;
  }
  // Undo goes on as before the save when the kana eaten last can still fly home.
  state.YarinaoshiEnabled = inPlay && UndoRestorable(rec, reading, state.KaitoranHyojiBun);

  if (inPlay) {
    // A save made while a kana was flying holds the snail still; the restored question takes moves.
    state.Mushi.Ido = true;
  } else {
    state.BunSeikai = false;
    state.HintHyojichu = false;
    // The kana left by a game that is over belong to a question judged already: no more moves.
    // (While an example was shown, the flag of the example keeps them from clicks already.)
    if (state.GameOver && !state.SeikaiReiHyoji && kana > 0) state.Mushi.Ido = false;
  }
  return state;
}

}  // namespace numabe
