// Closing the main window: the game of the current level is saved first, except during the title.
#include "app/Unit1.h"

namespace numabe {

bool TForm1::FormCloseQuery() {
  if (Title) return true;
  IsSaved = false;
  SaveGame(LevelName());
  // SaveGame tells the player of a failure itself; the window closes either way.
  return true;
}

}  // namespace numabe
