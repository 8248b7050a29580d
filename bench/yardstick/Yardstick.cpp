// The yardstick of the start-up and rest benchmarks: a bare Qt window of the game's size showing one
// Japanese label; with --crawl, one that also repaints a rectangle the size of the snail on the
// title board four times a second from eight ready images, as little as Qt lets a window do for
// the snail's crawl at rest. --crawl=ROAD takes another road from the timer to the X server, to
// compare them like with like (bench/repaint_roads.sh):
//   repaint  a child widget's repaint() (the same as --crawl)
//   update   a child widget's update(), painted when the event loop comes round
//   window   a QRasterWindow of the game's size and no widgets, update() of the rectangle
//   store    a QWindow with a QBackingStore driven by hand: begin, paint, end, flush
//   xcb      a QWindow with no backing store: the frame sent to the X server with one PutImage
//   xcb-band the same, the frame painted straight into the request's rows
//   xcb-shm  the same from shared memory, without waiting for the server to have read it before the
//            next frame is painted there: a floor to compare with, not a road a game could take
//   timer    the timer alone, nothing painted: what the wake-ups cost
#include <QApplication>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QRasterWindow>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include "qt/FirstFrameReport.h"

namespace {

// Where the snail rests on the title board (a third of the board, with the repaint's margin).
const QRect kCrawl(10, 240, 188, 142);
const QSize kWindow(778, 580);
constexpr int kFrameMs = 250;  // eight frames in two seconds

std::array<QImage, 8> CrawlFrames() {
  std::array<QImage, 8> frames;
  for (size_t i = 0; i < frames.size(); ++i) {
    frames[i] = QImage(kCrawl.size(), QImage::Format_RGB32);
    frames[i].fill(QColor(40 + 20 * static_cast<int>(i), 110, 70));
  }
  return frames;
}

// The eight frames in turn, one every kFrameMs.
class Frames {
 public:
  template <typename Next>
  void Start(bool precise, Next next) {
    timer_.setTimerType(precise ? Qt::PreciseTimer : Qt::CoarseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this, next] {
      frame_ = (frame_ + 1) % frames_.size();
      next();
    });
    timer_.start(kFrameMs);
  }
  const QImage& Current() const { return frames_[frame_]; }

 private:
  std::array<QImage, 8> frames_ = CrawlFrames();
  size_t frame_ = 0;
  QTimer timer_;
};

class Crawl : public QWidget {
 public:
  Crawl(QWidget* window, bool now, bool precise) : QWidget(window) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(kCrawl);
    frames_.Start(precise, [this, now] { now ? repaint() : update(); });
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawImage(QPoint(0, 0), frames_.Current());
  }

 private:
  Frames frames_;
};

class CrawlWindow : public QRasterWindow {
 public:
  explicit CrawlWindow(bool precise) {
    frames_.Start(precise, [this] { update(kCrawl); });
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    if (event->rect() != kCrawl) p.fillRect(event->rect(), QColor(0x12, 0x25, 0x22));
    p.drawImage(kCrawl.topLeft(), frames_.Current());
  }

 private:
  Frames frames_;
};

class CrawlStore : public QWindow {
 public:
  explicit CrawlStore(bool precise) : store_(this) {
    setSurfaceType(QSurface::RasterSurface);
    frames_.Start(precise, [this] { Paint(kCrawl); });
  }

 protected:
  void exposeEvent(QExposeEvent*) override {
    if (isExposed()) Paint(QRect(QPoint(), size()));
  }
  void resizeEvent(QResizeEvent*) override { store_.resize(size()); }

 private:
  void Paint(const QRect& area) {
    if (!isExposed()) return;
    store_.beginPaint(area);
    {
      QPainter p(store_.paintDevice());
      if (area != kCrawl) p.fillRect(area, QColor(0x12, 0x25, 0x22));
      p.drawImage(kCrawl.topLeft(), frames_.Current());
    }
    store_.endPaint();
    store_.flush(area);
  }
  QBackingStore store_;
  Frames frames_;
};

