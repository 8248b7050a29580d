// Saving the game of one level.
#include "app/Unit1.h"

namespace numabe {

// The record and settings files are written by the saved-games code; until it lands the save
// completes at once without writing.
void TForm1::SaveGame(const std::u16string&) { IsSaved = true; }

}  // namespace numabe
