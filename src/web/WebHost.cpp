// The browser host's loop: page time into the virtual clock, pointer and keys into control clicks,
// the scene onto the canvas, and the last word on errors that escape the game's handlers.
#include "web/WebHost.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "web/PageCalls.h"

namespace numabe::web {

// Each turn waits for the page, hands queued events to Handle, advances the scene's clock with
// Tick and paints through PaintIfChanged. Pointer and key events become clicks or keys on scene
// controls, run under the guard, while dialog answers go into a queue that the waiting dialog
// empties after its own Turn. Handlers may therefore turn this loop again from inside it, so state
// such as the pressed control is cleared before a handler starts. SetScene must come first:
// without a scene, ticks, painting and input do nothing.
void WebHost::SetScene(scene::Scene* scene) {
  scene_ = scene;
  scene::ResetForScene(scene_, pressed_, focus_, painter_);
  wholeDirty_ = true;
  if (scene_) lastTickMs_ = numabe_now();
}

bool WebHost::RunHandler(const std::function<void()>& f) { return guard_.Run(f); }

void WebHost::Run() {
  for (;;) Turn(-1, true);
}

void WebHost::Turn(double maxWaitMs, bool idle) {
  double wait = -1;
  // While an error is being reported Tick leaves the clock alone, so a change already due would
  // stay due and ask for a frame on every turn; the wait is then for an event or the caller's
  // limit.
  if (scene_ && !guard_.Reporting()) {
    auto& clock = scene_->TheClock();
    const int64_t due = clock.NextChangeDue();
    if (due >= 0) wait = due <= clock.Now() ? 0 : static_cast<double>(due - clock.Now());
  }
  // The limit only shortens the wait: with 4, a change due in 250 ms waits 4, one due in 2 ms
  // waits 2, and one due now keeps 0. A limit of 0 becomes 1, because 0 would mean the next
  // animation frame.
  if (maxWaitMs >= 0 && (wait < 0 || maxWaitMs < wait)) wait = std::max(1.0, maxWaitMs);
  idle_ = idle;
  WaitForPage(wait);
  // Cleared before any event is handled, since a handler started below is no longer idle time.
  idle_ = false;
  double v[4];
  for (int kind; (kind = numabe_take_event(v)) != 0;) Handle(static_cast<EventKind>(kind), v);
  Tick();
  PaintIfChanged();
}

void WebHost::DeliverHeldInput() {
  double v[4];
  for (int kind; (kind = numabe_take_input_event(v)) != 0;) Handle(static_cast<EventKind>(kind), v);
}

WebHost::DialogEvent WebHost::TakeDialogEvent() {
  // An empty queue gives kind None, which ends the caller's draining loop.
  if (dialogEvents_.empty()) return {};
  DialogEvent e = dialogEvents_.front();
  dialogEvents_.erase(dialogEvents_.begin());
  return e;
}

void WebHost::Tick() {
  const double now = numabe_now();
  double lapse = std::max(0.0, now - lastTickMs_);
  if (!scene_ || guard_.Reporting()) return;
  // Whole milliseconds are taken; the rest waits for the next tick.
  auto ms = static_cast<int64_t>(lapse);
  // Moves on by the whole milliseconds only: a lapse of 16.7 hands 16 to the clock and leaves 0.7
  // to be counted next time, so fractions are not lost.
  lastTickMs_ += static_cast<double>(ms);
  scene::StepClock(scene_->TheClock(), ms, guard_);
}

void WebHost::SkipTime(int ms) {
  if (!scene_ || ms <= 0) return;
  scene_->TheClock().Skip(ms);
  // Keeps the slept time from being counted again by Tick. The limit at the present stops the last
  // tick from lying in the future when the page's clock shows slightly less than ms.
  lastTickMs_ = std::min(lastTickMs_ + ms, numabe_now());
}

void WebHost::Repaint() { wholeDirty_ = true; }

void WebHost::PaintIfChanged() {
  if (!scene_) return;
  if (numabe_canvas_fit(scene_->Root().Width(), scene_->Root().Height())) wholeDirty_ = true;
  const bool changed = scene_->ChangeCount() != paintedChanges_;
  if (!changed && !wholeDirty_) return;
  paintedChanges_ = scene_->ChangeCount();
  // TakeDirty stands first so that it runs even when everything is painted anyway; after || it
  // could be skipped, leaving old areas for a later paint.
  const bool whole = scene_->TakeDirty(areas_) || wholeDirty_;
  wholeDirty_ = false;
  if (!whole && areas_.empty()) return;  // the change lies outside the window
  // Asked afresh: the game may have disabled or hidden the focused control since the last paint.
  painter_.SetFocused(focus_.Focused(*scene_));
  // An empty list stands for the whole scene here; the case of no areas and no whole paint has
  // already returned.
  if (whole) areas_.clear();
  painter_.Paint(*scene_, areas_);
}

void WebHost::Handle(EventKind kind, const double* v) {
  const auto x = static_cast<float>(v[0]), y = static_cast<float>(v[1]);
  switch (kind) {
    case EventKind::PointerDown: PointerDown(x, y, v[2] != 0); break;
    case EventKind::PointerUp: PointerUp(x, y); break;
    case EventKind::PointerMove: Hover(x, y); break;
    case EventKind::PointerLeave:
      if (painter_.Hovered()) {
        painter_.SetHovered(nullptr);
        Repaint();
      }
      break;
    case EventKind::Key: Key(static_cast<PageKey>(static_cast<int>(v[0])), v[1] != 0, v[2] != 0); break;
    case EventKind::Resize:
    case EventKind::PictureLoaded: Repaint(); break;
    case EventKind::Hidden:
      // An open dialog waits in a nested Turn, possibly inside a handler, so the hidden handler is
      // not started on top of it.
      if (onHidden_ && numabe_dialog_showing() == 0) RunHandler(onHidden_);
      break;
    case EventKind::DialogAnswer:
    case EventKind::EditorOk:
    case EventKind::EditorCancel:
    case EventKind::ZukanChoose:
    case EventKind::ZukanSaveFiles:
    case EventKind::ZukanReadFiles:
    case EventKind::ZukanClose: dialogEvents_.push_back({kind, static_cast<int>(v[0])}); break;
    case EventKind::None: break;
  }
}

const scene::Control* WebHost::ControlAt(float x, float y) const {
  if (!scene_ || x < 0 || y < 0 || x >= scene_->Root().Width() || y >= scene_->Root().Height()) return nullptr;
  return scene_->ControlAt(x, y);
}

const scene::Control* WebHost::Actor(float x, float y) const { return scene::Scene::ActingControl(ControlAt(x, y)); }

void WebHost::Hover(float x, float y) {
  const scene::Control* actor = Actor(x, y);
  // Only controls that look different under the mouse are tracked.
  if (actor && actor->Kind() != scene::ControlKind::Button && actor->Kind() != scene::ControlKind::CheckBox &&
      actor->Kind() != scene::ControlKind::RadioButton)
    actor = nullptr;
  if (actor != painter_.Hovered()) {
    painter_.SetHovered(actor);
    Repaint();
  }
}

void WebHost::PointerDown(float x, float y, bool mouse) {
  if (!scene_) return;
  pressX_ = x;
  pressY_ = y;
  // Keeps the control actually hit, while the painter gets the one it acts for: pressing a
  // button's picture stores the picture but shows the button pressed.
  pressed_ = ControlAt(x, y);
  painter_.SetPressed(Actor(x, y));
  if (mouse) Hover(x, y);
  Repaint();
}

void WebHost::PointerUp(float x, float y) {
  const scene::Control* pressed = pressed_;
  pressed_ = nullptr;
  painter_.SetPressed(nullptr);
  Repaint();
  // A click needs press and release on the same control; sliding off before letting go cancels it.
  if (!pressed || !scene_ || ControlAt(x, y) != pressed) return;
  // The clock comes up to now first, so whatever the click starts starts at the page's time.
  const std::vector<std::string> face = scene::FaceOf(Actor(pressX_, pressY_));
  Tick();
  // The tick may have changed what stands at the pressed point; the click is dropped if its face
  // is no longer the one the player pressed.
  if (scene::FaceOf(Actor(pressX_, pressY_)) != face) return;
  RunHandler([&] { scene_->ClickAt(pressX_, pressY_); });
  PaintIfChanged();
}

void WebHost::FocusHome() {
  if (!scene_) return;
  focus_.Home(*scene_);
  Repaint();
}

void WebHost::Key(PageKey key, bool repeat, bool shift) {
  if (!scene_) return;
  // Tab comes before the check for a held scene, so the focus can still move during a hold.
  if (key == PageKey::Tab) {
    const scene::Control* before = focus_.Focused(*scene_);
    if (focus_.Move(*scene_, !shift) != before) Repaint();
    return;
  }
  if (scene_->Held()) return;
  if (scene::Control* board = focus_.Focused(*scene_); board && board->TakesKeys()) {
    std::optional<scene::Key> k;
    switch (key) {
      case PageKey::Up: k = scene::Key::Up; break;
      case PageKey::Down: k = scene::Key::Down; break;
      case PageKey::Left: k = scene::Key::Left; break;
      case PageKey::Right: k = scene::Key::Right; break;
      case PageKey::Activate: k = scene::Key::Activate; break;
      case PageKey::Tab: break;
    }
    // A held arrow keeps moving the cursor; a held Space or Enter clicks once, as a held mouse
    // button does.
    if (k && (*k != scene::Key::Activate || !repeat)) DeliverKey(*board, *k);
    return;
  }
  switch (key) {
    case PageKey::Activate:
      if (focus_.Focused(*scene_) && !repeat) ActivateFocused();
      return;
    case PageKey::Up:
    case PageKey::Left:
    case PageKey::Down:
    case PageKey::Right: {
      const bool forward = key == PageKey::Down || key == PageKey::Right;
      // In a radio group the arrow moves to the neighbouring button and selects it.
      if (!focus_.MoveInGroup(*scene_, forward)) return;
      Repaint();
      ActivateFocused();
      return;
    }
    case PageKey::Tab: return;
  }
}

void WebHost::ActivateFocused() {
  const scene::Control* focused = focus_.Focused(*scene_);
  const std::vector<std::string> face = scene::FaceOf(focused);
  Tick();
  RunHandler([&] {
    // Focus is looked up again because the tick may have moved it or changed the control; the
    // click goes out only if control and face are both unchanged.
    scene::Control* c = focus_.Focused(*scene_);
    if (c && c == focused && scene::FaceOf(c) == face) scene_->Deliver(*c);
  });
  PaintIfChanged();
}

void WebHost::DeliverKey(scene::Control& c, scene::Key key) {
  Tick();
  // The tick can take the focus away from c, and the key is then dropped instead of reaching a
  // control that no longer has it.
  if (focus_.Focused(*scene_) != &c) return;
  RunHandler([&] { scene_->DeliverKey(c, key); });
  PaintIfChanged();
}

}  // namespace numabe::web