// The window's pixels are sent straight to the X server; Qt only makes the window and hands over
// its events.
// A graphics context for putting images on the window, which asks for no exposure events.
xcb_gcontext_t ExposureFreeGc(xcb_connection_t* c, xcb_window_t window) {
  const xcb_gcontext_t gc = xcb_generate_id(c);
  const uint32_t noExposures = 0;
  xcb_create_gc(c, gc, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
  return gc;
}

class CrawlXcb : public QWindow {
 public:
  CrawlXcb(bool precise, bool band) {
    setSurfaceType(QSurface::RasterSurface);
    whole_ = QImage(kWindow, QImage::Format_RGB32);
    whole_.fill(QColor(0x12, 0x25, 0x22));
    frames_.Start(precise, [this, band] {
      if (band) {
        // Painted straight into the request's own rows: no copy of the window kept.
        QImage rows(kCrawl.size(), QImage::Format_RGB32);
        QPainter(&rows).drawImage(QPoint(0, 0), frames_.Current());
        Put(rows, kCrawl.topLeft());
        return;
      }
      QPainter(&whole_).drawImage(kCrawl.topLeft(), frames_.Current());
      Send(kCrawl);
    });
  }

 protected:
  void exposeEvent(QExposeEvent*) override {
    if (isExposed()) Send(QRect(QPoint(), kWindow));
  }

 private:
  void Send(const QRect& area) {
    if (!isExposed()) return;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return;
    xcb_connection_t* c = x11->connection();
    if (!gc_) gc_ = ExposureFreeGc(c, static_cast<xcb_window_t>(winId()));
    // Rows in bands that fit one request.
    const int rowBytes = area.width() * 4;
    const int rows = std::max(1, 200000 / rowBytes);
    for (int y = area.top(); y <= area.bottom(); y += rows) {
      const int h = std::min(rows, area.bottom() + 1 - y);
      band_.resize(static_cast<size_t>(rowBytes) * h);
      for (int r = 0; r < h; ++r)
        std::memcpy(band_.data() + static_cast<size_t>(r) * rowBytes, whole_.constScanLine(y + r) + area.left() * 4,
                    rowBytes);
      xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, static_cast<xcb_window_t>(winId()), gc_, area.width(), h,
                    area.left(), y, 0, 24, static_cast<uint32_t>(band_.size()),
                    reinterpret_cast<const uint8_t*>(band_.data()));
    }
    xcb_flush(c);
  }
  void Put(const QImage& rows, QPoint at) {
    if (!isExposed()) return;
    xcb_connection_t* c = qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    if (!gc_) gc_ = ExposureFreeGc(c, static_cast<xcb_window_t>(winId()));
    xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, static_cast<xcb_window_t>(winId()), gc_, rows.width(), rows.height(),
                  at.x(), at.y(), 0, 24, static_cast<uint32_t>(rows.sizeInBytes()), rows.constBits());
    xcb_flush(c);
  }
  QImage whole_;
  std::string band_;
  xcb_gcontext_t gc_ = 0;
  Frames frames_;
};

class CrawlShm : public QWindow {
 public:
  explicit CrawlShm(bool precise) {
    setSurfaceType(QSurface::RasterSurface);
    xcb_connection_t* c = qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const size_t bytes = static_cast<size_t>(kCrawl.width()) * kCrawl.height() * 4;
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    memory_ = static_cast<uchar*>(shmat(id, nullptr, 0));
    segment_ = xcb_generate_id(c);
    xcb_shm_attach(c, segment_, static_cast<uint32_t>(id), 0);
    xcb_flush(c);
    shmctl(id, IPC_RMID, nullptr);
    rows_ = QImage(memory_, kCrawl.width(), kCrawl.height(), kCrawl.width() * 4, QImage::Format_RGB32);
    frames_.Start(precise, [this] { Send(); });
  }

 protected:
  void exposeEvent(QExposeEvent*) override { Send(); }

 private:
  void Send() {
    if (!isExposed()) return;
    xcb_connection_t* c = qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    if (!gc_) gc_ = ExposureFreeGc(c, static_cast<xcb_window_t>(winId()));
    QPainter(&rows_).drawImage(QPoint(0, 0), frames_.Current());
    xcb_shm_put_image(c, static_cast<xcb_window_t>(winId()), gc_, kCrawl.width(), kCrawl.height(), 0, 0, kCrawl.width(),
                      kCrawl.height(), kCrawl.left(), kCrawl.top(), 24, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment_, 0);
    xcb_flush(c);
  }
  uchar* memory_ = nullptr;
  xcb_shm_seg_t segment_ = 0;
  QImage rows_;
  xcb_gcontext_t gc_ = 0;
  Frames frames_;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  std::string road = argc > 1 ? argv[1] : "";
  const bool coarse = argc > 2 && std::strcmp(argv[2], "--coarse") == 0;
  if (road == "--crawl") road = "--crawl=repaint";
  const bool crawl = road.rfind("--crawl=", 0) == 0;
  road = crawl ? road.substr(8) : "";
  const QString title = crawl ? QStringLiteral("ものさし（はう）") : QStringLiteral("ものさし");
  std::unique_ptr<QWindow> bare;
  Frames timerOnly;
  if (road == "window") {
    bare = std::make_unique<CrawlWindow>(!coarse);
  } else if (road == "store") {
    bare = std::make_unique<CrawlStore>(!coarse);
  } else if (road == "xcb") {
    bare = std::make_unique<CrawlXcb>(!coarse, false);
  } else if (road == "xcb-shm") {
    bare = std::make_unique<CrawlShm>(!coarse);
  } else if (road == "xcb-band") {
    bare = std::make_unique<CrawlXcb>(!coarse, true);
  }
  if (bare) {
    bare->setTitle(title);
    bare->resize(kWindow);
    bare->setMinimumSize(kWindow);
    bare->setMaximumSize(kWindow);
    bare->show();
    return app.exec();
  }
  QWidget window;
  window.setWindowTitle(title);
  window.setFixedSize(kWindow);
  auto* label = new QLabel(QStringLiteral("ぬまべのとかげさん"), &window);
  QFont font(QStringLiteral("Noto Sans CJK JP"));
  font.setPixelSize(24);
  label->setFont(font);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(label, 0, Qt::AlignCenter);
  if (road == "repaint" || road == "update") {
    new Crawl(&window, road == "repaint", !coarse);
  } else if (road == "timer") {
    timerOnly.Start(!coarse, [] {});
  } else if (crawl) {
    std::fprintf(stderr, "unknown road: %s\n", road.c_str());
    return 2;
  }
  numabe::qt::ReportFirstFrame(window);
  window.show();
  return app.exec();
}
