// What both hosts do with real time and handlers: the clock takes at most one step of 100 ms at a
// time, a failing handler is reported once while the clock keeps up, and a click's meaning is the
// face of the control it was meant for.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "scene/HostStep.h"

namespace numabe::scene::test {
namespace {

class HostStep : public ::testing::Test {
 protected:
  HostStep() {
    timer.SetInterval(200);
    timer.OnTimer = [this](Timer&) {
      ++ticks;
      if (failing) throw std::runtime_error("壊れた");
    };
    timer.SetEnabled(true);
    guard.SetReport([this](const std::string& what) {
      reportedWhileReporting.push_back(guard.Reporting());
      reports.push_back(what);
    });
  }
  Scene scene{300, 300};
  Timer& timer = scene.MakeTimer("Timer1");
  HandlerGuard guard;
  int ticks = 0;
  bool failing = false;
  std::vector<std::string> reports;
  std::vector<bool> reportedWhileReporting;
};

TEST_F(HostStep, ALongLapseFiresWhatFellDueOnceAndLateInsteadOfInABurst) {
  // A tab left in the background for a minute: the ticks it missed fold into one that comes late,
  // and the one due at the minute's end comes on time; not three hundred.
  StepClock(scene.TheClock(), 60000, guard);
  EXPECT_EQ(scene.TheClock().Now(), 60000);
  EXPECT_EQ(ticks, 2);
  // Short steps pass whole, the timer keeping its phase.
  StepClock(scene.TheClock(), 100, guard);
  EXPECT_EQ(ticks, 2);
  StepClock(scene.TheClock(), 100, guard);
  EXPECT_EQ(ticks, 3);
}

TEST_F(HostStep, AFailingHandlerIsReportedOnceWhileTheClockStandsAndTheStepStillPasses) {
  failing = true;
  StepClock(scene.TheClock(), 250, guard);  // 150 ms skipped, 100 run: the tick at 200 fails
  EXPECT_EQ(scene.TheClock().Now(), 250);
  EXPECT_EQ(reports, std::vector<std::string>{"壊れた"});
  EXPECT_EQ(reportedWhileReporting, std::vector<bool>{true});
  EXPECT_FALSE(guard.Reporting());
  EXPECT_TRUE(guard.Run([] {}));
  EXPECT_FALSE(guard.Run([] { throw 42; }));
  EXPECT_EQ(reports.back(), "不明なエラーが発生しました。");
}

TEST_F(HostStep, AControlsFaceIsItsEnablingAndThePicturesOnIt) {
  Button& button = scene.Make<Button>(scene.Root(), "BtnSeikairei");
  Image& picture = scene.Make<Image>(button, "ImgBtnKaito");
  picture.SetPicture("Data/seikairei.png");
  const std::vector<std::string> asShown = FaceOf(&button);
  EXPECT_EQ(asShown, (std::vector<std::string>{"enabled", "Data/seikairei.png"}));
  picture.SetPicture("Data/stop.png");
  EXPECT_NE(FaceOf(&button), asShown);
  button.SetEnabled(false);
  EXPECT_EQ(FaceOf(&button).front(), "disabled");
  EXPECT_TRUE(FaceOf(nullptr).empty());
}

}  // namespace
}  // namespace numabe::scene::test
