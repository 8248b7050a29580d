// The status labels are written from the game's counters in one refresh; the score labels lag on
// purpose and are brought up to date only when named.
#include <gtest/gtest.h>

#include "host/GameFixture.h"
#include "host/Probe.h"

namespace numabe {
namespace {

using testhost::GameHost;

TEST(StatusDisplay, GivenUpQuestionsCountAndFromTheThirdMissTheCountBlinksAnewEachTime) {
  GameHost host;
  TForm1& f = host.StartGame();
  host.PoseQuestion();
  EXPECT_EQ(f.LblHintCount->Str(), u"ヒント:03");
  for (int miss = 1; miss <= 4; ++miss) {
    SCOPED_TRACE(miss);
    host.Advance(600);  // past the double-click interval, and well into a running blink
    host.PoseQuestion();  // the unfinished question is given up: incorrect
    EXPECT_EQ(f.LblFuseikaiCount->Str(), u"不正解:0" + std::u16string(1, static_cast<char16_t>(u'0' + miss)));
    EXPECT_EQ(f.LblRenzokuFuseikaiCount->Str(),
              u"連続不正解:0" + std::u16string(1, static_cast<char16_t>(u'0' + miss)));
    EXPECT_EQ(f.ColorAniRenzokuFuseikai->Running(), miss >= 3);
    // A blink started or restarted by this miss shows its first colour.
    EXPECT_EQ(f.LblRenzokuFuseikaiCount->Color(), colors::Azure);
  }
}

TEST(StatusDisplay, ARefreshLeavesTheScoreLabelsUnlessItNamesThem) {
  GameHost host;
  TForm1& f = host.StartGame();
  host.PoseQuestion();
  const std::u16string score = f.LblScore->Str();
  const std::u16string highScore = f.LblHighScore->Str();
  testhost::Probe(f).Change<TGameState>([](TGameState& s) {
    s.Score = 1234;
    s.HighScore = 5678;
  });
  f.RefreshStatus();
  EXPECT_EQ(f.LblScore->Str(), score);
  EXPECT_EQ(f.LblHighScore->Str(), highScore);
  f.RefreshStatus({.score = true});
  EXPECT_EQ(f.LblScore->Str(), u"得点:001234");
  EXPECT_EQ(f.LblHighScore->Str(), highScore);
  f.RefreshStatus({.highScore = true});
  EXPECT_EQ(f.LblHighScore->Str(), u"最高得点:005678");
}

}  // namespace
}  // namespace numabe
