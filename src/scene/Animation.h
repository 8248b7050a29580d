// Animations and timers that live on the scene's virtual clock.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "scene/Controls.h"

namespace numabe::scene {

class Clock;

// An animation of one property of its target control. Durations and delays are in seconds.
// Stopping a running animation sets the property to its stop value at once and raises OnFinish;
// stopping one that is not running does nothing. A looping animation never finishes by itself.
class Animation {
 public:
  Animation(Scene& scene, Control& target, std::string name);
  virtual ~Animation();
  Animation(const Animation&) = delete;
  Animation& operator=(const Animation&) = delete;

  const std::string& Name() const { return name_; }
  Control& Target() const { return target_; }

  float Duration = 0.2f;
  float Delay = 0;
  bool Loop = false;
  int Tag = 0;
  // While it runs (its delay included), the target and its children are drawn after everything
  // else in the window, in their parent's coordinates, so a kana flying off its leaf passes over
  // every other leaf. The target lands back in its place when the run ends or is stopped, before
  // OnFinish is raised. Clicks find the target where it stands in the tree, lifted or not.
  bool LiftWhileRunning = false;
  std::function<void(Animation&)> OnFinish;

  bool Running() const { return running_; }
  // Starts (or restarts) from the beginning, now.
  void Start();
  // A running animation finishes at once, raising OnFinish inside Stop (re-entry into it is by design).
  void Stop();

 protected:
  // Applies the value at progress t in [0, 1].
  virtual void Apply(double t) = 0;
  // Called by Start before the run begins (to take the start value from the property).
  virtual void Prepare() {}
  // When, at or after now, the running animation next changes its property: now for a smooth
  // change, the end of the delay while it waits. A stepping animation gives its next step.
  virtual int64_t NextChangeAt(int64_t now) const;
  // The time since the delay ended whose value is shown at now, given elapsed, the real time since
  // then (never negative): elapsed itself for a smooth change; a stepping animation holds a step.
  virtual int64_t ShownElapsed(int64_t now, int64_t elapsed) const;
  // Time since the delay ended (negative while waiting it out), and the length of one run.
  int64_t ElapsedAt(int64_t now) const { return now - startMs_ - DelayMs(); }
  int64_t RunMs() const { return DurationMs(); }
  Scene& OwnerScene() const { return scene_; }

 private:
  // Only the clock drives a run: when a non-looping run ends (ms), how far it is at time now,
  // and the ending itself; ties are broken by creation order.
  friend class Clock;
  int64_t EndTime() const { return startMs_ + DelayMs() + DurationMs(); }
  void UpdateAt(int64_t now);
  void FinishAt(int64_t now);
  int64_t Sequence() const { return sequence_; }

  int64_t DelayMs() const;
  int64_t DurationMs() const;
  // Puts a lifted target back in its place.
  void Land();
  Scene& scene_;
  Control& target_;
  std::string name_;
  bool running_ = false;
  bool lifting_ = false;  // this run holds its target lifted
  int64_t startMs_ = 0;
  int64_t sequence_;
};

enum class FloatProperty { X, Y, Opacity };

// Moves X, Y or opacity. Stopping a running flight (FloatAniY) runs its finish handler at once, by design.
class FloatAnimation : public Animation {
 public:
  FloatAnimation(Scene& scene, Control& target, std::string name, FloatProperty property)
      : Animation(scene, target, std::move(name)), Property(property) {}
  FloatProperty Property;
  float StartValue = 0;
  float StopValue = 0;
  // Start flies from wherever the property is at that moment.
  bool StartFromCurrent = false;

 protected:
  void Apply(double t) override;
  void Prepare() override;
};

// Animates the text colour of a Text (or label), or the fill colour of a Rectangle.
//
// A fade changes its colour in steps of kStepMs, not on every display frame: the eye sees a colour
// fade as smooth at far fewer steps than a movement needs, and each step costs the host a repaint.
// The steps fall on one grid of the clock (multiples of kStepMs since it began), so every fade
// under way steps at the same moments and the host paints them all in one frame.
class ColorAnimation : public Animation {
 public:
  // Twenty steps a second: a fade over a whole channel's range in one second moves about 13 levels
  // of 255 a step, too little for the eye to see as a jump on a kana.
  static constexpr int64_t kStepMs = 50;

  ColorAnimation(Scene& scene, Control& target, std::string name)
      : Animation(scene, target, std::move(name)) {}
  Argb StartValue = 0xFFFFFFFF;
  Argb StopValue = 0xFFFFFFFF;

 protected:
  void Apply(double t) override;
  int64_t NextChangeAt(int64_t now) const override;
  int64_t ShownElapsed(int64_t now, int64_t elapsed) const override;
};

// Steps a Rectangle's picture strip through its frames.
class BitmapListAnimation : public Animation {
 public:
  BitmapListAnimation(Scene& scene, Rectangle& target, std::string name)
      : Animation(scene, target, std::move(name)) {}

 protected:
  void Apply(double t) override;
  // The frame changes only at frame boundaries, so a crawling snail needs a few paints a second.
  int64_t NextChangeAt(int64_t now) const override;
};

// Raises OnTimer every Interval milliseconds while enabled. Ticks keep their phase; ticks missed
// while the thread was blocked fold into one.
class Timer {
 public:
  Timer(Scene& scene, std::string name);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  const std::string& Name() const { return name_; }
  int Interval() const { return interval_; }
  void SetInterval(int ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);
  std::function<void(Timer&)> OnTimer;
  // True while a tick would change nothing (its handler would only look and return). The tick
  // still fires on its beat whenever the clock passes it, but a host need not wake for it: a
  // waiting game then wakes only for what it shows. Whatever ends the rest (a click, another
  // tick, an animation's end) happens in a turn after which the host asks again.
  std::function<bool()> Resting;
  bool RestsNow() const { return Resting && Resting(); }

 private:
  // Only the clock fires ticks: when the next one is due, the tick itself, creation order.
  friend class Clock;
  int64_t NextDue() const { return nextDue_; }
  void Fire(int64_t now);
  int64_t Sequence() const { return sequence_; }

  Scene& scene_;
  std::string name_;
  int interval_ = 1000;
  bool enabled_ = false;
  int64_t nextDue_ = 0;
  int64_t sequence_;
};

}  // namespace numabe::scene
