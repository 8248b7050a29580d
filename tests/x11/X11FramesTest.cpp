// The game window's timed frames sent straight to the X server: read back from the server, they
// hold what a whole repaint paints, and an exposure shows the latest frame, not Qt's older copy.
// Runs on a real X display (tests/x11/x11_test.sh starts Xvfb).
#include "qt/X11Frames.h"

#include <gtest/gtest.h>

#include <QBackingStore>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <string>
#include <xcb/xcb.h>

#include "QtTestSupport.h"
#include "qt/GameWindow.h"
#include "scene/Scene.h"

namespace numabe::qt {
namespace {

using testing::WaitFor;

xcb_connection_t* Connection() { return qApp->nativeInterface<QNativeInterface::QX11Application>()->connection(); }

// The window's pixels as the X server holds them, in device pixels.
QImage ServerPixels(QWidget& w) {
  xcb_connection_t* c = Connection();
  const QSize size = w.size() * w.devicePixelRatio();
  xcb_get_image_reply_t* reply =
      xcb_get_image_reply(c,
                          xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, static_cast<xcb_window_t>(w.winId()), 0, 0,
                                        static_cast<uint16_t>(size.width()), static_cast<uint16_t>(size.height()), ~0u),
                          nullptr);
  if (!reply) return {};
  QImage pixels = QImage(xcb_get_image_data(reply), size.width(), size.height(), size.width() * 4,
                         QImage::Format_RGB32)
                      .copy();
  std::free(reply);
  return pixels;
}

QRgb At(const QImage& img, QPoint p) { return img.pixel(p) | 0xFF000000u; }

// A window of one colour, painted by Qt's own road.
class Swatch : public QWidget {
 public:
  Swatch() {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(240, 160);
  }
  QColor colour = Qt::blue;

