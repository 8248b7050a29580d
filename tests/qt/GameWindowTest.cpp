// The game window: which control a mouse click reaches, real time driving the clock, the error
// report at the handler boundary, and closing.
#include "qt/GameWindow.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "QtTestSupport.h"
#include "scene/Animation.h"
#include "scene/Scene.h"

namespace numabe::qt {
namespace {

using testing::ClickAt;
using testing::Press;
using testing::Release;
using testing::WaitFor;

// Drives a GameWindow over a 300 by 200 scene with synthetic mouse events and real elapsed time,
// and records what comes back. Handlers made by Rect append the control they were called with to
// clicked, and the error report appends exception texts to errors, so a test can check order as
// well as count. Timing tests enable a timer or start an animation, call Tick once so that the
// wake-ups get scheduled, and then wait.
class GameWindowTest : public ::testing::Test {
 protected:
  GameWindowTest() : scene(300, 200), window(QStringLiteral("ぬまべのとかげさん")) {
    window.SetErrorReport([this](const std::string& what) { errors.push_back(what); });
    window.SetScene(&scene);
  }
  // Detaches the scene while every member is still alive. Afterwards members die in reverse order,
  // clicked and errors before window, although callbacks still refer to them.
  ~GameWindowTest() override { window.SetScene(nullptr); }

  // Bounds are relative to the parent. A test that needs another reaction assigns OnClick again,
  // which replaces the recording handler.
  scene::Rectangle& Rect(scene::Control& parent, float x, float y, float w, float h) {
    auto& r = scene.Make<scene::Rectangle>(parent, "rect");
    r.SetBounds(x, y, w, h);
    r.OnClick = [this](scene::Control& c) { clicked.push_back(&c); };
    return r;
  }

  // Declared before window, so it is destroyed after it.
  scene::Scene scene;
  GameWindow window;
  std::vector<std::string> errors;
  std::vector<scene::Control*> clicked;
};

TEST_F(GameWindowTest, WindowHasTheFixedSizeOfTheSceneAndItsCaption) {
  // Equal minimum and maximum sizes are what keep the user from resizing the window.
  EXPECT_EQ(window.minimumSize(), QSize(300, 200));
  EXPECT_EQ(window.maximumSize(), QSize(300, 200));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("ぬまべのとかげさん"));
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
}

TEST_F(GameWindowTest, ClickReachesTheTopmostControlUnderThePointer) {
  auto& below = Rect(scene.Root(), 10, 10, 100, 100);
  // The rectangles overlap from 50 to 110 on both axes. The point (60, 60) lies in both and goes
  // to the one made later; (20, 20) lies in the first alone.
  auto& above = Rect(scene.Root(), 50, 50, 100, 100);
  ClickAt(window, {60, 60});
  ClickAt(window, {20, 20});
  ASSERT_EQ(clicked.size(), 2u);
  EXPECT_EQ(clicked[0], &above);
  EXPECT_EQ(clicked[1], &below);
}

TEST_F(GameWindowTest, ClickPassesThroughATextThatIgnoresTheMouse) {
  auto& leaf = Rect(scene.Root(), 10, 10, 100, 100);
  auto& kana = scene.Make<scene::Text>(leaf, "kana");
  kana.SetBounds(25, 0, 50, 100);
  kana.SetText(u"あ");
  kana.SetHitTest(false);
  // The text gets a recording handler too, so a click that wrongly stopped at it would show up in
  // clicked. It covers x 35 to 85 in the window, so the click at x 60 does fall on it.
  kana.OnClick = [this](scene::Control& c) { clicked.push_back(&c); };
  ClickAt(window, {60, 50});
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0], &leaf);
}

