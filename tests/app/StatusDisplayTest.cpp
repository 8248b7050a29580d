// The status labels are written from the game's counters in one refresh; the score labels lag on
// purpose and are brought up to date only when named.
#include <gtest/gtest.h>

#include "host/GameFixture.h"
#include "host/Probe.h"

namespace numabe {
namespace {

using testhost::GameHost;
using testhost::Looks;

TEST(StatusDisplay, GivenUpQuestionsCountAndFromTheThirdMissTheCountBlinksAnewEachTime) {
  GameHost host;
  TForm1& f = host.StartGame();
  host.PoseQuestion();
  EXPECT_EQ(Looks(f).ShownLabels().hint, u"ヒント:03");
  for (int miss = 1; miss <= 4; ++miss) {
    SCOPED_TRACE(miss);
    host.Advance(600);  // past the double-click interval, and well into a running blink
    host.PoseQuestion();  // the unfinished question is given up: incorrect
    EXPECT_EQ(Looks(f).ShownLabels().fuseikai, u"不正解:0" + std::u16string(1, static_cast<char16_t>(u'0' + miss)));
    EXPECT_EQ(Looks(f).ShownLabels().renzoku,
              u"連続不正解:0" + std::u16string(1, static_cast<char16_t>(u'0' + miss)));
    EXPECT_EQ(Looks(f).ShownLabels().renzokuFlashing, miss >= 3);
    // A blink started or restarted by this miss shows its first colour.
    EXPECT_EQ(Looks(f).ShownLabels().renzokuColor, colors::Azure);
  }
}

TEST(StatusDisplay, ARefreshLeavesTheScoreLabelsUnlessItNamesThem) {
  GameHost host;
  TForm1& f = host.StartGame();
  host.PoseQuestion();
  const std::u16string score = Looks(f).ShownLabels().score;
  const std::u16string highScore = Looks(f).ShownLabels().highScore;
  testhost::Probe(f).Change<TGameState>([](TGameState& s) {
    s.Score = 1234;
    s.HighScore = 5678;
  });
  testhost::Probe(f).RefreshStatus();
  EXPECT_EQ(Looks(f).ShownLabels().score, score);
  EXPECT_EQ(Looks(f).ShownLabels().highScore, highScore);
  testhost::Probe(f).RefreshStatus({.score = true});
  EXPECT_EQ(Looks(f).ShownLabels().score, u"得点:001234");
  EXPECT_EQ(Looks(f).ShownLabels().highScore, highScore);
  testhost::Probe(f).RefreshStatus({.highScore = true});
  EXPECT_EQ(Looks(f).ShownLabels().highScore, u"最高得点:005678");
}

}  // namespace
}  // namespace numabe
