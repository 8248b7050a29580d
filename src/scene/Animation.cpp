// Animations and timers: how each one moves its property as the clock runs.
#include "scene/Animation.h"

#include <algorithm>
#include <cmath>

#include "scene/Scene.h"

namespace numabe::scene {

Animation::Animation(Scene& scene, Control& target, std::string name)
    : scene_(scene), target_(target), name_(std::move(name)), sequence_(scene.NextSequence()) {
  scene_.TheClock().Register(this);
}

Animation::~Animation() {
  Land();
  scene_.TheClock().Unregister(this);
}

int64_t Animation::DelayMs() const { return std::llround(std::max(0.0f, Delay) * 1000.0); }
int64_t Animation::DurationMs() const { return std::llround(std::max(0.0f, Duration) * 1000.0); }

void Animation::Start() {
  Prepare();
  running_ = true;
  startMs_ = scene_.TheClock().Now();
  if (LiftWhileRunning && !lifting_) {
    lifting_ = true;
    scene_.Lift(target_);
  }
  if (DelayMs() == 0) Apply(0);
  if (!Loop && DelayMs() + DurationMs() == 0) FinishAt(startMs_);
}

void Animation::Stop() {
  if (!running_) return;
  FinishAt(scene_.TheClock().Now());
}

void Animation::UpdateAt(int64_t now) {
  if (!running_) return;
  int64_t elapsed = now - startMs_ - DelayMs();
  if (elapsed < 0) return;  // still waiting out the delay: the property is left alone
  elapsed = ShownElapsed(now, elapsed);
  int64_t d = DurationMs();
  if (d == 0) {
    Apply(1);
    return;
  }
  if (Loop) {
    Apply(static_cast<double>(elapsed % d) / static_cast<double>(d));
  } else {
    Apply(std::min(1.0, static_cast<double>(elapsed) / static_cast<double>(d)));
  }
}

int64_t Animation::NextChangeAt(int64_t now) const {
  const int64_t elapsed = ElapsedAt(now);
  return elapsed < 0 ? now - elapsed : now;
}

int64_t Animation::ShownElapsed(int64_t, int64_t elapsed) const { return elapsed; }

void Animation::FinishAt(int64_t) {
  if (!running_) return;
  running_ = false;
  Apply(1);
  // The target is back in its place before the finish handler looks at the scene.
  Land();
  if (OnFinish) OnFinish(*this);
}

void Animation::Land() {
  if (!lifting_) return;
  lifting_ = false;
  scene_.Drop(target_);
}

namespace {
float GetFloat(Control& c, FloatProperty p) {
  switch (p) {
    case FloatProperty::X: return c.X();
    case FloatProperty::Y: return c.Y();
    case FloatProperty::Opacity: return c.Opacity();
  }
  return 0;
}
}  // namespace

void FloatAnimation::Prepare() {
  if (StartFromCurrent) StartValue = GetFloat(Target(), Property);
}

void FloatAnimation::Apply(double t) {
  float v = static_cast<float>(StartValue + (StopValue - StartValue) * t);
  if (t >= 1) v = StopValue;
  switch (Property) {
    case FloatProperty::X: Target().SetX(v); break;
    case FloatProperty::Y: Target().SetY(v); break;
    case FloatProperty::Opacity: Target().SetOpacity(v); break;
  }
}

namespace {
Argb MixColor(Argb a, Argb b, double t) {
  Argb out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    double ca = (a >> shift) & 0xFF;
    double cb = (b >> shift) & 0xFF;
    auto c = static_cast<Argb>(std::lround(ca + (cb - ca) * t));
    out |= (c & 0xFF) << shift;
  }
  return out;
}
}  // namespace

void ColorAnimation::Apply(double t) {
  Argb c = t >= 1 ? StopValue : MixColor(StartValue, StopValue, t);
  if (auto* text = dynamic_cast<Text*>(&Target())) {
    text->SetColor(c);
  } else if (auto* rect = dynamic_cast<Rectangle*>(&Target())) {
    rect->SetFillColor(c);
  }
}

int64_t ColorAnimation::NextChangeAt(int64_t now) const {
  const int64_t elapsed = ElapsedAt(now);
  if (elapsed < 0) return now - elapsed;
  return now - now % kStepMs + kStepMs;
}

int64_t ColorAnimation::ShownElapsed(int64_t now, int64_t elapsed) const {
  // The last step of the grid at or before now, but not before the run began: the start colour
  // shows until the first step.
  return std::max<int64_t>(0, elapsed - now % kStepMs);
}

void BitmapListAnimation::Apply(double t) {
  auto& rect = static_cast<Rectangle&>(Target());
  int n = rect.FrameCount();
  rect.SetFrameIndex(std::min(n - 1, static_cast<int>(t * n)));
}

int64_t BitmapListAnimation::NextChangeAt(int64_t now) const {
  const int64_t elapsed = ElapsedAt(now);
  if (elapsed < 0) return now - elapsed;
  const int n = static_cast<const Rectangle&>(Target()).FrameCount();
  const int64_t run = RunMs();
  if (n <= 1 || run <= 0) return now;
  // The first frame boundary after now: frame f shows from f * run / n on.
  const int64_t inRun = Loop ? elapsed % run : std::min(elapsed, run);
  const int64_t nextFrame = inRun * n / run + 1;
  const int64_t boundary = (nextFrame * run + n - 1) / n;  // rounded up to a whole millisecond
  return now + std::max<int64_t>(1, boundary - inRun);
}

Timer::Timer(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), sequence_(scene.NextSequence()) {
  scene_.TheClock().Register(this);
}

Timer::~Timer() { scene_.TheClock().Unregister(this); }

void Timer::SetInterval(int ms) {
  interval_ = std::max(1, ms);
  nextDue_ = scene_.TheClock().Now() + interval_;
}

void Timer::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  nextDue_ = scene_.TheClock().Now() + interval_;
}

void Timer::Fire(int64_t now) {
  // Ticks folded after a block do not shift the phase: the next one comes on the old beat.
  nextDue_ += interval_;
  if (nextDue_ <= now) nextDue_ += ((now - nextDue_) / interval_ + 1) * interval_;
  if (OnTimer) OnTimer(*this);
}

}  // namespace numabe::scene
