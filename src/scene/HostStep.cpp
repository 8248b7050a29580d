// The hosts' common handling of handlers, real time and clicks.
#include "scene/HostStep.h"

#include <exception>

namespace numabe::scene {

// Turns a handler's exception into a report and a false result, from which StepClock knows to
// finish a step cut short; FaceOf takes a comparable snapshot of a control.
bool HandlerGuard::Run(const std::function<void()>& handler) {
  std::string what;
  try {
    handler();
    return true;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
    what = "不明なエラーが発生しました。";
  }
  reporting_ = true;
  // A report that itself throws is swallowed, so reporting_ is still cleared below.
  try {
    if (report_) report_(what);
  } catch (...) {
  }
  reporting_ = false;
  return false;
}

void StepClock(Clock& clock, int64_t lapseMs, HandlerGuard& guard) {
  // A lapse of 250 ms skips 150, then runs 100.
  if (lapseMs > kMaxStepMs) {
    clock.Skip(lapseMs - kMaxStepMs);
    lapseMs = kMaxStepMs;
  }
  // Fixed before advancing: a failure 30 ms into a 100 ms step leaves 70 to skip.
  const int64_t target = clock.Now() + lapseMs;
  if (!guard.Run([&] { clock.Advance(lapseMs); }) && clock.Now() < target) clock.Skip(target - clock.Now());
}

std::vector<std::string> FaceOf(const Control* c) {
  std::vector<std::string> face;
  if (!c) return face;
  face.emplace_back(c->AbsoluteEnabled() ? "enabled" : "disabled");
  // Direct children only, in z-order, so reordering differing pictures changes the face too.
  for (const Control* child : c->Children())
    if (child->Kind() == ControlKind::Image) face.push_back(static_cast<const Image*>(child)->Picture());
  return face;
}

}  // namespace numabe::scene
