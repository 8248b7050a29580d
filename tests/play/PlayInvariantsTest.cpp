// Random play on random boards keeps the game's invariants after every click and every wait.
#include <gtest/gtest.h>

#include <random>

#include "play/PlaySupport.h"

namespace numabe {
namespace {

using namespace playtest;

// The leaves without a kana, with the snail's leaf, form one region joined through shared edges.
bool EmptyAreaIsConnectedAroundTheSnail(const TForm1& f) {
  const int nn = f.NN;
  auto open = [&](int r, int c) {
    return f.Map[r][c].Moji.empty() || (r == f.Mushi.Tate && c == f.Mushi.Yoko);
  };
  std::vector<std::vector<bool>> seen(nn, std::vector<bool>(nn, false));
  std::vector<TCellPos> stack{{f.Mushi.Tate, f.Mushi.Yoko}};
  seen[f.Mushi.Tate][f.Mushi.Yoko] = true;
  int reached = 0;
  while (!stack.empty()) {
    const TCellPos p = stack.back();
    stack.pop_back();
    ++reached;
    const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& s : steps) {
      const int r = p.Tate + s[0];
      const int c = p.Yoko + s[1];
      if (r < 0 || r >= nn || c < 0 || c >= nn || seen[r][c] || !open(r, c)) continue;
      seen[r][c] = true;
      stack.push_back({r, c});
    }
  }
  int openLeaves = 0;
  for (int r = 0; r < nn; ++r)
    for (int c = 0; c < nn; ++c) openLeaves += open(r, c) ? 1 : 0;
  return reached == openLeaves;
}

void ExpectInvariants(const TForm1& f, const std::string& when) {
  SCOPED_TRACE(when);
  ASSERT_GE(f.NN, 3);
  ASSERT_LE(f.NN, 9);
  ASSERT_EQ(f.LeafCount, f.NN * f.NN);
  ASSERT_EQ(static_cast<int>(f.Map.size()), f.NN);
  for (const auto& row : f.Map) ASSERT_EQ(static_cast<int>(row.size()), f.NN);
  ASSERT_GE(f.Mushi.Tate, 0);
  ASSERT_LT(f.Mushi.Tate, f.NN);
  ASSERT_GE(f.Mushi.Yoko, 0);
  ASSERT_LT(f.Mushi.Yoko, f.NN);
  EXPECT_TRUE(EmptyAreaIsConnectedAroundTheSnail(f));

  // The count of kana left is true while a question is played. A playback (which set it to 0 and
  // counts every kana it eats off it) and a game over leave it at 0 or below.
  const int kana = KanaOnBoard(f);
  const bool questionInPlay = !f.SeikaiReiHyoji && !f.GameOver && f.LeafMojiCount > 0;
  if (f.FlyingLeaf < 0) {
    // Nothing flies: the snail stands on a bare leaf.
    EXPECT_TRUE(f.Map[f.Mushi.Tate][f.Mushi.Yoko].Moji.empty());
    if (questionInPlay) {
      EXPECT_EQ(f.LeafMojiCount, kana);
    }
  } else {
    EXPECT_EQ(f.FlyingLeaf, f.Mushi.Tate * 9 + f.Mushi.Yoko);
    if (questionInPlay) {
      EXPECT_EQ(f.LeafMojiCount + (f.MojiBack ? 1 : 0), kana);
    }
  }
  if (f.SeikaiReiHyoji || f.GameOver) {
    EXPECT_LE(f.LeafMojiCount, 0);
  }
  if (!f.SeikaiReiHyoji && !f.GameOver && f.LeafMojiCount <= 0 && f.FlyingLeaf < 0) {
    EXPECT_EQ(kana, 0);
  }
  if (f.MushiAutoMove) {
    EXPECT_TRUE(f.Reach);
    EXPECT_GE(f.RootCount, 2);
  }
  EXPECT_GE(f.Score, 0);
  EXPECT_GE(f.SeikaiCount, 0);
  EXPECT_LE(f.SeikaiCount, 35);
  EXPECT_LE(f.RenzokuFuseikaiCount, 5);
  EXPECT_EQ(f.TextKaito->Str(), f.KaitoranHyojiBun);
  EXPECT_NE(f.RectTokagesan_L->Visible(), f.RectTokagesan_R->Visible());
}

TEST(PlayInvariants, RandomClicksAndWaitsOnRandomBoardsKeepTheGameConsistent) {
  for (uint32_t seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    GameHost host(seed);
    TForm1& f = host.StartGame();
    f.SeikaiCount = static_cast<int32_t>(seed % 7) * 5;  // boards from 3 x 3 to 9 x 9
    host.PoseQuestion();
    std::mt19937 player(seed * 7919u);
    auto roll = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(player); };
    for (int step = 0; step < 300; ++step) {
      const int action = roll(100);
      std::string what;
      if (action < 50) {
        const int r = roll(f.NN);
        const int c = roll(f.NN);
        host.ClickLeaf(r, c);
        what = "click on leaf " + std::to_string(r) + "," + std::to_string(c);
      } else if (action < 55) {
        const float x = f.RectLeafs->AbsoluteX() + static_cast<float>(roll(static_cast<int>(f.RectLeafs->Width())));
        const float y = f.RectLeafs->AbsoluteY() + static_cast<float>(roll(static_cast<int>(f.RectLeafs->Height())));
        host.scene.ClickAt(x, y);
        what = "click on the board";
      } else if (action < 80) {
        const int ms = roll(900);
        host.Advance(ms);
        what = "wait " + std::to_string(ms) + " ms";
      } else if (action < 86) {
        host.Click(*f.BtnHint);
        what = "hint";
      } else if (action < 94) {
        host.Click(*f.BtnUndo);
        what = "undo";
      } else if (action < 97) {
        host.Click(*f.BtnShutudai);
        what = "question button";
      } else {
        host.Click(*f.BtnSeikairei);
        what = "example button";
      }
      ExpectInvariants(f, "step " + std::to_string(step) + ": " + what);
      if (testing::Test::HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace numabe
