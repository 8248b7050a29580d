// A game saved during its example playback, and the state every load of one must give: the board
// the playback left waits for the next question.
#pragma once
#include <gtest/gtest.h>

#include <optional>

#include "host/GameFixture.h"

namespace numabe::files {

using testhost::Game;
using testhost::Looks;
using testhost::Rules;

// Starts the game on host, poses a question and runs its example playback until three kana are
// eaten and none flies: the kana count is then below 0.
inline TForm1& PlayIntoThePlayback(testhost::GameHost& host) {
  TForm1& f = host.StartGame();
  host.PoseQuestion();
  host.Click("BtnSeikairei");
  host.AdvanceUntil([&] { return Game(f).LeafMojiCount <= -3 && Rules(f).FlyingLeaf < 0; });
  return f;
}

// The board the playback left takes no moves and counts no kana, the playback cannot be taken up
// without its route, and the next question is posed without counting an answer.
inline void ExpectWaitingForTheNextQuestion(testhost::GameHost& host) {
  TForm1& g = *host.form;
  EXPECT_TRUE(Game(g).SeikaiReiHyoji);
  EXPECT_EQ(Game(g).LeafMojiCount, 0);
  EXPECT_FALSE(Looks(g).Enabled().seikairei);
  EXPECT_EQ(Looks(g).Message(), u"[出題]ボタンを押せばゲームが始まります。");
  const int32_t incorrect = Game(g).FuseikaiCount;
  std::optional<TCellPos> reachable;
  for (int r = 0; r < Game(g).NN && !reachable; ++r)
    for (int c = 0; c < Game(g).NN && !reachable; ++c)
      if (host.Reachable(r, c)) reachable = TCellPos{r, c};
  ASSERT_TRUE(reachable.has_value());
  host.ClickLeaf(reachable->Tate, reachable->Yoko);
  host.Advance(3000);
  EXPECT_TRUE(host.HasKana(reachable->Tate, reachable->Yoko));
  host.PoseQuestion();
  EXPECT_EQ(Game(g).FuseikaiCount, incorrect);
  EXPECT_EQ(Game(g).LeafMojiCount, Game(g).LeafCount - 1);
  EXPECT_TRUE(Looks(g).Enabled().seikairei);
}

}  // namespace numabe::files
