// The painter at any scale: images made for the device match fresh full-quality drawing at every
// pixel ratio and in full screen, are made again only when the scale changes, and repainting only
// what the scene reports as changed gives the same picture as painting everything.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "QtTestSupport.h"
#include "qt/GameWindow.h"
#include "qt/ScenePainter.h"
#include "scene/Scene.h"

namespace numabe::qt {
namespace {

const QColor kBackdrop(0x12, 0x25, 0x22);

// A small board as the game builds it: a background picture, a translucent board with leaf
// pictures and stretched kana, a crawling snail strip, a glowing label and a rounded panel.
struct SmallBoard {
  SmallBoard() : scene(260, 200) {
    QImage background(260, 200, QImage::Format_RGB32);
    {
      QPainter p(&background);
      QLinearGradient g(0, 0, 260, 200);
      g.setColorAt(0, QColor(30, 40, 90));
      g.setColorAt(1, QColor(20, 90, 70));
      p.fillRect(background.rect(), g);
    }
    QImage leaf(70, 50, QImage::Format_ARGB32);
    leaf.fill(Qt::transparent);
    {
      QPainter p(&leaf);
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(QPen(QColor(20, 70, 20), 2));
      p.setBrush(QColor(70, 160, 60));
      p.drawEllipse(QRectF(4, 6, 62, 38));
    }
    QImage strip(8 * 54, 42, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    {
      QPainter p(&strip);
      p.setRenderHint(QPainter::Antialiasing);
      for (int f = 0; f < 8; ++f) {
        p.setBrush(QColor(200, 120 + 10 * f, 60));
        p.drawEllipse(QRectF(f * 54 + 8, 10, 38, 26));
      }
    }
    const auto save = [&](const QImage& img, const char* name) {
      const std::string path = (dir.path() + '/' + name).toStdString();
      EXPECT_TRUE(img.save(QString::fromStdString(path)));
      return path;
    };
    scene.Root().SetPicture(save(background, "background.png"));
    const std::string leafPath = save(leaf, "leaf.png");
    QImage withered = leaf;
    {
      QPainter p(&withered);
      p.setRenderHint(QPainter::Antialiasing);
      p.setBrush(QColor(150, 110, 40));
      p.drawEllipse(QRectF(4, 6, 62, 38));
    }
    witheredPath = save(withered, "withered.png");
    auto& board = scene.Make<scene::Rectangle>(scene.Root(), "RectLeafs");
    board.SetBounds(10.5f, 40, 186, 140);
    board.SetFillColor(0x3000FF00);
    const float w = 186.0f / 3, h = 140.0f / 3;
    const char16_t* kana[] = {u"さ", u"る", u"も", u"き", u"か", u"ら", u"お", u"ち", u"ゃ"};
    for (int k = 0; k < 9; ++k) {
      auto& l = scene.Make<scene::Image>(board, "Leaf");
      l.SetBounds(w * static_cast<float>(k % 3), h * static_cast<float>(k / 3), w, h);
      l.SetPicture(leafPath);
      leaves.push_back(&l);
      auto& t = scene.Make<scene::Text>(l, "TextMoji");
      t.SetBounds(0.25f * w, 0, 0.5f * w, h);
      t.SetText(kana[k]);
      t.SetColor(0xFFFFF8DC);
      t.SetStretch(true);
      texts.push_back(&t);
    }
    snail = &scene.Make<scene::Rectangle>(board, "RectTokagesan_L");
    snail->SetBounds(w, h, w, h);
    snail->SetPicture(save(strip, "snail.png"));
    snail->SetFrameCount(8);
    label = &scene.Make<scene::Text>(scene.Root(), "LblScore", scene::ControlKind::Label);
    label->SetBounds(120, 5, 130, 26);
    label->SetFontSize(18);
    label->SetColor(0xFFFFD700);
    label->SetGlowColor(0xFFFF1493);
    label->SetHorzAlign(scene::TextAlign::Trailing);
    label->SetText(u"得点:000120");
    auto& panel = scene.Make<scene::Rectangle>(scene.Root(), "RectGetScore");
    panel.SetBounds(205, 60, 48, 40);
    panel.SetFillColor(0xFFFFD700);
    panel.SetCornerRadius(8);
    std::vector<scene::Scene::Area> ignored;
    scene.TakeDirty(ignored);
  }
  QTemporaryDir dir;
  scene::Scene scene;
  std::string witheredPath;  // another leaf picture
  std::vector<scene::Image*> leaves;
  std::vector<scene::Text*> texts;
  scene::Rectangle* snail = nullptr;
  scene::Text* label = nullptr;
};

// How a window shows the scene: in its own size at a pixel ratio, or scaled into a screen.
struct Screen {
  const char* name;
  double dpr;
  QSize fullScreen;  // empty: the window has the scene's size
};

const Screen kScreens[] = {{"ratio 1", 1.0, {}},
                           {"ratio 1.5", 1.5, {}},
                           {"ratio 2", 2.0, {}},
                           {"full screen", 1.0, {1920, 1080}},
                           {"full screen at ratio 2", 2.0, {960, 540}}};

QImage Blank(const scene::Scene& scene, const Screen& screen) {
  const QSize size = screen.fullScreen.isEmpty()
                         ? QSize(static_cast<int>(scene.Root().Width()), static_cast<int>(scene.Root().Height()))
                         : screen.fullScreen;
  QImage img(static_cast<int>(size.width() * screen.dpr), static_cast<int>(size.height() * screen.dpr),
             QImage::Format_ARGB32_Premultiplied);
  img.setDevicePixelRatio(screen.dpr);
  img.fill(Qt::magenta);  // shows wherever nothing was painted
  return img;
}

QTransform Fit(const scene::Scene& scene, const Screen& screen) {
  if (screen.fullScreen.isEmpty()) return {};
  return FitTransform(QSizeF(scene.Root().Width(), scene.Root().Height()), screen.fullScreen);
}

// Paints region (all of the window when empty) of the window into img, as GameWindow does.
void PaintInto(QImage& img, ScenePainter& painter, const scene::Scene& scene, const Screen& screen,
               QRegion region = QRegion()) {
  const QRect window(QPoint(0, 0), img.deviceIndependentSize().toSize());
  if (region.isEmpty()) region = QRegion(window);
  QPainter p(&img);
  p.setClipRegion(region);
  painter.PaintWindow(p, scene, Fit(scene, screen), region, kBackdrop);
}

QImage PaintWhole(ScenePainter& painter, const scene::Scene& scene, const Screen& screen) {
  QImage img = Blank(scene, screen);
  PaintInto(img, painter, scene, screen);
  return img;
}

struct Difference {
  double mean = 0;      // per channel, over every pixel
  double farShare = 0;  // share of pixels with a channel more than 40 apart
  int largest = 0;
};

Difference Compare(const QImage& a, const QImage& b) {
  Difference d;
  if (a.size() != b.size()) {
    d.mean = d.farShare = 1e9;
    return d;
  }
  double sum = 0;
  long far = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      const int diffs[] = {std::abs(qRed(la[x]) - qRed(lb[x])), std::abs(qGreen(la[x]) - qGreen(lb[x])),
                           std::abs(qBlue(la[x]) - qBlue(lb[x])), std::abs(qAlpha(la[x]) - qAlpha(lb[x]))};
      int most = 0;
      for (int c : diffs) {
        sum += c;
        most = std::max(most, c);
      }
      d.largest = std::max(d.largest, most);
      if (most > 40) ++far;
    }
  }
  const double pixels = static_cast<double>(a.width()) * a.height();
  d.mean = sum / (4 * pixels);
  d.farShare = far / pixels;
  return d;
}

TEST(PainterAtScale, ImagesMadeForTheDeviceMatchFreshDrawingAtEveryRatioAndInFullScreen) {
  SmallBoard b;
  for (const Screen& screen : kScreens) {
    ScenePainter cached;
    ScenePainter fresh;
    fresh.SetCaching(false);
    PaintWhole(cached, b.scene, screen);  // the first paint makes the images, the second uses them
    const Difference d = Compare(PaintWhole(cached, b.scene, screen), PaintWhole(fresh, b.scene, screen));
    // Resampled once ahead versus on the fly, edges snapped to whole device pixels: close, with
    // a few edge pixels apart, never a shifted or blurred copy.
    EXPECT_LT(d.mean, 1.5) << screen.name;
    EXPECT_LT(d.farShare, 0.01) << screen.name;
  }
}

TEST(PainterAtScale, KanaAreDrawnAtTheDeviceResolutionNotScaledUp) {
  // A kana's edge at ratio 2 is as sharp as at ratio 1: the band of partly covered pixels around
  // the ink is about as many device pixels wide, so there are about twice as many of them (the
  // outline is twice as long), not four times as a doubled bitmap would give.
  auto edgePixels = [](double dpr) {
    scene::Scene s(120, 120);
    s.Root().SetFillColor(0xFF000000);
    auto& t = s.Make<scene::Text>(s.Root(), "kana");
    t.SetBounds(20, 10, 80, 100);
    t.SetText(u"あ");
    t.SetColor(0xFFFFFFFF);
    t.SetStretch(true);
    ScenePainter painter;
    const QImage img = testing::Render(s, dpr, &painter);
    int partial = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const int v = qRed(img.pixel(x, y));
        if (v > 24 && v < 232) ++partial;
      }
    return partial;
  };
  const int at1 = edgePixels(1.0), at2 = edgePixels(2.0);
  ASSERT_GT(at1, 50);
  EXPECT_LT(at2, 3 * at1) << "ratio 1: " << at1 << " edge pixels, ratio 2: " << at2;
}

