// What every host does between its window or page and the scene: runs a handler with its failure
// reported, steps the clock by the time that really passed, tells what a click meant, and starts
// afresh on another scene.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "scene/KeyboardFocus.h"
#include "scene/Scene.h"

namespace numabe::scene {

// The longest step of time the clock takes at once. Anything longer means the thread was blocked
// (speech, a sleep, the system or the browser holding the loop, a tab in the background): what fell
// due meanwhile then fires once and late instead of in a burst, so the snail never jumps several
// leaves after a proverb is spoken. Longer than a frame, shorter than the game's 200 ms timer, so
// waiting for that timer is never cut short.
constexpr int64_t kMaxStepMs = 100;

// Runs the game's handlers for a host. A failure escaping one is reported (in a message box) and the
// game goes on; while the report is open the host's clock stands still (Reporting()), so a handler
// that fails on every tick cannot stack one report on another.
class HandlerGuard {
 public:
  using Report = std::function<void(const std::string& what)>;

  void SetReport(Report report) { report_ = std::move(report); }
  // False when the handler failed (and its failure was reported).
  bool Run(const std::function<void()>& handler);
  bool Reporting() const { return reporting_; }

 private:
  Report report_;
  bool reporting_ = false;
};

// Moves the clock on by lapseMs of real time, at most kMaxStepMs of it run through the game's
// handlers (the rest skipped). A handler that fails halfway leaves the rest of the step passed all
// the same, so the clock keeps up with real time; what else fell due fires at the next step.
void StepClock(Clock& clock, int64_t lapseMs, HandlerGuard& guard);

// How a control looks where that decides what a click on it means: enabled or not, and the
// pictures on it (中止 or 正解例 on the example button). A click or key meant for the control as
// the host showed it is dropped when the clock's catching up has changed that.
std::vector<std::string> FaceOf(const Control* c);

// A host's painter, which marks the control under the mouse, the one held down and the one the
// keyboard acts on.
template <class P>
concept MarksControls = requires(P& painter, const Control* c) {
  painter.SetHovered(c);
  painter.SetPressed(c);
  painter.SetFocused(c);
};

// A host shows another scene, or none: no control of the one before stays pressed (a press that
// comes up on the new scene clicks nothing), hovered or focused (it may be gone), and the new
// scene's board has the keyboard from the start.
template <MarksControls Painter>
void ResetForScene(Scene* scene, const Control*& pressed, KeyboardFocus& focus, Painter& painter) {
  pressed = nullptr;
  focus.Clear();
  painter.SetHovered(nullptr);
  painter.SetPressed(nullptr);
  painter.SetFocused(nullptr);
  if (scene) focus.Home(*scene);
}

}  // namespace numabe::scene
