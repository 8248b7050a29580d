// Draws every kind of control of the scene; pictures, glyph outlines and glow halos are cached
// so a full 9 x 9 board repaints within a frame.
#include "qt/ScenePainter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "qt/GameFont.h"

namespace numabe::qt {
namespace {

constexpr double kDisabledOpacity = 0.6;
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

// Scale from the painter's logical units to device pixels.
double DeviceScale(const QPainter& p) {
  double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  const QTransform& m = p.worldTransform();
  double world = std::max(std::hypot(m.m11(), m.m12()), std::hypot(m.m21(), m.m22()));
  return dpr * (world > 0 ? world : 1.0);
}

// The device pixels that bounds covers, edges rounded to whole pixels so neighbours stay seamless,
// and the logical point where a pixmap of that size is drawn. False when the painter rotates or
// scales, where only drawing at full quality works.
bool SnapToDevice(const QPainter& p, const QRectF& bounds, QSize& size, QPointF& at) {
  const QTransform& world = p.worldTransform();
  if (world.type() > QTransform::TxTranslate) return false;
  const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  const QRectF r = bounds.translated(world.dx(), world.dy());
  const long left = std::lround(r.left() * dpr), top = std::lround(r.top() * dpr);
  const long right = std::lround(r.right() * dpr), bottom = std::lround(r.bottom() * dpr);
  size = QSize(static_cast<int>(std::max(0L, right - left)), static_cast<int>(std::max(0L, bottom - top)));
  at = QPointF(left / dpr - world.dx(), top / dpr - world.dy());
  return true;
}

// One box blur pass along rows (stride 1) or columns (stride = width) of premultiplied pixels;
// pixels outside the image count as transparent.
void BoxBlurLine(uint32_t* line, int count, int step, int radius, std::vector<uint32_t>& scratch) {
  scratch.resize(count);
  for (int i = 0; i < count; ++i) scratch[i] = line[i * step];
  const uint32_t window = 2 * radius + 1;
  uint32_t sum[4] = {0, 0, 0, 0};
  auto add = [&](int i, int sign) {
    if (i < 0 || i >= count) return;
    uint32_t px = scratch[i];
    for (int ch = 0; ch < 4; ++ch) sum[ch] += sign * ((px >> (ch * 8)) & 0xFF);
  };
  for (int i = -radius; i < radius; ++i) add(i, 1);
  for (int i = 0; i < count; ++i) {
    add(i + radius, 1);
    uint32_t out = 0;
    for (int ch = 0; ch < 4; ++ch) out |= ((sum[ch] + window / 2) / window) << (ch * 8);
    line[i * step] = out;
    add(i - radius, -1);
  }
}

void BoxBlur(QImage& img, int radius) {
  if (radius < 1 || img.isNull()) return;
  const int w = img.width(), h = img.height();
  std::vector<uint32_t> scratch;
  for (int pass = 0; pass < kBlurPasses; ++pass) {
    for (int y = 0; y < h; ++y) BoxBlurLine(reinterpret_cast<uint32_t*>(img.scanLine(y)), w, 1, radius, scratch);
    auto* base = reinterpret_cast<uint32_t*>(img.bits());
    const int stride = static_cast<int>(img.bytesPerLine() / 4);
    for (int x = 0; x < w; ++x) BoxBlurLine(base + x, h, stride, radius, scratch);
  }
}

// Renders draw(painter, bounds in the halo image, colour) thickened and blurred into a pixmap
// of device pixels, placed so that it lands on whole device pixels when drawn.
using BodyDrawer = std::function<void(QPainter&, const QRectF&, const QColor&)>;

QPixmap RenderHalo(const QRectF& area, const QRectF& bounds, double scale, const QColor& colour,
                   const BodyDrawer& draw) {
  QSize size(static_cast<int>(std::ceil(area.width() * scale)) + 1,
             static_cast<int>(std::ceil(area.height() * scale)) + 1);
  QImage img(size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  {
    QPainter q(&img);
    q.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    q.scale(scale, scale);
    QRectF local = bounds.translated(-area.topLeft());
    static const double kRing[][2] = {{0, 0},  {1, 0},          {-1, 0},         {0, 1},         {0, -1},
                                      {0.7, 0.7}, {-0.7, 0.7}, {0.7, -0.7}, {-0.7, -0.7}};
    for (const auto& d : kRing) draw(q, local.translated(d[0] * kGlowSpread, d[1] * kGlowSpread), colour);
  }
  BoxBlur(img, static_cast<int>(std::lround(kGlowBlur * scale)));
  QPixmap pm = QPixmap::fromImage(std::move(img));
  pm.setDevicePixelRatio(scale);
  return pm;
}

QString HaloKey(const QString& what, const QRectF& area, const QRectF& bounds, double scale, const QColor& colour) {
  // Sub-pixel placement is part of the picture, so it is part of the key. Plain concatenation:
  // the text itself may contain '%'.
  const QChar sep(0x1F);
  return what + sep + QString::number(bounds.x() - area.x(), 'f', 2) + sep + QString::number(bounds.y() - area.y(), 'f', 2) +
         sep + QString::number(bounds.width(), 'f', 2) + sep + QString::number(bounds.height(), 'f', 2) + sep +
         QString::number(area.width(), 'f', 2) + sep + QString::number(area.height(), 'f', 2) + sep +
         QString::number(scale, 'f', 3) + sep + QString::number(colour.rgba(), 16);
}

// The halo's area around the ink, its origin snapped to the device pixel grid.
QRectF HaloArea(const QRectF& ink, double scale) {
  const double margin = std::ceil(kGlowSpread + kBlurPasses * kGlowBlur) + 1;
  QRectF area = ink.adjusted(-margin, -margin, margin, margin);
  double x = std::floor(area.x() * scale) / scale;
  double y = std::floor(area.y() * scale) / scale;
  return QRectF(x, y, area.right() - x, area.bottom() - y);
}

}  // namespace

ScenePainter::ScenePainter() {
  scaled_.setMaxCost(32 * 1024 * 1024);  // device pixels
  glyphs_.setMaxCost(8 * 1024 * 1024);
  halos_.setMaxCost(24 * 1024 * 1024);
  runs_.setMaxCost(4096);
}

ScenePainter::~ScenePainter() = default;

void ScenePainter::ClearCaches() {
  pictures_.clear();
  frames_.clear();
  scaled_.clear();
  glyphs_.clear();
  halos_.clear();
  runs_.clear();
}

void ScenePainter::Paint(QPainter& painter, const scene::Scene& scene) {
  painter.save();
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
  window_ = QRectF(0, 0, scene.Root().Width(), scene.Root().Height());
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
  // Glow and labels reach a little past their bounds, as far as the scene's repaints cover; the
  // children are visited regardless, since they may lie outside their parent.
  const scene::Scene::Area reach = scene::Scene::PaintReach(c, static_cast<float>(origin.x()), static_cast<float>(origin.y()));
  const bool outside = !isRoot && !paintArea_.isEmpty() && !paintArea_.intersects(QRectF(reach.x, reach.y, reach.w, reach.h));

  p.setOpacity(drawOpacity);
  if (!outside) switch (c.Kind()) {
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
  const std::string& picture = r.Picture();
  const QPixmap* pm = picture.empty() ? nullptr : Picture(picture, r.FrameCount(), r.FrameIndex());
  if (isRoot && !pm) {
    // The window without its background picture: a calm dark backdrop instead.
    QLinearGradient g(bounds.topLeft(), bounds.bottomLeft());
    g.setColorAt(0, QColor(0x2c, 0x4b, 0x43));
    g.setColorAt(1, QColor(0x12, 0x25, 0x22));
    p.fillRect(bounds, g);
  }
  const double radius = std::min<double>(r.CornerRadius(), std::min(bounds.width(), bounds.height()) / 2);
  if (r.FillColor() != 0) {
    p.setPen(Qt::NoPen);
    p.setBrush(FromArgb(r.FillColor()));
    if (radius > 0) {
      p.drawRoundedRect(bounds, radius, radius);
    } else {
      p.drawRect(bounds);
    }
  }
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
    DrawScaled(p, PictureKey(picture, r.FrameCount(), r.FrameIndex()), *pm, bounds);
    p.restore();
  } else {
    DrawScaled(p, PictureKey(picture, r.FrameCount(), r.FrameIndex()), *pm, bounds);
  }
}

void ScenePainter::PaintImage(QPainter& p, const scene::Image& image, const QRectF& bounds) {
  if (image.Picture().empty()) return;
  if (!DrawPicture(p, image.Picture(), 1, 0, bounds)) DrawMissingPicture(p, bounds, 0);
}

void ScenePainter::PaintText(QPainter& p, const scene::Text& t, const QRectF& bounds) {
  if (t.Str().empty()) return;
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
  p.setFont(GameFont(t.FontFamily(), t.FontSize()));
  p.setPen(colour);
  p.drawText(bounds, TextFlags(t), QString::fromStdU16String(t.Str()));
}

void ScenePainter::DrawGlow(QPainter& p, const scene::Text& t, const QRectF& bounds, const QColor& glow) {
  const double scale = DeviceScale(p);
  const QString text = QString::fromStdU16String(t.Str());
  QRectF ink = bounds;
  if (!t.Stretch()) {
    QFontMetricsF fm(GameFont(t.FontFamily(), t.FontSize()));
    ink = ink.united(fm.boundingRect(bounds, TextFlags(t), text));
  }
  const QRectF area = HaloArea(ink, scale);
  const QChar sep(0x1F);
  const QString what = QStringLiteral("text") + sep + text + sep + QString::fromUtf8(t.FontFamily()) + sep +
                       QString::number(t.FontSize()) + sep + QString::number(TextFlags(t)) + sep +
                       QString::number(t.Stretch() ? 1 : 0);
  const QString key = HaloKey(what, area, bounds, scale, glow);
  QPixmap* halo = halos_.object(key);
  if (!halo) {
    auto pm = std::make_unique<QPixmap>(RenderHalo(area, bounds, scale, glow,
        [&](QPainter& q, const QRectF& b, const QColor& c) { DrawTextBody(q, t, b, c); }));
    const int cost = std::max(1, pm->width() * pm->height());
    halo = pm.get();
    if (!halos_.insert(key, pm.release(), cost)) return;  // too large to keep: no glow
  }
  const double opacity = p.opacity();
  p.setOpacity(opacity * kGlowOpacity);
  p.drawPixmap(area.topLeft(), *halo);
  p.setOpacity(opacity);
}

void ScenePainter::DrawCaption(QPainter& p, const QString& caption, const QFont& font, const QRectF& bounds) {
  if (caption.isEmpty()) return;
  const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip;
  const double scale = DeviceScale(p);
  QFontMetricsF fm(font);
  const QRectF area = HaloArea(bounds.united(fm.boundingRect(bounds, flags, caption)), scale);
  const QString key = HaloKey(QStringLiteral("caption") + QChar(0x1F) + caption + QChar(0x1F) + font.key(), area, bounds, scale, kCaptionHalo);
  QPixmap* halo = halos_.object(key);
  if (!halo) {
    auto pm = std::make_unique<QPixmap>(RenderHalo(area, bounds, scale, kCaptionHalo,
        [&](QPainter& q, const QRectF& b, const QColor& c) {
          q.setFont(font);
          q.setPen(c);
          q.drawText(b, flags, caption);
        }));
    const int cost = std::max(1, pm->width() * pm->height());
    halo = pm.get();
    if (!halos_.insert(key, pm.release(), cost)) halo = nullptr;
  }
  if (halo) p.drawPixmap(area.topLeft(), *halo);
  p.setFont(font);
  p.setPen(kCaptionColour);
  p.drawText(bounds, flags, caption);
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
  p.save();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kFocusRingEdge, kFocusRingEdgeWidth));
  p.drawRoundedRect(ring, radius, radius);
  p.setPen(QPen(kFocusRing, kFocusRingWidth));
  p.drawRoundedRect(ring, radius, radius);
  p.restore();
}

