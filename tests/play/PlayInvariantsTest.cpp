// Random play on random boards keeps the game's invariants after every click and every wait.
#include <gtest/gtest.h>

#include <random>

#include "play/GameInvariants.h"

namespace numabe {
namespace {

using namespace playtest;

// Each seed feeds two random sources, the game host and the player's own generator, so a failing
// seed replays the same board and the same clicks. The test sets a solved count, poses a question
// and takes 300 random steps of clicking, waiting or pressing a button. After each step
// BrokenInvariant must return an empty string; otherwise the trace names the seed, the step and
// the action.
TEST(PlayInvariants, RandomClicksAndWaitsOnRandomBoardsKeepTheGameConsistent) {
  for (uint32_t seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    GameHost host(seed);
    TForm1& f = host.StartGame();
    // Boards from 3 x 3 to 9 x 9.
    ChangeState(f, [&](TGameState& s) { s.SeikaiCount = static_cast<int32_t>(seed % 7) * 5; });
    // The question is posed only after the solved count is set. Seed 10 gives 10 % 7 * 5 = 15.
    host.PoseQuestion();
    std::mt19937 player(seed * 7919u);
    // Both bounds are inclusive, so roll(n) yields 0 to n - 1 and n must be at least 1.
    auto roll = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(player); };
    for (int step = 0; step < 300; ++step) {
      const int action = roll(100);
      std::string what;
      if (action < 50) {
        const int r = roll(Game(f).NN);
        const int c = roll(Game(f).NN);
        host.ClickLeaf(r, c);
        what = "click on leaf " + std::to_string(r) + "," + std::to_string(c);
      } else if (action < 55) {
        // This click goes by scene coordinates instead of naming a leaf.
        const float x = Looks(f).View("RectLeafs").AbsoluteX() +
                        static_cast<float>(roll(static_cast<int>(Looks(f).View("RectLeafs").Width())));
        const float y = Looks(f).View("RectLeafs").AbsoluteY() +
                        static_cast<float>(roll(static_cast<int>(Looks(f).View("RectLeafs").Height())));
        host.scene.ClickAt(x, y);
        what = "click on the board";
      } else if (action < 80) {
        const int ms = roll(900);
        host.Advance(ms);
        what = "wait " + std::to_string(ms) + " ms";
      } else if (action < 86) {
        // Whether the press was accepted is ignored here; the invariants must hold either way.
        host.Click("BtnHint");
        what = "hint";
      } else if (action < 94) {
        host.Click("BtnUndo");
        what = "undo";
      } else if (action < 97) {
        host.Click("BtnShutudai");
        what = "question button";
      } else {
        host.Click("BtnSeikairei");
        what = "example button";
      }
      ASSERT_EQ(BrokenInvariant(f), "") << "step " << step << ": " << what;
    }
  }
}

}  // namespace
}  // namespace numabe
