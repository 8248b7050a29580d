// The two levels of play and the files each keeps its saved game in.
#pragma once
#include <string_view>

namespace numabe {

enum class Level { Easy, Hard };

// The level a name stands for, as older callers named it: "Easy" is the easy level, any other
// text the hard one.
inline Level LevelOfName(std::u16string_view name) { return name == u"Easy" ? Level::Easy : Level::Hard; }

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
