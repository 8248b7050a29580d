// Where the painter's logical coordinates land on the device's pixel grid, and drawing images there
// one to one, whatever the pixel ratio and the full-screen scale.
#pragma once
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QRegion>
#include <QTransform>

class QPainter;

namespace numabe::qt {

// The painter's map from its logical coordinates to device pixels: its world transform followed by
// the device's pixel ratio. False when the painter rotates or shears, where only drawing at full
// quality works.
bool DeviceMap(const QPainter& p, QTransform& toDevice);

// Device pixels per logical unit under a map that only scales and moves.
double DeviceScale(const QTransform& toDevice);

// Qt hands a fill or image blend of 96 rows or more to worker threads (counting a row once for every
// rectangle of the clip it crosses), even when the clip leaves a few rows of it; waking them costs
// more than the work, most of all on a busy machine, and a kana flashing on a big leaf would wake
// them at every step. Device-pixel work goes in bands of at most this many rows, so that even a
// frame whose clip has two rectangles side by side stays on the painting thread.
inline constexpr int kDeviceBandRows = 32;

// The device pixels a logical rectangle covers, its edges rounded to whole pixels so that
// neighbours meet without a seam or an overlap.
QRect DeviceRect(const QTransform& toDevice, const QRectF& logical);

// Draws source of img (the whole image when source is null) one to one with its top-left corner at
// device pixel at, under the painter's clip and opacity, in bands of kDeviceBandRows. The image's
// own pixel ratio is ignored.
void DrawDevicePixels(QPainter& p, QPoint at, const QImage& img, const QRect& source = QRect());

// Narrows the painter's clip to region, in device pixels.
void ClipToDevice(QPainter& p, const QRegion& region);

// Fills the device pixels of rect with colour, under the painter's clip and opacity.
void FillDevicePixels(QPainter& p, const QRect& rect, const QColor& colour);

// img with its fully transparent border cut off; offset receives where the kept part began.
// A wholly transparent image becomes a null one.
QImage TrimTransparent(const QImage& img, QPoint& offset);

// img in the format the raster engine draws fastest: premultiplied, or plain RGB when every pixel
// is opaque, so drawing it is a copy rather than a blend.
QImage FastestFormat(const QImage& img);

}  // namespace numabe::qt
