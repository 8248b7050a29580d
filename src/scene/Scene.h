// Owns every control, animation and timer of one window, its virtual clock and its change count.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "scene/Animation.h"
#include "scene/Clock.h"
#include "scene/Controls.h"
#include "services/TextMetrics.h"

namespace numabe::scene {

class Scene {
 public:
  // The window is the root: a rectangle of the client size, usually with a background picture.
  Scene(float width, float height);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Rectangle& Root() { return *root_; }
  const Rectangle& Root() const { return *root_; }
  Clock& TheClock() { return clock_; }

  // Makes a control as the topmost child of parent; the scene owns it.
  template <class T, class... Args>
  T& Make(Control& parent, std::string name, Args&&... args) {
    auto obj = std::make_unique<T>(*this, std::move(name), std::forward<Args>(args)...);
    T& ref = *obj;
    ref.SetParent(&parent);
    controls_.push_back(std::move(obj));
    return ref;
  }
  // Makes an animation of target (or a timer, with the window as target); the scene owns it.
  template <class T, class Target, class... Args>
  T& MakeAnimation(Target& target, std::string name, Args&&... args) {
    auto obj = std::make_unique<T>(*this, target, std::move(name), std::forward<Args>(args)...);
    T& ref = *obj;
    animations_.push_back(std::move(obj));
    return ref;
  }
  Timer& MakeTimer(std::string name);

  // The topmost visible control at window point (x, y) that takes clicks, or null. Controls with
  // HitTest off, and disabled controls with all their children, let the click through.
  Control* ControlAt(float x, float y);
  // Delivers a click at window point (x, y) to the control there: not while the scene is held, not
  // to a disabled control, and not when it is the second click of a double click on a button (see
  // SetDoubleClickInterval). Returns the control that took it.
  Control* ClickAt(float x, float y);
  // Delivers a key's click to c (Space or Enter on the focused control): not while the scene is
  // held, not to a disabled control. Returns c when it took the click, else null.
  Control* Deliver(Control& c);
  // Delivers a key to a control that takes keys (Control::OnKey): not while the scene is held, not
  // to a disabled control. Returns whether the control used it.
  bool DeliverKey(Control& c, Key key);

  // Children double-click: a click on the same button within this many milliseconds of the clock
  // after the click that acted on it acts as nothing. The host gives its desktop's interval; 0 (the default) lets every
  // click through.
  void SetDoubleClickInterval(int64_t ms) { doubleClickMs_ = ms; }
  int64_t DoubleClickInterval() const { return doubleClickMs_; }

  // Holds the scene while the game waits for a synchronous call (speech): clicks are not acted on
  // and the clock fires nothing (see Clock::SetHeld). Holds nest.
  void Hold();
  void Release();
  bool Held() const { return holds_ > 0; }
  // The enabled control last clicked while the scene was held (by the mouse or a key), once, or
  // null; forgotten when a new hold begins. The game decides what such a click still means when the
  // wait is over; every other click of the wait is lost.
  Control* TakeHeldClick() { return std::exchange(heldClick_, nullptr); }

  // Measures texts for auto-sized controls. Without one, a plain estimate is used.
  void SetTextMetrics(ITextMetrics* metrics) { metrics_ = metrics; }
  TextSize MeasureText(const std::u16string& text, float fontSize);

  // Controls lifted by their running animations (see Animation::LiftWhileRunning), in the order
  // they were lifted. Each is drawn, with its children, after the whole tree, at the place its
  // parent gives it; in the tree walk it is passed over.
  const std::vector<Control*>& Lifted() const { return lifted_; }
  // Every visible control in the order a host draws it, back to front: the tree in z-order
  // without the lifted controls, then each lifted one (with its children) in lifting order. A
  // lifted control whose parent is hidden or out of the window is not drawn.
  std::vector<const Control*> DrawOrder() const;
  // The subtrees a host draws, back to front: the root first, then each lifted control that is
  // drawn, in lifting order. DrawOrder is these subtrees walked one after the other.
  std::vector<const Control*> DrawTops() const;
  // Whether a child is drawn in its parent's walk; a lifted one is drawn after the whole tree.
  static bool DrawnWithParent(const Control& child) { return !child.Lifted(); }
  // A click on a button's picture is a click on the button: the control a pointer on c acts on.
  static Control* ActingControl(Control* c);
  static const Control* ActingControl(const Control* c);

  // What the scene holds now, so a long session can check that nothing piles up: the controls,
  // animations and timers it owns, the controls lifted by running animations and the changed areas
  // the host has not taken yet.
  struct Holdings {
    std::size_t controls = 0, animations = 0, timers = 0, lifted = 0, changedAreas = 0;
  };
  Holdings Contents() const {
    return {controls_.size(), animations_.size(), timers_.size(), lifted_.size(), dirty_.size()};
  }

  // Grows with every visible change; a host repaints when it differs from what it painted.
  uint64_t ChangeCount() const { return changes_; }
  // A change whose place is not known: the whole window is to be painted again.
  void MarkChanged() {
    ++changes_;
    wholeDirty_ = true;
  }
  // A change of c or its children: the area they cover (with room for glow) is to be painted.
  void MarkDirty(const Control& c);

  // A window area in window coordinates.
  struct Area {
    float x = 0, y = 0, w = 0, h = 0;
  };
  // The area a host may paint for c alone (not its children) when c stands at (x, y) in the
  // window: its bounds and what reaches past them. A stretched kana without glow stays inside its
  // bounds, so a flashing one marks its own leaf only; a glow halo, a label's text overhanging the
  // side it is aligned from and a focus ring reach further. A host draws nothing of c outside it.
  static Area PaintCover(const Control& c, float x, float y);
  // Hands the host the areas changed since it last asked and forgets them. Returns true when the
  // whole window must be painted (then areas is left empty).
  bool TakeDirty(std::vector<Area>& areas);

 private:
  // Animations and timers take their creation order from here; animations lift their targets.
  friend class Animation;
  friend class Timer;
  int64_t NextSequence() { return nextSequence_++; }
  // A control lifted by several running animations stays lifted until the last one lands.
  void Lift(Control& c);
  void Drop(Control& c);

  Control* ControlAt(Control& c, float x, float y);
  void CollectDrawOrder(const Control& c, std::vector<const Control*>& out) const;
  Clock clock_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::vector<std::unique_ptr<Animation>> animations_;
  std::vector<std::unique_ptr<Timer>> timers_;
  std::unique_ptr<Rectangle> root_;
  std::vector<Control*> lifted_;
  ITextMetrics* metrics_ = nullptr;
  uint64_t changes_ = 1;
  std::vector<Area> dirty_;
  bool wholeDirty_ = true;
  int64_t nextSequence_ = 0;
  int64_t doubleClickMs_ = 0;
  const Control* lastButton_ = nullptr;  // the button clicked last, and when
  int64_t lastButtonAt_ = 0;
  int holds_ = 0;
  Control* heldClick_ = nullptr;
};

// Holds a scene for as long as it lives.
class SceneHold {
 public:
  explicit SceneHold(Scene& scene) : scene_(scene) { scene_.Hold(); }
  ~SceneHold() { scene_.Release(); }
  SceneHold(const SceneHold&) = delete;
  SceneHold& operator=(const SceneHold&) = delete;

 private:
  Scene& scene_;
};

}  // namespace numabe::scene
