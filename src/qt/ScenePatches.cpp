// Small frames copied from patches of the pictures and fills they show, kept by the look of every
// picture and fill that reaches them, with only their texts drawn over: the snail crawling at rest
// costs one copy a frame, a flashing kana one copy and its tint.
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "qt/DevicePixels.h"
#include "qt/ScenePainter.h"

namespace numabe::qt {
namespace {

// The share of the scene an area must cover to be worth a patch: a third of a leaf of the
// title's 3 x 3 board does, a leaf of the 9 x 9 board does not.
constexpr int64_t kSmallestPatchShare = 60;

template <class T>
void Append(std::string& look, const T& value) {
  look.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void Append(std::string& look, const std::string& text) {
  Append(look, text.size());
  look += text;
}

QRect CoverDevice(const QTransform& toDevice, const scene::Control& c, QPointF origin) {
  const scene::Scene::Area a =
      scene::Scene::PaintCover(c, static_cast<float>(origin.x()), static_cast<float>(origin.y()));
  return DeviceRect(toDevice, QRectF(a.x, a.y, a.w, a.h));
}

}  // namespace

QRegion ScenePainter::PaintPatches(QPainter& painter, const scene::Scene& scene, std::vector<QRectF>& overTexts) {
  // A patch replaces the window's pixels outright, so only a scene whose background covers them
  // with opaque pixels qualifies; a control in flight is drawn apart from the tree, so its frames
  // are painted straight.
  const scene::Rectangle& root = scene.Root();
  if (!scene.Lifted().empty() || !root.Visible() || root.Opacity() < 1 || root.Picture().empty()) return {};
  const QImage* background =
      pictures_.Frame(Source(root.Picture(), DeviceScale(toDevice_)), root.FrameCount(), root.FrameIndex());
  if (!background || background->hasAlphaChannel()) return {};
  // Made in the window's own format, so blending into the patch gives the window's own pixels.
  const QPaintDevice* target = painter.paintEngine() ? painter.paintEngine()->paintDevice() : painter.device();
  if (!target || target->devType() != QInternal::Image) return {};
  const QImage::Format format = static_cast<const QImage*>(target)->format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) return {};

