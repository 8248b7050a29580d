// Walks the scene back to front and draws each control with the page's canvas primitives, with the
// desktop painter's geometry and colours, so both show the same window.
#include "web/CanvasPainter.h"

#include <algorithm>
#include <cmath>

#include "web/PageCalls.h"

namespace numabe::web {
namespace {

// Turns a scene into calls on the page's canvas. Paint takes the window size and device scale,
// clips to the areas to repaint, walks the tree from the root and then draws the lifted controls,
// which the walk leaves out. PaintTree carries position, opacity and the disabled state down from
// parent to child; ParentPlace works out the same values for a lifted control, so the two must
// stay in step. The areas, sizes and scale are set anew by each Paint and read by the methods
// below it, so these rely on Paint having run first.
constexpr double kDisabledOpacity = 0.6;
// Every glow of the game has opacity 0.9; check box and radio captions have a white halo.
constexpr float kGlowOpacity = 0.9f;
constexpr uint32_t kCaptionColour = 0xFF1A222A;
// The top byte is the alpha: 0xEB is 235 of 255, so the halo is white at about 0.92.
constexpr uint32_t kCaptionHalo = 0xEBFFFFFF;
constexpr uint32_t kToggleAccent = 0xFF2B7A3D;
constexpr uint32_t kToggleBorder = 0xFF5A6670;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kFocusRing = 0xFFFFFFFF;
constexpr uint32_t kFocusRingEdge = 0xC8101820;
constexpr float kFocusRingWidth = 2;
// Twice the width of the light ring drawn over it, so one unit of the dark edge shows on either
// side: (4 - 2) / 2.
constexpr float kFocusRingEdgeWidth = 4;

int Align(scene::TextAlign a) {
  switch (a) {
    case scene::TextAlign::Leading: return 0;
    case scene::TextAlign::Center: return 1;
    case scene::TextAlign::Trailing: return 2;
  }
  // Reached only by a value outside the enumeration, which is then centred.
  return 1;
}

bool Intersects(const scene::Scene::Area& a, const scene::Scene::Area& b) {
  // The comparisons are strict, so areas that only touch do not intersect: one from 0 with width
  // 10 and one starting at 10 share nothing.
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

std::string CanvasPainter::Source(const std::string& path, double deviceScale) {
  if (deviceScale <= 1) return path;
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  std::string twice = hasExtension ? path.substr(0, dot) + "@2x" + path.substr(dot) : path + "@2x";
  // State 1 is the one in which the painter draws a picture; in any other state the normal file is
  // used instead of the dense one.
  return numabe_picture_state(twice.c_str()) == 1 ? twice : path;
}

void CanvasPainter::Paint(const scene::Scene& scene, const std::vector<scene::Scene::Area>& areas) {
  sceneWidth_ = scene.Root().Width();
  sceneHeight_ = scene.Root().Height();
  scale_ = numabe_canvas_scale();
  areas_ = areas;
  std::vector<float> rects;
  if (areas_.empty()) {
    // The clip needs a rectangle even for a full repaint. areas_ itself stays empty, which Reaches
    // takes as a yes for every control.
    rects = {0, 0, sceneWidth_, sceneHeight_};
  } else {
    for (const auto& a : areas_) rects.insert(rects.end(), {a.x, a.y, a.w, a.h});
  }
  // Each area is four floats, so two areas give 8 values and a count of 2. The clip must be
  // matched by the unclip at the end of Paint.
  numabe_canvas_clip(rects.data(), static_cast<int>(rects.size() / 4));
  PaintTree(scene.Root(), 0, 0, 1.0, false, true);
  // These come after the whole tree and so lie above it. Each starts from its parent's place,
  // since PaintTree adds the control's own position and opacity itself.
  for (const scene::Control* c : scene.DrawTops()) {
    if (c == &scene.Root()) continue;
    float x = 0, y = 0;
    double opacity = 1;
    bool disabled = false;
    if (ParentPlace(scene, *c, x, y, opacity, disabled)) PaintTree(*c, x, y, opacity, disabled, false);
  }
  numabe_canvas_unclip();
}

// Tests the area that painting c may touch, not just its bounds, against the areas being
// repainted.
bool CanvasPainter::Reaches(const scene::Control& c, float x, float y) const {
  if (areas_.empty()) return true;
  const scene::Scene::Area cover = scene::Scene::PaintCover(c, x, y);
  return std::any_of(areas_.begin(), areas_.end(), [&](const auto& a) { return Intersects(a, cover); });
}

// Collects the ancestors from c upwards, then goes through them from the root down, because each
// one's disabled state bears on the push of the buttons below it. The values leave c itself out:
// under a panel at (10, 20) directly in the root, x and y come out as 10 and 20. When it returns
// false the outputs may be half computed and must not be used.
bool CanvasPainter::ParentPlace(const scene::Scene& scene, const scene::Control& c, float& x, float& y,
                                double& opacity, bool& disabled) const {
  std::vector<const scene::Control*> chain;
  for (const scene::Control* a = c.Parent(); a; a = a->Parent()) chain.push_back(a);
  // The last ancestor found must be this scene's root; a control detached from it, or the root
  // itself with no parent, has no place to be drawn.
  if (chain.empty() || chain.back() != &scene.Root()) return false;
  x = y = 0;
  opacity = 1;
  disabled = false;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const scene::Control& a = **it;
    if (!a.Visible()) return false;
    // The root's own position is left out because PaintTree puts the root at 0, 0.
    if (&a != &scene.Root()) {
      x += a.X();
      y += a.Y();
    }
    opacity *= a.Opacity();
    disabled = disabled || !a.Enabled();
    // The same test as pushed in PaintTree, so a lifted child of a held button moves with its
    // face.
    if (a.Kind() == scene::ControlKind::Button && !disabled && pressed_ == &a && hovered_ == &a) {
      x += 1;
      y += 1;
    }
  }
  return true;
}

void CanvasPainter::PaintTree(const scene::Control& c, float parentX, float parentY, double parentOpacity,
                              bool parentDisabled, bool isRoot) {
  if (!c.Visible()) return;
  const float x = isRoot ? 0 : parentX + c.X();
  const float y = isRoot ? 0 : parentY + c.Y();
  const double opacity = parentOpacity * c.Opacity();
  // Children multiply their opacity into this one, so nothing below a fully transparent control
  // could show and the whole branch is left.
  if (opacity <= 0) return;
  const bool disabled = parentDisabled || !c.Enabled();
  // The dimming goes into alpha only, not into the opacity handed to the children. A disabled
  // child in a disabled panel is thus drawn at 0.6, not at 0.6 * 0.6 = 0.36.
  const float alpha = static_cast<float>(opacity * (disabled ? kDisabledOpacity : 1.0));
  // Only the control's own face is skipped here. The children are walked in any case and each is
  // tested with its own cover, as a child can reach an area that its parent misses.
  if (isRoot || Reaches(c, x, y)) {
    switch (c.Kind()) {
      case scene::ControlKind::Rectangle:
        PaintRectangle(static_cast<const scene::Rectangle&>(c), x, y, isRoot, alpha);
        break;
      case scene::ControlKind::Text:
      case scene::ControlKind::Label:
        PaintText(static_cast<const scene::Text&>(c), x, y, alpha);
        break;
      case scene::ControlKind::Image:
        PaintImage(static_cast<const scene::Image&>(c), x, y, alpha);
        break;
      case scene::ControlKind::CheckBox:
      case scene::ControlKind::RadioButton:
        PaintToggle(static_cast<const scene::Toggle&>(c), x, y, disabled, alpha);
        break;
      case scene::ControlKind::GroupBox:
        PaintGroupBox(c, x, y, alpha);
        break;
      case scene::ControlKind::Button:
        break;  // its face is its picture child; the highlight goes on top below
    }
  }
  const bool isButton = c.Kind() == scene::ControlKind::Button;
  // Both pointers must match, so dragging the mouse off a held button lets its face spring back
  // while pressed_ still names it.
  const bool pushed = isButton && !disabled && pressed_ == &c && hovered_ == &c;
  const float childX = pushed ? x + 1 : x, childY = pushed ? y + 1 : y;
  for (const scene::Control* child : c.Children())
    if (scene::Scene::DrawnWithParent(*child)) PaintTree(*child, childX, childY, opacity, disabled, false);
  // Drawn after the children, or the button's picture would hide the light.
  if (isButton) PaintButtonOverlay(c, x, y, disabled, alpha);
  if (&c == focused_ && !disabled) PaintFocusRing(c, x, y, static_cast<float>(opacity));
}

void CanvasPainter::PaintRectangle(const scene::Rectangle& r, float x, float y, bool isRoot, float alpha) {
  const float w = std::max(0.0f, r.Width()), h = std::max(0.0f, r.Height());
  const std::string picture = r.Picture().empty() ? std::string() : Source(r.Picture(), scale_);
  const bool shown = !picture.empty() && numabe_picture_state(picture.c_str()) == 1;
  if (isRoot && !shown) {
    // The window without its background picture: a calm dark backdrop instead.
    numabe_canvas_fill(x, y, w, h, 0, 0xFF1F3832, alpha);
  }
  // Limits the radius to half the shorter side: a 40 by 10 rectangle asking for 8 gets 5.
  const float radius = std::min(r.CornerRadius(), std::min(w, h) / 2);
  // The fill goes under the picture and shows through its transparent parts; colour 0 means no
  // fill.
  if (r.FillColor() != 0) numabe_canvas_fill(x, y, w, h, radius, r.FillColor(), alpha);
  if (picture.empty()) return;
  if (!shown) {
    // The root has already been given its backdrop, so only other rectangles get the placeholder.
    if (!isRoot) DrawMissingPicture(x, y, w, h, r.CornerRadius(), alpha);
    return;
  }
  numabe_canvas_picture(picture.c_str(), r.FrameCount(), r.FrameIndex(), x, y, w, h, radius, alpha);
}

void CanvasPainter::PaintImage(const scene::Image& image, float x, float y, float alpha) {
  if (image.Picture().empty()) return;
  const float w = std::max(0.0f, image.Width()), h = std::max(0.0f, image.Height());
  const std::string picture = Source(image.Picture(), scale_);
  if (numabe_picture_state(picture.c_str()) != 1) {
    DrawMissingPicture(x, y, w, h, 0, alpha);
    return;
  }
  numabe_canvas_picture(picture.c_str(), 1, 0, x, y, w, h, 0, alpha);
}

void CanvasPainter::PaintText(const scene::Text& t, float x, float y, float alpha) {
  if (t.Str().empty()) return;
  const float w = std::max(0.0f, t.Width()), h = std::max(0.0f, t.Height());
  // A stretched text stays inside the area the scene repaints for it, so a change leaves nothing behind.
  const scene::Scene::Area cover = t.Stretch() ? scene::Scene::PaintCover(t, x, y) : scene::Scene::Area{};
  numabe_canvas_text(t.Str().data(), static_cast<int>(t.Str().size()), t.FontFamily().c_str(), t.FontSize(), t.Color(),
                     x, y, w, h, Align(t.HorzAlign()), Align(t.VertAlign()), t.WordWrap() ? 1 : 0,
                     t.Stretch() ? 1 : 0, t.GlowColor(), kGlowOpacity, alpha, cover.x, cover.y, cover.w, cover.h);
}

void CanvasPainter::PaintToggle(const scene::Toggle& t, float x, float y, bool disabled, float alpha) {
  const float w = std::max(0.0f, t.Width()), h = std::max(0.0f, t.Height());
  // The box follows the font size but leaves 4 units of the height free: size 16 in a height of 30
  // gives 16.8, and in a height of 12 gives 10. The inner max keeps the upper bound from falling
  // below 10, since std::clamp needs ordered bounds.
  const float side = std::clamp(t.FontSize() * 1.05f, 10.0f, std::max(10.0f, h - 4));
  const float bx = x + 4, by = y + h / 2 - side / 2;
  const bool hot = !disabled && hovered_ == &t;
  const uint32_t border = (hot || t.Checked()) ? kToggleAccent : kToggleBorder;
  const float line = std::max(1.2f, side * 0.08f);
  if (t.Kind() == scene::ControlKind::CheckBox) {
    numabe_canvas_round_rect(bx, by, side, side, side * 0.2f, t.Checked() ? kToggleAccent : kWhite, border, line,
                             alpha);
    if (t.Checked()) {
      // Three points, left, bottom and top right, given as fractions of the side so that the tick
      // scales with the box.
      const float tick[] = {bx + side * 0.22f, by + side * 0.53f, bx + side * 0.42f,
                            by + side * 0.73f, bx + side * 0.79f, by + side * 0.30f};
      numabe_canvas_polyline(tick, 3, kWhite, side * 0.14f, alpha);
    }
  } else {
    numabe_canvas_ellipse(bx + side / 2, by + side / 2, side / 2, side / 2, kWhite, border, line, alpha);
    if (t.Checked()) {
      const float dot = side * 0.27f;
      numabe_canvas_ellipse(bx + side / 2, by + side / 2, dot, dot, kToggleAccent, 0, 0, alpha);
    }
  }
  // The caption takes the width left beside the box: with x 0, width 200 and side 16.8 it starts
  // at 26.8 and has 173.2.
  const float captionX = bx + side + 6;
  const float captionW = std::max(0.0f, x + w - captionX);
  const std::u16string& caption = t.Caption();
  if (caption.empty()) return;
  numabe_canvas_text(caption.data(), static_cast<int>(caption.size()), t.FontFamily().c_str(), t.FontSize(),
                     kCaptionColour, captionX, y, captionW, h, 0, 1, 0, 0, kCaptionHalo, 1.0f, alpha, 0, 0, 0, 0);
}

void CanvasPainter::PaintGroupBox(const scene::Control& c, float x, float y, float alpha) {
  const float w = std::max(0.0f, c.Width()), h = std::max(0.0f, c.Height());
  // The inset of half a unit centres the one-unit border on 0.5, so it covers 0 to 1 and stays
  // within the control.
  numabe_canvas_round_rect(x + 0.5f, y + 0.5f, w - 1, h - 1, 6, 0x96FFFFFF, 0xD2FFFFFF, 1, alpha);
}

// Lies at the button's own place even while a push moves the children by one unit. A button held
// with the mouse elsewhere gets no light.
void CanvasPainter::PaintButtonOverlay(const scene::Control& button, float x, float y, bool disabled, float alpha) {
  const float w = button.Width(), h = button.Height();
  if (disabled || hovered_ != &button || w <= 0 || h <= 0) return;
  // A soft round light under the mouse, darker while held down: a transparent circle button.
  if (pressed_ == &button) {
    const float offsets[] = {0, 1};
    const uint32_t colours[] = {0x46000000, 0x00000000};
    numabe_canvas_radial(x, y, w, h, offsets, colours, 2, alpha);
  } else {
    // Each offset pairs with the colour at the same index; the last colour has alpha 0, so the
    // light fades out at the rim.
    const float offsets[] = {0, 0.7f, 1};
    const uint32_t colours[] = {0x78FFFFFF, 0x32FFFFFF, 0x00FFFFFF};
    numabe_canvas_radial(x, y, w, h, offsets, colours, 3, alpha);
  }
}

void CanvasPainter::PaintFocusRing(const scene::Control& c, float x, float y, float alpha) {
  // Just outside the control, but kept inside the window: the level buttons reach its right edge.
  const float edge = kFocusRingEdgeWidth / 2;
  // Half the dark edge's width, 2, is kept free at the window's border. A control at x 0 gets its
  // ring at 2 rather than -1, and one ending at the right border gets it at sceneWidth_ - 2.
  float left = std::max(x - 1, edge), top = std::max(y - 1, edge);
  float right = std::min(x + c.Width() + 1, sceneWidth_ - edge);
  float bottom = std::min(y + c.Height() + 1, sceneHeight_ - edge);
  left = std::round(left);
  top = std::round(top);
  right = std::round(right);
  bottom = std::round(bottom);
  const float w = right - left, h = bottom - top;
  // A control outside the window ends up with a tiny or negative size after the limits above, and
  // then has no ring.
  if (w < 2 || h < 2) return;
  const float radius = std::min({c.Kind() == scene::ControlKind::Button ? 10.0f : 6.0f, w / 2, h / 2});
  // The board's leaf cursor is a bolder ring of the same look, to be found at once among the leaves.
  const float bolder = c.TakesKeys() ? 1.5f : 1.0f;
  // The wide dark stroke must come first, as the light one covers its middle. A control that takes
  // keys gets widths 6 and 3 instead of 4 and 2.
  numabe_canvas_round_rect(left, top, w, h, radius, 0, kFocusRingEdge, kFocusRingEdgeWidth * bolder, alpha);
  numabe_canvas_round_rect(left, top, w, h, radius, 0, kFocusRing, kFocusRingWidth * bolder, alpha);
}

// Stands in for a picture that cannot be drawn yet or at all, with a faint bordered panel. Without
// a radius of its own it takes 15% of the shorter side, so 40 by 20 gives 3.
void CanvasPainter::DrawMissingPicture(float x, float y, float w, float h, float radius, float alpha) {
  if (w <= 0 || h <= 0) return;
  const float r = radius > 0 ? radius : std::min(w, h) * 0.15f;
  numabe_canvas_round_rect(x + 0.5f, y + 0.5f, w - 1, h - 1, r, 0x37FFFFFF, 0x6EFFFFFF, 1, alpha);
}

}  // namespace numabe::web
