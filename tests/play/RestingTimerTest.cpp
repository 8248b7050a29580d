// A game waiting for the player wakes its host only for what it shows: the walking timer rests
// while its tick would change nothing, and still keeps its beat for the walk and the title.
#include <gtest/gtest.h>

#include <vector>

#include "game/RouteSearch.h"
#include "play/PlaySupport.h"

namespace numabe {
namespace {

using namespace playtest;

// One turn of a host's loop, as the window and the browser take it: sleep until the scene's next
// visible change (a frame while something moves smoothly) and advance the clock to it. Returns
// the time woken at.
int64_t HostTurn(GameHost& host) {
  scene::Clock& clock = host.scene.TheClock();
  const int64_t due = clock.NextChangeDue();
  if (due < 0) throw std::runtime_error("the host would sleep until the player does something");
  host.Advance(due <= clock.Now() ? 16 : due - clock.Now());
  return clock.Now();
}

TEST(RestingTimer, AtRestAfterTheTitleTheHostWakesOnlyForTheSnailsFramesAndTheTicksStillFire) {
  GameHost host;
  TForm1& f = host.StartGame();
  host.Advance(3000);  // the title's last sounds and fades are over
  ASSERT_TRUE(Looks(f).Timer1().Enabled()) << "the walking clock runs for the life of the window";
  EXPECT_TRUE(Looks(f).Timer1Rests());
  const auto& snail = Looks(f).View<scene::Rectangle>(Looks(f).View("RectTokagesan_R").Visible() ? "RectTokagesan_R"
                                                                                                 : "RectTokagesan_L");
  std::vector<scene::Scene::Area> areas;
  host.scene.TakeDirty(areas);

  int ticks = 0;
  Probe(f).Writable(Looks(f).Timer1()).OnTimer = [&, tick = Looks(f).Timer1().OnTimer](scene::Timer& t) {
    ++ticks;
    tick(t);
  };
  const int64_t began = host.scene.TheClock().Now();
  int wakes = 0;
  while (wakes < 16) {
    const int frame = snail.FrameIndex();
    const int64_t at = HostTurn(host);
    ++wakes;
    SCOPED_TRACE(testing::Message() << "woken at " << at << " ms");
    EXPECT_NE(snail.FrameIndex(), frame) << "a wake-up that shows nothing new";
    areas.clear();
    ASSERT_FALSE(host.scene.TakeDirty(areas));
    ASSERT_EQ(areas.size(), 1u);
    const scene::Scene::Area cover = scene::Scene::PaintCover(snail, snail.AbsoluteX(), snail.AbsoluteY());
    EXPECT_FLOAT_EQ(areas[0].x, cover.x);
    EXPECT_FLOAT_EQ(areas[0].y, cover.y);
    EXPECT_FLOAT_EQ(areas[0].w, cover.w);
    EXPECT_FLOAT_EQ(areas[0].h, cover.h);
  }
  // Eight frames in two seconds; the 200 ms ticks passed on their beat all the same.
  const int64_t took = host.scene.TheClock().Now() - began;
  EXPECT_GT(took, 3750);
  EXPECT_LE(took, 4000);
  EXPECT_GE(ticks, took / 200);
  EXPECT_LE(ticks, took / 200 + 1);
}

TEST(RestingTimer, ATickThatChangesNothingMarksNothingToRepaint) {
  GameHost host;
  TForm1& f = host.StartGame();
  host.Advance(3000);
  scene::Clock& clock = host.scene.TheClock();
  // Just before a tick that falls between two of the snail's frames.
  while (clock.Now() % 200 == 0 || (clock.Now() / 200 + 1) * 200 % 250 == 0) host.Advance(1);
  const int64_t tick = (clock.Now() / 200 + 1) * 200;
  host.Advance(tick - 1 - clock.Now());
  std::vector<scene::Scene::Area> areas;
  host.scene.TakeDirty(areas);
  const uint64_t before = host.scene.ChangeCount();
  host.Advance(1);
  EXPECT_EQ(host.scene.ChangeCount(), before);
  areas.clear();
  EXPECT_FALSE(host.scene.TakeDirty(areas));
  EXPECT_TRUE(areas.empty());
  EXPECT_TRUE(Looks(f).Timer1Rests());
}

TEST(RestingTimer, TheTitleAndAWalkWakeTheHostOnTheTimersOwnBeat) {
  // The title demonstration starts on the first tick, 200 ms after start-up.
  {
    GameHost host;
    TForm1& f = host.Create();
    EXPECT_FALSE(Looks(f).Timer1Rests());
    EXPECT_EQ(host.scene.TheClock().NextChangeDue(), 200);
    EXPECT_EQ(HostTurn(host), 200);
    EXPECT_TRUE(Game(f).SeikaiReiHyoji) << "the first tick started the demonstration";
  }
  // A click on a kana ends the rest: the snail walks one leaf a tick, on the beat the timer has
  // kept since start-up, driven by nothing but the host's wake-ups.
  auto host = GameWithFirstQuestion([](const TForm1&) { return true; },
                                    [](TGameState& s) { s.SeikaiCount = 15; });  // long walks on 6 x 6
  TForm1& f = *host->form;
  for (int i = 0; i < 6; ++i) host->EatNext();  // a wider empty area, so a walk of several leaves
  host->Advance(37);  // off the beat
  EXPECT_TRUE(Looks(f).Timer1Rests());
  std::optional<TCellPos> far;
  int farthest = 0;
  for (int r = 0; r < Game(f).NN; ++r)
    for (int c = 0; c < Game(f).NN; ++c)
      if (host->Reachable(r, c)) {
        TBoard map = Game(f).Map;
        const TRoute route = FindRoute(map, Game(f).NN, {Game(f).Mushi.Tate, Game(f).Mushi.Yoko}, {r, c});
        if (route.Reach && route.RootCount > farthest) {
          farthest = route.RootCount;
          far = TCellPos{r, c};
        }
      }
  ASSERT_TRUE(far);
  ASSERT_GE(farthest, 3) << "a walk of more than one step";
  std::vector<int64_t> ticks;
  Probe(f).Writable(Looks(f).Timer1()).OnTimer = [&, tick = Looks(f).Timer1().OnTimer](scene::Timer& t) {
    ticks.push_back(host->scene.TheClock().Now());
    tick(t);
  };
  ASSERT_TRUE(host->ClickLeaf(far->Tate, far->Yoko));
  ASSERT_TRUE(Rules(f).MushiAutoMove);
  EXPECT_FALSE(Looks(f).Timer1Rests());
  std::vector<int64_t> steps;
  TCellPos stand{Game(f).Mushi.Tate, Game(f).Mushi.Yoko};
  while (Rules(f).MushiAutoMove || Rules(f).FlyingLeaf >= 0) {
    const int64_t at = HostTurn(*host);
    if (Game(f).Mushi.Tate != stand.Tate || Game(f).Mushi.Yoko != stand.Yoko) steps.push_back(at);
    stand = {Game(f).Mushi.Tate, Game(f).Mushi.Yoko};
  }
  ASSERT_EQ(static_cast<int>(steps.size()), farthest - 1) << "one step a leaf of the route";
  ASSERT_GE(ticks.size(), steps.size());
  ticks.resize(steps.size());
  EXPECT_EQ(steps, ticks) << "every tick after the click is a step, and every step a tick";
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i] - steps[i - 1], 200);
}

}  // namespace
}  // namespace numabe