TEST(PainterAtScale, ImagesAreMadeOncePerScaleAndAgainWhenTheScaleChanges) {
  SmallBoard b;
  ScenePainter painter;
  PaintWhole(painter, b.scene, kScreens[0]);
  const int64_t atRatio1 = painter.SpritesMade();
  EXPECT_GT(atRatio1, 0);
  EXPECT_EQ(painter.CacheScale(), 1.0);
  PaintWhole(painter, b.scene, kScreens[0]);
  EXPECT_EQ(painter.SpritesMade(), atRatio1) << "painting again at the same scale makes nothing";

  PaintWhole(painter, b.scene, kScreens[2]);
  const int64_t atRatio2 = painter.SpritesMade();
  EXPECT_EQ(painter.CacheScale(), 2.0);
  EXPECT_GE(atRatio2 - atRatio1, atRatio1) << "everything is made again for the new scale";
  PaintWhole(painter, b.scene, kScreens[2]);
  EXPECT_EQ(painter.SpritesMade(), atRatio2);

  PaintWhole(painter, b.scene, kScreens[3]);
  EXPECT_GT(painter.SpritesMade(), atRatio2);
  EXPECT_NEAR(painter.CacheScale(), 1080.0 / 200, 1e-9);

  // A flash changes a kana's colour, not its size: a tint, nothing made again.
  const int64_t before = painter.SpritesMade();
  b.texts[4]->SetColor(0xFFFF4500);
  PaintWhole(painter, b.scene, kScreens[3]);
  EXPECT_EQ(painter.SpritesMade(), before);
}