TEST_F(GameWindowTest, ClickOnAButtonPictureReachesTheButtonUnlessItIsDisabled) {
  auto& button = scene.Make<scene::Button>(scene.Root(), "btn");
  button.SetBounds(10, 10, 100, 64);
  button.OnClick = [this](scene::Control& c) { clicked.push_back(&c); };
  // The picture covers the whole button and has no handler of its own, so the click has to be
  // passed up to the parent.
  auto& face = scene.Make<scene::Image>(button, "face");
  face.SetBounds(0, 0, 100, 64);
  ClickAt(window, {50, 30});
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0], &button);
  // The count must stay at 1: a click on a disabled button is dropped, even though it lands on the
  // picture, which was not disabled itself.
  button.SetEnabled(false);
  ClickAt(window, {50, 30});
  EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(GameWindowTest, PressAndReleaseOnDifferentControlsIsNoClick) {
  Rect(scene.Root(), 10, 10, 50, 50);
  Rect(scene.Root(), 100, 10, 50, 50);
  // Both rectangles record clicks, so this catches a click credited to the control pressed as well
  // as one credited to the control released on.
  Press(window, {20, 20});
  Release(window, {120, 20});
  Press(window, {20, 20});
  Release(window, {250, 150});  // released over the bare window
  EXPECT_TRUE(clicked.empty());
}

TEST_F(GameWindowTest, OtherMouseButtonsDoNotClick) {
  Rect(scene.Root(), 10, 10, 50, 50);
  for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    // Qt's buttons argument is the state after the event: the right button is down after a press
    // and no button is down after the release.
    QMouseEvent e(type, QPointF(20, 20), window.mapToGlobal(QPointF(20, 20)), Qt::RightButton,
                  type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &e);
  }
  EXPECT_TRUE(clicked.empty());
}

TEST_F(GameWindowTest, CheckBoxTogglesAndRadioButtonExcludesItsSibling) {
  auto& check = scene.Make<scene::CheckBox>(scene.Root(), "check");
  check.SetBounds(10, 10, 100, 30);
  check.SetChecked(true);
  auto& group = scene.Make<scene::GroupBox>(scene.Root(), "group");
  // The group starts at x 150, y 0, so the window point (170, 15) falls on easy (y 0 to 33) and
  // (170, 50) on hard (y 33 to 66).
  group.SetBounds(150, 0, 120, 80);
  auto& easy = scene.Make<scene::RadioButton>(group, "easy");
  easy.SetBounds(0, 0, 110, 33);
  easy.SetChecked(true);
  auto& hard = scene.Make<scene::RadioButton>(group, "hard");
  hard.SetBounds(0, 33, 110, 33);
  int easyChanges = 0;
  // Attached after SetChecked, so the set-up is not counted. The counter then rises once when easy
  // loses its mark and once when it gets it back.
  easy.OnChange = [&](scene::Toggle&) { ++easyChanges; };

  ClickAt(window, {20, 20});
  EXPECT_FALSE(check.Checked());
  ClickAt(window, {20, 20});
  EXPECT_TRUE(check.Checked());

  ClickAt(window, {170, 50});
  EXPECT_TRUE(hard.Checked());
  EXPECT_FALSE(easy.Checked());
  EXPECT_EQ(easyChanges, 1);
  ClickAt(window, {170, 50});  // clicking the checked one changes nothing
  EXPECT_EQ(easyChanges, 1);
  ClickAt(window, {170, 15});
  EXPECT_TRUE(easy.Checked());
  EXPECT_FALSE(hard.Checked());
  EXPECT_EQ(easyChanges, 2);
}

TEST_F(GameWindowTest, ExceptionFromAClickHandlerIsReportedAndLaterClicksStillWork) {
  auto& r = Rect(scene.Root(), 10, 10, 50, 50);
  bool fail = true;
  r.OnClick = [&](scene::Control& c) {
    if (fail) throw std::runtime_error("leaf broke");
    clicked.push_back(&c);
  };
  ClickAt(window, {20, 20});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "leaf broke");
  fail = false;
  ClickAt(window, {20, 20});
  EXPECT_EQ(clicked.size(), 1u);
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(GameWindowTest, ExceptionFromATimerHandlerIsReportedAndTimeGoesOn) {
  auto& timer = scene.MakeTimer("Timer1");
  timer.SetInterval(20);
  int ticks = 0;
  timer.OnTimer = [&](scene::Timer&) {
    // Just the first tick throws. Reaching three ticks shows that the timer was scheduled again
    // after the exception.
    if (++ticks == 1) throw std::logic_error("tick broke");
  };
  timer.SetEnabled(true);
  window.Tick();  // schedules the first wake-up
  EXPECT_TRUE(WaitFor([&] { return ticks >= 3; }));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "tick broke");
}

