// The message line's texts at the end of a game, a game over and a playback, written once.
#pragma once
#include <cstdint>
#include <string>

#include "game/Scoring.h"

namespace numabe::messages {

inline const std::u16string kCrLf = u"\r\n";
inline const std::u16string kGeniusRetry = u"天才級の問題に挑戦するには[出題]ボタンを押してください。";
inline const std::u16string kGeniusRetryAfterOver = u"天才級の問題に再挑戦するには[出題]ボタンを押してください。";
inline const std::u16string kUncheckGenius = u"最初から始めるには[天才級]のチェックを外してください。";
inline const std::u16string kRestart = u"お疲れ様でした。[出題]ボタンを押せばゲームを再開します。";
inline const std::u16string kResume = u"[出題]ボタンを押せばゲームを再開します。";

// On the genius level (30 solved and more) the way on is a genius question or a new game.
inline std::u16string GeniusWayOn(const std::u16string& retry) { return retry + kCrLf + kUncheckGenius; }

// Told when a game over is announced again, or when the playback after it ends.
inline std::u16string GameOverAgain(int32_t seikaiCount) {
  return InGeniusLevel(seikaiCount) ? GeniusWayOn(kGeniusRetry) : kRestart;
}

}  // namespace numabe::messages
