// Helpers for scene tests: a log of handler calls stamped with virtual time, and stepping the clock.
#pragma once
#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "scene/Clock.h"

namespace numabe::scene::test {

// One handler call: what ran and the virtual time it saw.
struct Event {
  std::string what;
  int64_t ms;
  bool operator==(const Event&) const = default;
};
inline void PrintTo(const Event& e, std::ostream* os) { *os << e.what << "@" << e.ms; }

class EventLog {
 public:
  explicit EventLog(const Clock& clock) : clock_(clock) {}
  void Add(std::string what) { events.push_back({std::move(what), clock_.Now()}); }
  std::vector<Event> events;

 private:
  const Clock& clock_;
};

// Moves the clock to absolute time t in frames of at most frameMs, as a host painting frames would;
// the outcome must not depend on where the frame boundaries fall.
inline void AdvanceTo(Clock& clock, int64_t t, int64_t frameMs) {
  while (clock.Now() < t) clock.Advance(std::min(frameMs, t - clock.Now()));
}

// One frame at a time like a painting host, and one jump like a test that skips ahead.
inline constexpr int64_t kFrameSizes[] = {16, 1'000'000};

}  // namespace numabe::scene::test
