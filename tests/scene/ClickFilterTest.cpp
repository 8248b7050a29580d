// The clicks a scene lets through: a double click on a button acts once, and a held scene takes no
// click and fires nothing while time passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/Scene.h"

namespace numabe::scene::test {
namespace {

class ClickFilter : public ::testing::Test {
 protected:
  ClickFilter() {
    for (Button* b : {&a, &b2}) b->SetSize(50, 20);
    b2.SetX(100);
    leaf.SetBounds(0, 100, 50, 50);
    a.OnClick = [this](Control&) { clicks.push_back("a"); };
    b2.OnClick = [this](Control&) { clicks.push_back("b"); };
    leaf.OnClick = [this](Control&) { clicks.push_back("leaf"); };
    scene.SetDoubleClickInterval(400);
  }
  void ClickA() { scene.ClickAt(10, 10); }
  void ClickB() { scene.ClickAt(110, 10); }
  void ClickLeaf() { scene.ClickAt(10, 110); }
  void Wait(int64_t ms) { scene.TheClock().Advance(ms); }

  Scene scene{300, 300};
  Button& a = scene.Make<Button>(scene.Root(), "A");
  Button& b2 = scene.Make<Button>(scene.Root(), "B");
  Image& leaf = scene.Make<Image>(scene.Root(), "Leaf");
  std::vector<std::string> clicks;
};

TEST_F(ClickFilter, ASecondClickOnTheSameButtonWithinTheIntervalActsAsNothing) {
  ClickA();
  Wait(399);
  ClickA();
  EXPECT_EQ(clicks, std::vector<std::string>{"a"});
  // The interval counts from the click that acted: a quick run of clicks acts once.
  Wait(1);
  ClickA();
  EXPECT_EQ(clicks, (std::vector<std::string>{"a", "a"}));
}

TEST_F(ClickFilter, ClicksOnDifferentControlsOrLeavesAllAct) {
  ClickA();
  ClickB();
  ClickA();  // another button came between: this is no double click
  ClickLeaf();
  ClickLeaf();  // leaves are not buttons; the game decides what a second click on one does
  EXPECT_EQ(clicks, (std::vector<std::string>{"a", "b", "a", "leaf", "leaf"}));
}

TEST_F(ClickFilter, KeyPressesAreNoDoubleClickButADisabledOrHeldControlTakesNone) {
  EXPECT_EQ(scene.Deliver(a), &a);
  EXPECT_EQ(scene.Deliver(a), &a);  // a key pressed twice is meant twice
  scene.Hold();
  EXPECT_EQ(scene.Deliver(a), nullptr);
  scene.Release();
  a.SetEnabled(false);
  EXPECT_EQ(scene.Deliver(a), nullptr);
  EXPECT_EQ(clicks, (std::vector<std::string>{"a", "a"}));
}

TEST_F(ClickFilter, WithoutAnIntervalEveryClickActs) {
  scene.SetDoubleClickInterval(0);
  ClickA();
  ClickA();
  EXPECT_EQ(clicks, (std::vector<std::string>{"a", "a"}));
}

TEST_F(ClickFilter, AHeldSceneDropsClicksAndFiresNothingUntilReleased) {
  Timer& timer = scene.MakeTimer("Timer1");
  timer.SetInterval(200);
  int ticks = 0;
  timer.OnTimer = [&](Timer&) { ++ticks; };
  timer.SetEnabled(true);
  {
    SceneHold hold(scene);
    EXPECT_TRUE(scene.Held());
    Wait(1000);
    EXPECT_EQ(scene.ClickAt(10, 10), nullptr);
    ClickLeaf();
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(scene.TheClock().Now(), 1000);  // time passed all the same
  }
  EXPECT_FALSE(scene.Held());
  // Dropped, not kept: nothing acts on release. What fell due fires late, once the clock moves.
  EXPECT_TRUE(clicks.empty());
  Wait(10);
  EXPECT_GE(ticks, 1);
  ClickA();
  EXPECT_EQ(clicks, std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace numabe::scene::test
