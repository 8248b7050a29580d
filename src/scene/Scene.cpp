// The scene: ownership of its objects, hit-testing and text measuring.
#include "scene/Scene.h"

#include <algorithm>

#include "text/Utf.h"

namespace numabe::scene {

Scene::Scene(float width, float height) : root_(std::make_unique<Rectangle>(*this, "Form")) {
  root_->SetSize(width, height);
}

Scene::~Scene() {
  // Animations and timers unregister from the clock; destroy them before the controls they move.
  animations_.clear();
  timers_.clear();
}

Timer& Scene::MakeTimer(std::string name) {
  timers_.push_back(std::make_unique<Timer>(*this, std::move(name)));
  return *timers_.back();
}

Control* Scene::ControlAt(Control& c, float x, float y) {
  // A disabled control and everything in it are passed over, so the click reaches what lies below.
  if (!c.Visible() || !c.Enabled()) return nullptr;
  const auto& kids = c.Children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    if (Control* hit = ControlAt(**it, x - c.X(), y - c.Y())) return hit;
  }
  bool inside = x >= c.X() && y >= c.Y() && x < c.X() + c.Width() && y < c.Y() + c.Height();
  return (inside && c.HitTest()) ? &c : nullptr;
}

Control* Scene::ControlAt(float x, float y) {
  // The root's own position is the window's origin.
  for (auto it = root_->Children().rbegin(); it != root_->Children().rend(); ++it) {
    if (Control* hit = ControlAt(**it, x, y)) return hit;
  }
  return nullptr;
}

Control* Scene::ActingControl(Control* c) {
  if (c && c->Kind() == ControlKind::Image && c->Parent() && c->Parent()->Kind() == ControlKind::Button) return c->Parent();
  return c;
}

const Control* Scene::ActingControl(const Control* c) { return ActingControl(const_cast<Control*>(c)); }

Control* Scene::ClickAt(float x, float y) {
  Control* c = ControlAt(x, y);
  if (!c || !c->AbsoluteEnabled()) return nullptr;
  c = ActingControl(c);
  if (!c->AbsoluteEnabled()) return nullptr;
  if (Held()) {
    heldClick_ = c;
    return nullptr;
  }
  if (c->Kind() == ControlKind::Button) {
    const int64_t now = clock_.Now();
    // The interval counts from the click that acted, so a quick run of clicks acts once.
    if (lastButton_ == c && now - lastButtonAt_ < doubleClickMs_) return nullptr;
    lastButton_ = c;
    lastButtonAt_ = now;
  } else {
    lastButton_ = nullptr;
  }
  c->Click();
  return c;
}

Control* Scene::Deliver(Control& c) {
  if (!c.AbsoluteEnabled()) return nullptr;
  if (Held()) {
    heldClick_ = &c;
    return nullptr;
  }
  c.Click();
  return &c;
}

bool Scene::DeliverKey(Control& c, Key key) {
  if (Held() || !c.OnKey || !c.AbsoluteEnabled()) return false;
  return c.OnKey(c, key);
}

void Scene::Hold() {
  if (holds_++ > 0) return;
  clock_.SetHeld(true);
  heldClick_ = nullptr;
}

void Scene::Release() {
  if (holds_ > 0 && --holds_ == 0) clock_.SetHeld(false);
}

void Scene::Lift(Control& c) {
  if (c.lifts_++ > 0) return;
  lifted_.push_back(&c);
  MarkDirty(c);
}

void Scene::Drop(Control& c) {
  if (c.lifts_ == 0 || --c.lifts_ > 0) return;
  lifted_.erase(std::remove(lifted_.begin(), lifted_.end(), &c), lifted_.end());
  MarkDirty(c);
}