// A blink of a second steps through twenty colours on the way and the same back, round after
// round: each kana is coloured once per step in the first round, and from the colours it keeps after.
TEST(PainterAtScale, AFlashingKanaIsColouredOncePerStepOfItsRound) {
  SmallBoard b;
  ScenePainter painter;
  PaintWhole(painter, b.scene, kScreens[0]);
  const auto round = [&] {
    for (int step = 0; step <= 40; ++step) {
      const int level = 20 - std::abs(step - 20);  // up and back
      for (const int k : {2, 4}) b.texts[k]->SetColor(0xFF000000u | static_cast<uint32_t>(0x10 + level * 12) << 16 | 0x2040);
      PaintWhole(painter, b.scene, kScreens[0]);
    }
  };
  const int64_t before = painter.TintsMade();
  round();
  EXPECT_EQ(painter.TintsMade() - before, 2 * 21) << "one tint per kana and step";
  const int64_t firstRound = painter.TintsMade();
  round();
  round();
  EXPECT_EQ(painter.TintsMade(), firstRound) << "the rounds after the first make no tint";
  EXPECT_LE(painter.CachedPixels(), painter.CacheBudget());
}

// An afternoon of play meets kana after kana, each flashing through many colours, and leaf pictures
// of every board size: what the painter keeps stays within a few windows' worth of the device's
// pixels, counting the tints each kana keeps, and what it dropped is made again when shown.
TEST(PainterAtScale, ImagesKeptForTheDeviceStayWithinAFewWindowsOfItsPixels) {
  SmallBoard b;
  ScenePainter painter;
  const std::u16string kana = u"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん";
  for (const Screen& screen : {kScreens[0], kScreens[2], kScreens[4]}) {
    SCOPED_TRACE(screen.name);
    for (int round = 0; round < 120; ++round) {
      for (size_t k = 0; k < b.texts.size(); ++k) {
        b.texts[k]->SetText(std::u16string(1, kana[(round * b.texts.size() + k) % kana.size()]));
        b.texts[k]->SetColor(0xFF000000u | static_cast<uint32_t>(round * 2654435761u + k * 40503u) >> 8);
        // Leaves of another size, as on a larger board.
        b.leaves[k]->SetSize(62.0f - static_cast<float>(round % 7), 46.0f - static_cast<float>(round % 5));
      }
      b.label->SetText(u"得点:" + std::u16string(1, kana[round % kana.size()]));
      PaintWhole(painter, b.scene, screen);
      ASSERT_LE(painter.CachedPixels(), painter.CacheBudget()) << "round " << round;
    }
    const double scale = painter.CacheScale();
    const double window = b.scene.Root().Width() * b.scene.Root().Height() * scale * scale;
    // Three windows of pictures, two of kana, one of halos and one of patches of small frames.
    EXPECT_LE(static_cast<double>(painter.CacheBudget()), 7 * window + 1);
    EXPECT_GE(static_cast<double>(painter.CacheBudget()), 3 * window) << "room for a whole window's pictures";
  }
  // What was dropped is made again: the board paints as a painter that never dropped anything does.
  ScenePainter fresh;
  const QImage kept = PaintWhole(painter, b.scene, kScreens[0]);
  const Difference d = Compare(kept, PaintWhole(fresh, b.scene, kScreens[0]));
  EXPECT_LT(d.mean, 0.2);
  EXPECT_LT(d.farShare, 0.002);
}

