// Painting the game window with a full 9 x 9 board: what one repaint of the Qt host costs.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "qt/GameWindow.h"
#include "qt/QtTextMetrics.h"
#include "qt/ScenePainter.h"
#include "scene/Scene.h"
#include "text/Utf.h"

namespace {

using namespace numabe;

void EnsureApplication() {
  static int argc = 1;
  static char name[] = "numabe_bench";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QGuiApplication> app = [] {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
  }();
}

// Stand-in pictures of the game's sizes, so the cost of scaling them is measured too.
struct Pictures {
  Pictures() {
    QImage background(790, 550, QImage::Format_ARGB32);
    {
      QPainter p(&background);
      QLinearGradient g(0, 0, 0, 550);
      g.setColorAt(0, QColor(40, 30, 90));
      g.setColorAt(1, QColor(30, 90, 80));
      p.fillRect(background.rect(), g);
    }
    QImage leaf(70, 50, QImage::Format_ARGB32);
    leaf.fill(Qt::transparent);
    {
      QPainter p(&leaf);
      p.setRenderHint(QPainter::Antialiasing);
      p.setBrush(QColor(60, 150, 60));
      p.drawEllipse(QRectF(3, 5, 64, 40));
    }
    QImage snail(432, 42, QImage::Format_ARGB32);
    snail.fill(QColor(200, 120, 60, 200));
    backgroundPath = (dir.path() + "/background.png").toStdString();
    leafPath = (dir.path() + "/leaf.png").toStdString();
    snailPath = (dir.path() + "/snail_left.png").toStdString();
    background.save(QString::fromStdString(backgroundPath));
    leaf.save(QString::fromStdString(leafPath));
    snail.save(QString::fromStdString(snailPath));
  }
  QTemporaryDir dir;
  std::string backgroundPath, leafPath, snailPath;
};

struct GameScene {
  explicit GameScene(const Pictures& pics) : scene(778, 580) {
    scene.SetTextMetrics(&metrics);
    scene.Root().SetPicture(pics.backgroundPath);
    auto& board = scene.Make<scene::Rectangle>(scene.Root(), "RectLeafs");
    board.SetBounds(10, 101, 559, 420);
    board.SetFillColor(0x3000FF00);
    const std::u16string kana = u"さるもきからおちるいそがばまわれねこにこばんぶたにしんじゅのれんにうでおしちりもつもればやまとなる";
    const float w = 559.0f / 9, h = 420.0f / 9;
    for (int k = 0; k < 81; ++k) {
      auto& leaf = scene.Make<scene::Image>(board, "Leaf");
      leaf.SetBounds(w * (k % 9), h * (k / 9), w, h);
      leaf.SetPicture(pics.leafPath);
      auto& text = scene.Make<scene::Text>(leaf, "TextMoji");
      text.SetBounds(0.25f * w, 0, 0.5f * w, h);
      text.SetText(CharAt(kana, k % CharCount(kana)));
      text.SetColor(0xFFFFF8DC);
      text.SetStretch(true);
      text.SetHitTest(false);
      kanaTexts.push_back(&text);
    }
    auto& snail = scene.Make<scene::Rectangle>(board, "RectTokagesan_L");
    snail.SetBounds(0, 0, w, h);
    snail.SetPicture(pics.snailPath);
    snail.SetFrameCount(8);
    struct LabelSpec {
      float x, y, w, h;
      const char16_t* text;
      scene::Argb colour, glow;
    };
    const LabelSpec labels[] = {
        {5, 0, 0, 0, u"さるもきから", 0xFFFDF5E6, 0xFF2F4F4F},      {5, 40, 0, 0, u"猿も木から落ちる", 0xFFFFD700, 0xFF8A2BE2},
        {340, 0, 175, 23, u"得点:000120", 0xFFFFD700, 0xFFFF1493}, {340, 23, 175, 28, u"最高得点:004560", 0xFFFFD700, 0xFFFF1493},
        {515, 0, 150, 23, u"正解:03", 0xFFF0FFFF, 0xFFFF1493},     {515, 23, 150, 23, u"不正解:01", 0xFFF0FFFF, 0xFFFF1493},
        {515, 46, 150, 23, u"連続不正解:00", 0xFFF0FFFF, 0xFFFF1493}, {515, 69, 150, 23, u"ヒント:02", 0xFFF0FFFF, 0xFFFF1493},
    };
    for (const LabelSpec& want : labels) {
      auto& label = scene.Make<scene::Text>(scene.Root(), "Lbl", scene::ControlKind::Label);
      label.SetFontSize(18);
      label.SetColor(want.colour);
      label.SetGlowColor(want.glow);
      if (want.w == 0) {
        label.SetPosition(want.x, want.y);
        label.SetAutoSize(true);
      } else {
        label.SetBounds(want.x, want.y, want.w, want.h);
      }
      label.SetText(want.text);
      glowLabels.push_back(&label);
    }
    auto& msg = scene.Make<scene::Rectangle>(scene.Root(), "RectMsg");
    msg.SetBounds(0, 530, 570, 50);
    msg.SetFillColor(0x50000000);
    auto& text = scene.Make<scene::Text>(msg, "TextMsg");
    text.SetBounds(0, 0, 570, 50);
    text.SetFontSize(14);
    text.SetColor(0xFFF8F8FF);
    text.SetText(u"葉っぱをクリックすると、とかげさんが移動して文字を食べます。");
  }
  qt::QtTextMetrics metrics;
  scene::Scene scene;
  std::vector<scene::Text*> kanaTexts;
  std::vector<scene::Text*> glowLabels;
};

void PaintBoard(benchmark::State& state, bool flashing) {
  EnsureApplication();
  const double dpr = state.range(0) / 100.0;
  Pictures pics;
  GameScene game(pics);
  qt::ScenePainter painter;
  QImage image(static_cast<int>(778 * dpr), static_cast<int>(580 * dpr), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  uint32_t step = 0;
  for (auto _ : state) {
    if (flashing) {
      // Every kana and the warning label change colour each frame, as their colour flashes do.
      ++step;
      for (scene::Text* t : game.kanaTexts) t->SetColor(0xFFFF0000 | ((step * 7) & 0xFF) << 8);
      game.glowLabels.back()->SetColor(0xFFFF0000 | ((step * 5) & 0xFF) << 8);
    }
    QPainter p(&image);
    painter.Paint(p, game.scene);
    p.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}

// The whole window on a full-HD screen in full screen: the scene scaled by the painter.
void BM_PaintBoard9x9FullScreen(benchmark::State& state) {
  EnsureApplication();
  Pictures pics;
  GameScene game(pics);
  qt::ScenePainter painter;
  QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  const QTransform fit = qt::FitTransform(QSizeF(778, 580), image.size());
  for (auto _ : state) {
    QPainter p(&image);
    p.fillRect(image.rect(), Qt::black);
    p.setTransform(fit);
    p.setClipRect(QRectF(0, 0, 778, 580));
    painter.Paint(p, game.scene);
    p.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}

void BM_PaintBoard9x9(benchmark::State& state) { PaintBoard(state, false); }
void BM_PaintBoard9x9Flashing(benchmark::State& state) { PaintBoard(state, true); }

// The argument is the device pixel ratio in percent.
BENCHMARK(BM_PaintBoard9x9)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintBoard9x9Flashing)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintBoard9x9FullScreen)->Unit(benchmark::kMillisecond);

}  // namespace
