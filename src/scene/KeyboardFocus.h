// Which painted button, check box, radio button or key-taking control (the board) the keyboard acts
// on, and the Tab order.
#pragma once
#include <vector>

#include "scene/Scene.h"

namespace numabe::scene {

// The focus is a place in the scene's tree rather than a flag on a control: a focused control that
// is disabled or hidden for a while keeps its place, shows no ring and takes no keys, and the next
// Tab goes on from there. When the game enables it again, it is focused again.
class KeyboardFocus {
 public:
  // Buttons, check boxes, radio buttons and controls that take keys themselves, in tree order
  // (depth-first, back to front), whether or not they can take the focus now.
  static std::vector<Control*> Candidates(Scene& scene);
  // A control of a focusable kind that is visible and enabled with all its ancestors. A control
  // that takes keys itself needs only its parent shown: it may stay hidden until a key shows it.
  static bool CanTakeFocus(const Control& c);

  // The focused control if it can take the focus now, otherwise null. Nothing is focused until the
  // first move.
  Control* Focused(Scene& scene) const;

  // Tab (forward) or Shift+Tab: the next or previous control that can take the focus, wrapping
  // around; from nowhere the first or the last. With none that can, the focus stays where it was.
  // Returns the newly focused control or null.
  Control* Move(Scene& scene, bool forward);

  // Arrow keys on a focused radio button: the next or previous radio button of its group (same
  // parent, same group name) that can take the focus, wrapping. Returns it, or null when the
  // focus is not on a radio button or no other one of the group can take it.
  RadioButton* MoveInGroup(Scene& scene, bool forward);

  // Forgets the focus, as when another scene is shown.
  void Clear() { place_ = nullptr; }

  // Puts the focus on the first control that takes keys itself (the board) and can take the focus
  // now; with none, the focus stays where it was. Returns the focused control or null.
  Control* Home(Scene& scene);

 private:
  Control* place_ = nullptr;
};

}  // namespace numabe::scene
