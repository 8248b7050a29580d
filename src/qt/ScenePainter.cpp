// Draws every kind of control of the scene. Pictures, kana and glow halos are made once at the
// device pixels they cover and then only copied, so a full 9 x 9 board repaints well within a
// frame at any pixel ratio and in full screen.
#include "qt/ScenePainter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRadialGradient>
#include <QRegion>
#include <QTextLine>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "qt/DevicePixels.h"
#include "qt/GameFont.h"

namespace numabe::qt {
namespace {

// Every glow of the game has softness 0.4 and opacity 0.9. The softness becomes a blur radius in
// pixels; a slight thickening first keeps the halo visible around thin strokes.
constexpr double kGlowSoftness = 0.4;
constexpr double kGlowBlur = 5.0 * kGlowSoftness;
constexpr double kGlowSpread = 1.2;
constexpr double kGlowOpacity = 0.9;
constexpr int kBlurPasses = 3;  // three box blurs are close to a Gaussian
// Glyph outlines are made once at this size and scaled; outlines do not depend on size.
constexpr int kRunPixelSize = 100;
// The ideographic em box of CJK fonts spans 0.88 em above the baseline to 0.12 em below; a
// stretched text scales that box (by its advance width) to its bounds, so a small kana stays
// small on its leaf.
constexpr double kEmTop = 0.88;
// Images made for the device, in windows' worth of the device pixels the scene covers, so that the
// bound follows the screen and full screen: every picture the window shows at once (the
// background alone is one window, the leaves and buttons half another) with room for the leaves of
// a board of the other size; every kana and the score badge with the tints kept of each; the
// halos of the labels and of the answer, which cover far less than a window.
constexpr double kPictureWindows = 3;
constexpr double kGlyphWindows = 2;
constexpr double kHaloWindows = 1;
// Finished areas of small frames: the eight frames of the snail crawling on the title board's
// large leaf take under half a window.
constexpr double kPatchWindows = 1;
// Looks of small areas remembered, to keep a patch only of one that comes again.
constexpr size_t kLooksRemembered = 256;
// The characters of the laid-out texts kept: every text of a few screens.
constexpr int kLaidCharacters = 16384;
// Until the first paint tells the scene's size and the device's scale: a small window's.
constexpr double kWindowPixelsBeforePaint = 800.0 * 600.0;
// Colours of one kana kept at once: its own, and every step of a flash, which come back in each
// round of it (a blink of a second has twenty steps, on the way up and back the same). Each tint
// is charged to the glyph cache as it is made, so a board of kana that never flash costs only
// their masks and own colours.
constexpr size_t kTintsKept = 24;

const QColor kCaptionColour(0x1a, 0x22, 0x2a);
const QColor kCaptionHalo(255, 255, 255, 235);
const QColor kToggleAccent(0x2b, 0x7a, 0x3d);
const QColor kToggleBorder(0x5a, 0x66, 0x70);
// White reads on the dark evening sky; the dark line around it keeps it readable on the gold
// button panel and the pale sound box.
const QColor kFocusRing(255, 255, 255);
const QColor kFocusRingEdge(0x10, 0x18, 0x20, 200);
constexpr double kFocusRingWidth = 2;
constexpr double kFocusRingEdgeWidth = 4;
// Frames painting at least a quarter of the scene copy the still layer; smaller ones are painted
// straight.
constexpr double kWideFrameShare = 4;

QColor FromArgb(scene::Argb c) { return QColor::fromRgba(c); }

int TextFlags(const scene::Text& t) {
  int flags = Qt::TextDontClip;
  switch (t.HorzAlign()) {
    case scene::TextAlign::Leading: flags |= Qt::AlignLeft; break;
    case scene::TextAlign::Center: flags |= Qt::AlignHCenter; break;
    case scene::TextAlign::Trailing: flags |= Qt::AlignRight; break;
  }
  switch (t.VertAlign()) {
    case scene::TextAlign::Leading: flags |= Qt::AlignTop; break;
    case scene::TextAlign::Center: flags |= Qt::AlignVCenter; break;
    case scene::TextAlign::Trailing: flags |= Qt::AlignBottom; break;
  }
  if (t.WordWrap()) flags |= Qt::TextWordWrap;
  return flags;
}

// Softens a halo: the picture is one colour at varying coverage (premultiplied), so only the
// coverage is blurred, with kBlurPasses box blurs along rows and columns (pixels outside count as
// transparent), and the colour is put back from it, times opacity. A quarter of the work of
// blurring each channel, and the same pixels.
void BlurHalo(QImage& img, int radius, const QColor& colour, double opacity) {
  if (img.isNull()) return;
  const int w = img.width(), h = img.height();
  std::vector<uint16_t> cover(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < w; ++x) cover[static_cast<size_t>(y) * w + x] = static_cast<uint16_t>(qAlpha(line[x]));
  }
  if (radius >= 1) {
    std::vector<uint16_t> copy(static_cast<size_t>(std::max(w, h)));
    const int window = 2 * radius + 1;
    // One pass along count values step apart: each becomes the rounded mean of the window around it.
    const auto pass = [&](uint16_t* line, int count, size_t step) {
      for (int i = 0; i < count; ++i) copy[i] = line[i * step];
      int sum = 0;
      for (int i = 0; i < radius && i < count; ++i) sum += copy[i];
      for (int i = 0; i < count; ++i) {
        if (i + radius < count) sum += copy[i + radius];
        line[i * step] = static_cast<uint16_t>((sum + window / 2) / window);
        if (i >= radius) sum -= copy[i - radius];
      }
    };
    // Down the columns the same means come from one sweep over the rows, a running sum per
    // column, which reads the rows in the order they lie in memory.
    std::vector<uint16_t> rows(cover.size());
    std::vector<int> sums(static_cast<size_t>(w));
    const auto down = [&] {
      rows = cover;
      std::fill(sums.begin(), sums.end(), 0);
      const auto add = [&](int y, int sign) {
        const uint16_t* line = &rows[static_cast<size_t>(y) * w];
        for (int x = 0; x < w; ++x) sums[x] += sign * line[x];
      };
      for (int y = 0; y < radius && y < h; ++y) add(y, 1);
      for (int y = 0; y < h; ++y) {
        if (y + radius < h) add(y + radius, 1);
        uint16_t* line = &cover[static_cast<size_t>(y) * w];
        for (int x = 0; x < w; ++x) line[x] = static_cast<uint16_t>((sums[x] + window / 2) / window);
        if (y >= radius) add(y - radius, -1);
      }
    };
    for (int n = 0; n < kBlurPasses; ++n) {
      for (int y = 0; y < h; ++y) pass(&cover[static_cast<size_t>(y) * w], w, 1);
      down();
    }
  }
  // The halo's own opacity goes into its pixels once; drawn at full opacity, the raster engine
  // blends it on its fastest path.
  const int factor = static_cast<int>(std::lround(std::clamp(opacity, 0.0, 1.0) * 256));
  const int r = colour.red(), g = colour.green(), b = colour.blue();
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const int a = cover[static_cast<size_t>(y) * w + x] * factor >> 8;
      line[x] = qRgba((r * a + 127) / 255, (g * a + 127) / 255, (b * a + 127) / 255, a);
    }
  }
}