const QPixmap* ScenePainter::Picture(const std::string& path, int frameCount, int frameIndex) {
  auto it = pictures_.find(path);
  if (it == pictures_.end()) {
    QPixmap pm;
    pm.load(QString::fromUtf8(path));  // stays null when missing or unreadable; not tried again
    it = pictures_.emplace(path, std::move(pm)).first;
  }
  const QPixmap& whole = it->second;
  if (whole.isNull()) return nullptr;
  if (frameCount <= 1) return &whole;
  const int frameWidth = whole.width() / frameCount;
  if (frameWidth <= 0) return &whole;  // narrower than its frame count: show it as it is
  frameIndex = std::clamp(frameIndex, 0, frameCount - 1);
  // Separate frames so smooth scaling never samples the neighbouring frame.
  std::string key = path + '\n' + std::to_string(frameCount) + '\n' + std::to_string(frameIndex);
  auto f = frames_.find(key);
  if (f == frames_.end()) {
    f = frames_.emplace(key, whole.copy(frameIndex * frameWidth, 0, frameWidth, whole.height())).first;
  }
  return &f->second;
}

bool ScenePainter::DrawPicture(QPainter& p, const std::string& path, int frameCount, int frameIndex,
                               const QRectF& bounds) {
  const QPixmap* pm = Picture(path, frameCount, frameIndex);
  if (!pm) return false;
  DrawScaled(p, PictureKey(path, frameCount, frameIndex), *pm, bounds);
  return true;
}

