// The QApplication every Qt host test runs in (offscreen unless told otherwise) and the helpers.
#include "QtTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <memory>

namespace numabe::qt::testing {
namespace {

// gtest calls SetUp before the first test and TearDown after the last, so the application lives
// inside the test run and not in static initialisation or destruction.
class QtApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QApplication>(argc_, argv_);
  }
  void TearDown() override { app_.reset(); }

 private:
  // QApplication keeps referring to argc and argv for its whole life, so they are members declared
  // before app_. The name fills 8 characters plus its terminator.
  int argc_ = 1;
  char name_[9] = "qt_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

// gtest owns registered environments.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

// Floor picks the device pixel that contains the point: at ratio 1.5, x 9.6 becomes 14.4 and so
// pixel 14, while x 10 is pixel 15.
QPoint Device(const QImage& img, double x, double y) {
  const double dpr = img.devicePixelRatio();
  return QPoint(static_cast<int>(std::floor(x * dpr)), static_cast<int>(std::floor(y * dpr)));
}

// buttons is the state after the event, and the button that caused it is the left one. sendEvent
// delivers at once, so w has handled the event on return and e can live on the stack.
void SendMouse(QWidget& w, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
  QMouseEvent e(type, at, w.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(&w, &e);
}

}  // namespace

QImage Render(const scene::Scene& scene, double dpr, ScenePainter* painter) {
  const auto& root = scene.Root();
  QImage img(static_cast<int>(std::ceil(root.Width() * dpr)), static_cast<int>(std::ceil(root.Height() * dpr)),
             QImage::Format_ARGB32_Premultiplied);
  img.setDevicePixelRatio(dpr);
  img.fill(Qt::magenta);  // shows through wherever the scene forgot to paint
  // Used only when the caller passes no painter. A passed one keeps its state from one Render to
  // the next.
  ScenePainter own;
  QPainter p(&img);
  (painter ? *painter : own).Paint(p, scene);
  p.end();
  return img;
}

QColor At(const QImage& img, double x, double y) { return img.pixelColor(Device(img, x, y)); }

// Compares red, green and blue each on its own; alpha is ignored.
bool Near(const QColor& a, const QColor& b, int tolerance) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

int Count(const QImage& img, const QRectF& r, const std::function<bool(const QColor&)>& pred) {
  // The right and bottom pixels are exclusive: at ratio 1, a span of 20 to 80 covers pixels 20 to
  // 79. Parts outside the image are clipped.
  const QPoint from = Device(img, r.left(), r.top());
  const QPoint to = Device(img, r.right(), r.bottom());
  int n = 0;
  for (int y = std::max(0, from.y()); y < std::min(img.height(), to.y()); ++y)
    for (int x = std::max(0, from.x()); x < std::min(img.width(), to.x()); ++x)
      if (pred(img.pixelColor(x, y))) ++n;
  return n;
}

QRectF InkBox(const QImage& img, const std::function<bool(const QColor&)>& pred) {
  // The box starts inside out, so the first match sets all four sides and a right still at -1
  // means no match.
  int left = img.width(), top = img.height(), right = -1, bottom = -1;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (pred(img.pixelColor(x, y))) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  if (right < 0) return {};
  const double dpr = img.devicePixelRatio();
  // right and bottom are the last matching pixels, hence the + 1: a single pixel at 10 with ratio
  // 2 gives left 5 and width 0.5.
  return QRectF(left / dpr, top / dpr, (right + 1 - left) / dpr, (bottom + 1 - top) / dpr);
}

std::string SaveStrip(const QString& dir, const char* name, QSize frame, const std::vector<QColor>& colours) {
  QImage strip(frame.width() * static_cast<int>(colours.size()), frame.height(), QImage::Format_ARGB32);
  QPainter p(&strip);
  // A new QImage has undefined pixels; the frames tile the strip without gaps, so opaque colours
  // replace them all.
  for (size_t i = 0; i < colours.size(); ++i)
    p.fillRect(QRect(QPoint(frame.width() * static_cast<int>(i), 0), frame), colours[i]);
  p.end();
  const QString path = dir + '/' + name;
  return strip.save(path) ? path.toStdString() : std::string();
}

std::string SaveJunk(const QString& dir, const char* name) {
  QFile junk(dir + '/' + name);
  if (!junk.open(QIODevice::WriteOnly) || junk.write("this is not a picture") < 0) return {};
  return junk.fileName().toStdString();
}

void Press(QWidget& w, QPointF at) { SendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton); }
// Qt leaves the released button out of the held buttons, hence NoButton.
void Release(QWidget& w, QPointF at) { SendMouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton); }
void ClickAt(QWidget& w, QPointF at) {
  Press(w, at);
  Release(w, at);
}

bool WaitFor(const std::function<bool()>& done, int deadlineMs) {
  QElapsedTimer t;
  t.start();
  // done() is asked before any event is processed, and once more after the loop, so a condition
  // met in the last pass still counts.
  while (!done() && t.elapsed() < deadlineMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // processEvents returns at once when nothing is pending, so the sleep keeps the wait from
    // spinning.
    QThread::msleep(1);
  }
  return done();
}

}  // namespace numabe::qt::testing