// What an image costs a sprite cache: its pixels, and never nothing.
size_t PixelCost(const QImage& img) { return std::max<size_t>(1, static_cast<size_t>(img.width()) * img.height()); }

QRectF ToRect(const scene::Scene::Area& a) { return QRectF(a.x, a.y, a.w, a.h); }

// The area the scene repaints for c at origin: c's painting must stay inside it.
QRectF CoverRect(const scene::Control& c, QPointF origin) {
  return ToRect(scene::Scene::PaintCover(c, static_cast<float>(origin.x()), static_cast<float>(origin.y())));
}

}  // namespace

ScenePainter::ScenePainter()
    : scaled_(static_cast<size_t>(kPictureWindows * kWindowPixelsBeforePaint)),
      glyphs_(static_cast<size_t>(kGlyphWindows * kWindowPixelsBeforePaint)),
      halos_(static_cast<size_t>(kHaloWindows * kWindowPixelsBeforePaint)),
      patches_(static_cast<size_t>(kPatchWindows * kWindowPixelsBeforePaint)),
      seen_(kLooksRemembered) {
  runs_.setMaxCost(4096);
  inks_.setMaxCost(1024);
  laid_.setMaxCost(kLaidCharacters);
}

ScenePainter::~ScenePainter() = default;

QRect WindowArea(const scene::Scene::Area& area, const QTransform& fit) {
  return fit.mapRect(ToRect(area)).toAlignedRect().adjusted(-1, -1, 1, 1);
}

QRegion ChangedRegion(scene::Scene& scene, const QTransform& fit, const QRect& window,
                      std::vector<scene::Scene::Area>& areas) {
  QRegion region;
  if (scene.TakeDirty(areas)) {
    const scene::Scene::Area whole{0, 0, scene.Root().Width(), scene.Root().Height()};
    return WindowArea(whole, fit).intersected(window);
  }
  for (const scene::Scene::Area& a : areas) region += WindowArea(a, fit).intersected(window);
  return region;
}

void ScenePainter::ClearCaches() {
  pictures_.Clear();
  scaled_.Clear();
  glyphs_.Clear();
  halos_.Clear();
  patches_.Clear();
  seen_.Clear();
  runs_.clear();
  laid_.clear();
  still_.Clear();
}

void ScenePainter::UseScale(double scale) {
  const double windowPixels = window_.width() * window_.height() * scale * scale;
  if (scale == cacheScale_ && windowPixels == cacheWindowPixels_) return;
  cacheWindowPixels_ = windowPixels;
  scaled_.SetBudget(static_cast<size_t>(kPictureWindows * windowPixels));
  glyphs_.SetBudget(static_cast<size_t>(kGlyphWindows * windowPixels));
  halos_.SetBudget(static_cast<size_t>(kHaloWindows * windowPixels));
  patches_.SetBudget(static_cast<size_t>(kPatchWindows * windowPixels));
  if (scale == cacheScale_) return;
  cacheScale_ = scale;
  scaled_.Clear();
  glyphs_.Clear();
  halos_.Clear();
  patches_.Clear();
  seen_.Clear();
  still_.Clear();
}

void ScenePainter::Prefetch(const scene::Scene& scene, double deviceScale) {
  struct Shown {
    std::string path;
    int frameCount, frameIndex;
    QRect device;
  };
  std::vector<Shown> shownAt;
  std::vector<std::string> shown, hidden;
  const QTransform toDevice = QTransform::fromScale(deviceScale, deviceScale);
  std::function<void(const scene::Control&, QPointF, bool, bool)> walk = [&](const scene::Control& c, QPointF parentOrigin,
                                                                             bool visible, bool isRoot) {
    visible = visible && c.Visible();
    const QPointF origin = isRoot ? QPointF(0, 0) : parentOrigin + QPointF(c.X(), c.Y());
    const std::string* picture = nullptr;
    int frameCount = 1, frameIndex = 0;
    if (c.Kind() == scene::ControlKind::Rectangle) {
      const auto& r = static_cast<const scene::Rectangle&>(c);
      picture = &r.Picture();
      frameCount = r.FrameCount();
      frameIndex = r.FrameIndex();
    }
    if (c.Kind() == scene::ControlKind::Image) picture = &static_cast<const scene::Image&>(c).Picture();
    if (picture && !picture->empty()) {
      (visible ? shown : hidden).push_back(*picture);
      const QRectF bounds(origin, QSizeF(std::max(0.0f, c.Width()), std::max(0.0f, c.Height())));
      if (visible) shownAt.push_back({*picture, frameCount, frameIndex, DeviceRect(toDevice, bounds)});
    }
    for (const scene::Control* child : c.Children()) walk(*child, origin, visible, false);
  };
  walk(scene.Root(), QPointF(0, 0), true, true);
  // The shown pictures are also scaled to the device pixels they cover at the window's present
  // scale, the largest first (the background, which the first frame paints first). Above a scale
  // of 1 the painter may choose a picture's larger file, so it scales them itself.
  if (caching_ && deviceScale == 1.0) {
    std::stable_sort(shownAt.begin(), shownAt.end(), [](const Shown& a, const Shown& b) {
      return int64_t(a.device.width()) * a.device.height() > int64_t(b.device.width()) * b.device.height();
    });
    for (const Shown& s : shownAt) pictures_.PrefetchScaled(s.path, s.frameCount, s.frameIndex, s.device.size());
  }
  // A picture both shown and hidden somewhere is needed now.
  std::erase_if(hidden, [&](const std::string& path) { return std::find(shown.begin(), shown.end(), path) != shown.end(); });
  pictures_.Prefetch(shown, hidden);  // the next paint lets the hidden ones go
}

void ScenePainter::PaintWindow(QPainter& p, const scene::Scene& scene, const QTransform& fit, const QRegion& region,
                               const QColor& backdrop) {
  const QRectF sceneRect(0, 0, scene.Root().Width(), scene.Root().Height());
  // The backdrop goes only where the scene does not cover the window with opaque pixels: filling
  // under the whole scene would cost as much again as copying the background picture.
  QRegion bands = region;
  const scene::Rectangle& root = scene.Root();
  bool opaque = root.Visible() && root.Opacity() >= 1.0f;
  if (opaque && !root.Picture().empty()) {
    QTransform toDevice;
    const double scale = DeviceMap(p, toDevice) ? DeviceScale(fit * toDevice) : 1.0;
    const QImage* picture = pictures_.Frame(Source(root.Picture(), scale), root.FrameCount(), root.FrameIndex());
    opaque = !picture || !picture->hasAlphaChannel();  // a missing picture leaves an opaque backdrop
  }
  // The scene's place in whole window pixels: a clip on whole pixels keeps every drawing on the
  // raster engine's fast paths, and the bands meet the scene without a gap.
  const QRectF placed = fit.mapRect(sceneRect);
  const QRect onWindow(QPoint(static_cast<int>(std::lround(placed.left())), static_cast<int>(std::lround(placed.top()))),
                       QPoint(static_cast<int>(std::lround(placed.right())) - 1,
                              static_cast<int>(std::lround(placed.bottom())) - 1));
  if (opaque) bands -= onWindow;
  for (const QRect& band : bands) p.fillRect(band, backdrop);
  p.save();
  p.setClipRegion(region & onWindow, Qt::IntersectClip);
  // Scaled by the painter itself, so texts and pictures are drawn at the screen's own resolution;
  // what reaches over the scene's edge is cut there, as the normal window's edge does.
  if (!fit.isIdentity()) p.setTransform(fit, true);
  std::vector<QRectF> areas;
  const QTransform back = fit.inverted();
  for (const QRect& r : region) areas.push_back(back.mapRect(QRectF(r)));
  areas_ = std::move(areas);
  Paint(p, scene);
  areas_.clear();
  p.restore();
}

