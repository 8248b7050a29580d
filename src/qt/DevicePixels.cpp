// Device pixel placement: mapping logical rectangles to whole device pixels and copying cached
// images there without any resampling.
#include "qt/DevicePixels.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace numabe::qt {

bool DeviceMap(const QPainter& p, QTransform& toDevice) {
  const QTransform& world = p.worldTransform();
  if (world.type() > QTransform::TxScale) return false;
  const double dpr = p.device() ? p.device()->devicePixelRatio() : 1.0;
  toDevice = world * QTransform::fromScale(dpr, dpr);
  return true;
}

double DeviceScale(const QTransform& toDevice) {
  return std::max(std::abs(toDevice.m11()), std::abs(toDevice.m22()));
}

QRect DeviceRect(const QTransform& toDevice, const QRectF& logical) {
  const QRectF r = toDevice.mapRect(logical);
  const long left = std::lround(r.left()), top = std::lround(r.top());
  const long right = std::lround(r.right()), bottom = std::lround(r.bottom());
  return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(std::max(0L, right - left)),
               static_cast<int>(std::max(0L, bottom - top)));
}

void DrawDevicePixels(QPainter& p, QPoint at, const QImage& img, const QRect& source) {
  if (img.isNull() || !p.device()) return;
  // With the world transform undoing the device's pixel ratio, one logical unit is one device
  // pixel and the raster engine copies or blends the image without scaling it. Smoothing has
  // nothing to do there, and with it on the engine leaves its fast blending functions for a
  // general path that hands tall images to worker threads.
  const double dpr = p.device()->devicePixelRatio();
  const QTransform saved = p.worldTransform();
  const bool smooth = p.testRenderHint(QPainter::SmoothPixmapTransform);
  p.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
  if (smooth) p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const QRect wanted = source.isNull() ? img.rect() : source;
  const QRect from = wanted & img.rect();
  // Where the image's own top-left pixel lands.
  const QPoint origin = at - wanted.topLeft();
  for (int top = from.top(); top <= from.bottom(); top += kDeviceBandRows) {
    const int rows = std::min(kDeviceBandRows, from.bottom() + 1 - top);
    p.drawImage(origin + QPoint(from.left(), top), img, QRect(from.left(), top, from.width(), rows));
  }
  if (smooth) p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  p.setWorldTransform(saved);
}

void ClipToDevice(QPainter& p, const QRegion& region) {
  if (!p.device()) return;
  const double dpr = p.device()->devicePixelRatio();
  const QTransform saved = p.worldTransform();
  p.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
  p.setClipRegion(region, Qt::IntersectClip);
  p.setWorldTransform(saved);
}

void FillDevicePixels(QPainter& p, const QRect& rect, const QColor& colour) {
  if (rect.isEmpty() || !p.device()) return;
  const double dpr = p.device()->devicePixelRatio();
  const QTransform saved = p.worldTransform();
  p.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
  // A tall translucent fill goes in bands, so Qt fills it on this thread.
  for (int top = rect.top(); top <= rect.bottom(); top += kDeviceBandRows)
    p.fillRect(QRect(rect.left(), top, rect.width(), std::min(kDeviceBandRows, rect.bottom() + 1 - top)), colour);
  p.setWorldTransform(saved);
}

QImage TrimTransparent(const QImage& img, QPoint& offset) {
  offset = QPoint(0, 0);
  if (img.isNull() || !img.hasAlphaChannel()) return img;
  const QImage argb = img.format() == QImage::Format_ARGB32_Premultiplied
                          ? img
                          : img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int w = argb.width(), h = argb.height();
  const auto line = [&](int y) { return reinterpret_cast<const QRgb*>(argb.constScanLine(y)); };
  const auto empty = [&](int y) {
    const QRgb* l = line(y);
    return std::all_of(l, l + w, [](QRgb px) { return qAlpha(px) == 0; });
  };
  // Only the transparent border is read: whole rows from the top and the bottom, then in each row
  // between them the pixels left of the leftmost and right of the rightmost seen so far.
  int top = 0;
  while (top < h && empty(top)) ++top;
  if (top == h) return QImage();
  int bottom = h - 1;
  while (empty(bottom)) --bottom;
  int left = w, right = -1;
  for (int y = top; y <= bottom; ++y) {
    const QRgb* l = line(y);
    for (int x = 0; x < left; ++x)
      if (qAlpha(l[x]) != 0) {
        left = x;
        break;
      }
    for (int x = w - 1; x > right; --x)
      if (qAlpha(l[x]) != 0) {
        right = x;
        break;
      }
  }
  offset = QPoint(left, top);
  if (left == 0 && top == 0 && right == argb.width() - 1 && bottom == argb.height() - 1) return argb;
  return argb.copy(left, top, right - left + 1, bottom - top + 1);
}

QImage FastestFormat(const QImage& img) {
  if (img.isNull()) return img;
  if (!img.hasAlphaChannel()) return img.format() == QImage::Format_RGB32 ? img : img.convertToFormat(QImage::Format_RGB32);
  QImage argb = img.format() == QImage::Format_ARGB32_Premultiplied
                    ? img
                    : img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < argb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x)
      if (qAlpha(line[x]) != 255) return argb;
  }
  // Opaque premultiplied pixels are the same bits as plain RGB ones.
  return argb.convertToFormat(QImage::Format_RGB32);
}

}  // namespace numabe::qt
