// Shared helpers of the Qt host tests: rendering a scene into an image and looking at its pixels.
#pragma once
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <functional>

#include "qt/ScenePainter.h"
#include "scene/Scene.h"

class QWidget;

namespace numabe::qt::testing {

// Paints scene into a fresh image of the root's size at pixel ratio dpr.
QImage Render(const scene::Scene& scene, double dpr = 1.0, ScenePainter* painter = nullptr);

// The colour of the device pixel at logical point (x, y).
QColor At(const QImage& img, double x, double y);
bool Near(const QColor& a, const QColor& b, int tolerance = 8);
// Device pixels inside the logical rectangle r for which pred holds.
int Count(const QImage& img, const QRectF& r, const std::function<bool(const QColor&)>& pred);
// Device-pixel bounding box (in logical units) of the pixels for which pred holds; null if none.
QRectF InkBox(const QImage& img, const std::function<bool(const QColor&)>& pred);

// A left-button press and release on w at the given points.
void Press(QWidget& w, QPointF at);
void Release(QWidget& w, QPointF at);
void ClickAt(QWidget& w, QPointF at);

// Runs the event loop until done() or the deadline passes; returns done().
bool WaitFor(const std::function<bool()>& done, int deadlineMs = 5000);

}  // namespace numabe::qt::testing
