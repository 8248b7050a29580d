// A kana flying off its leaf is drawn above every leaf and both snails while it flies, and lands
// back in its place in the draw order when the flight ends or is stopped.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "scene/Scene.h"

namespace numabe::scene::test {
namespace {

// A strip of three leaves on a board, each with its kana, a snail made before the leaves and one
// brought to the front after them, as the main window builds them; the kana of leaf 0 flies to
// the top right over leaf 2 with its own X and Y flights.
class FlightBoard : public ::testing::Test {
 protected:
  FlightBoard() {
    board.SetBounds(10, 100, 300, 100);
    snailLeft.SetBounds(0, 50, 60, 50);
    snailLeft.BringToFront();
    flyX.Duration = flyY.Duration = 0.5f;
    flyX.StartFromCurrent = flyY.StartFromCurrent = true;
    flyX.LiftWhileRunning = flyY.LiftWhileRunning = true;
    flyX.StopValue = 135;  // in leaf 0's coordinates: over leaf 2, above the board
    flyY.StopValue = -90;
    flyY.OnFinish = [this](Animation&) {
      landedBeforeFinish = !kana.Lifted();
      orderAtFinish = Names();
    };
  }

  Image* MakeLeaf(int k) {
    auto& leaf = scene.Make<Image>(board, "Leaf" + std::to_string(k));
    leaf.SetBounds(60.0f * static_cast<float>(k), 50, 60, 50);
    auto& text = scene.Make<Text>(leaf, "TextMoji" + std::to_string(k));
    text.SetBounds(15, 0, 30, 50);
    text.SetText(u"あ");
    text.SetHitTest(false);
    return &leaf;
  }
  void Fly() {
    flyX.Start();
    flyY.Start();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const Control* c : scene.DrawOrder()) out.push_back(c->Name());
    return out;
  }
  // The names drawn after the kana of leaf 0.
  std::vector<std::string> DrawnAboveKana0() const {
    auto names = Names();
    auto it = std::find(names.begin(), names.end(), "TextMoji0");
    return it == names.end() ? std::vector<std::string>{"(not drawn)"} : std::vector<std::string>(it + 1, names.end());
  }

  Scene scene{778, 580};
  Rectangle& board = scene.Make<Rectangle>(scene.Root(), "RectLeafs");
  Rectangle& snailRight = scene.Make<Rectangle>(board, "RectTokagesan_R");
  std::vector<Image*> leaves{MakeLeaf(0), MakeLeaf(1), MakeLeaf(2)};
  Rectangle& snailLeft = scene.Make<Rectangle>(board, "RectTokagesan_L");
  Text& kana = *static_cast<Text*>(leaves[0]->Children()[0]);
  FloatAnimation& flyX = scene.MakeAnimation<FloatAnimation>(kana, "FloatAniX0", FloatProperty::X);
  FloatAnimation& flyY = scene.MakeAnimation<FloatAnimation>(kana, "FloatAniY0", FloatProperty::Y);
  bool landedBeforeFinish = false;
  std::vector<std::string> orderAtFinish;
};

using NameList = std::vector<std::string>;
const NameList kRestingOrder = {"Form",   "RectLeafs", "RectTokagesan_R", "Leaf0",           "TextMoji0", "Leaf1",
                             "TextMoji1", "Leaf2", "TextMoji2",       "RectTokagesan_L"};

TEST_F(FlightBoard, KanaAtRestIsDrawnRightAfterItsLeafUnderTheLeavesOfHigherIndex) {
  EXPECT_EQ(Names(), kRestingOrder);
  EXPECT_TRUE(scene.Lifted().empty());
}

TEST_F(FlightBoard, FlyingKanaIsDrawnLastForTheWholeFlightAndLandsBeforeItsFinishHandlerRuns) {
  Fly();
  for (int64_t t : {0, 1, 250, 499}) {
    AdvanceTo(scene.TheClock(), t, 16);
    SCOPED_TRACE("at " + std::to_string(t) + " ms");
    EXPECT_TRUE(kana.Lifted());
    EXPECT_EQ(DrawnAboveKana0(), NameList{}) << "nothing covers the kana in flight";
    EXPECT_EQ(scene.DrawOrder().size(), kRestingOrder.size());
  }
  // Its X and Y keep their meaning: they are still in the coordinates of leaf 0.
  EXPECT_EQ(kana.Parent(), leaves[0]);
  EXPECT_NEAR(kana.AbsoluteX(), 10 + 0 + 15 + (135 - 15) * 0.998f, 0.01f);

  scene.TheClock().Advance(1);
  EXPECT_FALSE(kana.Lifted());
  EXPECT_FLOAT_EQ(kana.AbsoluteX(), 10 + 135);
  EXPECT_FLOAT_EQ(kana.AbsoluteY(), 100 + 50 - 90);
  EXPECT_TRUE(landedBeforeFinish);
  EXPECT_EQ(orderAtFinish, kRestingOrder);
  EXPECT_EQ(Names(), kRestingOrder);
}

TEST_F(FlightBoard, StoppedFlightLandsTheKanaBeforeItsFinishHandlerRuns) {
  Fly();
  scene.TheClock().Advance(200);
  const uint64_t before = scene.ChangeCount();
  flyX.Stop();
  EXPECT_TRUE(kana.Lifted()) << "the vertical flight still holds it up";
  EXPECT_EQ(DrawnAboveKana0(), NameList{});
  flyY.Stop();
  EXPECT_FALSE(kana.Lifted());
  EXPECT_TRUE(landedBeforeFinish);
  EXPECT_EQ(orderAtFinish, kRestingOrder);
  EXPECT_GT(scene.ChangeCount(), before) << "the host repaints the landed kana";
  scene.TheClock().Advance(1000);
  EXPECT_EQ(Names(), kRestingOrder);
}

TEST_F(FlightBoard, RestartedFlightIsLiftedOnceAndLandsOnce) {
  Fly();
  scene.TheClock().Advance(200);
  Fly();  // restarting a running flight must not stack a second lift
  EXPECT_EQ(scene.Lifted().size(), 1u);
  scene.TheClock().Advance(500);
  EXPECT_FALSE(kana.Lifted());
  EXPECT_EQ(Names(), kRestingOrder);
}

TEST_F(FlightBoard, LiftedKanaIsNotDrawnWhileItsLeafIsHiddenAndClicksStillFollowTheTree) {
  kana.SetHitTest(true);
  Fly();
  scene.TheClock().Advance(250);
  // Halfway, the kana's lower edge is drawn over leaf 1, but a click there finds leaf 1:
  // hit-testing keeps the tree's order, lifted or not.
  const float x = kana.AbsoluteX() + kana.Width() / 2;
  const float y = kana.AbsoluteY() + kana.Height() - 1;
  ASSERT_GE(x, leaves[1]->AbsoluteX());
  ASSERT_GE(y, leaves[1]->AbsoluteY());
  EXPECT_EQ(scene.ControlAt(x, y), leaves[1]);

  leaves[0]->SetVisible(false);
  EXPECT_EQ(DrawnAboveKana0(), NameList{"(not drawn)"});
  leaves[0]->SetVisible(true);
  EXPECT_EQ(DrawnAboveKana0(), NameList{});
}

TEST_F(FlightBoard, AnimationWithoutTheOptionLeavesTheDrawOrderAlone) {
  flyX.LiftWhileRunning = flyY.LiftWhileRunning = false;
  Fly();
  scene.TheClock().Advance(250);
  EXPECT_FALSE(kana.Lifted());
  EXPECT_EQ(Names(), kRestingOrder);
}

}  // namespace
}  // namespace numabe::scene::test
