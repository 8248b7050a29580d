// Closing the main window: the game of the current level is saved first, unless no question has been posed.
#include "app/Unit1.h"

namespace numabe {

bool TForm1::FormCloseQuery() {
  // The title board is no game of the player's: saving it would put an empty board over the
  // level's saved game, which stays for the next start until a new game's first question.
  if (Title || IsTitleBoard(*this)) return true;
  // Files carried in have replaced the saved games: the game in memory must not overwrite them.
  if (CarriedIn) return true;
  IsSaved = false;
  SaveGame(LevelName());
  // SaveGame tells the player of a failure itself; the window closes either way.
  return true;
}

}  // namespace numabe
