// Shared helpers of the Qt host tests: rendering a scene into an image and looking at its pixels,
// clicking and watching a widget's paints.
#pragma once
#include <QColor>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPaintEvent>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "services/Folders.h"

#include "qt/ScenePainter.h"
#include "scene/Scene.h"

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

// Saves a picture strip of frames side by side, each of frame size and filled with one colour, as
// dir/name (a PNG with an alpha channel); returns its path, or an empty one when it could not be saved.
std::string SaveStrip(const QString& dir, const char* name, QSize frame, const std::vector<QColor>& colours);
// Writes dir/name with bytes that are no picture; returns its path, or an empty one on failure.
std::string SaveJunk(const QString& dir, const char* name);

// A left-button press and release on w at the given points.
void Press(QWidget& w, QPointF at);
void Release(QWidget& w, QPointF at);
void ClickAt(QWidget& w, QPointF at);

// Collects the regions of the paint events a widget gets while it lives.
class PaintWatch : public QObject {
 public:
  PaintWatch(QWidget& w, QRegion& painted) : w_(w), painted_(painted) { w.installEventFilter(this); }
  ~PaintWatch() override { w_.removeEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted_ += static_cast<QPaintEvent*>(event)->region();
    return false;
  }

 private:
  QWidget& w_;
  QRegion& painted_;
};

// Runs the event loop until done() or the deadline passes; returns done().
bool WaitFor(const std::function<bool()>& done, int deadlineMs = 5000);

// The built game's folder (with its Data beside the test programs) and a given documents folder.
class BuildFolders : public IFolders {
 public:
  explicit BuildFolders(std::string docs) : docs_(std::move(docs)) {}
  std::string ExecutableFolder() override {
    const std::string data = NUMABE_DATA_DIR;  // ".../Data/"
    return data.substr(0, data.size() - std::string("Data/").size());
  }
  std::string DocumentsFolder() override { return docs_; }

 private:
  std::string docs_;
};

}  // namespace numabe::qt::testing
