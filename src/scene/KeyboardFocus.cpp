// The Tab order over the scene's painted controls and the board, and the arrow keys inside a radio
// group.
#include "scene/KeyboardFocus.h"

#include <algorithm>

namespace numabe::scene {
namespace {

bool FocusableKind(const Control& c) {
  const auto k = c.Kind();
  return k == ControlKind::Button || k == ControlKind::CheckBox || k == ControlKind::RadioButton ||
         c.TakesKeys();
}

void Collect(Control& c, std::vector<Control*>& out) {
  if (FocusableKind(c)) out.push_back(&c);
  for (Control* child : c.Children()) Collect(*child, out);
}

// The control next to index i in the given direction, among those that can take the focus now,
// wrapping around and never i itself; -1 when there is none. From i == -1 the search starts at
// the first (or the last) one.
int Step(const std::vector<Control*>& order, int i, bool forward) {
  const int n = static_cast<int>(order.size());
  if (n == 0) return -1;
  int at = i;
  if (at < 0) at = forward ? n - 1 : 0;  // so the first step lands on the first (or last) one
  for (int k = 0; k < n; ++k) {
    at = forward ? (at + 1) % n : (at + n - 1) % n;
    if (at == i) break;
    if (KeyboardFocus::CanTakeFocus(*order[at])) return at;
  }
  return -1;
}

int IndexOf(const std::vector<Control*>& order, const Control* c) {
  auto it = std::find(order.begin(), order.end(), c);
  return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

}  // namespace

std::vector<Control*> KeyboardFocus::Candidates(Scene& scene) {
  std::vector<Control*> out;
  Collect(scene.Root(), out);
  return out;
}

bool KeyboardFocus::CanTakeFocus(const Control& c) {
  if (!FocusableKind(c) || !c.AbsoluteEnabled()) return false;
  if (c.TakesKeys()) return !c.Parent() || c.Parent()->AbsoluteVisible();
  return c.AbsoluteVisible();
}

Control* KeyboardFocus::Home(Scene& scene) {
  for (Control* c : Candidates(scene)) {
    if (c->TakesKeys() && CanTakeFocus(*c)) {
      place_ = c;
      return c;
    }
  }
  return Focused(scene);
}

Control* KeyboardFocus::Focused(Scene& scene) const {
  if (!place_ || !CanTakeFocus(*place_)) return nullptr;
  // A control taken out of the window is visible by its own account; only the tree counts.
  const Control* top = place_;
  while (top->Parent()) top = top->Parent();
  return top == &scene.Root() ? place_ : nullptr;
}

Control* KeyboardFocus::Move(Scene& scene, bool forward) {
  const auto order = Candidates(scene);
  const int next = Step(order, IndexOf(order, place_), forward);
  if (next < 0) return Focused(scene);  // the only one, or none at all
  place_ = order[next];
  return place_;
}

RadioButton* KeyboardFocus::MoveInGroup(Scene& scene, bool forward) {
  auto* current = dynamic_cast<RadioButton*>(Focused(scene));
  if (!current || !current->Parent()) return nullptr;
  // The same siblings that a checked radio button unchecks.
  std::vector<Control*> mates;
  for (Control* sibling : current->Parent()->Children()) {
    auto* radio = dynamic_cast<RadioButton*>(sibling);
    if (radio && radio->GroupName == current->GroupName) mates.push_back(radio);
  }
  const int next = Step(mates, IndexOf(mates, current), forward);
  if (next < 0) return nullptr;
  place_ = mates[next];
  return static_cast<RadioButton*>(place_);
}

}  // namespace numabe::scene