// One change of the kind the game makes, applied to the board.
struct Change {
  const char* name;
  void (*apply)(SmallBoard&);
};

const Change kChanges[] = {
    {"a hint flashing", [](SmallBoard& b) { b.texts[4]->SetColor(0xFFFF6A30); }},
    {"a kana flying off its leaf", [](SmallBoard& b) { b.texts[7]->SetPosition(b.texts[7]->X() + 37.3f, b.texts[7]->Y() - 21.6f); }},
    {"the snail's next frame", [](SmallBoard& b) { b.snail->SetFrameIndex(3); }},
    {"a kana no longer stretched", [](SmallBoard& b) { b.texts[0]->SetStretch(false); }},
    {"a label losing its glow", [](SmallBoard& b) { b.label->SetGlowColor(0); }},
    {"a label's new text", [](SmallBoard& b) { b.label->SetText(u"得点:000250"); }},
    {"a leaf hidden", [](SmallBoard& b) { b.leaves[2]->SetVisible(false); }},
    {"a leaf's new picture", [](SmallBoard& b) { b.leaves[5]->SetPicture(b.witheredPath); }},
    {"a leaf moved", [](SmallBoard& b) { b.leaves[8]->SetPosition(b.leaves[8]->X() + 9.5f, b.leaves[8]->Y() + 3); }},
    {"a leaf fading", [](SmallBoard& b) { b.leaves[1]->SetOpacity(0.4f); }},
    // Changes over much of the window, repainted through the still layer.
    {"a new question's kana", [](SmallBoard& b) {
       for (scene::Text* t : b.texts) t->SetText(u"ぬ");
     }},
    {"every leaf withered", [](SmallBoard& b) {
       for (scene::Image* l : b.leaves) l->SetPicture(b.witheredPath);
     }},
};

TEST(PainterAtScale, RepaintingOnlyTheReportedAreasGivesTheSamePictureAsPaintingEverything) {
  for (const Screen& screen : kScreens) {
    for (const Change& change : kChanges) {
      SmallBoard b;
      ScenePainter painter;
      // Two frames: the first is painted straight, the second builds the still layer that the
      // repaint after the change must keep right.
      PaintWhole(painter, b.scene, screen);
      QImage shown = PaintWhole(painter, b.scene, screen);
      change.apply(b);
      std::vector<scene::Scene::Area> areas;
      ASSERT_FALSE(b.scene.TakeDirty(areas)) << change.name;
      ASSERT_FALSE(areas.empty()) << change.name;
      QRegion region;
      const QRect window(QPoint(0, 0), shown.deviceIndependentSize().toSize());
      for (const auto& a : areas) region += WindowArea(a, Fit(b.scene, screen)).intersected(window);
      PaintInto(shown, painter, b.scene, screen, region);
      // A painter without images of earlier frames: a still layer that kept what changed would
      // differ over a whole leaf or more.
      ScenePainter fresh;
      const Difference d = Compare(shown, PaintWhole(fresh, b.scene, screen));
      EXPECT_LT(d.mean, 0.2) << change.name << " at " << screen.name;
      EXPECT_LT(d.farShare, 0.002) << change.name << " at " << screen.name;
      EXPECT_LE(Compare(shown, PaintWhole(painter, b.scene, screen)).largest, 2)
          << change.name << " at " << screen.name;
    }
  }
}