void ScenePainter::Paint(QPainter& painter, const scene::Scene& scene) {
  painter.save();
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
  window_ = QRectF(0, 0, scene.Root().Width(), scene.Root().Height());
  onGrid_ = DeviceMap(painter, toDevice_);
  if (onGrid_) UseScale(DeviceScale(toDevice_));
  // The background, board and leaves come as one copy of the still layer; only what lies over
  // them is drawn and blended afresh. The first such frame at a scale is painted straight: building
  // the layer costs more than one frame painted without it.
  const bool wide = Wide(scene);
  pass_ = caching_ && onGrid_ && wide && still_.WantedNow() && PaintStill(painter, scene) ? Pass::Over : Pass::All;
  // A small frame's areas over pictures alone come from patches kept of earlier frames, with only
  // their texts drawn over them; the rest is painted straight, around them.
  const std::vector<QRectF> areas = areas_;
  std::vector<QRectF> overTexts;
  QRegion patched;
  if (pass_ == Pass::All && caching_ && onGrid_ && !wide) patched = PaintPatches(painter, scene, overTexts);
  // Every area taken by a patch: nothing is left to paint straight (no areas would mean the whole
  // scene).
  if (patched.isEmpty() || !areas_.empty()) {
    painter.save();
    // Painted over again, a translucent control would darken the pixels a patch has finished.
    if (!patched.isEmpty()) {
      const QRect everywhere(QPoint(-(1 << 20), -(1 << 20)), QPoint(1 << 20, 1 << 20));
      ClipToDevice(painter, QRegion(everywhere) - patched);
    }
    PaintTree(painter, scene.Root(), QPointF(0, 0), 1.0, false, true);
    // Controls lifted by a running animation (a kana in flight) go over everything, each at the
    // place, opacity and state its parent gives it.
    for (const scene::Control* c : scene.DrawTops()) {
      if (c == &scene.Root()) continue;  // the tree, painted above
      QPointF origin;
      double opacity = 1.0;
      bool disabled = false;
      if (ParentPlace(scene, *c, origin, opacity, disabled)) PaintTree(painter, *c, origin, opacity, disabled, false);
    }
    painter.restore();
  }
  if (!overTexts.empty()) {
    // Lifted controls keep a frame from its patches, so the tree's texts are all there is.
    QRegion textRegion;
    for (const QRectF& a : overTexts) textRegion += DeviceRect(toDevice_, a).adjusted(-1, -1, 1, 1);
    painter.save();
    ClipToDevice(painter, textRegion & patched);
    areas_ = std::move(overTexts);
    pass_ = Pass::Texts;
    PaintTree(painter, scene.Root(), QPointF(0, 0), 1.0, false, true);
    painter.restore();
  }
  areas_ = areas;
  pass_ = Pass::All;
  painter.restore();
  // The pictures that can wait are decoded once a frame is there (after the first, nothing to do).
  pictures_.FirstFrameShown();
}

bool ScenePainter::Wide(const scene::Scene& scene) const {
  if (areas_.empty()) return true;
  // A frame of a few leaves (a flash, a kana in flight) is painted straight: walking the whole
  // scene to keep the layer in step would cost more than the blending it spares. The layer's own
  // record of what it holds keeps it right for the next wide frame.
  const double sceneArea = static_cast<double>(scene.Root().Width()) * scene.Root().Height();
  double painted = 0;
  for (const QRectF& a : areas_) painted += (a & window_).width() * (a & window_).height();
  return painted * kWideFrameShare >= sceneArea;
}