TEST_F(GameWindowTest, TimerTicksArriveInRealTime) {
  auto& timer = scene.MakeTimer("Timer1");
  timer.SetInterval(30);
  std::vector<int64_t> at;
  timer.OnTimer = [&](scene::Timer&) { at.push_back(scene.TheClock().Now()); };
  timer.SetEnabled(true);
  window.Tick();
  ASSERT_TRUE(WaitFor([&] { return at.size() >= 3; }));
  // A tick never comes before its time; a late one pushes the next one on.
  EXPECT_GE(at[0], 30);
  // There are lower bounds but no upper ones, because a busy machine may deliver late. If the
  // first tick comes at 35, the second may not come before 65.
  EXPECT_GE(at[1] - at[0], 30);
  EXPECT_GE(at[2] - at[1], 30);
}

TEST_F(GameWindowTest, AnimationRunsToItsEndDrivenByRealTime) {
  auto& r = Rect(scene.Root(), 0, 0, 10, 10);
  auto& fly = scene.MakeAnimation<scene::FloatAnimation>(r, "fly", scene::FloatProperty::X);
  fly.StartValue = 0;
  fly.StopValue = 100;
  // Seconds, while the clock counts milliseconds: 0.1 is the 100 checked below.
  fly.Duration = 0.1f;
  std::vector<float> seen;
  bool finished = false;
  fly.OnFinish = [&](scene::Animation&) { finished = true; };
  fly.Start();
  window.Tick();
  // The condition doubles as a sampler: each time it is polled it notes the current position,
  // which gives the values examined at the end.
  ASSERT_TRUE(WaitFor([&] {
    seen.push_back(r.X());
    return finished;
  }));
  EXPECT_EQ(r.X(), 100);
  EXPECT_GE(scene.TheClock().Now(), 100);
  // It moved through values in between, not in one jump.
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float x) { return x > 0 && x < 100; }));
}

TEST_F(GameWindowTest, TicksMissedWhileTheThreadWasBlockedFoldIntoOne) {
  auto& timer = scene.MakeTimer("Timer1");
  timer.SetInterval(150);
  int ticks = 0;
  timer.OnTimer = [&](scene::Timer&) { ++ticks; };
  timer.SetEnabled(true);
  window.Tick();
  // Sleeping blocks the event loop, so no wake-up can be handled. The ticks due at 150, 300, 450
  // and 600 are all overdue when Tick is called, and one call of the handler stands for them.
  QThread::msleep(700);  // four ticks fall due meanwhile
  window.Tick();
  EXPECT_EQ(ticks, 1);
  EXPECT_GE(scene.TheClock().Now(), 700);
}

TEST_F(GameWindowTest, ClickHandlerSeesTheClockAtTheTimeOfTheClick) {
  // Nothing is scheduled, so no tick runs before the click; the click itself catches up.
  auto& r = Rect(scene.Root(), 10, 10, 50, 50);
  // A value the clock cannot show here, so a handler that never ran fails the check.
  int64_t now = -1;
  r.OnClick = [&](scene::Control&) { now = scene.TheClock().Now(); };
  QThread::msleep(60);
  ClickAt(window, {20, 20});
  EXPECT_GE(now, 60);
}

