// Cost of one 16 ms frame of Clock::Advance over a game-sized scene with about 200 running animations.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "scene/Scene.h"

namespace {

using namespace numabe::scene;

// About 400 controls: a board of 180 leaves, each with a kana text carrying a colour flash and two
// flights (540 animations on the clock, as the game keeps its leaf animations all the time), two
// snails with their picture strips, and a window's worth of panels and labels. `running` of the
// animations are started, in a mix the game shows at its busiest: looping colour flashes, kana
// flights that finish and fly back (a finish event every few frames), looping opacity pulses.
class BusyScene {
 public:
  explicit BusyScene(int running) {
    auto& board = scene_.Make<Rectangle>(scene_.Root(), "RectLeafs");
    board.SetBounds(10, 101, 559, 420);
    for (int k = 0; k < 180; ++k) {
      auto& leaf = scene_.Make<Image>(board, "Leaf" + std::to_string(k));
      leaf.SetBounds(31.0f * (k % 18), 42.0f * (k / 18), 31, 42);
      auto& moji = scene_.Make<Text>(leaf, "Moji" + std::to_string(k));
      moji.SetBounds(7.75f, 0, 15.5f, 42);
      moji.SetHitTest(false);
      auto& flash = scene_.MakeAnimation<ColorAnimation>(moji, "ColorAni");
      flash.StartValue = 0xFFFF4500;
      flash.StopValue = 0xFFFFF8DC;
      flash.Duration = 1.0f;
      flash.Loop = true;
      flashes_.push_back(&flash);
      for (FloatProperty p : {FloatProperty::X, FloatProperty::Y}) {
        auto& flight = scene_.MakeAnimation<FloatAnimation>(moji, "FloatAni", p);
        flight.StartFromCurrent = true;
        flight.StopValue = p == FloatProperty::X ? -200.0f : -100.0f;
        flight.Duration = 0.3f + 0.01f * static_cast<float>(k % 40);  // finishes spread over frames
        flight.OnFinish = [p](Animation& a) {
          auto& f = static_cast<FloatAnimation&>(a);
          f.StopValue = f.StopValue == 0 ? (p == FloatProperty::X ? -200.0f : -100.0f) : 0;
          f.Start();
        };
        flights_.push_back(&flight);
      }
    }
    for (const char* name : {"RectTokagesan_L", "RectTokagesan_R"}) {
      auto& snail = scene_.Make<Rectangle>(board, name);
      snail.SetFrameCount(8);
      auto& crawl = scene_.MakeAnimation<BitmapListAnimation>(snail, "BitmapListAni");
      crawl.Duration = 2.0f;
      crawl.Loop = true;
      strips_.push_back(&crawl);
    }
    for (int i = 0; i < 18; ++i) {
      auto& panel = scene_.Make<Rectangle>(scene_.Root(), "Panel" + std::to_string(i));
      panel.SetBounds(578.0f, 22.0f * i, 200, 22);
      auto& label = scene_.Make<Text>(panel, "Label" + std::to_string(i), ControlKind::Label);
      label.SetBounds(0, 0, 200, 22);
      auto& pulse = scene_.MakeAnimation<FloatAnimation>(panel, "Pulse", FloatProperty::Opacity);
      pulse.StartValue = 0.4f;
      pulse.StopValue = 1.0f;
      pulse.Duration = 0.5f + 0.1f * static_cast<float>(i % 5);
      pulse.Loop = true;
      pulses_.push_back(&pulse);
    }
    Timer& walk = scene_.MakeTimer("Timer1");  // the walking clock ticks alongside
    walk.SetInterval(200);
    walk.SetEnabled(true);
    StartMix(running);
  }

  Clock& TheClock() { return scene_.TheClock(); }
  Scene& TheScene() { return scene_; }
  int Running() const { return running_; }

 private:
  // Hands out starts round-robin over the kinds, so any count gives the same mix.
  void StartMix(int count) {
    size_t f = 0, fl = 0, s = 0, p = 0;
    for (int i = 0; i < count; ++i) {
      Animation* a = nullptr;
      switch (i % 5) {
        case 0:
        case 1:
          if (f < flashes_.size()) a = flashes_[f++];
          break;
        case 2:
        case 3:
          if (fl < flights_.size()) a = flights_[fl++];
          break;
        case 4:
          if (s < strips_.size()) a = strips_[s++];
          else if (p < pulses_.size()) a = pulses_[p++];
          else if (f < flashes_.size()) a = flashes_[f++];
          break;
      }
      if (!a) continue;
      a->Start();
      ++running_;
    }
  }

  Scene scene_{778, 580};
  std::vector<Animation*> flashes_, flights_, strips_, pulses_;
  int running_ = 0;
};

void BM_ClockAdvanceFrame(benchmark::State& state) {
  BusyScene busy(static_cast<int>(state.range(0)));
  Clock& clock = busy.TheClock();
  clock.Advance(1000);  // past the first finishes, into the steady state
  for (auto _ : state) {
    clock.Advance(16);
  }
  benchmark::DoNotOptimize(busy.TheScene().ChangeCount());
  state.counters["running"] = busy.Running();
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// 200 running is the measured case; 0 shows the floor of walking ~540 idle animations per frame.
BENCHMARK(BM_ClockAdvanceFrame)->ArgName("running")->Arg(200)->Arg(0);

}  // namespace