bool ScenePainter::PaintStill(QPainter& painter, const scene::Scene& scene) {
  const scene::Rectangle& root = scene.Root();
  const QRect sceneDevice = DeviceRect(toDevice_, window_);
  if (!root.Visible() || root.Opacity() <= 0 || sceneDevice.isEmpty() || sceneDevice.left() < 0 ||
      sceneDevice.top() < 0)
    return false;
  std::vector<StillItem> items;
  std::vector<QRect> above;
  CollectStill(root, QPointF(0, 0), 1.0, false, true, items, above);
  if (items.empty() || !items.front().root) return false;
  // An opaque background picture covers every pixel of the layer, so the layer replaces the
  // window's pixels outright: a plain copy in the window's own format, no blending.
  bool opaque = items.front().opacity >= 1 && !root.Picture().empty();
  if (opaque) {
    const QImage* picture =
        pictures_.Frame(Source(root.Picture(), DeviceScale(toDevice_)), root.FrameCount(), root.FrameIndex());
    opaque = picture && !picture->hasAlphaChannel();
  }
  QImage::Format format = QImage::Format_ARGB32_Premultiplied;
  const QPaintDevice* target = painter.paintEngine() ? painter.paintEngine()->paintDevice() : painter.device();
  if (opaque && target && target->devType() == QInternal::Image &&
      static_cast<const QImage*>(target)->format() == QImage::Format_RGB32)
    format = QImage::Format_RGB32;
  const QRegion damage =
      still_.Update(std::move(items), QSize(sceneDevice.right() + 1, sceneDevice.bottom() + 1), format);
  if (!damage.isEmpty()) {
    QPainter q(&still_.Image());
    q.setClipRegion(damage);
    if (!opaque) {
      q.setCompositionMode(QPainter::CompositionMode_Source);
      for (const QRect& r : damage) q.fillRect(r, Qt::transparent);
      q.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    q.setRenderHints(painter.renderHints());
    // The window painter's own map onto the device, so every picture lands on the same pixels.
    q.setWorldTransform(toDevice_);
    std::vector<QRectF> areas;
    const QTransform back = toDevice_.inverted();
    for (const QRect& r : damage) areas.push_back(back.mapRect(QRectF(r)));
    std::swap(areas, areas_);
    pass_ = Pass::Still;
    PaintTree(q, root, QPointF(0, 0), 1.0, false, true);
    pass_ = Pass::All;
    std::swap(areas, areas_);
    still_.CountPainted(damage);
  }
  painter.save();
  painter.setOpacity(1);
  if (opaque) painter.setCompositionMode(QPainter::CompositionMode_Source);
  DrawDevicePixels(painter, sceneDevice.topLeft(), still_.Image(), sceneDevice);
  painter.restore();
  return true;
}

void ScenePainter::CollectStill(const scene::Control& c, QPointF parentOrigin, double parentOpacity,
                                bool parentDisabled, bool isRoot, std::vector<StillItem>& items,
                                std::vector<QRect>& above) {
  // The same walk as PaintTree's.
  if (!c.Visible()) return;
  const QPointF origin = isRoot ? QPointF(0, 0) : parentOrigin + QPointF(c.X(), c.Y());
  const double opacity = parentOpacity * c.Opacity();
  if (opacity <= 0) return;
  const bool disabled = parentDisabled || !c.Enabled();
  const QRectF bounds(origin, QSizeF(std::max(0.0f, c.Width()), std::max(0.0f, c.Height())));
  QRect reach = isRoot ? DeviceRect(toDevice_, window_) : Reach(c, origin);
  const bool focused = &c == focused_ && !disabled;
  if (focused) {
    const int ring = static_cast<int>(std::ceil(kFocusRingReach * DeviceScale(toDevice_)));
    reach.adjust(-ring, -ring, ring, ring);
  }
  const bool picture = c.Kind() == scene::ControlKind::Rectangle || c.Kind() == scene::ControlKind::Image;
  const bool still = picture && !focused &&
                     std::none_of(above.begin(), above.end(), [&](const QRect& r) { return r.intersects(reach); });
  if (still) {
    StillItem item;
    item.control = &c;
    item.device = reach;
    item.bounds = bounds;
    item.opacity = opacity * (disabled ? kDisabledOpacity : 1.0);
    item.root = isRoot;
    if (c.Kind() == scene::ControlKind::Rectangle) {
      const auto& r = static_cast<const scene::Rectangle&>(c);
      item.fill = r.FillColor();
      item.radius = r.CornerRadius();
      item.picture = r.Picture();
      item.frameCount = r.FrameCount();
      item.frameIndex = r.FrameIndex();
    } else {
      item.picture = static_cast<const scene::Image&>(c).Picture();
    }
    items.push_back(std::move(item));
  } else {
    above.push_back(reach);
  }
  const bool pushed = c.Kind() == scene::ControlKind::Button && !disabled && pressed_ == &c && hovered_ == &c;
  const QPointF childOrigin = pushed ? origin + QPointF(1, 1) : origin;
  for (const scene::Control* child : c.Children())
    if (!child->Lifted()) CollectStill(*child, childOrigin, opacity, disabled, false, items, above);
}

QRect ScenePainter::Reach(const scene::Control& c, QPointF origin) {
  const QRect cover = DeviceRect(toDevice_, CoverRect(c, origin));
  const QRectF bounds(origin, QSizeF(std::max(0.0f, c.Width()), std::max(0.0f, c.Height())));
  switch (c.Kind()) {
    case scene::ControlKind::Rectangle:
    case scene::ControlKind::Image:
      // Pictures and fills keep to the whole device pixels of their bounds; a pixel more for the
      // antialiased edge of a missing picture's outline.
      return DeviceRect(toDevice_, bounds).adjusted(-1, -1, 1, 1) & cover;
    case scene::ControlKind::Text:
    case scene::ControlKind::Label: {
      const auto& t = static_cast<const scene::Text&>(c);
      if (t.Str().empty()) return QRect();
      if (!t.Stretch() || t.GlowColor() != 0) return cover;
      const QRect device = DeviceRect(toDevice_, bounds);
      if (device.isEmpty()) return QRect();
      const Glyph& glyph = StretchedGlyph(t, device);
      if (glyph.mask.image.isNull()) return QRect();
      return QRect(device.topLeft() + glyph.mask.offset, glyph.mask.image.size()) & cover;
    }
    default:
      return cover;
  }
}

bool ScenePainter::Reaches(const scene::Control& c, QPointF origin) const {
  if (areas_.empty()) return true;
  const QRectF cover = CoverRect(c, origin);
  return std::any_of(areas_.begin(), areas_.end(), [&](const QRectF& a) { return a.intersects(cover); });
}

bool ScenePainter::ParentPlace(const scene::Scene& scene, const scene::Control& c, QPointF& origin, double& opacity,
                               bool& disabled) const {
  std::vector<const scene::Control*> chain;  // from the parent up to the root
  for (const scene::Control* a = c.Parent(); a; a = a->Parent()) chain.push_back(a);
  if (chain.empty() || chain.back() != &scene.Root()) return false;
  origin = QPointF(0, 0);  // the root's own position is the window's origin
  opacity = 1.0;
  disabled = false;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const scene::Control& a = **it;
    if (!a.Visible()) return false;
    if (&a != &scene.Root()) origin += QPointF(a.X(), a.Y());
    opacity *= a.Opacity();
    disabled = disabled || !a.Enabled();
    // The contents of a held-down button sit one pixel lower right, as PaintTree draws them.
    if (a.Kind() == scene::ControlKind::Button && !disabled && pressed_ == &a && hovered_ == &a)
      origin += QPointF(1, 1);
  }
  return true;
}

void ScenePainter::PaintTree(QPainter& p, const scene::Control& c, QPointF parentOrigin, double parentOpacity,
                             bool parentDisabled, bool isRoot) {
  if (!c.Visible()) return;
  // The root's own position is the window's origin.
  const QPointF origin = isRoot ? QPointF(0, 0) : parentOrigin + QPointF(c.X(), c.Y());
  const double opacity = parentOpacity * c.Opacity();
  if (opacity <= 0) return;  // nothing below can show through a zero factor
  const bool disabled = parentDisabled || !c.Enabled();
  const double drawOpacity = opacity * (disabled ? kDisabledOpacity : 1.0);
  const QRectF bounds(origin, QSizeF(std::max(0.0f, c.Width()), std::max(0.0f, c.Height())));
  // The children are visited regardless, since they may lie outside their parent.
  const bool outside = !isRoot && !Reaches(c, origin);
  // The still layer's controls are painted into it and copied from it, never over it; a patch
  // holds everything but the texts, which are drawn over it.
  const bool text = c.Kind() == scene::ControlKind::Text || c.Kind() == scene::ControlKind::Label;
  bool skipped = false;
  switch (pass_) {
    case Pass::All: break;
    case Pass::Still:
    case Pass::Over: skipped = (pass_ == Pass::Over) == still_.Holds(&c); break;
    case Pass::Pictures: skipped = text; break;
    case Pass::Texts: skipped = !text; break;
  }

  p.setOpacity(drawOpacity);
  if (!outside && !skipped) switch (c.Kind()) {
    case scene::ControlKind::Rectangle:
      PaintRectangle(p, static_cast<const scene::Rectangle&>(c), bounds, isRoot);
      break;
    case scene::ControlKind::Text:
    case scene::ControlKind::Label:
      PaintText(p, static_cast<const scene::Text&>(c), bounds);
      break;
    case scene::ControlKind::Image:
      PaintImage(p, static_cast<const scene::Image&>(c), bounds);
      break;
    case scene::ControlKind::CheckBox:
    case scene::ControlKind::RadioButton:
      PaintToggle(p, static_cast<const scene::Toggle&>(c), bounds, disabled);
      break;
    case scene::ControlKind::GroupBox:
      PaintGroupBox(p, bounds);
      break;
    case scene::ControlKind::Button:
      break;  // its face is its picture child; the highlight goes on top of it below
  }

  const bool isButton = c.Kind() == scene::ControlKind::Button;
  const bool pushed = isButton && !disabled && pressed_ == &c && hovered_ == &c;
  const QPointF childOrigin = pushed ? origin + QPointF(1, 1) : origin;
  for (const scene::Control* child : c.Children())
    if (scene::Scene::DrawnWithParent(*child)) PaintTree(p, *child, childOrigin, opacity, disabled, false);

  // Buttons and focused controls are never in the layer, nor where a patch is.
  if (pass_ == Pass::Still || pass_ == Pass::Pictures || pass_ == Pass::Texts) return;
  if (isButton) {
    p.setOpacity(drawOpacity);
    PaintButtonOverlay(p, c, bounds, disabled);
  }
  // Drawn in the control's place in the z-order, so whatever covers the control covers its ring.
  if (&c == focused_ && !disabled) {
    p.setOpacity(opacity);
    PaintFocusRing(p, c, bounds);
  }
}

