// What a saved record alone says about its question: the head pre-placed in the answer field, the
// kana left, the answer field its board allows, the course of its example playback and its undo.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "game/Board.h"
#include "store/RecordLayout.h"

namespace numabe {

// The readings of the question's slots as a load takes them, by slot; empty past MondaiCount.
using TSlotReadings = std::array<std::u16string, kRecordSlots>;

// A record saved while a kana flew (to the answer field, or home after an undo) has the snail on
// that kana's leaf. The move counts as not made: the snail stands on the empty leaf it came from.
// Any other record comes back as it is.
TDataRec MendedRecord(TDataRec rec);

// The empty leaves of the saved board (marker -1), but for the one left out, are all joined
// through shared edges to the leaf from, which is one of them.
bool EmptyLeavesJoined(const TDataRec& rec, TCellPos from, std::optional<TCellPos> leftOut = std::nullopt);

// Kana lying on the saved board (cells of the NN x NN square whose marker is not -1).
int32_t KanaOnSavedBoard(const TDataRec& rec);

// The kana laid on a saved cell when the question was posed; empty for the start leaf.
std::u16string LaidKana(const TDataRec& rec, const TSlotReadings& reading, const TSavedCell& cell);

// The answer field at question start: the first OldKaitoranMojiCount kana of the last proverb.
std::u16string SavedHead(const TDataRec& rec, const TSlotReadings& reading);

// The answer field of a question in play. The saved text is kept when the board could have left
// it: the text play in the laid order spells when the board shows that order was kept, otherwise
// (the player left the order) kana that were eaten. Any other text is damaged and gives way to the
// text the laid order spells over the eaten kana, so the question can still be answered.
std::u16string SavedAnswer(const TDataRec& rec, const TSlotReadings& reading, const std::u16string& saved);

// Why the example playback of the saved question would not eat its whole board, or nothing. The
// playback is followed step by step as the game makes it: the board as posed, the next kana after
// each one, the route to it and the proverbs the answer field completes.
std::optional<std::string> PlaybackRefusal(const TDataRec& rec, const TSlotReadings& reading);

// The kana eaten last can be taken back after a load: undo was on, the snail stands on that
// eaten leaf, the answer field ends with its kana, and the leaf the snail returns to is empty
// and stays joined to the empty area once the kana is back.
bool UndoRestorable(const TDataRec& rec, const TSlotReadings& reading, const std::u16string& answer);

}  // namespace numabe