 protected:
  void paintEvent(QPaintEvent* event) override { QPainter(this).fillRect(event->rect(), colour); }
};

bool Shown(QWidget& w) {
  return WaitFor([&] { return w.windowHandle() && w.windowHandle()->isExposed(); }, 10000) &&
         WaitFor([&] { return At(ServerPixels(w), QPoint(5, 5)) != 0xFF000000u; }, 10000);
}

TEST(X11Frames, TheRectanglesSentLandWhereTheyBelongAndNothingElseChanges) {
  Swatch w;
  w.show();
  ASSERT_TRUE(Shown(w));
  const std::unique_ptr<X11Frames> frames = X11Frames::For(w);
  ASSERT_TRUE(frames) << "no straight road on Xvfb's 24-bit true-colour screen";
  ASSERT_TRUE(frames->Ready());
  // A pattern that differs at every pixel, so a frame put in the wrong place or with the wrong
  // rows shows.
  QImage pattern(w.size(), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < pattern.height(); ++y)
    for (int x = 0; x < pattern.width(); ++x) pattern.setPixel(x, y, qRgb(x, y, (x * 7 + y * 3) & 0xFF));
  const QRegion sent = QRegion(20, 10, 57, 41) + QRegion(150, 90, 31, 63);
  frames->Send(sent, [&](QPainter& p, const QRegion& region) {
    p.setClipRegion(region);
    p.drawImage(0, 0, pattern);
  });
  EXPECT_EQ(frames->Stale(), sent);

  const QImage server = ServerPixels(w);
  const double ratio = w.devicePixelRatio();
  for (int y = 0; y < w.height(); ++y) {
    for (int x = 0; x < w.width(); ++x) {
      const QPoint device(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
      const QRgb want = sent.contains(QPoint(x, y)) ? pattern.pixel(x, y) : QColor(Qt::blue).rgb();
      ASSERT_EQ(At(server, device), want | 0xFF000000u) << "at " << x << ", " << y;
    }
  }
}

// Frames enough to go round the memory shared with the server several times, of sizes that do not
// divide it: each lands whole, with its own pixels.
TEST(X11Frames, FrameAfterFrameEachLandsWhole) {
  Swatch w;
  w.show();
  ASSERT_TRUE(Shown(w));
  const std::unique_ptr<X11Frames> frames = X11Frames::For(w);
  ASSERT_TRUE(frames);
  if (!qEnvironmentVariableIsSet("NUMABE_X11_SHARED")) {
    EXPECT_TRUE(frames->Shares()) << "Xvfb offers MIT-SHM";
  }
  const double ratio = w.devicePixelRatio();
  for (int i = 0; i < 60; ++i) {
    const QRect area(i % 7 * 3, i % 5 * 4, 150 + i % 3 * 20, 110 + i % 4 * 10);
    const QColor colour(40 + i * 3, 255 - i * 4, (i * 37) & 0xFF);
    frames->Send(area, [&](QPainter& p, const QRegion& region) { p.fillRect(region.boundingRect(), colour); });
    const QImage server = ServerPixels(w);
    for (const QPoint corner : {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight(), area.center()})
      ASSERT_EQ(At(server, corner * ratio), colour.rgb()) << "frame " << i << " at " << corner.x() << ", " << corner.y();
  }
}

TEST(X11Frames, AnExposureShowsTheLatestFrameNotTheCopyQtKeptFromBefore) {
  Swatch w;
  w.show();
  ASSERT_TRUE(Shown(w));
  const std::unique_ptr<X11Frames> frames = X11Frames::For(w);
  ASSERT_TRUE(frames);
  // The window's state turns green; only a frame sent straight shows it, and Qt's backing store
  // still holds blue.
  w.colour = Qt::green;
  const QRect area(30, 30, 100, 60);
  frames->Send(area, [&](QPainter& p, const QRegion& region) { p.fillRect(region.boundingRect(), w.colour); });
  const double ratio = w.devicePixelRatio();
  const QPoint middle = area.center() * ratio;
  ASSERT_EQ(At(ServerPixels(w), middle), QColor(Qt::green).rgb());

  // Another window over that area, then gone: the server asks for the area again.
  xcb_connection_t* c = Connection();
  const xcb_window_t cover = xcb_generate_id(c);
  const QPoint at = w.mapToGlobal(area.topLeft()) * ratio;
  const uint32_t values[] = {0x000000u, 1u};  // black background, no window manager
  xcb_create_window(c, XCB_COPY_FROM_PARENT, cover, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root,
                    static_cast<int16_t>(at.x()), static_cast<int16_t>(at.y()), static_cast<uint16_t>(area.width() * ratio),
                    static_cast<uint16_t>(area.height() * ratio), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                    XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
  xcb_map_window(c, cover);
  xcb_flush(c);
  ASSERT_TRUE(WaitFor([&] { return At(ServerPixels(w), middle) == 0xFF000000u; }, 10000)) << "never covered";
  xcb_destroy_window(c, cover);
  xcb_flush(c);
  ASSERT_TRUE(WaitFor([&] { return At(ServerPixels(w), middle) != 0xFF000000u; }, 10000)) << "never answered";
  EXPECT_EQ(At(ServerPixels(w), middle), QColor(Qt::green).rgb()) << "the exposure brought back the older frame";
  EXPECT_TRUE(frames->Stale().isEmpty());
}

// The game window's timed frame, read back from the server, against Qt's whole repaint of it; in
// the window of the scene's size and in full screen, where the scene is scaled and centred.
class GameWindowFrames : public ::testing::TestWithParam<bool> {};

TEST_P(GameWindowFrames, TheTimedFrameOnTheServerEqualsAWholeRepaint) {
  const bool fullScreen = GetParam();
  scene::Scene scene(300, 200);
  scene.Root().SetFillColor(0xFF204060);
  auto& leaf = scene.Make<scene::Rectangle>(scene.Root(), "leaf");
  leaf.SetBounds(40, 30, 120, 90);
  leaf.SetFillColor(0xFF30A050);
  auto& kana = scene.Make<scene::Text>(leaf, "kana");
  kana.SetBounds(10, 10, 100, 70);
  kana.SetText(u"あ");
  kana.SetFontSize(40);
  kana.SetColor(0xFFFFFFFF);
  GameWindow window(QStringLiteral("ぬまべのとかげさん"));
  window.SetScene(&scene);
  window.show();
  ASSERT_TRUE(WaitFor([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }, 10000));
  ASSERT_TRUE(WaitFor([&] { return window.PaintedChanges() == scene.ChangeCount(); }, 10000));
  if (fullScreen) {
    window.SetFullScreen(true);
    const QSize screen = window.screen()->size();
    ASSERT_TRUE(WaitFor([&] { return window.size() == screen && window.windowHandle()->isExposed(); }, 10000));
    ASSERT_TRUE(WaitFor([&] { return At(ServerPixels(window), QPoint(2, 2)) == 0xFF122522u; }, 10000))
        << "the swamp's colour around the scene never showed";
  }

  // The window manager gives the window the keyboard, and a window that gets it repaints itself
  // through Qt; that repaint is done first, so that the step below is all the tick paints.
  ASSERT_TRUE(WaitFor([&] { return window.isActiveWindow(); }, 10000)) << "the window manager gave no focus";
  window.repaint();
  QCoreApplication::processEvents();
  ASSERT_EQ(window.PaintedChanges(), scene.ChangeCount());

  // A step of a flash: the kana's colour and its leaf's change between two ticks.
  kana.SetColor(0xFFFF4020);
  leaf.SetFillColor(0xFF208040);
  window.Tick();
  EXPECT_EQ(window.PaintedChanges(), scene.ChangeCount());
  const QImage server = ServerPixels(window);
  const QImage whole = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(server.size(), whole.size());
  for (int y = 0; y < whole.height(); ++y)
    for (int x = 0; x < whole.width(); ++x)
      ASSERT_EQ(At(server, QPoint(x, y)), At(whole, QPoint(x, y))) << "at device pixel " << x << ", " << y;
  // And the frame came the straight road: Qt's own copy of the window still shows the leaf's
  // colour from before.
  QPaintDevice* store = window.backingStore()->paintDevice();
  ASSERT_TRUE(store && store->devType() == QInternal::Image);
  const QPoint onLeaf = window.SceneTransform().map(QPointF(45, 35)).toPoint() * window.devicePixelRatio();
  EXPECT_EQ(At(*static_cast<QImage*>(store), onLeaf), 0xFF30A050u) << "the tick's frame went through Qt's backing store";
  window.SetScene(nullptr);
}

INSTANTIATE_TEST_SUITE_P(X11Frames, GameWindowFrames, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("InFullScreen") : std::string("AtTheScenesSize");
                         });

}  // namespace
}  // namespace numabe::qt
