// What a host learns from the scene to repaint little: when to wake next and which areas changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "scene/Scene.h"

namespace numabe::scene {
namespace {

// Drives a scene by hand and compares its answers with sums worked out from durations and bounds.
// The NextChangeDue tests start animations or timers, move the virtual clock and read back an
// absolute time in milliseconds, or -1 when nothing is due. The DirtyAreas tests change a control
// and then call TakeDirty, which returns true for a whole-window repaint and otherwise fills the
// list. Taking also empties what has gathered, so both fixtures take once after their setup, and a
// test that adds controls takes again before the change it measures.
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
  // The answer is a point on the clock, not a wait from now, so it stays at 250 after 100 ms have
  // passed.
  EXPECT_EQ(clock.NextChangeDue(), 250);
  clock.Advance(150);
  EXPECT_EQ(s.snail.FrameIndex(), 1);
  EXPECT_EQ(clock.NextChangeDue(), 500);
  // 100 + 150 + 1700 = 1950, and 1950 / 250 = 7.8, so frame 7 shows until the round ends at 2000.
  clock.Advance(1700);  // at 1950 ms the last frame of the first round shows
  EXPECT_EQ(s.snail.FrameIndex(), 7);
  EXPECT_EQ(clock.NextChangeDue(), 2000) << "the loop comes round to frame 0";
}

TEST(NextChangeDue, SmoothMovementWantsEveryFrameAndADelayIsWaitedOut) {
  Stage s;
  Clock& clock = s.scene.TheClock();
  auto& fly = s.scene.MakeAnimation<FloatAnimation>(s.kana, "fly", FloatProperty::X);
  fly.Delay = 0.5f;
  fly.Duration = 0.5f;
  fly.StopValue = 10;
  fly.Start();
  EXPECT_EQ(clock.NextChangeDue(), 500) << "nothing changes while the delay runs";
  clock.Advance(600);
  // At 600 ms the flight is 100 ms past its delay; a due time equal to Now() asks for a frame at
  // once.
  EXPECT_EQ(clock.NextChangeDue(), clock.Now()) << "a flight moves continuously";
  fly.Stop();
  EXPECT_EQ(clock.NextChangeDue(), -1);
}

TEST(NextChangeDue, ColourFlashesStepTogetherOnOneGridOfTheClock) {
  Stage s;
  Clock& clock = s.scene.TheClock();
  Text& other = s.scene.Make<Text>(s.scene.Root(), "other");
  other.SetBounds(500, 200, 40, 40);
  auto& second = s.scene.MakeAnimation<ColorAnimation>(other, "second");
  second.Duration = 1;
  second.Loop = true;
  second.StartValue = 0xFFFF4500;
  second.StopValue = 0xFFFFF8DC;
  constexpr int64_t step = ColorAnimation::kStepMs;
  // Starting off the grid tells the two rules apart: a step counted from the start would fall at
  // step + 7, the grid puts it at step.
  clock.Advance(7);
  s.flash.Start();
  EXPECT_EQ(clock.NextChangeDue(), step) << "the first step comes at the grid, not a step after the start";
  // The clock now stands at step + 10, so the sums below need kStepMs to be more than 10. With a
  // step of 50, say, it would be 60 and both flashes would be due at 100.
  clock.Advance(step + 3);
  second.Start();  // started between two steps of the first flash
  EXPECT_EQ(clock.NextChangeDue(), 2 * step) << "both flashes next change at the same moment";

  // Between two steps nothing changes and nothing is to be painted; at a step both leaves are.
  std::vector<Scene::Area> areas;
  s.scene.TakeDirty(areas);
  const uint64_t before = s.scene.ChangeCount();
  // Advance takes a distance, so the target 2 * step - 1 has the current time subtracted; this
  // stops 1 ms short of the grid.
  clock.Advance(2 * step - 1 - clock.Now());
  EXPECT_EQ(s.scene.ChangeCount(), before) << "no colour changes between steps";
  clock.Advance(1);
  ASSERT_FALSE(s.scene.TakeDirty(areas));
  // The two texts lie 160 apart (340 to 500), and one area is expected for each.
  EXPECT_EQ(areas.size(), 2u) << "one frame paints both flashing kana";

  // A flash waiting out a delay wakes the host when the delay ends.
  s.flash.Stop();
  // Both flashes must stop, or the one still running would make the next grid step due before the
  // delay ends.
  second.Stop();
  s.flash.Delay = 0.5f;
  s.flash.Start();
  EXPECT_EQ(clock.NextChangeDue(), clock.Now() + 500);
}

TEST(NextChangeDue, ARestingTimerWakesNobodyButStillTicksOnItsBeat) {
  Stage s;
  Clock& clock = s.scene.TheClock();
  Timer& timer = s.scene.MakeTimer("walk");
  timer.SetInterval(200);
  timer.SetEnabled(true);
  bool resting = true;
  // Captured by reference, so changing the flag further down alters the timer's answer without
  // setting it up again.
  timer.Resting = [&resting] { return resting; };
  std::vector<int64_t> ticks;
  timer.OnTimer = [&](Timer&) { ticks.push_back(clock.Now()); };
  EXPECT_EQ(clock.NextChangeDue(), -1) << "only a resting timer: the host may sleep";
  EXPECT_EQ(clock.NextDue(), 200) << "the tick is still scheduled";
  s.crawl.Start();
  EXPECT_EQ(clock.NextChangeDue(), 250) << "the strip's frame, not the resting tick";
  clock.Advance(250);
  // The handler reads 200 although the clock was advanced to 250 in one call: during a tick, Now()
  // is the time the tick was due.
  EXPECT_EQ(ticks, std::vector<int64_t>{200}) << "a resting tick fires when the clock passes it";
  resting = false;
  // The beat counts from the tick at 200, giving 200 + 200 = 400, not 250 + 200.
  EXPECT_EQ(clock.NextChangeDue(), 400) << "once it has work the timer wakes the host on its old beat";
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
  // Holds the list by reference and so tests whatever was taken last; points on an edge count as
  // inside.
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
  // Relative to the snail at (100, 100), this puts the child's corner at (10, 10), the point the
  // first area must reach.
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
  // Nothing is taken between the moves, so the places of 200 moves pile up until the scene gives
  // up listing them.
  for (int i = 0; i < 200; ++i) s.kana.SetX(static_cast<float>(i));
  EXPECT_TRUE(s.scene.TakeDirty(areas));
  EXPECT_TRUE(areas.empty());
}

// A 3 x 3 board of leaves, each with a stretched kana in its middle half, as the game lays them.
struct LeafBoard {
  Scene scene{400, 300};
  std::vector<Image*> leaves;
  std::vector<Text*> kana;
  static constexpr float kW = 62, kH = 46.5f;
  LeafBoard() {
    auto& board = scene.Make<Rectangle>(scene.Root(), "RectLeafs");
    board.SetBounds(10, 101, 3 * kW, 3 * kH);
    for (int k = 0; k < 9; ++k) {
      auto& leaf = scene.Make<Image>(board, "Leaf");
      // Leaves run row by row: leaf 4 has column 4 % 3 = 1 and row 4 / 3 = 1, the centre, with
      // neighbours on all sides.
      leaf.SetBounds(kW * static_cast<float>(k % 3), kH * static_cast<float>(k / 3), kW, kH);
      auto& text = scene.Make<Text>(leaf, "TextMoji");
      text.SetBounds(0.25f * kW, 0, 0.5f * kW, kH);
      text.SetStretch(true);
      text.SetText(u"あ");
      leaves.push_back(&leaf);
      kana.push_back(&text);
    }
    std::vector<Scene::Area> ignored;
    scene.TakeDirty(ignored);
  }
  // How far the areas reach into leaf k, as a share of its area.
  float ShareOfLeaf(const std::vector<Scene::Area>& areas, int k) const {
    const float lx = leaves[k]->AbsoluteX(), ly = leaves[k]->AbsoluteY();
    float covered = 0;
    for (const auto& a : areas) {
      const float w = std::min(a.x + a.w, lx + kW) - std::max(a.x, lx);
      const float h = std::min(a.y + a.h, ly + kH) - std::max(a.y, ly);
      // Both sides must be positive: an area apart from the leaf in both directions has two
      // negative overlaps, whose product would count as covered.
      if (w > 0 && h > 0) covered += w * h;
    }
    return covered / (kW * kH);
  }
};

TEST(DirtyAreas, AFlashingKanaMarksItsOwnLeafAndNoMoreThanASliverOfItsNeighbours) {
  LeafBoard b;
  std::vector<Scene::Area> areas;
  b.kana[4]->SetColor(0xFFFF4500);  // one step of a hint's colour flash
  ASSERT_FALSE(b.scene.TakeDirty(areas));
  ASSERT_FALSE(areas.empty());
  for (const auto& a : areas) {
    EXPECT_GE(a.x, b.kana[4]->AbsoluteX() - 2);
    EXPECT_LE(a.x + a.w, b.kana[4]->AbsoluteX() + b.kana[4]->Width() + 2);
  }
  EXPECT_GT(b.ShareOfLeaf(areas, 4), 0.45f) << "the kana's half of its leaf";
  // A margin of 2 around the kana would cover 35 * 2 of a neighbour's 2883, about 0.024, which
  // still passes.
  for (int k : {0, 1, 2, 3, 5, 6, 7, 8}) EXPECT_LT(b.ShareOfLeaf(areas, k), 0.03f) << "leaf " << k;
}

TEST(DirtyAreas, ATextThatStopsStretchingOrGlowingMarksTheWiderAreaItWasPaintedIn) {
  struct Case {
    const char* name;
    void (*before)(Text&);
    void (*change)(Text&);
  };
  // The first function sets the state to start from and the second makes the change under test;
  // the areas are taken in between, so the setup's own marks don't count.
  const Case cases[] = {
      {"stretch off", [](Text&) {}, [](Text& t) { t.SetStretch(false); }},
      {"stretch on", [](Text& t) { t.SetStretch(false); }, [](Text& t) { t.SetStretch(true); }},
      {"glow off", [](Text& t) { t.SetGlowColor(0xFFFF1493); }, [](Text& t) { t.SetGlowColor(0); }},
  };
  for (const Case& c : cases) {
    LeafBoard b;
    Text& t = *b.kana[4];
    c.before(t);
    std::vector<Scene::Area> areas;
    b.scene.TakeDirty(areas);
    c.change(t);
    ASSERT_FALSE(b.scene.TakeDirty(areas)) << c.name;
    // A laid-out or glowing text may have painted a text's width beyond its bounds, or a halo.
    float left = 1e9f, right = -1e9f;
    // The reach is measured over all areas together, so one wide area or several narrow ones may
    // satisfy it. An empty list keeps the starting extremes and fails both checks.
    for (const auto& a : areas) {
      left = std::min(left, a.x);
      right = std::max(right, a.x + a.w);
    }
    EXPECT_LE(left, t.AbsoluteX() - 10) << c.name;
    EXPECT_GE(right, t.AbsoluteX() + t.Width() + 10) << c.name;
  }
}

}  // namespace
}  // namespace numabe::scene