void ScenePainter::PaintRectangle(QPainter& p, const scene::Rectangle& r, const QRectF& bounds, bool isRoot) {
  const std::string picture = r.Picture().empty() ? std::string() : Source(r.Picture(), PaintScale());
  const QImage* pm = picture.empty() ? nullptr : pictures_.Frame(picture, r.FrameCount(), r.FrameIndex());
  if (isRoot && !pm) {
    // The window without its background picture: a calm dark backdrop instead.
    QLinearGradient g(bounds.topLeft(), bounds.bottomLeft());
    g.setColorAt(0, QColor(0x2c, 0x4b, 0x43));
    g.setColorAt(1, QColor(0x12, 0x25, 0x22));
    p.fillRect(bounds, g);
  }
  const double radius = std::min<double>(r.CornerRadius(), std::min(bounds.width(), bounds.height()) / 2);
  if (r.FillColor() != 0) DrawFill(p, bounds, radius, FromArgb(r.FillColor()));
  if (picture.empty()) return;
  if (!pm) {
    if (!isRoot) DrawMissingPicture(p, bounds, r.CornerRadius());
    return;
  }
  if (radius > 0) {
    p.save();
    QPainterPath clip;
    clip.addRoundedRect(bounds, radius, radius);
    p.setClipPath(clip, Qt::IntersectClip);
    DrawScaled(p, picture, r.FrameCount(), r.FrameIndex(), *pm, bounds);
    p.restore();
  } else {
    DrawScaled(p, picture, r.FrameCount(), r.FrameIndex(), *pm, bounds);
  }
}

void ScenePainter::PaintImage(QPainter& p, const scene::Image& image, const QRectF& bounds) {
  if (image.Picture().empty()) return;
  if (!DrawPicture(p, image.Picture(), 1, 0, bounds)) DrawMissingPicture(p, bounds, 0);
}

void ScenePainter::PaintText(QPainter& p, const scene::Text& t, const QRectF& bounds) {
  if (t.Str().empty()) return;
  if (!t.Stretch() && !TextTouches(QString::fromStdU16String(t.Str()), GameFont(t.FontFamily(), t.FontSize()),
                                   TextFlags(t), bounds, t.GlowColor() != 0))
    return;
  if (t.GlowColor() != 0) DrawGlow(p, t, bounds, FromArgb(t.GlowColor()));
  if (t.Stretch()) {
    DrawStretchedText(p, t, bounds, FromArgb(t.Color()));
  } else {
    DrawTextBody(p, t, bounds, FromArgb(t.Color()));
  }
}

void ScenePainter::DrawTextBody(QPainter& p, const scene::Text& t, const QRectF& bounds, const QColor& colour) {
  if (t.Stretch()) {
    const GlyphRun& run = Run(t.FontFamily(), t.Str());
    if (run.box.width() <= 0 || run.box.height() <= 0 || bounds.isEmpty()) return;
    p.save();
    p.translate(bounds.topLeft());
    p.scale(bounds.width() / run.box.width(), bounds.height() / run.box.height());
    p.translate(-run.box.topLeft());
    p.fillPath(run.path, colour);
    p.restore();
    return;
  }
  p.setPen(colour);
  DrawLaidText(p, QString::fromStdU16String(t.Str()), GameFont(t.FontFamily(), t.FontSize()), TextFlags(t), bounds);
}

void ScenePainter::DrawLaidText(QPainter& p, const QString& text, const QFont& font, int flags, const QRectF& bounds) {
  // Tabs, and spaces at either end, are placed by rules of drawText's own that are not repeated here.
  const bool plain = !text.isEmpty() && !text.contains(u'\t') && !text.front().isSpace() && !text.back().isSpace();
  if (!caching_ || !plain || !(flags & Qt::TextDontClip)) {
    p.setFont(font);
    p.drawText(bounds, flags, text);
    return;
  }
  // The font as drawText resolves it for the device, whose resolution may change its metrics.
  const QFont onDevice(font, p.device());
  const QChar sep(0x1F);
  const QString key = text + sep + onDevice.key() + sep + QString::number(p.device()->logicalDpiY()) + sep +
                      QString::number(flags) + sep + QString::number(bounds.width(), 'f', 3) + 'x' +
                      QString::number(bounds.height(), 'f', 3);
  LaidText* laid = laid_.object(key);
  if (!laid) {
    laid = new LaidText;
    QString lines = text;
    lines.replace(u'\n', QChar::LineSeparator);
    laid->layout.setText(lines);
    laid->layout.setFont(onDevice);
    laid->layout.setCacheEnabled(true);
    const bool wrap = flags & Qt::TextWordWrap;
    const double lineWidth = wrap ? std::max<double>(0, bounds.width()) : 0x01000000;
    const double leading = QFontMetricsF(onDevice).leading();
    double height = -leading;
    double width = 0;
    laid->layout.beginLayout();
    for (;;) {
      QTextLine line = laid->layout.createLine();
      if (!line.isValid()) break;
      line.setLineWidth(lineWidth);
      height = std::ceil(height + leading);  // lines on whole pixels, as drawText puts them
      line.setPosition(QPointF(0, height));
      height += line.ascent() + line.descent();
      width = std::max(width, line.naturalTextWidth());
    }
    laid->layout.endLayout();
    double yoff = 0;
    if (flags & Qt::AlignBottom) {
      yoff = bounds.height() - height;
    } else if (flags & Qt::AlignVCenter) {
      yoff = (bounds.height() - height) / 2;
    }
    for (int i = 0; i < laid->layout.lineCount(); ++i) {
      const double advance = laid->layout.lineAt(i).horizontalAdvance();
      double xoff = 0;
      if (flags & Qt::AlignRight) {
        xoff = bounds.width() - advance;
      } else if (flags & Qt::AlignHCenter) {
        xoff = (bounds.width() - advance) / 2;
      }
      laid->lines.emplace_back(xoff, yoff);
    }
    // Its cost never passes the cache's whole budget, so the cache keeps it.
    laid_.insert(key, laid, static_cast<int>(std::min<qsizetype>(text.size(), kLaidCharacters)));
  }
  for (int i = 0; i < laid->layout.lineCount(); ++i)
    laid->layout.lineAt(i).draw(&p, bounds.topLeft() + laid->lines[static_cast<size_t>(i)]);
}