TEST_F(GameWindowTest, CloseAsksTheGameAndARefusalKeepsTheWindowOpen) {
  int asked = 0, closedCount = 0;
  bool allow = false;
  window.SetCanClose([&] {
    ++asked;
    return allow;
  });
  window.SetOnClosed([&] { ++closedCount; });
  window.show();
  // QWidget::close returns false when the close event was refused, and the closed callback must
  // not have run then.
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(closedCount, 0);
  allow = true;
  EXPECT_TRUE(window.close());
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(closedCount, 1);
}

TEST_F(GameWindowTest, AFailingCloseHookIsReportedAndTheWindowStillCloses) {
  // The return type is spelled out because a body that just throws would be deduced as void and
  // would not fit a hook returning bool.
  window.SetCanClose([]() -> bool { throw std::runtime_error("save broke"); });
  window.show();
  // A hook that throws counts as consent, so a failing save cannot trap the player in the window.
  EXPECT_TRUE(window.close());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "save broke");
}

TEST_F(GameWindowTest, ShownWindowPaintsTheScene) {
  auto& r = Rect(scene.Root(), 0, 0, 300, 200);
  // Colours are written as alpha, red, green, blue: 0xFF0000FF is opaque blue.
  r.SetFillColor(0xFF0000FF);
  window.show();
  QImage shot = window.grab().toImage();
  // The centre is taken from the picture's own size, since a grab may have more pixels than the
  // window has units on a scaled display.
  EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(0, 0, 255));
  r.SetFillColor(0xFFFF0000);
  window.Tick();
  shot = window.grab().toImage();
  EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(255, 0, 0));
}

TEST_F(GameWindowTest, PaintNowAlsoPaintsWhatATickLeftForLater) {
  auto& r = Rect(scene.Root(), 0, 0, 300, 200);
  auto& outside = Rect(scene.Root(), 1000, 1000, 50, 50);  // beyond the window's edge
  window.show();
  // Waits until the opening paint has caught up, so that the region collected later comes from the
  // changes made below.
  ASSERT_TRUE(WaitFor([&] { return window.PaintedChanges() == scene.ChangeCount(); }, 30000));

  // A tick hands its change to Qt to paint later; a paint asked for now, before the event loop
  // runs again (as right before the voice), must not leave it waiting.
  QRegion painted;
  testing::PaintWatch watch(window, painted);
  r.SetFillColor(0xFFFF0000);
  window.Tick();
  window.PaintNow();
  EXPECT_FALSE(painted.isEmpty()) << "the tick's change was left for later";
  EXPECT_EQ(window.PaintedChanges(), scene.ChangeCount());

  // A change nobody can see needs no paint, and the window is still up to date.
  painted = QRegion();
  outside.SetFillColor(0xFF00FF00);
  window.PaintNow();
  EXPECT_TRUE(painted.isEmpty());
  EXPECT_EQ(window.PaintedChanges(), scene.ChangeCount());
}

TEST_F(GameWindowTest, TheFirstFrameIsReportedOnceAfterItIsPainted) {
  int reported = 0;
  // Holds the painted change count at the moment of the report; comparing it after the wait would
  // not show which came first.
  int paintedWhenReported = -1;
  window.SetOnFirstFrame([&] {
    ++reported;
    paintedWhenReported = static_cast<int>(window.PaintedChanges());
  });
  Rect(scene.Root(), 100, 50, 40, 40);  // a change for the first frame to paint
  // With no change at all, both counts could be 0 and the comparison below would pass even for a
  // report made before painting.
  ASSERT_GT(scene.ChangeCount(), 0u);
  window.show();
  ASSERT_TRUE(WaitFor([&] { return reported > 0; }, 30000)) << "the first frame was not reported";
  EXPECT_EQ(paintedWhenReported, static_cast<int>(scene.ChangeCount())) << "reported before the frame was painted";
  // Later frames report nothing.
  Rect(scene.Root(), 10, 10, 50, 50);
  // Forces a second paint at once; processing events then gives a queued second report the chance
  // to arrive and be counted.
  window.repaint();
  QCoreApplication::processEvents();
  EXPECT_EQ(reported, 1);
}

}  // namespace
}  // namespace numabe::qt