// The board's leaf cursor is a bold ring reaching past its leaf: moved from leaf to leaf, the
// repaint of what the scene reports takes the whole old ring away, leaving no edge of it behind.
TEST(PainterAtScale, TheLeafCursorMovedLeavesNothingOfItsRingBehind) {
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    SmallBoard b;
    auto& cursor = b.scene.Make<scene::Rectangle>(*b.leaves[0]->Parent(), "BoardCursor");
    cursor.SetHitTest(false);
    cursor.OnKey = [](scene::Control&, scene::Key) { return true; };
    const auto onLeaf = [&](int k) {
      const scene::Image& leaf = *b.leaves[k];
      cursor.SetBounds(leaf.X(), leaf.Y(), leaf.Width(), leaf.Height());
    };
    onLeaf(0);
    ScenePainter painter;
    painter.SetFocused(&cursor);
    PaintWhole(painter, b.scene, screen);
    QImage shown = PaintWhole(painter, b.scene, screen);
    std::vector<scene::Scene::Area> areas;
    b.scene.TakeDirty(areas);
    const QRect window(QPoint(0, 0), shown.deviceIndependentSize().toSize());
    for (const int k : {1, 4, 3, 6}) {
      onLeaf(k);
      ASSERT_FALSE(b.scene.TakeDirty(areas));
      QRegion region;
      for (const auto& a : areas) region += WindowArea(a, Fit(b.scene, screen)).intersected(window);
      PaintInto(shown, painter, b.scene, screen, region);
      ScenePainter fresh;
      fresh.SetFocused(&cursor);
      const Difference d = Compare(shown, PaintWhole(fresh, b.scene, screen));
      EXPECT_LT(d.mean, 0.2) << "cursor on leaf " << k;
      EXPECT_LT(d.farShare, 0.002) << "cursor on leaf " << k;
      EXPECT_LE(Compare(shown, PaintWhole(painter, b.scene, screen)).largest, 2) << "cursor on leaf " << k;
    }
  }
}

TEST(PainterAtScale, TheStillLayerIsPaintedAgainWhereItsPicturesChangeAndWhenTheScaleChanges) {
  SmallBoard b;
  ScenePainter painter;
  auto matchesFresh = [&](const QImage& shown, const Screen& screen) {
    ScenePainter fresh;
    fresh.SetCaching(false);
    const Difference d = Compare(shown, PaintWhole(fresh, b.scene, screen));
    return d.mean < 1.5 && d.farShare < 0.01;
  };
  // The window's first frame is painted straight, so it comes sooner; the layer is made whole with
  // the second.
  QImage shown = PaintWhole(painter, b.scene, kScreens[0]);
  EXPECT_EQ(painter.StillPixelsPainted(), 0) << "the first frame built the layer";
  EXPECT_TRUE(matchesFresh(shown, kScreens[0]));
  shown = PaintWhole(painter, b.scene, kScreens[0]);
  const int64_t first = painter.StillPixelsPainted();
  EXPECT_GE(first, 260 * 200) << "the second frame paints the whole layer";
  EXPECT_TRUE(matchesFresh(shown, kScreens[0]));

  // A new question: other kana and a new score over the same leaves leave the layer as it is.
  for (scene::Text* t : b.texts) t->SetText(u"ね");
  b.label->SetText(u"得点:000990");
  shown = PaintWhole(painter, b.scene, kScreens[0]);
  EXPECT_EQ(painter.StillPixelsPainted(), first);
  EXPECT_TRUE(matchesFresh(shown, kScreens[0]));

  // A leaf's new picture is painted into the layer, only around that leaf, even when the whole
  // window is painted: a layer keeping the old leaf would show it.
  b.leaves[4]->SetPicture(b.witheredPath);
  shown = PaintWhole(painter, b.scene, kScreens[0]);
  const int64_t leafPixels = painter.StillPixelsPainted() - first;
  EXPECT_GT(leafPixels, 0);
  EXPECT_LT(leafPixels, 260 * 200 / 10);
  EXPECT_TRUE(matchesFresh(shown, kScreens[0]));
  const QPoint beside(static_cast<int>(b.leaves[4]->AbsoluteX()) + 10, static_cast<int>(b.leaves[4]->AbsoluteY()) + 23);
  EXPECT_GT(qRed(shown.pixel(beside)), qGreen(shown.pixel(beside))) << "the withered leaf shows beside its kana";

  // A leaf taken away: the layer is painted again where it was.
  b.leaves[0]->SetVisible(false);
  shown = PaintWhole(painter, b.scene, kScreens[0]);
  EXPECT_TRUE(matchesFresh(shown, kScreens[0]));

  // Another scale: its first frame is painted straight, the second makes the whole layer again at
  // the new size.
  const int64_t before = painter.StillPixelsPainted();
  shown = PaintWhole(painter, b.scene, kScreens[2]);
  EXPECT_EQ(painter.StillPixelsPainted(), before);
  EXPECT_TRUE(matchesFresh(shown, kScreens[2]));
  shown = PaintWhole(painter, b.scene, kScreens[2]);
  EXPECT_GE(painter.StillPixelsPainted() - before, 520 * 400);
  EXPECT_TRUE(matchesFresh(shown, kScreens[2]));
  shown = PaintWhole(painter, b.scene, kScreens[3]);
  EXPECT_TRUE(matchesFresh(shown, kScreens[3]));
}

