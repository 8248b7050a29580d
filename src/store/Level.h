// The files each level of play keeps its saved game in.
#pragma once
#include "game/Level.h"

namespace numabe {

// The level's record file in the data folder.
inline const char* RecordFileName(Level level) {
  return level == Level::Easy ? "record_easy.dat" : "record_hard.dat";
}

// The level's settings file in the data folder: the answer field and the question's extra proverbs.
inline const char* SetteiFileName(Level level) {
  return level == Level::Easy ? "Settei_Easy.ini" : "Settei_Hard.ini";
}

// The journal that makes the level's record and settings file one save; there only while a save
// runs, or after one was killed until the next start finishes it.
inline const char* JournalFileName(Level level) {
  return level == Level::Easy ? ".Save_Easy.journal" : ".Save_Hard.journal";
}

}  // namespace numabe
