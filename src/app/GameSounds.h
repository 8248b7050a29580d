// Which sound effect belongs to which event of the game.
#pragma once
#include <array>

#include "game/AssetFiles.h"

namespace numabe {

enum class GameSound {
  KanaEaten,        // a kana is eaten and starts to fly
  SolvedPerfectly,  // solved without undo and hints (not on the 30th or 35th solve)
  Solved,           // solved with undo or hints (same exception)
  GameCleared,      // the solved count becomes 30, or 35 on the genius level
  Incorrect,        // an incorrect question while fewer than five in a row
  GameOver,         // the fifth incorrect question in a row, or a playback ending after a game over
  NewQuestion,      // a question is posed after the previous one was finished
};

struct GameSoundFile {
  GameSound sound;
  const char* file;  // under the executable's folder
};

inline constexpr std::array<GameSoundFile, 7> kGameSoundFiles{{
    {GameSound::KanaEaten, assets::SndMojiIdo},
    {GameSound::SolvedPerfectly, assets::SndKanzen},
    {GameSound::Solved, assets::SndSeikai},
    {GameSound::GameCleared, assets::SndGameClear},
    {GameSound::Incorrect, assets::SndFuseikai},
    {GameSound::GameOver, assets::SndGameOver},
    {GameSound::NewQuestion, assets::SndShutudai},
}};

constexpr const char* SoundFile(GameSound sound) {
  for (const auto& entry : kGameSoundFiles)
    if (entry.sound == sound) return entry.file;
  return "";
}

}  // namespace numabe