// The snail crawls on at rest, its strip coming back to the same frames over the same leaf: from
// the third round of its frames on they are copied from patches of finished picture. A patch kept
// when what lies under or over the snail has changed would show the old leaf, kana or title.
TEST(PainterAtScale, TheSnailsCrawlComesFromPatchesThatFollowWhatLiesUnderAndOverIt) {
  // A small full screen, where the scene is scaled and moved at a fractional pixel ratio.
  const Screen smallFullScreen{"full screen at ratio 1.5", 1.5, {520, 300}};
  for (const Screen& screen : {kScreens[0], kScreens[1], smallFullScreen}) {
    SCOPED_TRACE(screen.name);
    SmallBoard b;
    b.texts[4]->SetText(u"");  // the snail's own leaf is eaten
    // A translucent title over part of the snail, hidden for now.
    QImage titlePicture(90, 30, QImage::Format_ARGB32);
    titlePicture.fill(QColor(250, 90, 200, 150));
    const QString titlePath = b.dir.path() + "/title.png";
    ASSERT_TRUE(titlePicture.save(titlePath));
    auto& title = b.scene.Make<scene::Image>(b.scene.Root(), "ImgTitle");
    title.SetBounds(60, 70, 90, 30);
    title.SetPicture(titlePath.toStdString());
    title.SetVisible(false);
    ScenePainter painter;
    PaintWhole(painter, b.scene, screen);
    QImage shown = PaintWhole(painter, b.scene, screen);
    std::vector<scene::Scene::Area> painted;
    b.scene.TakeDirty(painted);  // the title added and hidden, painted whole above
    const QRect window(QPoint(0, 0), shown.deviceIndependentSize().toSize());
    int frame = 0;
    // Paints what the scene reports as changed, as the window does, and checks the picture
    // against a painter with nothing kept.
    const auto repaint = [&](const std::string& what) {
      std::vector<scene::Scene::Area> areas;
      ASSERT_FALSE(b.scene.TakeDirty(areas)) << what;
      QRegion region;
      for (const auto& a : areas) region += WindowArea(a, Fit(b.scene, screen)).intersected(window);
      PaintInto(shown, painter, b.scene, screen, region);
      // The snail's own place, which each of its frames repaints: a wrong patch differs there by
      // a kana's strokes at least.
      const QRectF snail = Fit(b.scene, screen).mapRect(
          QRectF(b.snail->AbsoluteX(), b.snail->AbsoluteY(), b.snail->Width(), b.snail->Height()));
      const QRect device = QRectF(snail.topLeft() * screen.dpr, snail.size() * screen.dpr).toAlignedRect();
      ScenePainter fresh;
      const QImage whole = PaintWhole(fresh, b.scene, screen);
      EXPECT_LE(Compare(shown.copy(device), whole.copy(device)).largest, 2) << what;
      const Difference d = Compare(shown, whole);
      EXPECT_LT(d.mean, 0.2) << what;
      EXPECT_LT(d.farShare, 0.002) << what;
    };
    const auto crawl = [&](const std::string& what) {
      for (int n = 0; n < 8; ++n) {
        frame = (frame + 1) % 8;
        b.snail->SetFrameIndex(frame);
        repaint(what + ", frame " + std::to_string(frame));
      }
    };
    crawl("first round");
    EXPECT_EQ(painter.PatchesMade(), 0) << "a frame met once is painted straight";
    crawl("second round");
    EXPECT_EQ(painter.PatchesMade(), 8);
    crawl("third round");
    EXPECT_EQ(painter.PatchesMade(), 8);
    EXPECT_EQ(painter.PatchesReused(), 8);

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"the leaf under the snail withered", [&] { b.leaves[4]->SetPicture(b.witheredPath); }},
        {"a kana on the snail's leaf", [&] { b.texts[4]->SetText(u"ぬ"); }},
        {"another kana there", [&] { b.texts[4]->SetText(u"ね"); }},
        {"that kana flashing", [&] { b.texts[4]->SetColor(0xFFFF6A30); }},
        {"the title over the snail", [&] { title.SetVisible(true); }},
        {"the snail's leaf fading", [&] { b.leaves[4]->SetOpacity(0.5f); }},
    };
    for (const auto& [what, change] : changes) {
      change();
      repaint(what);
      for (int round = 0; round < 3; ++round) crawl(what);
    }
    EXPECT_GT(painter.PatchesReused(), 8);
    EXPECT_LE(painter.CachedPixels(), painter.CacheBudget());
  }
}

