// Packing the game state into a level's record and unpacking a record into a game state.
#pragma once
#include <string>

#include "store/GameState.h"
#include "store/RecordLayout.h"
#include "store/SavedQuestion.h"

namespace numabe {

// The record a save writes for the state: every record field of the state, and the board's cells
// as saved cells. It starts from rec, so the cells outside the board and the two window settings
// (IsEasy, IsSound) keep what rec held. A count of kana below 0 (an example playback counts down
// from 0) is saved as 0.
TDataRec RecordOfState(const TGameState& state, TDataRec rec);

// The game a record gives, the record having passed RecordRefusal (after MendedRecord). reading
// holds the readings of its question slots (all empty for the title board); savedAnswer and
// savedOldAnswer are the answer-field texts of the level's settings file. The question goes on
// unless it is over (the game is over, its example was asked for, or no kana is left); the kana
// count, the answer field and undo follow the board, whatever the record says, so the question can
// always be answered. The board's leaf positions are left for the views to set.
TGameState StateOfRecord(const TDataRec& rec, const TSlotReadings& reading, const std::u16string& savedAnswer,
                         const std::u16string& savedOldAnswer);

}  // namespace numabe
