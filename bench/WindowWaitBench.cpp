// The real game window waiting for the player, repainted through its own repaint path: what a
// question with blinking kana, a hint flashing and the title board at rest cost a second.
#include <benchmark/benchmark.h>

#include "BenchApplication.h"

#include <QPaintEvent>
#include <memory>

#include "host/GameFixture.h"
#include "qt/GameWindow.h"

namespace {

using namespace numabe;

using bench::EnsureApplication;

// Counts what the window's paint events cover, as Qt hands them to the window.
class PaintCount : public QObject {
 public:
  explicit PaintCount(QWidget& w) { w.installEventFilter(this); }
  int64_t frames = 0;
  int64_t pixels = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++frames;
      for (const QRect& r : static_cast<QPaintEvent*>(event)->region()) pixels += int64_t(r.width()) * r.height();
    }
    return false;
  }
};

enum class Waiting { AtRest, Question, Hint };

// The game past its title demonstration on the test host (the real pictures, a virtual clock)
// shown in the real game window. Each iteration is one frame as the window's tick makes it: the
// clock moves to the scene's next visible change (Clock::NextChangeDue) and the window paints
// what changed there and then (PaintNow, the path of its tick).
void BM_WindowWaiting(benchmark::State& state) {
  EnsureApplication();
  testhost::GameHost host;
  host.StartGame();
  const auto waiting = static_cast<Waiting>(state.range(0));
  if (waiting != Waiting::AtRest) {
    host.PoseQuestion();
    host.Advance(1000);  // the question's sound and the snail's first frames
  }
  if (waiting == Waiting::Hint && !host.Click("BtnHint")) state.SkipWithError("the hint button took no click");
  qt::GameWindow window(QStringLiteral("bench"));
  window.SetScene(&host.scene);
  window.show();
  QApplication::processEvents();
  window.PaintNow();
  PaintCount count(window);
  scene::Clock& clock = host.scene.TheClock();
  const int64_t began = clock.Now();
  for (auto _ : state) {
    const int64_t due = clock.NextChangeDue();
    clock.Advance(due <= clock.Now() ? 16 : due - clock.Now());
    window.PaintNow();
  }
  const double seconds = double(clock.Now() - began) / 1000.0;
  // Frames the window paints in a second of the game, and the pixels of one.
  state.counters["frames_per_s"] = double(count.frames) / seconds;
  state.counters["pixels"] = count.frames ? double(count.pixels) / double(count.frames) : 0;
  state.counters["ticks_per_s"] = double(state.iterations()) / seconds;
}

BENCHMARK(BM_WindowWaiting)
    ->ArgName("rest0_question1_hint2")
    ->Arg(int(Waiting::AtRest))
    ->Arg(int(Waiting::Question))
    ->Arg(int(Waiting::Hint))
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace
