// Clicks a child gives by accident: a double click on a button acts once, and buttons that would
// do nothing look disabled.
#include <gtest/gtest.h>

#include "play/PlaySupport.h"

namespace numabe::playtest {
namespace {

constexpr int64_t kDoubleClickMs = 400;  // a desktop's double-click interval

TEST(StrayClick, ADoubleClickOnTheQuestionButtonMidQuestionCountsOneIncorrectQuestion) {
  auto host = GameWithFirstQuestion();
  TForm1& f = *host->form;
  host->scene.SetDoubleClickInterval(kDoubleClickMs);
  host->EatNext();
  host->AdvanceUntilReady();
  host->WaitForBadge();
  const int32_t serial = Looks(f).MondaiSerial();

  ASSERT_TRUE(host->Click("BtnShutudai"));
  host->Advance(kDoubleClickMs - 150);
  EXPECT_FALSE(host->Click("BtnShutudai"));  // the second click of the double click
  EXPECT_EQ(Game(f).FuseikaiCount, 1);
  EXPECT_EQ(Looks(f).MondaiSerial(), serial + 1);

  // Past the interval a click is a click again: this new question is given up too.
  host->Advance(200);
  host->EatNext();
  host->AdvanceUntilReady();
  host->WaitForBadge();
  ASSERT_TRUE(host->Click("BtnShutudai"));
  EXPECT_EQ(Game(f).FuseikaiCount, 2);
  EXPECT_EQ(Looks(f).MondaiSerial(), serial + 2);
}

TEST(StrayClick, TheHelpsLookDisabledAsSoonAsThePlaybackIsAskedForDuringAMove) {
  for (const bool duringFlight : {false, true}) {
    SCOPED_TRACE(duringFlight ? "during the flight" : "during the walk");
    auto host = GameWithFirstQuestion();
    TForm1& f = *host->form;
    host->EatNext();  // the undo is on offer
    ASSERT_TRUE(Looks(f).Enabled().undo);
    const TCellPos target = *host->NextInOrder();
    ASSERT_TRUE(host->ClickLeaf(target.Tate, target.Yoko));
    if (duringFlight) host->AdvanceUntil([&] { return Rules(f).FlyingLeaf >= 0; });
    ASSERT_TRUE(Looks(f).Enabled().hint);
    ASSERT_TRUE(host->Click("BtnSeikairei"));
    EXPECT_FALSE(Looks(f).Enabled().hint);
    EXPECT_FALSE(Looks(f).Enabled().undo);
    // Nor does the landing that starts the playback offer them again on the way.
    bool offered = false;
    host->AdvanceUntil([&] {
      offered = offered || Looks(f).Enabled().hint || Looks(f).Enabled().undo;
      return Rules(f).SeikaiIdo;
    });
    EXPECT_FALSE(offered);
    EXPECT_FALSE(Looks(f).Enabled().hint);
    EXPECT_FALSE(Looks(f).Enabled().undo);
  }
}

}  // namespace
}  // namespace numabe::playtest
