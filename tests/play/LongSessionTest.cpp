// An afternoon of play on the virtual clock: nothing the game makes for one question outlives it.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/Furigana.h"
#include "play/PlaySupport.h"

namespace numabe {
namespace {

using namespace playtest;

// The most furigana texts any built-in proverb needs: the written form's readings are texts made
// the first time a proverb needs that many, and kept for the next.
std::size_t MostFurigana() {
  std::size_t most = 0;
  for (int n = 1; n <= kCatalogueSize; ++n) most = std::max(most, BuiltInFurigana(n).size());
  return most;
}

// One round of the kind a player plays: solved, left to the example, or eaten in a wrong order.
void PlayRound(GameHost& host, int round) {
  TForm1& f = *host.form;
  host.WaitForBadge();
  host.PoseQuestion();
  host.AdvanceUntilReady();
  switch (round % 3) {
    case 0:
      host.SolveQuestion();
      break;
    case 1:
      ASSERT_TRUE(host.Click("BtnSeikairei"));
      host.RunPlayback();
      break;
    default:
      host.FailQuestion();
      break;
  }
}

TEST(LongSession, QuestionAfterQuestionTheSceneHoldsTheSameControlsAnimationsAndTimers) {
  auto host = GameWithFirstQuestion();
  TForm1& f = *host->form;
  host->SolveQuestion();
  const scene::Scene::Holdings first = host->scene.Contents();
  // Through board sizes 3 x 3 to 9 x 9, the game clear and the genius level, game overs, playbacks
  // and a new game after the genius level ends.
  for (int round = 0; round < 240; ++round) {
    SCOPED_TRACE(round);
    PlayRound(*host, round);
    if (HasFatalFailure()) return;
    // Sounds and voices recorded by the test host only, not by the game.
    host->sound.played.clear();
    host->speech.spoken.clear();
    host->speech.speeds.clear();
    host->pump.sleeps.clear();
    host->dialogs.messages.clear();
    host->dialogs.questions.clear();
    const scene::Scene::Holdings now = host->scene.Contents();
    ASSERT_LE(now.controls, first.controls + MostFurigana());
    ASSERT_EQ(now.animations, first.animations);
    ASSERT_EQ(now.timers, first.timers);
    ASSERT_LE(Looks(f).Furigana().size(), MostFurigana());
    // The snail rests and no kana flies: nothing is lifted over the board.
    ASSERT_EQ(now.lifted, 0u);
  }
  EXPECT_GT(Game(f).SeikaiCount + Game(f).FuseikaiCount, 100);
}

}  // namespace
}  // namespace numabe