// A kana flashing on its leaf steps through the same few colours again and again: its leaf, the
// board and the background under it come from one patch, and only the kana is drawn over it, in
// each colour as it comes.
TEST(PainterAtScale, AFlashingKanaIsDrawnOverAPatchOfWhatLiesUnderIt) {
  for (const Screen& screen : {kScreens[0], kScreens[1]}) {
    SCOPED_TRACE(screen.name);
    SmallBoard b;
    ScenePainter painter;
    PaintWhole(painter, b.scene, screen);
    QImage shown = PaintWhole(painter, b.scene, screen);
    const QRect window(QPoint(0, 0), shown.deviceIndependentSize().toSize());
    const scene::Argb steps[] = {0xFFFFC080, 0xFFFF8040, 0xFFFF4020, 0xFFFFF8DC};  // from its own colour and back
    const QRectF leaf(b.leaves[0]->AbsoluteX(), b.leaves[0]->AbsoluteY(), b.leaves[0]->Width(), b.leaves[0]->Height());
    const QRect device = QRectF(leaf.topLeft() * screen.dpr, leaf.size() * screen.dpr).toAlignedRect();
    for (int round = 0; round < 3; ++round) {
      for (const scene::Argb colour : steps) {
        b.texts[0]->SetColor(colour);
        if (round == 2 && colour == steps[2]) b.leaves[0]->SetPicture(b.witheredPath);  // under the kana
        std::vector<scene::Scene::Area> areas;
        ASSERT_FALSE(b.scene.TakeDirty(areas));
        QRegion region;
        for (const auto& a : areas) region += WindowArea(a, Fit(b.scene, screen)).intersected(window);
        PaintInto(shown, painter, b.scene, screen, region);
        // The whole window painted again by the same painter, from its still layer with the kana
        // over it, is the reference: a patch kept of the green leaf would differ over the leaf.
        EXPECT_LE(Compare(shown.copy(device), PaintWhole(painter, b.scene, screen).copy(device)).largest, 2)
            << "round " << round << ", colour " << std::hex << colour;
      }
    }
    // The green leaf under the kana's place: painted straight at the first step, kept at the
    // second and copied at every step after, until it withered.
    EXPECT_EQ(painter.PatchesMade(), 1);
    EXPECT_EQ(painter.PatchesReused(), 8);
  }
}

TEST(PainterAtScale, ScreensWithMorePixelsGetThePictureDrawnAtTwiceTheSizeWhereThereIsOne) {
  // leaf.png is green, leaf@2x.png beside it red; a strip's twice-sized frames are cut alike. A
  // picture without one is enlarged as before.
  QTemporaryDir dir;
  const auto save = [&](QSize size, QColor colour, const char* name) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    const std::string path = (dir.path() + '/' + name).toStdString();
    EXPECT_TRUE(img.save(QString::fromStdString(path)));
    return path;
  };
  const std::string leaf = save({40, 40}, Qt::green, "leaf.png");
  save({80, 80}, Qt::red, "leaf@2x.png");
  const std::string strip = save({80, 20}, Qt::green, "strip.png");
  {
    QImage twice(160, 40, QImage::Format_RGB32);
    twice.fill(Qt::red);
    QPainter(&twice).fillRect(80, 0, 80, 40, Qt::blue);  // the second frame
    EXPECT_TRUE(twice.save(dir.path() + "/strip@2x.png"));
  }
  const std::string plain = save({40, 40}, Qt::yellow, "plain.png");
  scene::Scene s(200, 100);
  s.Root().SetFillColor(0xFF000000);
  auto& a = s.Make<scene::Image>(s.Root(), "a");
  a.SetBounds(10, 10, 40, 40);
  a.SetPicture(leaf);
  auto& b = s.Make<scene::Rectangle>(s.Root(), "b");
  b.SetBounds(60, 10, 40, 40);
  b.SetPicture(strip);
  b.SetFrameCount(2);
  b.SetFrameIndex(1);
  auto& c = s.Make<scene::Image>(s.Root(), "c");
  c.SetBounds(110, 10, 40, 40);
  c.SetPicture(plain);
  const Screen screens[] = {kScreens[0], kScreens[2], kScreens[3]};
  for (const Screen& screen : screens) {
    for (bool caching : {true, false}) {
      ScenePainter painter;
      painter.SetCaching(caching);
      const QImage img = PaintWhole(painter, s, screen);
      const QTransform toImage = Fit(s, screen) * QTransform::fromScale(screen.dpr, screen.dpr);
      const auto at = [&](double x, double y) { return img.pixelColor(toImage.map(QPointF(x, y)).toPoint()); };
      const bool twice = screen.dpr > 1 || !screen.fullScreen.isEmpty();
      EXPECT_EQ(at(30, 30), twice ? QColor(Qt::red) : QColor(Qt::green)) << screen.name << (caching ? " cached" : "");
      EXPECT_EQ(at(80, 30), twice ? QColor(Qt::blue) : QColor(Qt::green)) << screen.name;
      EXPECT_EQ(at(130, 30), QColor(Qt::yellow)) << screen.name;
    }
  }
}

