// Clicks of the test host take the window's path: the topmost visible, enabled control at the
// point gets them, so a covered, hidden or disabled leaf or button does not.
#include <gtest/gtest.h>

#include <vector>

#include "host/GameFixture.h"

namespace numabe {
namespace {

using testhost::Game;
using testhost::GameHost;
using testhost::Looks;
using testhost::Probe;

// The title board (3 x 3) with every leaf and the question button logging its clicks.
class TitleClicks : public ::testing::Test {
 protected:
  TitleClicks() {
    host.Create();
    for (scene::Image* leaf : Probe(*host.form).Leaves())
      leaf->OnClick = [this](scene::Control& c) { clicked.push_back(&c); };
    Probe(*host.form).Use("BtnShutudai").OnClick = [this](scene::Control& c) { clicked.push_back(&c); };
  }
  GameHost host;
  std::vector<scene::Control*> clicked;
};

TEST_F(TitleClicks, ClickLeafReachesTheLeafOfThatCell) {
  TForm1& f = *host.form;
  ASSERT_EQ(Game(f).NN, 3);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      scene::Control* under = host.ClickLeaf(r, c);
      if (under == &Looks(f).View<scene::Rectangle>("RectTokagesan_L") ||
          under == &Looks(f).View<scene::Rectangle>("RectTokagesan_R"))
        continue;  // the snail's own leaf
      EXPECT_EQ(under, &Looks(f).LeafControl(LeafIndex(r, c))) << r << "," << c;
    }
  }
  ASSERT_FALSE(clicked.empty());
  for (scene::Control* c : clicked) EXPECT_EQ(c->Kind(), scene::ControlKind::Image);
}

TEST_F(TitleClicks, ClickLeafMissesALeafThatIsCoveredHiddenOrDisabled) {
  TForm1& f = *host.form;
  Probe(f).Use<scene::Rectangle>("RectTokagesan_L").SetVisible(true);
  Probe(f).Use<scene::Rectangle>("RectTokagesan_L").SetPosition(Looks(f).Leaf(10).x, Looks(f).Leaf(10).y);
  EXPECT_EQ(host.ClickLeaf(1, 1), &Looks(f).View<scene::Rectangle>("RectTokagesan_L")) << "the snail sits on the leaf";

  EXPECT_NE(host.ClickLeaf(5, 5), &Looks(f).LeafControl(50)) << "off the 3 x 3 board the leaf is hidden";

  Probe(f).Use<scene::Rectangle>("RectLeafs").SetEnabled(false);
  EXPECT_EQ(host.ClickLeaf(2, 2), nullptr);
  EXPECT_TRUE(clicked.empty());
}

TEST_F(TitleClicks, ClickButtonReachesOnlyAnEnabledButton) {
  TForm1& f = *host.form;
  Probe(f).Use<scene::Button>("BtnShutudai").SetEnabled(false);
  EXPECT_EQ(host.ClickShutudai(), nullptr);
  EXPECT_TRUE(clicked.empty());
  Probe(f).Use<scene::Button>("BtnShutudai").SetEnabled(true);
  EXPECT_EQ(host.ClickShutudai(), &Looks(f).View("BtnShutudai")) << "its picture stands for the button";
  EXPECT_EQ(clicked, std::vector<scene::Control*>{&Probe(f).Use("BtnShutudai")});
}

}  // namespace
}  // namespace numabe