void ScenePainter::DrawGlow(QPainter& p, const scene::Text& t, const QRectF& bounds, const QColor& glow) {
  const QString text = QString::fromStdU16String(t.Str());
  QRectF ink = bounds;
  if (!t.Stretch()) ink = InkRect(text, GameFont(t.FontFamily(), t.FontSize()), TextFlags(t), bounds);
  const QChar sep(0x1F);
  const QString what = QStringLiteral("text") + sep + text + sep + QString::fromUtf8(t.FontFamily()) + sep +
                       QString::number(t.FontSize()) + sep + QString::number(TextFlags(t)) + sep +
                       QString::number(t.Stretch() ? 1 : 0);
  DrawHalo(p, what, ink, bounds, glow, kGlowOpacity,
           [&](QPainter& q, const QRectF& b, const QColor& c) { DrawTextBody(q, t, b, c); });
}

void ScenePainter::DrawHalo(QPainter& p, const QString& what, const QRectF& ink, const QRectF& bounds,
                            const QColor& colour, double opacity, const BodyDrawer& draw) {
  // A painter that rotates (never the game's own) gets no halo.
  if (!onGrid_) return;
  const double scale = DeviceScale(toDevice_);
  const int margin = static_cast<int>(std::ceil((kGlowSpread + kBlurPasses * kGlowBlur) * scale)) + 1;
  const QRect area = DeviceRect(toDevice_, ink).adjusted(-margin, -margin, margin, margin);
  if (area.isEmpty()) return;
  // Where the body lies in the halo, to the hundredth of a pixel: part of the picture, so part of
  // the key. Plain concatenation: the text itself may contain '%'.
  const QRectF body = toDevice_.mapRect(bounds).translated(-QPointF(area.topLeft()));
  const QChar sep(0x1F);
  const QString key = what + sep + QString::number(body.x(), 'f', 2) + sep + QString::number(body.y(), 'f', 2) + sep +
                      QString::number(body.width(), 'f', 2) + sep + QString::number(body.height(), 'f', 2) + sep +
                      QString::number(area.width()) + 'x' + QString::number(area.height()) + sep +
                      QString::number(scale, 'f', 4) + sep + QString::number(colour.rgba(), 16);
  const std::string cacheKey = key.toStdString() + '\x1f' + std::to_string(std::lround(opacity * 1000));
  if (const Sprite* halo = caching_ ? halos_.Find(cacheKey) : nullptr) {
    DrawDevicePixels(p, area.topLeft() + halo->offset, halo->image);
    return;
  }
  QImage once(area.size(), QImage::Format_ARGB32_Premultiplied);
  once.fill(Qt::transparent);
  {
    // Drawn at the device's resolution: the painter's own map, moved to the halo's corner.
    QPainter q(&once);
    q.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    q.translate(-QPointF(area.topLeft()));
    q.setTransform(toDevice_, true);
    draw(q, bounds, colour);
  }
  QImage img(area.size(), QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  {
    // A slight thickening first keeps the halo visible around thin strokes: the body laid out and
    // drawn once, then copied around itself, which costs far less than laying the text out again
    // for every copy and, blurred, looks the same.
    QPainter q(&img);
    q.setRenderHint(QPainter::SmoothPixmapTransform);
    static const double kRing[][2] = {{0, 0},     {1, 0},      {-1, 0},     {0, 1},      {0, -1},
                                      {0.7, 0.7}, {-0.7, 0.7}, {0.7, -0.7}, {-0.7, -0.7}};
    for (const auto& d : kRing) q.drawImage(QPointF(d[0] * kGlowSpread * scale, d[1] * kGlowSpread * scale), once);
  }
  // Drawn in one colour, so the blur can work on the coverage alone.
  BlurHalo(img, static_cast<int>(std::lround(kGlowBlur * scale)), colour, opacity);
  Sprite made;
  made.image = TrimTransparent(img, made.offset);
  ++spritesMade_;
  if (!caching_) {
    DrawDevicePixels(p, area.topLeft() + made.offset, made.image);
    return;
  }
  const size_t cost = PixelCost(made.image);
  const Sprite& halo = halos_.Insert(cacheKey, std::move(made), cost);
  DrawDevicePixels(p, area.topLeft() + halo.offset, halo.image);
}

QRect ScenePainter::TextInk(const scene::Text& t, const QRectF& bounds) {
  if (t.Str().empty()) return QRect();
  const bool halo = t.GlowColor() != 0;
  if (t.Stretch() && !halo) return Reach(t, bounds.topLeft());
  QRectF ink = bounds;
  if (!t.Stretch())
    ink = InkRect(QString::fromStdU16String(t.Str()), GameFont(t.FontFamily(), t.FontSize()), TextFlags(t), bounds);
  // As far as TextTouches looks, and a device pixel more for rounding.
  const double reach = 2 + (halo ? kGlowSpread + kBlurPasses * kGlowBlur : 0);
  return DeviceRect(toDevice_, ink.adjusted(-reach, -reach, reach, reach)).adjusted(-1, -1, 1, 1);
}

bool ScenePainter::TextTouches(const QString& text, const QFont& font, int flags, const QRectF& bounds, bool halo) {
  if (areas_.empty()) return true;
  // Past the laid-out box: antialiasing and overhanging glyphs, and the halo's spread and blur.
  const double reach = 2 + (halo ? kGlowSpread + kBlurPasses * kGlowBlur : 0);
  const QRectF drawn = InkRect(text, font, flags, bounds).adjusted(-reach, -reach, reach, reach);
  return std::any_of(areas_.begin(), areas_.end(), [&](const QRectF& a) { return a.intersects(drawn); });
}

QRectF ScenePainter::InkRect(const QString& text, const QFont& font, int flags, const QRectF& bounds) {
  const QChar sep(0x1F);
  const QString key = text + sep + font.key() + sep + QString::number(flags) + sep +
                      QString::number(bounds.width(), 'f', 3) + 'x' + QString::number(bounds.height(), 'f', 3);
  if (const QRectF* kept = inks_.object(key)) return bounds.united(kept->translated(bounds.topLeft()));
  const QRectF laid = QFontMetricsF(font).boundingRect(QRectF(QPointF(0, 0), bounds.size()), flags, text);
  inks_.insert(key, new QRectF(laid));
  return bounds.united(laid.translated(bounds.topLeft()));
}

void ScenePainter::DrawCaption(QPainter& p, const QString& caption, const QFont& font, const QRectF& bounds) {
  if (caption.isEmpty()) return;
  const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip;
  if (!TextTouches(caption, font, flags, bounds, true)) return;
  const QRectF ink = InkRect(caption, font, flags, bounds);
  DrawHalo(p, QStringLiteral("caption") + QChar(0x1F) + caption + QChar(0x1F) + font.key(), ink, bounds, kCaptionHalo, 1.0,
           [&](QPainter& q, const QRectF& b, const QColor& c) {
             q.setPen(c);
             DrawLaidText(q, caption, font, flags, b);
           });
  p.setPen(kCaptionColour);
  DrawLaidText(p, caption, font, flags, bounds);
}

void ScenePainter::PaintToggle(QPainter& p, const scene::Toggle& t, const QRectF& bounds, bool disabled) {
  const QFont font = GameFont(t.FontFamily(), t.FontSize());
  const double side = std::clamp<double>(t.FontSize() * 1.05, 10.0, std::max(10.0, bounds.height() - 4));
  const QRectF box(bounds.x() + 4, bounds.center().y() - side / 2, side, side);
  const bool hot = !disabled && hovered_ == &t;
  const QColor border = (hot || t.Checked()) ? kToggleAccent : kToggleBorder;

  p.save();
  p.setPen(QPen(border, std::max(1.2, side * 0.08)));
  if (t.Kind() == scene::ControlKind::CheckBox) {
    const double r = side * 0.2;
    p.setBrush(t.Checked() ? kToggleAccent : QColor(Qt::white));
    p.drawRoundedRect(box, r, r);
    if (t.Checked()) {
      QPainterPath tick;
      tick.moveTo(box.x() + side * 0.22, box.y() + side * 0.53);
      tick.lineTo(box.x() + side * 0.42, box.y() + side * 0.73);
      tick.lineTo(box.x() + side * 0.79, box.y() + side * 0.30);
      p.setPen(QPen(Qt::white, side * 0.14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(Qt::NoBrush);
      p.drawPath(tick);
    }
  } else {
    p.setBrush(Qt::white);
    p.drawEllipse(box);
    if (t.Checked()) {
      p.setPen(Qt::NoPen);
      p.setBrush(kToggleAccent);
      const double dot = side * 0.27;
      p.drawEllipse(box.center(), dot, dot);
    }
  }
  p.restore();

  const QRectF captionRect(box.right() + 6, bounds.y(), std::max(0.0, bounds.right() - box.right() - 6), bounds.height());
  DrawCaption(p, QString::fromStdU16String(t.Caption()), font, captionRect);
}

void ScenePainter::PaintGroupBox(QPainter& p, const QRectF& bounds) {
  p.save();
  p.setPen(QPen(QColor(255, 255, 255, 210), 1));
  p.setBrush(QColor(255, 255, 255, 150));
  p.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
  p.restore();
}

void ScenePainter::PaintButtonOverlay(QPainter& p, const scene::Control& button, const QRectF& bounds, bool disabled) {
  if (disabled || hovered_ != &button || bounds.isEmpty()) return;
  const bool pushed = pressed_ == &button;
  // A soft round light under the mouse, darker while held down: a transparent circle button.
  QRadialGradient g(bounds.center(), std::max(bounds.width(), bounds.height()) / 2);
  if (pushed) {
    g.setColorAt(0, QColor(0, 0, 0, 70));
    g.setColorAt(1, QColor(0, 0, 0, 0));
  } else {
    g.setColorAt(0, QColor(255, 255, 255, 120));
    g.setColorAt(0.7, QColor(255, 255, 255, 50));
    g.setColorAt(1, QColor(255, 255, 255, 0));
  }
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(bounds);
  p.restore();
}

void ScenePainter::PaintFocusRing(QPainter& p, const scene::Control& c, const QRectF& bounds) {
  // Just outside the control, but kept inside the window: the level buttons reach its right edge.
  const double edge = kFocusRingEdgeWidth / 2;
  QRectF ring = bounds.adjusted(-1, -1, 1, 1) & window_.adjusted(edge, edge, -edge, -edge);
  // Whole logical pixels, so the 2 px line covers whole pixels instead of smearing over three.
  ring = QRectF(QPointF(std::round(ring.left()), std::round(ring.top())),
                QPointF(std::round(ring.right()), std::round(ring.bottom())));
  if (ring.width() < 2 || ring.height() < 2) return;
  const double radius = std::min({c.Kind() == scene::ControlKind::Button ? 10.0 : 6.0, ring.width() / 2, ring.height() / 2});
  // The board's leaf cursor is a bolder ring of the same look, to be found at once among the leaves.
  const double bolder = c.TakesKeys() ? 1.5 : 1.0;
  p.save();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kFocusRingEdge, kFocusRingEdgeWidth * bolder));
  p.drawRoundedRect(ring, radius, radius);
  p.setPen(QPen(kFocusRing, kFocusRingWidth * bolder));
  p.drawRoundedRect(ring, radius, radius);
  p.restore();
}

void ScenePainter::DrawFill(QPainter& p, const QRectF& bounds, double radius, const QColor& colour) {
  if (!caching_ || !onGrid_) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    if (radius > 0) {
      p.drawRoundedRect(bounds, radius, radius);
    } else {
      p.drawRect(bounds);
    }
    return;
  }
  const QRect device = DeviceRect(toDevice_, bounds);
  if (device.isEmpty()) return;
  const double deviceRadius = radius * DeviceScale(toDevice_);
  if (deviceRadius <= 0) {
    // Whole device pixels, so a fill meets its neighbours and the pictures over it exactly.
    FillDevicePixels(p, device, colour);
    return;
  }
  // Rounded corners are filled once at the device size and then copied like a picture.
  const std::string key = "\x1f" "fill\n" + std::to_string(colour.rgba()) + '\n' +
                          std::to_string(std::lround(deviceRadius * 100)) + '\n' + std::to_string(device.width()) + 'x' +
                          std::to_string(device.height());
  const Sprite* sprite = scaled_.Find(key);
  if (!sprite) {
    QImage img(device.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
      QPainter q(&img);
      q.setRenderHint(QPainter::Antialiasing);
      q.setPen(Qt::NoPen);
      q.setBrush(colour);
      q.drawRoundedRect(QRectF(img.rect()), deviceRadius, deviceRadius);
    }
    sprite = &KeepScaled(key, img);
  }
  DrawSprite(p, device.topLeft() + sprite->offset, sprite->image);
}