TEST(PainterAtScale, FullScreenShowsTheSwampBesideTheSceneAndNothingUnpainted) {
  SmallBoard b;
  ScenePainter painter;
  const QImage img = PaintWhole(painter, b.scene, kScreens[3]);
  int unpainted = 0;
  for (int y = 0; y < img.height(); y += 3)
    for (int x = 0; x < img.width(); x += 3)
      if (img.pixelColor(x, y) == QColor(Qt::magenta)) ++unpainted;
  EXPECT_EQ(unpainted, 0);
  EXPECT_EQ(img.pixelColor(5, 540), kBackdrop) << "the band left of the scene";
  EXPECT_EQ(img.pixelColor(1914, 540), kBackdrop) << "the band right of the scene";
  EXPECT_NE(img.pixelColor(960, 20), kBackdrop) << "the scene itself";
}

// Laid-out texts of every alignment, wrapped and on several lines, at places off the pixel grid,
// over a fill: what a frame draws from the layouts kept for them.
struct TextBoard {
  TextBoard() : scene(260, 200) {
    auto& back = scene.Make<scene::Rectangle>(scene.Root(), "RectBack");
    back.SetBounds(0, 0, 260, 200);
    back.SetFillColor(0xFF204060);
    struct Case {
      float x, y, w, h;
      scene::TextAlign horz, vert;
      bool wrap;
      const char16_t* str;
    };
    const Case cases[] = {
        {4.3f, 3.7f, 120, 24, scene::TextAlign::Leading, scene::TextAlign::Leading, false, u"さるもきからおちる"},
        {130.5f, 2.25f, 126, 30, scene::TextAlign::Center, scene::TextAlign::Center, false, u"得点 120"},
        {8.6f, 40.1f, 244, 28, scene::TextAlign::Trailing, scene::TextAlign::Trailing, false, u"© 2026 ぬまべ"},
        {10.2f, 74.4f, 110, 80, scene::TextAlign::Leading, scene::TextAlign::Center, true,
         u"いそがば まわれ、 ねこに こばん、 ぶたに しんじゅ"},
        {130.8f, 74.6f, 120, 80, scene::TextAlign::Center, scene::TextAlign::Leading, false, u"一行目\n二行目"},
    };
    for (const Case& k : cases) {
      auto& t = scene.Make<scene::Text>(scene.Root(), "LblText", scene::ControlKind::Label);
      t.SetBounds(k.x, k.y, k.w, k.h);
      t.SetFontSize(15);
      t.SetColor(0xFFFFF8DC);
      t.SetHorzAlign(k.horz);
      t.SetVertAlign(k.vert);
      t.SetWordWrap(k.wrap);
      t.SetText(k.str);
      texts.push_back(&t);
    }
    texts[1]->SetGlowColor(0xFFFF1493);
  }
  scene::Scene scene;
  std::vector<scene::Text*> texts;
};

TEST(PainterAtScale, TextsDrawnFromTheirKeptLayoutsMatchTextsLaidOutAfresh) {
  TextBoard b;
  ScenePainter cached;
  const auto same = [&](const Screen& screen, const char* what) {
    ScenePainter fresh;
    fresh.SetCaching(false);
    const QImage kept = PaintWhole(cached, b.scene, screen);
    const Difference d = Compare(kept, PaintWhole(fresh, b.scene, screen));
    EXPECT_EQ(d.largest, 0) << what << " at " << screen.name;
  };
  for (const Screen& screen : kScreens) {
    PaintWhole(cached, b.scene, screen);  // lays the texts out; the frames below draw the layouts kept
    same(screen, "every text");
  }
  // Every change of a text's look must reach the frame, not the layout kept before it.
  const struct {
    const char* what;
    std::function<void(TextBoard&)> change;
  } changes[] = {
      {"a new text", [](TextBoard& t) { t.texts[0]->SetText(u"さるも きから おちた"); }},
      {"a bigger font", [](TextBoard& t) { t.texts[1]->SetFontSize(19); }},
      {"another colour", [](TextBoard& t) { t.texts[2]->SetColor(0xFFFF4040); }},
      {"another place", [](TextBoard& t) { t.texts[3]->SetBounds(12.7f, 70.2f, 110, 80); }},
      {"a narrower wrap", [](TextBoard& t) { t.texts[3]->SetBounds(12.7f, 70.2f, 80, 80); }},
      {"another alignment", [](TextBoard& t) { t.texts[4]->SetHorzAlign(scene::TextAlign::Trailing); }},
  };
  for (const auto& c : changes) {
    c.change(b);
    for (const Screen& screen : kScreens) same(screen, c.what);
  }
}

}  // namespace
}  // namespace numabe::qt