namespace {

// Room around a control for what is drawn beyond its bounds: glow halos, the focus ring, a
// check box's caption.
constexpr float kPaintMargin = 12;
// Room around anything else: edges antialiased across a pixel that the bounds only partly cover.
constexpr float kEdgeMargin = 1;
// Past this many separate areas one repaint of the whole window is cheaper than the bookkeeping.
constexpr size_t kMostAreas = 48;

void Include(Scene::Area& box, const Scene::Area& more) {
  const float right = std::max(box.x + box.w, more.x + more.w);
  const float bottom = std::max(box.y + box.h, more.y + more.h);
  box.x = std::min(box.x, more.x);
  box.y = std::min(box.y, more.y);
  box.w = right - box.x;
  box.h = bottom - box.y;
}

// The area c and its children cover, c standing at (x, y) in the window.
void Cover(const Control& c, float x, float y, Scene::Area& box) {
  Include(box, Scene::PaintCover(c, x, y));
  for (const Control* child : c.Children()) Cover(*child, x + child->X(), y + child->Y(), box);
}

}  // namespace

Scene::Area Scene::PaintCover(const Control& c, float x, float y) {
  float w = std::max(0.0f, c.Width());
  const float h = std::max(0.0f, c.Height());
  float left = x;
  float margin = kEdgeMargin;
  switch (c.Kind()) {
    case ControlKind::Text:
    case ControlKind::Label: {
      const auto& t = static_cast<const Text&>(c);
      if (t.GlowColor() != 0) margin = kPaintMargin;
      if (!t.Stretch()) {
        // Laid-out text may reach past its bounds on the side it is aligned from, and below
        // them when it wraps.
        left -= w;
        w *= 3;
        margin = kPaintMargin;
      }
      break;
    }
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
      margin = kPaintMargin;
      break;
    case ControlKind::Rectangle:
    case ControlKind::Image:
    case ControlKind::GroupBox:
      break;
  }
  // A control played with the keys (the leaf cursor) is shown by the focus ring around it alone.
  if (c.TakesKeys()) margin = kPaintMargin;
  return {left - margin, y - margin, w + 2 * margin, h + 2 * margin};
}

void Scene::MarkDirty(const Control& c) {
  ++changes_;
  if (wholeDirty_) return;
  // Only a control in the window's tree has a place on screen; the root is the whole window.
  const Control* top = &c;
  while (top->Parent()) top = top->Parent();
  if (top != root_.get()) return;
  if (&c == root_.get()) {
    MarkChanged();
    return;
  }
  Area box = PaintCover(c, c.AbsoluteX(), c.AbsoluteY());
  Cover(c, c.AbsoluteX(), c.AbsoluteY(), box);
  if (dirty_.size() >= kMostAreas) {
    MarkChanged();
    dirty_.clear();
    return;
  }
  dirty_.push_back(box);
}

bool Scene::TakeDirty(std::vector<Area>& areas) {
  areas.clear();
  const bool whole = wholeDirty_;
  if (!whole) areas.swap(dirty_);
  dirty_.clear();
  wholeDirty_ = false;
  return whole;
}

void Scene::CollectDrawOrder(const Control& c, std::vector<const Control*>& out) const {
  if (!c.Visible()) return;
  out.push_back(&c);
  for (const Control* child : c.Children())
    if (DrawnWithParent(*child)) CollectDrawOrder(*child, out);
}

std::vector<const Control*> Scene::DrawTops() const {
  std::vector<const Control*> tops{root_.get()};
  for (const Control* c : lifted_) {
    // Drawn only where its parent shows: every ancestor visible, up to this window's root.
    const Control* top = c;
    while (top->Parent()) top = top->Parent();
    if (top == root_.get() && c != top && c->Parent()->AbsoluteVisible()) tops.push_back(c);
  }
  return tops;
}

std::vector<const Control*> Scene::DrawOrder() const {
  std::vector<const Control*> out;
  for (const Control* top : DrawTops()) CollectDrawOrder(*top, out);
  return out;
}

TextSize Scene::MeasureText(const std::u16string& text, float fontSize) {
  if (metrics_) return metrics_->Measure(text, fontSize);
  // Estimate: Japanese glyphs are square, Latin ones about half as wide.
  float w = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t ch = text[i];
    // The second half of a surrogate pair is part of the glyph already counted.
    if (ch >= 0xDC00 && ch <= 0xDFFF && i > 0 && text[i - 1] >= 0xD800 && text[i - 1] <= 0xDBFF) continue;
    w += ch < 0x100 ? fontSize * 0.55f : fontSize;
  }
  return {text.empty() ? 0 : w, fontSize * 1.35f};
}

}  // namespace numabe::scene
