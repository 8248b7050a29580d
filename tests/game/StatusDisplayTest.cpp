// The zero-padded counters and the score badge's flight on the virtual clock.
#include <gtest/gtest.h>

#include "host/GameFixture.h"
#include "host/Probe.h"

namespace numabe {
namespace {

using testhost::Looks;

// Checks how a score reaches the screen: first the formatting of a number into a fixed width, then
// the badge that announces a change before the score label follows. The badge tests set the score
// in the state, show a badge by hand and step the virtual clock to just before its landing and
// then exactly onto it.
TEST(ZeroPad, PadsFitsOrOverflowsToHyphens) {
  struct Case {
    int32_t value, width;
    std::u16string text;
  };
  // A number too long for its width becomes that many hyphens, so 100 in 2 gives two of them.
  // Negative numbers are not replaced: -12345 in 2 stays whole.
  const Case cases[] = {
      {0, 2, u"00"},        {7, 2, u"07"},         {35, 2, u"35"},         {99, 2, u"99"},
      {100, 2, u"--"},      {1500, 6, u"001500"},  {999999, 6, u"999999"}, {1000000, 6, u"------"},
      {1234567, 6, u"------"}, {-5, 2, u"-5"},     {-12345, 2, u"-12345"}, {2147483647, 6, u"------"},
      {2147483647, 10, u"2147483647"},
  };
  for (const Case& c : cases) EXPECT_EQ(ZeroPad(c.value, c.width), c.text) << c.value << " in " << c.width;
}

class ScoreBadge : public ::testing::Test {
 protected:
  void SetUp() override { host.FinishTitle(); }
  // The score changed by a rule; its label follows when the badge lands.
  void ScoreBecomes(int32_t score) {
    testhost::Probe(f).Change<TGameState>([score](TGameState& s) { s.Score = score; });
  }
  // Declared before f, because members are initialised in that order and f comes from
  // host.Create(). The form belongs to host.
  testhost::GameHost host;
  TForm1& f = host.Create();
};

TEST_F(ScoreBadge, ScoreLabelKeepsItsOldValueForTwoAndAHalfSeconds) {
  ScoreBecomes(1500);
  testhost::Probe(f).ShowScoreBadge(u"+1500", colors::Gold);
  EXPECT_TRUE(Looks(f).Badge().shown);
  EXPECT_EQ(Looks(f).Badge().text, u"+1500");
  EXPECT_EQ(Looks(f).Badge().color, colors::Gold);
  host.Advance(1500);  // the badge waits where it appeared
  EXPECT_FLOAT_EQ(Looks(f).Badge().x, 250);
  EXPECT_FLOAT_EQ(Looks(f).Badge().y, 320);
  host.Advance(500);  // then flies towards the score panel
  EXPECT_FLOAT_EQ(Looks(f).Badge().x, 295);
  EXPECT_FLOAT_EQ(Looks(f).Badge().y, 160);
  host.Advance(499);
  EXPECT_EQ(Looks(f).ShownLabels().score, u"得点:000000");
  EXPECT_TRUE(Looks(f).Badge().shown);
  host.Advance(1);
  EXPECT_EQ(Looks(f).ShownLabels().score, u"得点:001500");
  EXPECT_FALSE(Looks(f).Badge().shown);
}

TEST_F(ScoreBadge, ASecondBadgeDuringTheFlightRestartsItAndEndsWithTheLatestScore) {
  ScoreBecomes(3000);
  testhost::Probe(f).ShowScoreBadge(u"+3000", colors::Gold);
  host.Advance(2000);
  ScoreBecomes(0);
  testhost::Probe(f).ShowScoreBadge(u"-3000", colors::DeepPink);
  EXPECT_FLOAT_EQ(Looks(f).Badge().x, 250);  // back to the start of the flight
  EXPECT_EQ(Looks(f).Badge().color, colors::DeepPink);
  host.Advance(2499);
  EXPECT_EQ(Looks(f).ShownLabels().score, u"得点:000000");
  EXPECT_TRUE(Looks(f).Badge().shown);
  // The score changes again with 1 ms of flight left and the label still shows 250, so it takes
  // the score at the landing, not the one from when the badge appeared.
  ScoreBecomes(250);
  host.Advance(1);
  EXPECT_EQ(Looks(f).ShownLabels().score, u"得点:000250");
  EXPECT_FALSE(Looks(f).Badge().shown);
  host.Advance(5000);
  EXPECT_EQ(Looks(f).ShownLabels().score, u"得点:000250");
}

// 1000000 has seven digits and the label has room for six.
TEST_F(ScoreBadge, AScoreOfAMillionShowsHyphens) {
  ScoreBecomes(1000000);
  testhost::Probe(f).ShowScoreBadge(u"+9000", colors::Gold);
  host.Advance(2500);
  EXPECT_EQ(Looks(f).ShownLabels().score, u"得点:------");
}

}  // namespace
}  // namespace numabe
