// The game window at another size than the scene's (full screen): the scene scaled uniformly and
// centred, drawn at the window's own resolution, clicks and hover mapped into it, F11 and Escape.
#include "qt/GameWindow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/Probe.h"
#include "QtTestSupport.h"
#include "qt/GameSetup.h"
#include "scene/Scene.h"

namespace numabe::qt {
namespace {

using testing::ClickAt;

const QColor kSwamp(0x12, 0x25, 0x22);

class FullScreenTest : public ::testing::Test {
 protected:
  FullScreenTest() : scene(300, 200), window(QStringLiteral("ぬまべのとかげさん")) {
    scene.Root().SetFillColor(0xFF000000);
    window.SetErrorReport([](const std::string& what) { ADD_FAILURE() << what; });
    window.SetScene(&scene);
  }
  ~FullScreenTest() override { window.SetScene(nullptr); }

  scene::Rectangle& Rect(float x, float y, float w, float h, scene::Argb fill) {
    auto& r = scene.Make<scene::Rectangle>(scene.Root(), "rect");
    r.SetBounds(x, y, w, h);
    r.SetFillColor(fill);
    r.OnClick = [this](scene::Control& c) { clicked.push_back(&c); };
    return r;
  }

  // The window at any size, as in full screen on a screen of that size.
  void ResizeFreely(int w, int h) {
    window.setMinimumSize(0, 0);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window.resize(w, h);
  }

  // A key press, and then what the platform answers to it (a change of state, a new size)
  // handled, as the event loop does before the next key arrives.
  void Key(int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &press);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

  QImage Shot() { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

  scene::Scene scene;
  GameWindow window;
  std::vector<scene::Control*> clicked;
};

// Mean difference of the red channel over the whole of two images of the same size.
double MeanRedDifference(const QImage& a, const QImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) sum += std::abs(a.pixelColor(x, y).red() - b.pixelColor(x, y).red());
  return sum / (a.width() * a.height());
}

TEST_F(FullScreenTest, SceneIsScaledUniformlyAndCentredOnTheSwampColour) {
  Rect(10, 20, 30, 40, 0xFFFF0000);
  // Twice the scene's width, and taller still: the scene doubles and bands fill above and below.
  ResizeFreely(600, 500);
  EXPECT_EQ(window.SceneTransform(), QTransform(2, 0, 0, 2, 0, 50));
  const QImage shot = Shot();
  ASSERT_EQ(shot.size(), QSize(600, 500));
  for (QPoint band : {QPoint(300, 10), QPoint(5, 49), QPoint(300, 450), QPoint(595, 495)}) {
    EXPECT_EQ(shot.pixelColor(band), kSwamp) << band.x() << "," << band.y();
  }
  // The red rectangle covers exactly its doubled bounds, shifted down by the band.
  EXPECT_EQ(shot.pixelColor(20, 90), QColor(255, 0, 0));
  EXPECT_EQ(shot.pixelColor(79, 169), QColor(255, 0, 0));
  EXPECT_EQ(shot.pixelColor(19, 120), QColor(0, 0, 0));
  EXPECT_EQ(shot.pixelColor(80, 120), QColor(0, 0, 0));
  EXPECT_EQ(shot.pixelColor(50, 89), QColor(0, 0, 0));
  EXPECT_EQ(shot.pixelColor(50, 170), QColor(0, 0, 0));
}

TEST_F(FullScreenTest, ScaledSceneIsDrawnAtTheWindowsResolutionNotStretched) {
  auto& kana = scene.Make<scene::Text>(scene.Root(), "kana");
  kana.SetBounds(20, 20, 120, 150);
  kana.SetText(u"ぬ");
  kana.SetColor(0xFFFFFFFF);
  kana.SetStretch(true);
  ResizeFreely(600, 400);
  const QImage shot = Shot();
  // The same scene drawn for a screen of twice the pixel density, and a picture of the normal
  // window blown up to the same size.
  const QImage sharp = testing::Render(scene, 2.0).convertToFormat(QImage::Format_RGB32);
  const QImage blown = testing::Render(scene, 1.0)
                           .scaled(600, 400, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(sharp.size(), shot.size());
  const double toSharp = MeanRedDifference(shot, sharp);
  const double toBlown = MeanRedDifference(shot, blown);
  EXPECT_LT(toSharp, 0.5);
  EXPECT_LT(toSharp * 3, toBlown);
}

TEST_F(FullScreenTest, ClicksAndHoverMapIntoTheScaledSceneAndTheBandsHitNothing) {
  auto& leaf = Rect(100, 50, 40, 40, 0xFF00FF00);
  // Reaches over the scene's top edge: the part that lies in the band is not the scene's.
  auto& overTheEdge = Rect(200, -30, 40, 60, 0xFF0000FF);
  auto& button = scene.Make<scene::Button>(scene.Root(), "button");
  button.SetBounds(10, 150, 60, 40);
  ResizeFreely(600, 500);  // scale 2, the scene starts 50 pixels down

  ClickAt(window, {2 * 120, 50 + 2 * 70});
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0], &leaf);
  ClickAt(window, {2 * 120, 50 + 2 * 20});  // the same column, above the leaf
  EXPECT_EQ(clicked.size(), 1u);
  ClickAt(window, {2 * 220, 50 + 2 * 10});
  ASSERT_EQ(clicked.size(), 2u);
  EXPECT_EQ(clicked[1], &overTheEdge);
  ClickAt(window, {2 * 220, 50 - 2 * 10});  // on the band, where the rectangle would reach
  EXPECT_EQ(clicked.size(), 2u);

