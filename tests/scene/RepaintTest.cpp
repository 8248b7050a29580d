// What a host learns from the scene to repaint little: when to wake next and which areas changed.
#include <gtest/gtest.h>

#include "scene/Scene.h"

namespace numabe::scene {
namespace {

struct Stage {
  Scene scene{800, 600};
  Rectangle& snail = scene.Make<Rectangle>(scene.Root(), "snail");
  Text& kana = scene.Make<Text>(scene.Root(), "kana");
  BitmapListAnimation& crawl = scene.MakeAnimation<BitmapListAnimation>(snail, "crawl");
  ColorAnimation& flash = scene.MakeAnimation<ColorAnimation>(kana, "flash");
  Stage() {
    snail.SetBounds(100, 100, 60, 40);
    snail.SetFrameCount(8);
    crawl.Duration = 2;
    crawl.Loop = true;
    kana.SetBounds(300, 200, 40, 40);
    flash.Duration = 1;
    flash.Loop = true;
    flash.StartValue = 0xFFFF4500;
    flash.StopValue = 0xFFFFF8DC;
    std::vector<Scene::Area> ignored;
    scene.TakeDirty(ignored);
  }
};

TEST(NextChangeDue, CrawlingStripWakesTheHostOnlyAtItsFrameBoundaries) {
  Stage s;
  Clock& clock = s.scene.TheClock();
  EXPECT_EQ(clock.NextChangeDue(), -1) << "nothing runs: the host may sleep";
  s.crawl.Start();
  // Eight frames in two seconds: a new frame every 250 ms, looping.
  EXPECT_EQ(clock.NextChangeDue(), 250);
  clock.Advance(100);
  EXPECT_EQ(clock.NextChangeDue(), 250);
  clock.Advance(150);
  EXPECT_EQ(s.snail.FrameIndex(), 1);
  EXPECT_EQ(clock.NextChangeDue(), 500);
  clock.Advance(1700);  // at 1950 ms the last frame of the first round shows
  EXPECT_EQ(s.snail.FrameIndex(), 7);
  EXPECT_EQ(clock.NextChangeDue(), 2000) << "the loop comes round to frame 0";
}

TEST(NextChangeDue, SmoothAnimationWantsEveryFrameAndADelayIsWaitedOut) {
  Stage s;
  Clock& clock = s.scene.TheClock();
  s.flash.Delay = 0.5f;
  s.flash.Start();
  EXPECT_EQ(clock.NextChangeDue(), 500) << "nothing changes while the delay runs";
  clock.Advance(600);
  EXPECT_EQ(clock.NextChangeDue(), clock.Now()) << "a colour flash changes continuously";
  s.flash.Stop();
  EXPECT_EQ(clock.NextChangeDue(), -1);
}

TEST(DirtyAreas, AChangeMarksOnlyTheControlsAreaAndAMoveMarksBothPlaces) {
  Stage s;
  std::vector<Scene::Area> areas;
  s.snail.SetFrameIndex(3);
  ASSERT_FALSE(s.scene.TakeDirty(areas));
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_LE(areas[0].x, 100);
  EXPECT_GE(areas[0].x + areas[0].w, 160);
  EXPECT_LT(areas[0].w, 200) << "a frame step marks about the snail, not the window";

  s.snail.SetX(400);
  ASSERT_FALSE(s.scene.TakeDirty(areas));
  auto covers = [&](float x, float y) {
    for (const auto& a : areas)
      if (a.x <= x && x <= a.x + a.w && a.y <= y && y <= a.y + a.h) return true;
    return false;
  };
  EXPECT_TRUE(covers(130, 120)) << "the place it left";
  EXPECT_TRUE(covers(430, 120)) << "the place it went to";
  EXPECT_FALSE(covers(700, 500));

  EXPECT_FALSE(s.scene.TakeDirty(areas));
  EXPECT_TRUE(areas.empty()) << "taken areas are forgotten";
}

TEST(DirtyAreas, ChildrenOutsideTheirParentAreMarkedWithIt) {
  Stage s;
  Text& flying = s.scene.Make<Text>(s.snail, "flying");
  flying.SetBounds(-90, -90, 20, 20);  // a kana flown off its leaf lies outside it
  std::vector<Scene::Area> areas;
  s.scene.TakeDirty(areas);
  s.snail.SetVisible(false);
  ASSERT_FALSE(s.scene.TakeDirty(areas));
  ASSERT_FALSE(areas.empty());
  EXPECT_LE(areas[0].x, 10);
  EXPECT_LE(areas[0].y, 10);
}

TEST(DirtyAreas, AnUnplacedChangeOrTooManyAreasRepaintTheWholeWindow) {
  Stage s;
  std::vector<Scene::Area> areas;
  s.scene.MarkChanged();
  EXPECT_TRUE(s.scene.TakeDirty(areas));
  for (int i = 0; i < 200; ++i) s.kana.SetX(static_cast<float>(i));
  EXPECT_TRUE(s.scene.TakeDirty(areas));
  EXPECT_TRUE(areas.empty());
}

}  // namespace
}  // namespace numabe::scene