QString ScenePainter::PictureKey(const std::string& path, int frameCount, int frameIndex) {
  return QString::fromUtf8(path) + QChar(0x1F) + QString::number(frameCount) + QChar(0x1F) + QString::number(frameIndex);
}

void ScenePainter::DrawScaled(QPainter& p, const QString& key, const QPixmap& pm, const QRectF& bounds) {
  // Scaling a picture on every frame costs more than the rest of the window together; scale it
  // once to the whole device pixels it covers and then only copy it.
  QSize size;
  QPointF at;
  if (!SnapToDevice(p, bounds, size, at)) {
    p.drawPixmap(bounds, pm, QRectF(pm.rect()));
    return;
  }
  if (size.isEmpty()) return;
  const QString sizedKey = key + QChar(0x1F) + QString::number(size.width()) + 'x' + QString::number(size.height());
  QPixmap* scaled = scaled_.object(sizedKey);
  if (!scaled) {
    auto copy = std::make_unique<QPixmap>(size == pm.size() ? pm : pm.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    copy->setDevicePixelRatio(DeviceScale(p));
    scaled = copy.get();
    if (!scaled_.insert(sizedKey, copy.release(), std::max(1, size.width() * size.height()))) {
      p.drawPixmap(bounds, pm, QRectF(pm.rect()));  // too large to keep
      return;
    }
  }
  p.drawPixmap(at, *scaled);
}

void ScenePainter::DrawStretchedText(QPainter& p, const scene::Text& t, const QRectF& bounds, const QColor& colour) {
  QSize size;
  QPointF at;
  if (!SnapToDevice(p, bounds, size, at)) {
    DrawTextBody(p, t, bounds, colour);
    return;
  }
  if (size.isEmpty()) return;
  // Filling 81 glyph outlines on every frame is most of a board's repaint; a glyph at its device
  // size and colour is drawn once and then copied. A flashing kana adds one small entry a frame.
  const QChar sep(0x1F);
  const QString key = QString::fromUtf8(t.FontFamily()) + sep + QString::fromStdU16String(t.Str()) + sep +
                      QString::number(size.width()) + 'x' + QString::number(size.height()) + sep +
                      QString::number(colour.rgba(), 16) + sep + QString::number(DeviceScale(p), 'f', 3);
  // A margin keeps accents that overshoot the em box from being cut off.
  const int margin = 2 + size.height() / 8;
  const double scale = DeviceScale(p);
  QPixmap* glyph = glyphs_.object(key);
  if (!glyph) {
    QImage img(size + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
      QPainter q(&img);
      q.setRenderHints(QPainter::Antialiasing);
      DrawTextBody(q, t, QRectF(QPointF(margin, margin), QSizeF(size)), colour);
    }
    auto pm = std::make_unique<QPixmap>(QPixmap::fromImage(std::move(img)));
    pm->setDevicePixelRatio(scale);
    glyph = pm.get();
    const int cost = std::max(1, (size.width() + 2 * margin) * (size.height() + 2 * margin));
    if (!glyphs_.insert(key, pm.release(), cost)) {
      DrawTextBody(p, t, bounds, colour);
      return;
    }
  }
  p.drawPixmap(at - QPointF(margin / scale, margin / scale), *glyph);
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
