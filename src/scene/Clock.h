// Virtual time: timer ticks, animation steps and finish events fire in time order as it advances.
#pragma once
#include <cstdint>
#include <vector>

namespace numabe::scene {

class Animation;
class Timer;

class Clock {
 public:
  // Current virtual time in milliseconds since the scene was made.
  int64_t Now() const { return now_; }

  // Moves time forward by ms and fires every timer tick and animation finish that falls due, in
  // time order (ties in creation order). Handlers may start or stop animations, enable timers or
  // advance the clock themselves; a nested advance is simply time that has already passed.
  void Advance(int64_t ms);

  // Moves time forward without firing anything: the thread was blocked (a sleep, speech). What
  // fell due meanwhile fires at the next Advance, late but in order; a timer's missed ticks fold
  // into one, and its next tick keeps the old beat.
  void Skip(int64_t ms);

  // While held, time still passes but nothing fires: Advance acts as Skip. The game holds its
  // clock while it waits for a synchronous call (speech), so no timer tick or animation end runs
  // under it, however the host keeps its window alive meanwhile.
  void SetHeld(bool held) { held_ = held; }
  bool Held() const { return held_; }

  // True while an animation runs. Hosts wake by NextChangeDue, which also knows when a running
  // animation next changes visibly.
  bool AnyAnimationRunning() const;
  // Time of the next timer tick or animation finish, or -1 when nothing is scheduled.
  int64_t NextDue() const;
  // Time of the next thing a host must wake for: a timer tick (not one that rests, see
  // Timer::Resting), an animation finish or the next visible step of a running animation (now
  // while one changes smoothly); -1 when nothing is due.
  int64_t NextChangeDue() const;

 private:
  // Animations and timers register themselves on construction and leave on destruction.
  friend class Animation;
  friend class Timer;
  void Register(Animation* a) { animations_.push_back(a); }
  void Register(Timer* t) { timers_.push_back(t); }
  void Unregister(Animation* a);
  void Unregister(Timer* t);
  void UpdateRunning();

  int64_t now_ = 0;
  bool held_ = false;
  std::vector<Animation*> animations_;
  std::vector<Timer*> timers_;
};

}  // namespace numabe::scene
