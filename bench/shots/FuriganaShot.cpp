// Draws a completed 臥薪嘗胆 with its furigana, as the game window paints it, into PNGs: at pixel
// ratio 1, at ratio 2, scaled to a 1920 x 1080 full screen, and with the mouse and the keyboard's
// ring on it (a click there speaks it again); and a player's own proverb too long for its room.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "host/GameFixture.h"
#include "qt/GameWindow.h"
#include "qt/QtTextMetrics.h"
#include "qt/ScenePainter.h"
#include "text/Cp932.h"

namespace {

constexpr int kProverb = 40;  // 臥薪嘗胆, the eight kana of a first 3 x 3 board
const QColor kSwamp(0x12, 0x25, 0x22);

bool Paint(const numabe::scene::Scene& scene, QSize size, double ratio, const std::string& file,
           const numabe::scene::Control* focused = nullptr) {
  QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::black);
  numabe::qt::ScenePainter painter;
  painter.SetFocused(focused);
  painter.SetHovered(focused);
  {
    QPainter p(&image);
    const QTransform fit = numabe::qt::FitTransform(QSizeF(scene.Root().Width(), scene.Root().Height()), size);
    painter.PaintWindow(p, scene, fit, QRegion(QRect(QPoint(0, 0), size)), kSwamp);
  }
  // The first paint decodes the pictures on a worker; the second has them all.
  image.fill(Qt::black);
  {
    QPainter p(&image);
    const QTransform fit = numabe::qt::FitTransform(QSizeF(scene.Root().Width(), scene.Root().Height()), size);
    painter.PaintWindow(p, scene, fit, QRegion(QRect(QPoint(0, 0), size)), kSwamp);
  }
  if (image.save(QString::fromStdString(file), "PNG")) return true;
  std::fprintf(stderr, "cannot write %s\n", file.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT-PREFIX\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  using namespace numabe;
  const std::string prefix = argv[1];
  qt::QtTextMetrics metrics;

  // The first seed whose first question is 臥薪嘗胆, played to the moment it is spoken.
  for (uint32_t seed = 1; seed < 20000; ++seed) {
    testhost::GameHost host(seed);
    host.scene.SetTextMetrics(&metrics);
    TForm1& f = host.StartGame();
    host.PoseQuestion();
    const TGameState& game = testhost::Game(f);
    if (std::find(game.MondaiNo.begin(), game.MondaiNo.begin() + game.MondaiCount, kProverb) ==
        game.MondaiNo.begin() + game.MondaiCount)
      continue;
    bool ok = false, shot = false;
    const std::u16string notation = *cp932::TryDecode(testhost::Looks(f).SpeakMoji(kProverb));
    host.speech.whileSpeaking = [&](const std::u16string& spoken) {
      if (shot || spoken != notation) return;
      shot = true;
      const QSize window(static_cast<int>(TForm1::kClientWidth), static_cast<int>(TForm1::kClientHeight));
      ok =
          Paint(host.scene, window, 1, prefix + "-ratio1.png") &&
          Paint(host.scene, window, 2, prefix + "-ratio2.png") &&
          Paint(host.scene, QSize(1920, 1080), 1, prefix + "-fullscreen.png") &&
          Paint(host.scene, window, 1, prefix + "-focus.png", &testhost::Looks(f).View<scene::Button>("BtnKikinaoshi"));
    };
    host.SolveQuestion();
    if (!shot) break;
    // A player's own proverb too long for its room, shrunk as a whole.
    std::vector<std::u16string> written = testhost::Rules(f).TuikaJukugo;
    std::vector<std::u16string> readings = testhost::Rules(f).TuikaYomi;
    written.push_back(u"むかしむかしあるところに大きな桃がどんぶらこと流れてきました");
    readings.push_back(u"むかしむかしあるところにおおきなももがどんぶらことながれてきました");
    const auto extras = static_cast<int32_t>(written.size());
    testhost::Probe(f).UseExtraProverbs(std::move(written), std::move(readings));
    testhost::Probe(f).ShowSeikai(kCatalogueSize + extras);
    const QSize window(static_cast<int>(TForm1::kClientWidth), static_cast<int>(TForm1::kClientHeight));
    ok = ok && Paint(host.scene, window, 2, prefix + "-long.png");
    return ok ? 0 : 1;
  }
  std::fprintf(stderr, "no seed poses 臥薪嘗胆 and speaks it\n");
  return 1;
}
