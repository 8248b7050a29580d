// The browser host's event loop: the page's clock into the scene's virtual clock, pointer and keys
// into control clicks, and the scene onto the canvas, painting only what changed and only when due.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "scene/HostStep.h"
#include "scene/KeyboardFocus.h"
#include "scene/Scene.h"
#include "web/CanvasPainter.h"
#include "web/WebEvent.h"

namespace numabe::web {

class WebHost {
 public:
  // Shows what escaped a game event handler (a message over the canvas).
  using ErrorReport = std::function<void(const std::string& what)>;

  // Shows scene and drives its clock from now on.
  void SetScene(scene::Scene* scene);
  scene::Scene* CurrentScene() const { return scene_; }
  void SetErrorReport(ErrorReport report) { guard_.SetReport(std::move(report)); }
  // Runs when the page is hidden (the game saves: a tablet may close the tab without asking).
  void SetOnHidden(std::function<void()> onHidden) { onHidden_ = std::move(onHidden); }

  // Runs the game until the page goes: waits for what is due, handles the page's events, paints.
  [[noreturn]] void Run();
  // One turn of the loop: waits until the page has an event, the scene's next visible change is
  // due (the next animation frame while something moves smoothly) or maxWaitMs have passed (never,
  // when negative); then handles the events, advances the clock and paints what changed. Idle, it
  // waits for an event alone: no frame is drawn. Dialogs turn it while they wait for their answer.
  void Turn(double maxWaitMs = -1) { Turn(maxWaitMs, false); }
  // The host waits for the page in its own loop: no handler of the game is under way (none saves,
  // speaks, sleeps or shows a dialog), so a click the page queues now is handled as it comes. Inside
  // a handler the game may hold the scene at any moment, and a click given then would be dropped.
  bool Idle() const { return idle_; }

  // The answer of a dialog of the page, taken from the event queue by Turn; cleared when taken.
  struct DialogEvent {
    EventKind kind = EventKind::None;
    int value = 0;
  };
  DialogEvent TakeDialogEvent();

  // Advances the scene's clock by the page's time since the last tick, at most 100 ms at once:
  // longer means the engine or the page was held (speech, a tab in the background), and what fell
  // due meanwhile fires once and late instead of in a burst.
  void Tick();
  // The engine was blocked for ms (a sleep): the clock jumps over it without firing anything.
  void SkipTime(int ms);
  // Paints what changed since the last paint.
  void PaintIfChanged();

  // The game waits under a held scene (speech, the playback's standstill): the clicks and keys the
  // page queued meanwhile go to the held scene now, which keeps only what a stop needs
  // (Scene::TakeHeldClick) and acts on none of them; the page's other events stay queued.
  void DeliverHeldInput();

  // Runs f as an event handler: what escapes it is reported and the game goes on. False when it threw.
  bool RunHandler(const std::function<void()>& f);

  // A dialog over the canvas has closed: the keyboard goes back to the board.
  void FocusHome();
  const scene::Control* FocusedControl() const { return scene_ ? focus_.Focused(*scene_) : nullptr; }
  CanvasPainter& Painter() { return painter_; }

 private:
  // idle: the turn of the host's own loop (Run), not one a handler asked for.
  void Turn(double maxWaitMs, bool idle);
  void Handle(EventKind kind, const double* v);
  void PointerDown(float x, float y, bool mouse);
  void PointerUp(float x, float y);
  void Hover(float x, float y);
  void Key(PageKey key, bool repeat, bool shift);
  const scene::Control* ControlAt(float x, float y) const;
  // What a pointer at (x, y) acts on: a button's picture stands for the button.
  const scene::Control* Actor(float x, float y) const;
  void Repaint();
  void ActivateFocused();
  void DeliverKey(scene::Control& c, scene::Key key);

  scene::Scene* scene_ = nullptr;
  CanvasPainter painter_;
  scene::KeyboardFocus focus_;
  std::function<void()> onHidden_;
  std::vector<scene::Scene::Area> areas_;
  std::vector<DialogEvent> dialogEvents_;
  double lastTickMs_ = 0;
  uint64_t paintedChanges_ = 0;
  bool wholeDirty_ = true;
  bool idle_ = false;
  scene::HandlerGuard guard_;
  const scene::Control* pressed_ = nullptr;
  float pressX_ = 0, pressY_ = 0;
};

}  // namespace numabe::web
