// Painting the game window with a full 9 x 9 board: what one repaint of the Qt host costs.
#include <benchmark/benchmark.h>

#include "BenchApplication.h"

#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QTemporaryDir>
#include <functional>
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

using bench::EnsureApplication;

// Stand-in pictures of the game's sizes, so the cost of scaling them is measured too.
struct Pictures {
  Pictures() {
    EnsureApplication();
    // Opaque, as the game's own background picture is.
    QImage background(790, 550, QImage::Format_RGB32);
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
    const float w = 559.0f / 9, h = 420.0f / 9;
    for (int k = 0; k < 81; ++k) {
      auto& leaf = scene.Make<scene::Image>(board, "Leaf");
      leaf.SetBounds(w * (k % 9), h * (k / 9), w, h);
      leaf.SetPicture(pics.leafPath);
      auto& text = scene.Make<scene::Text>(leaf, "TextMoji");
      text.SetBounds(0.25f * w, 0, 0.5f * w, h);
      text.SetText(CharAt(kKana, k % CharCount(kKana)));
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
  // What a new question changes: other kana on every leaf and the score. Two questions take
  // turns, so every kana drawn has been drawn before, as in a game some questions in.
  void NextQuestion() {
    ++question;
    const size_t shift = question % 2 == 0 ? 0 : 7;
    const size_t count = static_cast<size_t>(CharCount(kKana));
    for (size_t k = 0; k < kanaTexts.size(); ++k)
      kanaTexts[k]->SetText(CharAt(kKana, static_cast<int>((k + shift) % count)));
    glowLabels[2]->SetText(question % 2 == 0 ? u"得点:000120" : u"得点:000130");
  }
  static constexpr std::u16string_view kKana =
      u"さるもきからおちるいそがばまわれねこにこばんぶたにしんじゅのれんにうでおしちりもつもればやまとなる";
  qt::QtTextMetrics metrics;
  scene::Scene scene;
  int question = 0;
  std::vector<scene::Text*> kanaTexts;
  std::vector<scene::Text*> glowLabels;
};

// A window showing the scene: at a pixel ratio in its own size, or scaled into a full screen.
// Frames are painted as GameWindow paints them: the whole window, or only what the scene reports
// as changed since the last frame.
struct Window {
  Window(const scene::Scene& scene, double dpr, QSize fullScreen = QSize()) : scene(scene) {
    const QSizeF sceneSize(scene.Root().Width(), scene.Root().Height());
    const QSize size = fullScreen.isEmpty() ? sceneSize.toSize() : fullScreen;
    image = QImage(static_cast<int>(size.width() * dpr), static_cast<int>(size.height() * dpr),
                   QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    if (!fullScreen.isEmpty()) fit = qt::FitTransform(sceneSize, size);
    window = QRect(QPoint(0, 0), size);
  }
  void PaintAll() { Paint(QRegion(window)); }
  // Paints what changed; returns the window pixels painted.
  int64_t PaintChanges(scene::Scene& changing) {
    const QRegion region = qt::ChangedRegion(changing, fit, window, areas);
    if (!region.isEmpty()) Paint(region);
    int64_t pixels = 0;
    for (const QRect& r : region) pixels += static_cast<int64_t>(r.width()) * r.height();
    return pixels;
  }
  void Paint(const QRegion& region) {
    QPainter p(&image);
    p.setClipRegion(region);
    painter.PaintWindow(p, scene, fit, region, QColor(0x12, 0x25, 0x22));
    p.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  const scene::Scene& scene;
  qt::ScenePainter painter;
  QImage image;
  QTransform fit;
  QRect window;
  std::vector<scene::Scene::Area> areas;
};

constexpr QSize kFullHd(1920, 1080);

// The game's scene with its stand-in pictures, shown in a window.
struct Shown {
  explicit Shown(double dpr, QSize fullScreen = QSize()) : game(pics), window(game.scene, dpr, fullScreen) {}
  Pictures pics;
  GameScene game;
  Window window;
};

// The argument is the device pixel ratio in percent.
double Ratio(const benchmark::State& state) { return state.range(0) / 100.0; }

// Paints the whole window once, runs start, then paints a frame at each visible change of the scene
// (every 16 ms while something moves), where the scene reports it, running afterFrame after each. Counts the window pixels painted.
void PaintChangingFrames(benchmark::State& state, Shown& shown, const std::function<void()>& start,
                         const std::function<void()>& afterFrame) {
  shown.window.PaintAll();
  std::vector<scene::Scene::Area> ignored;
  shown.game.scene.TakeDirty(ignored);
  start();
  int64_t pixels = 0;
  scene::Clock& clock = shown.game.scene.TheClock();
  for (auto _ : state) {
    // On to the next visible change, as the window's tick goes: a frame's time while something
    // moves, the next step of a colour flash.
    const int64_t due = clock.NextChangeDue();
    clock.Advance(due <= clock.Now() ? 16 : due - clock.Now());
    pixels += shown.window.PaintChanges(shown.game.scene);
    afterFrame();
  }
  state.counters["pixels"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
}

// Every frame is a new question: other kana on every leaf and a new score, so many changes that
// the scene asks for all of it to be painted again, as the game repaints it then (the whole window,
// but for the swamp beside the scene in full screen). Counts the pixels of the still layer painted
// again.
void PaintNewQuestions(benchmark::State& state, Shown& shown) {
  // Two frames first, as a window some frames old has had: the first is painted straight, the
  // second builds the still layer.
  shown.window.PaintAll();
  shown.window.PaintAll();
  std::vector<scene::Scene::Area> ignored;
  shown.game.scene.TakeDirty(ignored);
  const int64_t still = shown.window.painter.StillPixelsPainted();
  for (auto _ : state) {
    shown.game.NextQuestion();
    shown.window.PaintChanges(shown.game.scene);
  }
  state.counters["layer"] = benchmark::Counter(static_cast<double>(shown.window.painter.StillPixelsPainted() - still),
                                               benchmark::Counter::kAvgIterations);
}

// The whole board on a window at a pixel ratio.
void BM_PaintBoard9x9(benchmark::State& state) {
  Shown shown(Ratio(state));
  PaintNewQuestions(state, shown);
}

// The whole window on a full-HD screen in full screen: the scene scaled by the painter.
void BM_PaintBoard9x9FullScreen(benchmark::State& state) {
  Shown shown(1.0, kFullHd);
  PaintNewQuestions(state, shown);
}

// A hint blinking on one leaf, as the game shows it: one frame of its colour flash, painted where
// the scene reports a change.
void BM_PaintBoard9x9Flashing(benchmark::State& state) {
  Shown shown(Ratio(state));
  auto& flash = shown.game.scene.MakeAnimation<scene::ColorAnimation>(*shown.game.kanaTexts[40], "ColorAni40");
  flash.Duration = 1;
  flash.Loop = true;
  flash.StartValue = 0xFFFF4500;  // orange red
  flash.StopValue = 0xFFFFF8DC;   // cornsilk
  PaintChangingFrames(state, shown, [&] { flash.Start(); }, [] {});
}

// A kana flying from its leaf to the answer field over the board, half a second each way as in
// the game, and back: every frame paints the area it left and the area it enters.
void PaintFlight(benchmark::State& state, Shown& shown) {
  scene::Text& kana = *shown.game.kanaTexts[76];  // bottom row: the longest way up to the answer field
  const float homeX = kana.X(), homeY = kana.Y();
  const float fieldX = 130 - kana.Parent()->AbsoluteX(), fieldY = 10 - kana.Parent()->AbsoluteY();
  auto& flyX = shown.game.scene.MakeAnimation<scene::FloatAnimation>(kana, "FloatAniX76", scene::FloatProperty::X);
  auto& flyY = shown.game.scene.MakeAnimation<scene::FloatAnimation>(kana, "FloatAniY76", scene::FloatProperty::Y);
  bool outward = true;
  auto launch = [&] {
    flyX.StartValue = outward ? homeX : fieldX;
    flyX.StopValue = outward ? fieldX : homeX;
    flyY.StartValue = outward ? homeY : fieldY;
    flyY.StopValue = outward ? fieldY : homeY;
    for (scene::FloatAnimation* a : {&flyX, &flyY}) {
      a->Duration = 0.5f;
      a->LiftWhileRunning = true;
      a->Start();
    }
    outward = !outward;
  };
  PaintChangingFrames(state, shown, launch, [&] {
    if (!flyY.Running()) launch();
  });
}

void BM_PaintKanaFlight(benchmark::State& state) {
  Shown shown(Ratio(state));
  PaintFlight(state, shown);
}

void BM_PaintKanaFlightFullScreen(benchmark::State& state) {
  Shown shown(1.0, kFullHd);
  PaintFlight(state, shown);
}

// Qt blends large images on worker threads: the CPU time of the whole process is what a frame costs.
BENCHMARK(BM_PaintBoard9x9)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_PaintBoard9x9FullScreen)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_PaintBoard9x9Flashing)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_PaintKanaFlight)->Arg(100)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_PaintKanaFlightFullScreen)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
