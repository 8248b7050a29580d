// Controls of the scene: geometry, visibility, the tree, and what a click does to each kind.
#include "scene/Controls.h"

#include <algorithm>

#include "scene/Scene.h"

namespace numabe::scene {

// Keeps the state of the controls and tells the scene when something must be repainted. Most
// setters compare with the stored value first, so repeating a value costs no repaint. Where the
// covered area may change, Moving marks the control before the change and Changed marks it after,
// so that both the old and the new place are painted. Position, visibility, enabling and opacity
// are stored relative to the parent and combined up the tree on each read. A click on a check box
// or radio button changes its state first and then raises OnClick.
Control::Control(Scene& scene, ControlKind kind, std::string name)
    : scene_(scene), kind_(kind), name_(std::move(name)) {}

void Control::Changed() { scene_.MarkDirty(*this); }
void Control::Moving() { scene_.MarkDirty(*this); }

void Control::SetParent(Control* parent) {
  // Re-setting the parent must not reorder the siblings, and a control inside its own subtree
  // would make every walk up the tree endless.
  if (parent == parent_) return;
  // The walk starts at the new parent itself, so making a control its own parent is refused too. A
  // refusal leaves the tree as it was.
  for (Control* p = parent; p; p = p->parent_)
    if (p == this) return;
  if (parent_) {
    // Must come before the control leaves its siblings, while its absolute position still counts
    // from the old parent.
    Moving();
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  Changed();
}

void Control::BringToFront() {
  // A control with a parent is always among that parent's children, so back() never meets an empty
  // list. The last child counts as the front one.
  if (!parent_ || parent_->children_.back() == this) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  siblings.push_back(this);
  Changed();
}

void Control::SetX(float x) {
  if (x_ != x) { Moving(); x_ = x; Changed(); }
}
void Control::SetY(float y) {
  if (y_ != y) { Moving(); y_ = y; Changed(); }
}
void Control::SetPosition(float x, float y) {
  SetX(x);
  SetY(y);
}
void Control::SetWidth(float w) {
  if (w_ != w) { Moving(); w_ = w; Changed(); }
}
void Control::SetHeight(float h) {
  if (h_ != h) { Moving(); h_ = h; Changed(); }
}
void Control::SetSize(float w, float h) {
  SetWidth(w);
  SetHeight(h);
}
void Control::SetBounds(float x, float y, float w, float h) {
  SetPosition(x, y);
  SetSize(w, h);
}

float Control::AbsoluteX() const { return x_ + (parent_ ? parent_->AbsoluteX() : 0); }
float Control::AbsoluteY() const { return y_ + (parent_ ? parent_->AbsoluteY() : 0); }

void Control::SetVisible(bool v) {
  if (visible_ != v) { Moving(); visible_ = v; Changed(); }
}
bool Control::AbsoluteVisible() const { return visible_ && (!parent_ || parent_->AbsoluteVisible()); }

void Control::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  Changed();
  // Raised after the flag is stored, so the handler sees the new state. Children get no event of
  // their own, though AbsoluteEnabled changes for them.
  if (OnEnabledChange) OnEnabledChange(*this);
}
bool Control::AbsoluteEnabled() const { return enabled_ && (!parent_ || parent_->AbsoluteEnabled()); }

void Control::SetOpacity(float o) {
  // Clamping before the comparison means that 1.5 on an already opaque control changes nothing.
  o = std::clamp(o, 0.0f, 1.0f);
  if (opacity_ != o) { opacity_ = o; Changed(); }
}
// Opacities multiply: 0.5 inside a parent at 0.5 gives 0.25.
float Control::AbsoluteOpacity() const { return opacity_ * (parent_ ? parent_->AbsoluteOpacity() : 1.0f); }

void Control::Click() {
  if (OnClick) OnClick(*this);
}

void Rectangle::SetFillColor(Argb c) {
  if (fill_ != c) { fill_ = c; Changed(); }
}
void Rectangle::SetCornerRadius(float r) {
  if (radius_ != r) { radius_ = r; Changed(); }
}
void Rectangle::SetPicture(std::string path) {
  if (picture_ != path) { picture_ = std::move(path); Changed(); }
}
void Rectangle::SetFrameCount(int n) {
  n = std::max(1, n);
  // The current frame is pulled back into the shorter strip: at index 4, a cut to 3 frames leaves
  // index 2.
  if (frames_ != n) { frames_ = n; frame_ = std::min(frame_, n - 1); Changed(); }
}
void Rectangle::SetFrameIndex(int i) {
  i = std::clamp(i, 0, frames_ - 1);
  if (frame_ != i) { frame_ = i; Changed(); }
}

Text::Text(Scene& scene, std::string name, ControlKind kind) : Control(scene, kind, std::move(name)) {
  if (kind == ControlKind::Label) {
    align_ = TextAlign::Trailing;
    SetHitTest(false);
  }
}

void Text::Fit() {
  // Without auto-size the width and height stay as they were last set, so switching it off keeps
  // the last measured size.
  if (!autoSize_) return;
  TextSize s = OwnerScene().MeasureText(text_, fontSize_);
  SetSize(s.width, s.height);
}

void Text::SetText(std::u16string t) {
  if (text_ != t) { text_ = std::move(t); Changed(); }
  // Runs even for unchanged text, so an auto-sized text whose size was set by hand returns to its
  // measured size.
  Fit();
}
void Text::SetColor(Argb c) {
  if (color_ != c) { color_ = c; Changed(); }
}
void Text::SetFontSize(float s) {
  if (fontSize_ != s) { fontSize_ = s; Changed(); }
  Fit();
}
void Text::SetFontFamily(std::string f) {
  if (family_ != f) { family_ = std::move(f); Changed(); }
  Fit();
}
void Text::SetAutoSize(bool a) {
  autoSize_ = a;
  Fit();
}
// Both may shrink the area the text is painted in: the area it covered before is marked too.
void Text::SetStretch(bool s) {
  if (stretch_ != s) { Moving(); stretch_ = s; Changed(); }
}
void Text::SetWordWrap(bool w) {
  if (wordWrap_ != w) { wordWrap_ = w; Changed(); }
}
void Text::SetHorzAlign(TextAlign a) {
  if (align_ != a) { align_ = a; Changed(); }
}
void Text::SetVertAlign(TextAlign a) {
  if (valign_ != a) { valign_ = a; Changed(); }
}
void Text::SetGlowColor(Argb g) {
  if (glow_ != g) { Moving(); glow_ = g; Changed(); }
}

void Image::SetPicture(std::string path) {
  if (picture_ != path) { picture_ = std::move(path); Changed(); }
}

Toggle::Toggle(Scene& scene, ControlKind kind, std::string name) : Control(scene, kind, std::move(name)) {}

void Toggle::SetCaption(std::u16string c) {
  if (caption_ != c) { caption_ = std::move(c); Changed(); }
}
void Toggle::SetFontSize(float s) {
  if (fontSize_ != s) { fontSize_ = s; Changed(); }
}
void Toggle::SetFontFamily(std::string f) {
  if (family_ != f) { family_ = std::move(f); Changed(); }
}
void Toggle::SetCheckedSilently(bool c) {
  if (checked_ != c) { checked_ = c; Changed(); }
}
void Toggle::SetChecked(bool c) {
  if (checked_ == c) return;
  // The new state is in place before OnChange runs, so a handler that sets the same value again
  // returns early instead of recursing.
  SetCheckedSilently(c);
  if (OnChange) OnChange(*this);
}

void CheckBox::Click() {
  SetChecked(!Checked());
  Control::Click();
}

void RadioButton::SetChecked(bool c) {
  if (Checked() == c) return;
  SetCheckedSilently(c);
  // The whole group is settled before any handler runs, so no handler is first called with two
  // buttons checked. It also keeps handlers, which may alter the tree, out of the loop over the
  // children.
  std::vector<RadioButton*> unchecked;
  if (c && Parent()) {
    for (Control* sibling : Parent()->Children()) {
      auto* other = dynamic_cast<RadioButton*>(sibling);
      // A group is the radio buttons under one parent with the same GroupName; equal names under
      // different parents do not affect each other.
      if (other && other != this && other->GroupName == GroupName && other->Checked()) {
        other->SetCheckedSilently(false);
        unchecked.push_back(other);
      }
    }
  }
  // A handler may change the group again; a button it has already changed back is not reported
  // a second time with a state it no longer has.
  for (RadioButton* other : unchecked)
    if (!other->Checked() && other->OnChange) other->OnChange(*other);
  // The button's own event comes last, and is dropped if a handler above has already reversed its
  // state.
  if (Checked() == c && OnChange) OnChange(*this);
}

void RadioButton::Click() {
  // Clicking a checked button leaves it checked and raises no OnChange, but OnClick still follows.
  SetChecked(true);
  Control::Click();
}

}  // namespace numabe::scene
