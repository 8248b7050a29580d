// The status labels' texts as the state gives them: what RefreshStatus writes and what tests expect.
#pragma once
#include <string>

#include "store/GameState.h"

namespace numabe {

struct TStatusTexts {
  std::u16string Score;                 // LblScore
  std::u16string HighScore;             // LblHighScore
  std::u16string SeikaiCount;           // LblSeikaiCount
  std::u16string FuseikaiCount;         // LblFuseikaiCount
  std::u16string RenzokuFuseikaiCount;  // LblRenzokuFuseikaiCount
  std::u16string HintCount;             // LblHintCount: the free hints left; the title offers none
};

TStatusTexts StatusTexts(const TRecordFields& game, bool title);

}  // namespace numabe