bool ScenePainter::DrawPicture(QPainter& p, const std::string& path, int frameCount, int frameIndex,
                               const QRectF& bounds) {
  const std::string source = Source(path, PaintScale());
  const QImage* img = pictures_.Frame(source, frameCount, frameIndex);
  if (!img) return false;
  DrawScaled(p, source, frameCount, frameIndex, *img, bounds);
  return true;
}

double ScenePainter::PaintScale() const { return onGrid_ ? DeviceScale(toDevice_) : 1.0; }

std::string ScenePainter::Source(const std::string& path, double deviceScale) {
  if (deviceScale <= 1) return path;
  // Beside "leaf.png" lies "leaf@2x.png", drawn at twice the size, when the game ships one.
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  std::string twice = hasExtension ? path.substr(0, dot) + "@2x" + path.substr(dot) : path + "@2x";
  return pictures_.Frame(twice, 1, 0) ? twice : path;
}

void ScenePainter::DrawScaled(QPainter& p, const std::string& source, int frameCount, int frameIndex, const QImage& img,
                              const QRectF& bounds) {
  if (!caching_ || !onGrid_) {
    p.drawImage(bounds, img, QRectF(img.rect()));
    return;
  }
  // Scaling a picture on every frame costs more than the rest of the window together; scale it
  // once to the whole device pixels it covers and then only copy it.
  const QRect device = DeviceRect(toDevice_, bounds);
  if (device.isEmpty()) return;
  const std::string sizedKey = PictureStore::ScaledKey(source, frameCount, frameIndex, device.size());
  const Sprite* sprite = scaled_.Find(sizedKey);
  if (!sprite) {
    // The first frame's large pictures may have been scaled on the decoding worker already.
    QImage scaled = device.size() == img.size() ? img : pictures_.TakeScaled(source, frameCount, frameIndex, device.size());
    if (scaled.isNull()) scaled = img.scaled(device.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    sprite = &KeepScaled(sizedKey, scaled);
  }
  DrawSprite(p, device.topLeft() + sprite->offset, sprite->image);
}

void ScenePainter::DrawSprite(QPainter& p, QPoint at, const QImage& img) const {
  // A partial frame (a kana in flight over the background) copies just the parts of a tall image
  // that its areas reach, each pixel once, so Qt copies them on this thread.
  if (areas_.empty() || img.height() <= kDeviceBandRows) {
    DrawDevicePixels(p, at, img);
    return;
  }
  const QRect placed(at, img.size());
  QRegion needed;
  // One device pixel more on each side than the areas, for their rounding onto the device grid;
  // the clip keeps the copy inside the frame.
  for (const QRectF& a : areas_) needed += DeviceRect(toDevice_, a).adjusted(-1, -1, 1, 1) & placed;
  for (const QRect& r : needed) DrawDevicePixels(p, r.topLeft(), img, r.translated(-at));
}

const ScenePainter::Sprite& ScenePainter::KeepScaled(const std::string& key, const QImage& img) {
  // Transparent borders cost a blend per pixel for nothing; an opaque image is copied, not blended.
  Sprite made;
  made.image = FastestFormat(TrimTransparent(img, made.offset));
  const size_t cost = PixelCost(made.image);
  ++spritesMade_;
  return scaled_.Insert(key, std::move(made), cost);
}

void ScenePainter::DrawStretchedText(QPainter& p, const scene::Text& t, const QRectF& bounds, const QColor& colour) {
  if (!caching_ || !onGrid_) {
    DrawTextBody(p, t, bounds, colour);
    return;
  }
  const QRect device = DeviceRect(toDevice_, bounds);
  if (device.isEmpty()) return;
  // Filling 81 glyph outlines on every frame is most of a board's repaint; a kana's coverage at
  // its device size is drawn once from its outline, at the device's resolution, and then only
  // tinted and copied. A flashing kana costs a tint, not an outline.
  Glyph& glyph = StretchedGlyph(t, device);
  if (glyph.mask.image.isNull()) return;
  // Kept inside the area the scene repaints for the text, so that a change leaves nothing behind.
  const QRect target(device.topLeft() + glyph.mask.offset, glyph.mask.image.size());
  const QRect shown = target & DeviceRect(toDevice_, CoverRect(t, bounds.topLeft()));
  if (shown.isEmpty()) return;
  DrawDevicePixels(p, shown.topLeft(), Tint(glyph, colour), shown.translated(-target.topLeft()));
}

ScenePainter::Glyph& ScenePainter::StretchedGlyph(const scene::Text& t, const QRect& device) {
  const std::string key = t.FontFamily() + '\x1f' + QString::fromStdU16String(t.Str()).toStdString() + '\x1f' +
                          std::to_string(device.width()) + 'x' + std::to_string(device.height());
  if (Glyph* glyph = glyphs_.Find(key)) return *glyph;
  // A margin keeps accents that overshoot the em box from being cut off before trimming.
  const int margin = 2 + device.height() / 8;
  QImage img(device.size() + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  {
    QPainter q(&img);
    q.setRenderHints(QPainter::Antialiasing);
    DrawTextBody(q, t, QRectF(QPointF(margin, margin), QSizeF(device.size())), Qt::white);
  }
  Glyph made;
  made.key = key;
  made.mask.image = TrimTransparent(img, made.mask.offset);
  made.mask.offset -= QPoint(margin, margin);
  // The mask, and the tint of the colour it is first drawn in; later tints are charged as made.
  const size_t cost = PixelCost(made.mask.image) * 2;
  ++spritesMade_;
  return glyphs_.Insert(key, std::move(made), cost);
}

const QImage& ScenePainter::Tint(Glyph& glyph, const QColor& colour) {
  const QRgb rgba = colour.rgba();
  for (auto it = glyph.tints.begin(); it != glyph.tints.end(); ++it) {
    if (it->first != rgba) continue;
    std::rotate(it, it + 1, glyph.tints.end());  // the last drawn go last, the oldest first
    return glyph.tints.back().second;
  }
  const QImage& mask = glyph.mask.image;
  QImage tinted(mask.size(), QImage::Format_ARGB32_Premultiplied);
  const uint32_t a = qAlpha(rgba), r = qRed(rgba), g = qGreen(rgba), b = qBlue(rgba);
  for (int y = 0; y < mask.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
    auto* out = reinterpret_cast<QRgb*>(tinted.scanLine(y));
    for (int x = 0; x < mask.width(); ++x) {
      const uint32_t alpha = (qAlpha(in[x]) * a + 127) / 255;
      out[x] = qRgba(static_cast<int>((r * alpha + 127) / 255), static_cast<int>((g * alpha + 127) / 255),
                     static_cast<int>((b * alpha + 127) / 255), static_cast<int>(alpha));
    }
  }
  if (glyph.tints.size() >= kTintsKept) {
    glyph.tints.erase(glyph.tints.begin());
  } else if (!glyph.tints.empty()) {
    glyphs_.Charge(glyph.key, PixelCost(mask));
  }
  glyph.tints.emplace_back(rgba, std::move(tinted));
  ++tintsMade_;
  return glyph.tints.back().second;
}

void ScenePainter::DrawMissingPicture(QPainter& p, const QRectF& bounds, float radius) {
  if (bounds.isEmpty()) return;
  const double r = radius > 0 ? radius : std::min(bounds.width(), bounds.height()) * 0.15;
  p.save();
  p.setPen(QPen(QColor(255, 255, 255, 110), 1));
  p.setBrush(QColor(255, 255, 255, 55));
  p.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), r, r);
  p.restore();
}

const ScenePainter::GlyphRun& ScenePainter::Run(const std::string& family, const std::u16string& text) {
  const QString str = QString::fromStdU16String(text);
  const QString key = QString::fromUtf8(family) + QChar(0x1F) + str;
  if (const GlyphRun* run = runs_.object(key)) return *run;
  const QFont font = GameFont(family, kRunPixelSize);
  auto run = std::make_unique<GlyphRun>();
  run->path.addText(0, 0, font, str);
  const double advance = QFontMetricsF(font).horizontalAdvance(str);
  run->box = QRectF(0, -kEmTop * kRunPixelSize, advance, kRunPixelSize);
  // Texts with no advance (only combining marks, say) fall back to their ink.
  if (advance <= 0) run->box = run->path.boundingRect();
  GlyphRun* ref = run.get();
  runs_.insert(key, run.release(), 1);
  return *ref;
}

}  // namespace numabe::qt