  const QRect sceneDevice = DeviceRect(toDevice_, window_);
  const QTransform back = toDevice_.inverted();
  const std::vector<QRectF> areas = areas_;
  std::vector<QRectF> left;
  QRegion patched;
  std::string look;
  for (const QRectF& area : areas) {
    // A device pixel more all round than the area, for the rounding of the window's clip.
    const QRect device = DeviceRect(toDevice_, area).adjusted(-1, -1, 1, 1) & sceneDevice;
    look.clear();
    Append(look, device);
    Append(look, toDevice_.m11());
    Append(look, toDevice_.m22());
    Append(look, toDevice_.dx());
    Append(look, toDevice_.dy());
    Append(look, format);
    PatchWalk walk;
    // A small area (a leaf of a large board) costs less to blend afresh than to walk the scene
    // for its look and then again for its texts.
    const bool large = static_cast<int64_t>(device.width()) * device.height() * kSmallestPatchShare >=
                       static_cast<int64_t>(sceneDevice.width()) * sceneDevice.height();
    if (!large || !PatchLook(root, QPointF(0, 0), 1.0, false, true, device, look, walk) ||
        walk.pictureOverText) {
      left.push_back(area);
      continue;
    }
    const QImage* patch = patches_.Find(look);
    if (patch) {
      ++patchesReused_;
    } else if (!seen_.Find(look)) {
      // A look met once may never come back (the title's kana eaten one by one): it is painted
      // straight, and kept as a patch only when it comes again, as a strip's frames and a
      // flash's steps do.
      seen_.Insert(look, true, 1);
      left.push_back(area);
      continue;
    } else {
      QImage made(device.size(), format);
      {
        // The window painter's own map onto the device, with the patch's corner at the origin.
        QPainter q(&made);
        q.setRenderHints(painter.renderHints());
        q.setWindow(device);
        q.setViewport(QRect(QPoint(0, 0), device.size()));
        q.setWorldTransform(toDevice_);
        std::vector<QRectF> only{back.mapRect(QRectF(device))};
        std::swap(only, areas_);
        pass_ = Pass::Pictures;
        PaintTree(q, root, QPointF(0, 0), 1.0, false, true);
        pass_ = Pass::All;
        std::swap(only, areas_);
      }
      ++patchesMade_;
      const size_t cost = std::max<size_t>(1, static_cast<size_t>(made.width()) * made.height());
      patch = &patches_.Insert(look, std::move(made), cost);
    }
    painter.save();
    painter.setOpacity(1);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    DrawDevicePixels(painter, device.topLeft(), *patch);
    painter.restore();
    patched += device;
    if (walk.texts) overTexts.push_back(area);
  }
  areas_ = std::move(left);
  return patched;
}

bool ScenePainter::PatchLook(const scene::Control& c, QPointF parentOrigin, double parentOpacity,
                             bool parentDisabled, bool isRoot, const QRect& device, std::string& look,
                             PatchWalk& walk) {
  // The same walk as PaintTree's.
  if (!c.Visible()) return true;
  const QPointF origin = isRoot ? QPointF(0, 0) : parentOrigin + QPointF(c.X(), c.Y());
  const double opacity = parentOpacity * c.Opacity();
  if (opacity <= 0) return true;
  const bool disabled = parentDisabled || !c.Enabled();
  const QRectF bounds(origin, QSizeF(std::max(0.0f, c.Width()), std::max(0.0f, c.Height())));
  if (&c == focused_ && !disabled) {
    const int ring = static_cast<int>(std::ceil(kFocusRingReach * DeviceScale(toDevice_)));
    if (DeviceRect(toDevice_, bounds).adjusted(-ring, -ring, ring, ring).intersects(device)) return false;
  }
  switch (c.Kind()) {
    case scene::ControlKind::Rectangle:
    case scene::ControlKind::Image: {
      const QRect reach = isRoot ? DeviceRect(toDevice_, window_) : Reach(c, origin);
      if (!reach.intersects(device)) break;
      // Drawn over a text, it would have to be drawn again after the text each frame; beside
      // one, as a neighbouring leaf beside a flashing kana, the order does not matter.
      if (walk.texts && reach.intersects(walk.ink)) walk.pictureOverText = true;
      Append(look, c.Kind());
      Append(look, isRoot);
      Append(look, bounds);
      Append(look, opacity * (disabled ? kDisabledOpacity : 1.0));
      if (c.Kind() == scene::ControlKind::Rectangle) {
        const auto& r = static_cast<const scene::Rectangle&>(c);
        Append(look, r.FillColor());
        Append(look, r.CornerRadius());
        Append(look, r.Picture());
        Append(look, r.FrameCount());
        Append(look, r.FrameIndex());
      } else {
        Append(look, static_cast<const scene::Image&>(c).Picture());
      }
      break;
    }
    case scene::ControlKind::Text:
    case scene::ControlKind::Label:
      // Its cover is wide enough for any layout and costs nothing to find; the ink is laid out
      // only for a text that may reach the patch. Texts are drawn over the patch, not in it.
      if (CoverDevice(toDevice_, c, origin).intersects(device)) {
        const QRect ink = TextInk(static_cast<const scene::Text&>(c), bounds) & device;
        if (!ink.isEmpty()) {
          walk.texts = true;
          walk.ink |= ink;
        }
      }
      break;
    case scene::ControlKind::Button:
      // Its face is its picture child; only the light under the mouse is its own.
      if (!disabled && hovered_ == &c && CoverDevice(toDevice_, c, origin).intersects(device)) return false;
      break;
    case scene::ControlKind::CheckBox:
    case scene::ControlKind::RadioButton:
    case scene::ControlKind::GroupBox:
      if (CoverDevice(toDevice_, c, origin).intersects(device)) return false;
      break;
  }
  const bool pushed = c.Kind() == scene::ControlKind::Button && !disabled && pressed_ == &c && hovered_ == &c;
  const QPointF childOrigin = pushed ? origin + QPointF(1, 1) : origin;
  for (const scene::Control* child : c.Children())
    if (scene::Scene::DrawnWithParent(*child) &&
        !PatchLook(*child, childOrigin, opacity, disabled, false, device, look, walk))
      return false;
  return true;
}

}  // namespace numabe::qt
