// The virtual clock: fires what falls due, in time order, as time moves on.
#include "scene/Clock.h"

#include <algorithm>
#include <limits>

#include "scene/Animation.h"

namespace numabe::scene {

// Drives animations and timers from one millisecond counter. Advance picks the earliest event due
// by its target, moves the counter there, brings the running animations up to date, then fires
// that one event. It searches both lists afresh after each event, since a handler may have
// started, stopped or rescheduled something. Skip moves only the counter, so overdue events wait
// for the next Advance that is not held.
void Clock::Unregister(Animation* a) {
  animations_.erase(std::remove(animations_.begin(), animations_.end(), a), animations_.end());
}

void Clock::Unregister(Timer* t) { timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end()); }

void Clock::UpdateRunning() {
  // Copy: an update never starts anything, but keep iteration safe regardless.
  auto running = animations_;
  for (Animation* a : running) a->UpdateAt(now_);
}

bool Clock::AnyAnimationRunning() const {
  return std::any_of(animations_.begin(), animations_.end(), [](Animation* a) { return a->Running(); });
}

int64_t Clock::NextDue() const {
  int64_t due = -1;
  // A looping animation also has an EndTime, but it is passed over because no finish is ever due
  // for it.
  for (Animation* a : animations_)
    if (a->Running() && !a->Loop && (due < 0 || a->EndTime() < due)) due = a->EndTime();
  for (Timer* t : timers_)
    if (t->Enabled() && (due < 0 || t->NextDue() < due)) due = t->NextDue();
  return due;
}

int64_t Clock::NextChangeDue() const {
  int64_t due = -1;
  auto take = [&due](int64_t at) {
    if (due < 0 || at < due) due = at;
  };
  for (Animation* a : animations_) {
    if (!a->Running()) continue;
    if (!a->Loop) take(a->EndTime());
    // Loops count here, so a running loop gives a time even when NextDue returns -1.
    take(a->NextChangeAt(now_));
  }
  for (Timer* t : timers_)
    if (t->Enabled() && !t->RestsNow()) take(t->NextDue());
  return due;
}

void Clock::Skip(int64_t ms) {
  if (ms > 0) now_ += ms;
}

void Clock::Advance(int64_t ms) {
  if (held_) {
    Skip(ms);
    return;
  }
  const int64_t target = now_ + std::max<int64_t>(0, ms);
  for (;;) {
    // The earliest event due by the target, ties broken by creation order.
    Animation* nextAnimation = nullptr;
    Timer* nextTimer = nullptr;
    int64_t bestTime = std::numeric_limits<int64_t>::max();
    int64_t bestSeq = std::numeric_limits<int64_t>::max();
    auto consider = [&](int64_t time, int64_t seq) {
      if (time > target) return false;
      if (time < bestTime || (time == bestTime && seq < bestSeq)) {
        bestTime = time;
        bestSeq = seq;
        return true;
      }
      return false;
    };
    for (Animation* a : animations_)
      if (a->Running() && !a->Loop && consider(a->EndTime(), a->Sequence())) {
        nextAnimation = a;
        nextTimer = nullptr;
      }
    for (Timer* t : timers_)
      if (t->Enabled() && consider(t->NextDue(), t->Sequence())) {
        nextTimer = t;
        nextAnimation = nullptr;
      }
    if (!nextAnimation && !nextTimer) break;
    // An event overdue since a Skip fires at the present time: due at 300 with the clock at 500,
    // it runs at 500.
    now_ = std::max(now_, bestTime);
    UpdateRunning();
    if (nextAnimation) {
      nextAnimation->FinishAt(now_);
    } else {
      nextTimer->Fire(now_);
    }
  }
  // A handler's nested Advance may already have passed the target, and time must not run
  // backwards.
  now_ = std::max(now_, target);
  UpdateRunning();
}

}  // namespace numabe::scene