  QMouseEvent move(QEvent::MouseMove, QPointF(2 * 40, 50 + 2 * 170), window.mapToGlobal(QPointF(80, 390)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &move);
  EXPECT_EQ(window.Painter().Hovered(), &button);
  QMouseEvent away(QEvent::MouseMove, QPointF(80, 20), window.mapToGlobal(QPointF(80, 20)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &away);
  EXPECT_EQ(window.Painter().Hovered(), nullptr);
}

TEST_F(FullScreenTest, F11FillsTheScreenAndF11OrEscapeBringsBackTheWindowOfTheScenesSize) {
  auto& leaf = Rect(100, 50, 40, 40, 0xFF00FF00);
  window.show();
  const QSize screen = window.screen()->geometry().size();
  Key(Qt::Key_Escape);  // in the normal window Escape changes nothing
  EXPECT_FALSE(window.isFullScreen());

  for (int leave : {Qt::Key_F11, Qt::Key_Escape}) {
    Key(Qt::Key_F11);
    ASSERT_TRUE(window.isFullScreen());
    ASSERT_TRUE(testing::WaitFor([&] { return window.size() == screen; }));
    const QTransform fit = window.SceneTransform();
    const double scale = std::min(screen.width() / 300.0, screen.height() / 200.0);
    EXPECT_DOUBLE_EQ(fit.m11(), scale);
    EXPECT_DOUBLE_EQ(fit.m22(), scale);
    clicked.clear();
    ClickAt(window, fit.map(QPointF(120, 70)));
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], &leaf);

    Key(leave);
    EXPECT_FALSE(window.isFullScreen());
    ASSERT_TRUE(testing::WaitFor([&] { return window.maximumSize() == QSize(300, 200); }));
    EXPECT_EQ(window.minimumSize(), QSize(300, 200));
    EXPECT_EQ(window.size(), QSize(300, 200));
    EXPECT_TRUE(window.SceneTransform().isIdentity());
  }
}

TEST_F(FullScreenTest, FullScreenSetFromOutsideLiftsTheFixedSizeAndLeavingRestoresIt) {
  // The window manager's full-screen request reaches the window as a change of its state.
  window.show();
  window.setWindowState(Qt::WindowFullScreen);
  EXPECT_GT(window.maximumSize().width(), 300);
  ASSERT_TRUE(testing::WaitFor([&] { return window.size() == window.screen()->geometry().size(); }));
  EXPECT_FALSE(window.SceneTransform().isIdentity());
  window.setWindowState(Qt::WindowNoState);
  ASSERT_TRUE(testing::WaitFor([&] { return window.maximumSize() == QSize(300, 200); }));
  EXPECT_EQ(window.size(), QSize(300, 200));
}

TEST(FullScreenGame, TheGameAtTwiceItsSizeIsPaintedScaledAndAClickOnALeafReachesIt) {
  QTemporaryDir docs;
  ASSERT_TRUE(docs.isValid());
  testing::BuildFolders folders(docs.path().toStdString());
  GameSetup game(&folders);
  game.Window().SetErrorReport([](const std::string& what) { ADD_FAILURE() << what; });
  ASSERT_TRUE(game.Start());
  GameWindow& window = game.Window();
  window.setMinimumSize(0, 0);
  window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  window.resize(2 * TForm1::kClientWidth, 2 * TForm1::kClientHeight);  // 1556 x 1160

  // Painted as the same window on a screen of twice the pixel density would show it.
  const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage sharp = testing::Render(game.TheScene(), 2.0).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shot.size(), sharp.size());
  EXPECT_LT(MeanRedDifference(shot, sharp), 1.0);

  // Each leaf of the title board that nothing covers: a click at its doubled middle arrives there.
  // The title demonstration is kept from starting: a click brings the clock up to real time first,
  // and on a busy machine its first step could otherwise put the snail on the leaf just aimed at.
  testhost::Probe(game.Form()).Writable(testhost::Looks(game.Form()).Timer1()).SetEnabled(false);
  std::vector<const scene::Control*> clicked, aimed;
  for (scene::Image* leaf : testhost::Probe(game.Form()).Leaves())
    leaf->OnClick = [&](scene::Control& c) { clicked.push_back(&c); };
  for (const scene::Image* leaf : testhost::Looks(game.Form()).Leaves()) {
    const QPointF middle(leaf->AbsoluteX() + leaf->Width() / 2, leaf->AbsoluteY() + leaf->Height() / 2);
    if (game.TheScene().ControlAt(static_cast<float>(middle.x()), static_cast<float>(middle.y())) != leaf) continue;
    ClickAt(window, 2 * middle);
    aimed.push_back(leaf);
  }
  EXPECT_GE(aimed.size(), 8u);
  EXPECT_EQ(clicked, aimed);
}

TEST_F(FullScreenTest, AChangeOfTheWholeSceneRepaintsTheSceneButNotTheSwampBesideIt) {
  ResizeFreely(600, 200);  // the scene at its own size, a band of 150 pixels on either side
  window.show();
  ASSERT_TRUE(testing::WaitFor([&] { return window.PaintedChanges() == scene.ChangeCount(); }, 30000));
  QRegion painted;
  testing::PaintWatch watch(window, painted);
  scene.MarkChanged();  // a change whose place the scene does not know
  window.PaintNow();
  ASSERT_FALSE(painted.isEmpty());
  EXPECT_TRUE(painted.contains(QPoint(300, 100)));
  EXPECT_TRUE(painted.contains(QPoint(151, 1)));
  EXPECT_TRUE(painted.contains(QPoint(448, 198)));
  EXPECT_FALSE(painted.contains(QPoint(10, 100))) << "the band on the left was painted again";
  EXPECT_FALSE(painted.contains(QPoint(590, 100))) << "the band on the right was painted again";
}

}  // namespace
}  // namespace numabe::qt
