// The scene painter: where fills, glyphs, glows and pictures land, and what is left unpainted.
#include "qt/ScenePainter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <string>

#include "QtTestSupport.h"
#include "scene/Scene.h"

namespace numabe::qt {
namespace {

using testing::At;
using testing::Count;
using testing::InkBox;
using testing::Near;
using testing::Render;

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);

// The threshold of 200 keeps the dimmer antialiased edge pixels of white glyphs out.
bool IsWhite(const QColor& c) { return c.red() > 200 && c.green() > 200 && c.blue() > 200; }
bool IsBlack(const QColor& c) { return Near(c, kBlack, 4); }

// A black (or given) window with nothing in it.
struct Board {
  explicit Board(scene::Argb background = 0xFF000000, float w = 200, float h = 150) : scene(w, h) {
    scene.Root().SetFillColor(background);
  }
  // Bounds are relative to the parent. A fill of 0 is fully transparent, which gives a parent that
  // places its children without showing itself.
  scene::Rectangle& Rect(scene::Control& parent, float x, float y, float w, float h, scene::Argb fill) {
    auto& r = scene.Make<scene::Rectangle>(parent, "r");
    r.SetBounds(x, y, w, h);
    r.SetFillColor(fill);
    return r;
  }
  scene::Text& Text(scene::Control& parent, std::u16string text, float x, float y, float w, float h) {
    auto& t = scene.Make<scene::Text>(parent, "t");
    t.SetBounds(x, y, w, h);
    t.SetText(std::move(text));
    t.SetColor(0xFFFFFFFF);
    t.SetFontSize(24);
    return t;
  }
  scene::Scene scene;
};

class FillAtRatio : public ::testing::TestWithParam<double> {};

// The points sit just inside and just outside each edge. At ratio 1.5 the right edge, 40, is
// device pixel 60: x 39.6 falls in pixel 59, the last red one, and x 40 in pixel 60, the first
// black one. The left edge is pixel 15, and x 9.6 falls in pixel 14.
TEST_P(FillAtRatio, FilledRectangleCoversExactlyItsBounds) {
  Board b;
  b.Rect(b.scene.Root(), 10, 20, 30, 40, 0xFFFF0000);
  QImage img = Render(b.scene, GetParam());
  EXPECT_TRUE(Near(At(img, 10, 20), kRed));
  EXPECT_TRUE(Near(At(img, 39.6, 59.6), kRed));
  EXPECT_TRUE(Near(At(img, 9.6, 30), kBlack));
  EXPECT_TRUE(Near(At(img, 40, 30), kBlack));
  EXPECT_TRUE(Near(At(img, 20, 60), kBlack));
  EXPECT_TRUE(Near(At(img, 20, 19.6), kBlack));
}

// The bounds 10, 20, 40 and 60 land on whole device pixels at each of these ratios, so no edge is
// blended and the default tolerance is enough.
INSTANTIATE_TEST_SUITE_P(PixelRatios, FillAtRatio, ::testing::Values(1.0, 1.5, 2.0));

TEST(ScenePainter, RoundedRectangleLeavesItsCornersUnfilled) {
  Board b;
  auto& r = b.Rect(b.scene.Root(), 10, 10, 60, 40, 0xFFFF0000);
  r.SetCornerRadius(12);
  QImage img = Render(b.scene);
  // The corner arc is centred at (22, 22) with radius 12. The middle of this pixel, (11.5, 11.5),
  // is about 14.8 away and so outside the fill; the wide tolerance allows for antialiasing.
  EXPECT_TRUE(Near(At(img, 11, 11), kBlack, 30));
  EXPECT_TRUE(Near(At(img, 40, 30), kRed));
  EXPECT_TRUE(Near(At(img, 40, 10.5), kRed, 30));  // straight edges stay filled
}

TEST(ScenePainter, TextGlyphsLandInsideTheTextBoundsOnly) {
  Board b;
  const QRectF bounds(50, 50, 100, 40);
  b.Text(b.scene.Root(), u"あいう", 50, 50, 100, 40);
  QImage img = Render(b.scene);
  EXPECT_GT(Count(img, bounds, IsWhite), 60);
  // Anything not black counts as ink here, so even a faint antialiased pixel outside the bounds
  // fails the test.
  QRectF ink = InkBox(img, [](const QColor& c) { return !IsBlack(c); });
  EXPECT_TRUE(bounds.contains(ink)) << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
}

// The box spans the window's full width of 200, so the ink's centre must fall near the left edge,
// around 100, or near the right edge. The ranges are wide because the glyph's own side gaps depend
// on the font.
TEST(ScenePainter, TextFollowsItsAlignment) {
  struct Case {
    scene::TextAlign align;
    double inkCentreMin, inkCentreMax;
  };
  for (Case c : {Case{scene::TextAlign::Leading, 0, 60}, Case{scene::TextAlign::Center, 80, 120},
                 Case{scene::TextAlign::Trailing, 140, 200}}) {
    Board b;
    b.Text(b.scene.Root(), u"あ", 0, 50, 200, 40).SetHorzAlign(c.align);
    QRectF ink = InkBox(Render(b.scene), IsWhite);
    EXPECT_GE(ink.center().x(), c.inkCentreMin);
    EXPECT_LE(ink.center().x(), c.inkCentreMax);
  }
}

// Stretching scales the glyph run to the bounds in each direction on its own.
class StretchedText : public ::testing::TestWithParam<QRectF> {};

TEST_P(StretchedText, InkReachesNearAllFourEdges) {
  const QRectF bounds = GetParam();
  Board b(0xFF000000, 200, 200);
  auto& t = b.Text(b.scene.Root(), u"あ", bounds.x(), bounds.y(), bounds.width(), bounds.height());
  t.SetStretch(true);
  t.SetFontSize(12);  // the size does not matter when stretched
  QRectF ink = InkBox(Render(b.scene), [](const QColor& c) { return c.red() > 100; });
  ASSERT_FALSE(ink.isNull());
  EXPECT_TRUE(bounds.adjusted(-1, -1, 1, 1).contains(ink));
  // Some gap is allowed because a glyph does not fill its em box. For the 30 x 120 shape that is
  // under 3.6 at each side and under 18 at the top and bottom.
  EXPECT_LT(ink.left() - bounds.left(), 0.12 * bounds.width());
  EXPECT_LT(bounds.right() - ink.right(), 0.12 * bounds.width());
  EXPECT_LT(ink.top() - bounds.top(), 0.15 * bounds.height());
  EXPECT_LT(bounds.bottom() - ink.bottom(), 0.15 * bounds.height());
}

// A tall, a wide and a square box: a single scale for both directions would leave wide gaps in the
// first two.
INSTANTIATE_TEST_SUITE_P(Shapes, StretchedText,
                         ::testing::Values(QRectF(20, 20, 30, 120), QRectF(10, 60, 170, 50), QRectF(50, 50, 80, 80)));

TEST(ScenePainter, StretchedSmallKanaStaysSmallerThanAFullKana) {
  // The em box is stretched, not the ink, so "ゃ" keeps its small look next to "や".
  auto inkHeight = [](const std::u16string& kana) {
    // Both kana get the same 60 x 80 box, so a difference in ink height can come only from the
    // glyphs. Had the ink itself been stretched, the two heights would be about equal.
    Board b(0xFF000000, 100, 100);
    b.Text(b.scene.Root(), kana, 20, 10, 60, 80).SetStretch(true);
    return InkBox(Render(b.scene), [](const QColor& c) { return c.red() > 100; }).height();
  };
  EXPECT_LT(inkHeight(u"ゃ"), 0.9 * inkHeight(u"や"));
}

TEST(ScenePainter, InvisibleControlsAndTheirChildrenAreNotPainted) {
  Board b;
  b.Rect(b.scene.Root(), 10, 10, 20, 20, 0xFFFF0000).SetVisible(false);
  // The parent has no fill of its own, so red in this area could come only from the child, which
  // is itself still set visible.
  auto& hiddenParent = b.Rect(b.scene.Root(), 50, 10, 40, 40, 0);
  hiddenParent.SetVisible(false);
  b.Rect(hiddenParent, 5, 5, 20, 20, 0xFFFF0000);
  b.Rect(b.scene.Root(), 100, 10, 20, 20, 0xFFFF0000).SetOpacity(0);
  auto& text = b.Text(b.scene.Root(), u"あ", 10, 80, 60, 40);
  text.SetVisible(false);
  // The glow is set so that a halo painted without regard to the text's visibility would be
  // counted too.
  text.SetGlowColor(0xFF00FF00);
  QImage img = Render(b.scene);
  EXPECT_EQ(Count(img, QRectF(0, 0, 200, 150), [](const QColor& c) { return !IsBlack(c); }), 0);
}

// The coverage is the product of both opacities, and green is 255 * (1 - coverage): 0.5 x 1 gives
// about 128, while 0.5 x 0.5 and 1 x 0.25 both give about 191. The child covers 20 to 70 in the
// window, so (40, 40) is well inside it.
TEST(ScenePainter, OpacityMultipliesDownTheTree) {
  struct Case {
    float parentOpacity, childOpacity;
    int expectedGreen;  // red over white: green and blue fall with the coverage
  };
  for (Case c : {Case{0.5f, 1.0f, 128}, Case{0.5f, 0.5f, 191}, Case{1.0f, 0.25f, 191}}) {
    Board b(0xFFFFFFFF);
    auto& parent = b.Rect(b.scene.Root(), 10, 10, 100, 100, 0);
    parent.SetOpacity(c.parentOpacity);
    b.Rect(parent, 10, 10, 50, 50, 0xFFFF0000).SetOpacity(c.childOpacity);
    QColor px = At(Render(b.scene), 40, 40);
    EXPECT_TRUE(Near(px, QColor(255, c.expectedGreen, c.expectedGreen), 3))
        << c.parentOpacity << " x " << c.childOpacity << ": " << px.name().toStdString();
  }
}

// Fading once leaves green at 255 * 0.4 = 102. Fading twice would give a coverage of 0.36 and a
// green of about 163, far outside the tolerance of 3.
TEST(ScenePainter, DisabledControlsAreFadedOnceNotPerLevel) {
  Board b(0xFFFFFFFF);
  auto& disabled = b.Rect(b.scene.Root(), 10, 10, 40, 40, 0xFFFF0000);
  disabled.SetEnabled(false);
  auto& parent = b.Rect(b.scene.Root(), 60, 10, 100, 100, 0);
  parent.SetEnabled(false);
  // Parent and child are transparent and only the innermost rectangle is red, two levels below the
  // disabled control. In the window it covers x 70 to 110 and y 20 to 60.
  auto& child = b.Rect(parent, 10, 10, 40, 40, 0);
  b.Rect(child, 0, 0, 40, 40, 0xFFFF0000);
  QImage img = Render(b.scene);
  const QColor faded(255, 102, 102);  // 0.6 red over white
  EXPECT_TRUE(Near(At(img, 30, 30), faded, 3)) << At(img, 30, 30).name().toStdString();
  EXPECT_TRUE(Near(At(img, 90, 40), faded, 3)) << At(img, 90, 40).name().toStdString();
}

TEST(ScenePainter, LaterChildrenArePaintedOnTop) {
  Board b;
  b.Rect(b.scene.Root(), 10, 10, 50, 50, 0xFFFF0000);
  auto& blue = b.Rect(b.scene.Root(), 30, 30, 50, 50, 0xFF0000FF);
  EXPECT_TRUE(Near(At(Render(b.scene), 40, 40), QColor(0, 0, 255)));
  // The front of the list is the red square, made first and so painted first. Raising it must
  // reverse the result at the same point of the overlap.
  b.scene.Root().Children().front()->BringToFront();
  EXPECT_TRUE(Near(At(Render(b.scene), 40, 40), kRed));
  (void)blue;
}

// A red square in flight off a board's first leaf, towards its second leaf (green, made later).
TEST(ScenePainter, LiftedControlIsPaintedOverEverythingInItsParentsPlaceAndFallsBackWhenItLands) {
  Board b(0xFFFFFFFF);
  // In window coordinates the blue leaf covers x 10 to 70 and the green one 70 to 130, both y 20
  // to 80. The kana starts at x 20 to 40, y 40 to 60, so y 50 crosses all three.
  auto& board = b.Rect(b.scene.Root(), 10, 20, 180, 60, 0);
  auto& leaf0 = b.Rect(board, 0, 0, 60, 60, 0xFF0000FF);
  auto& kana = b.Rect(leaf0, 10, 20, 20, 20, 0xFFFF0000);
  b.Rect(board, 60, 0, 60, 60, 0xFF00FF00);
  const QColor kGreen(0, 255, 0);
  auto& fly = b.scene.MakeAnimation<scene::FloatAnimation>(kana, "FloatAniX0", scene::FloatProperty::X);
  // X is relative to the leaf, whose left edge is at 10 in the window. Halfway through the flight
  // X is 10 + 0.5 * 80 = 50.
  fly.StartValue = 10;
  fly.StopValue = 90;
  fly.Duration = 1;
  fly.LiftWhileRunning = true;

  fly.Start();
  b.scene.TheClock().Advance(500);  // x 50 in the leaf: window 60..80, half over the green leaf
  QImage flying = Render(b.scene);
  EXPECT_TRUE(Near(At(flying, 75, 50), kRed)) << "over the leaf of higher index";
  EXPECT_TRUE(Near(At(flying, 65, 50), kRed));
  EXPECT_TRUE(Near(At(flying, 85, 50), kGreen)) << "only inside its own bounds";
  EXPECT_TRUE(Near(At(flying, 25, 50), QColor(0, 0, 255))) << "its old place shows the leaf";

  // The parent's fading reaches the lifted child as it would in its place.
  leaf0.SetOpacity(0.5f);
  // At x 75 the faded blue leaf, which ends at 70, adds nothing: only half red and half green mix,
  // giving 128 for each.
  EXPECT_TRUE(Near(At(Render(b.scene), 75, 50), QColor(128, 128, 0), 3)) << "half red over the green leaf";
  leaf0.SetOpacity(1);
  leaf0.SetVisible(false);
  EXPECT_TRUE(Near(At(Render(b.scene), 75, 50), kGreen)) << "a hidden leaf hides its kana in flight";
  leaf0.SetVisible(true);

  b.scene.TheClock().Advance(500);  // landed at x 90: window 100..120, under the green leaf
  EXPECT_TRUE(Near(At(Render(b.scene), 110, 50), kGreen));

  // A new start runs from StartValue again, and 0.8 of the way gives 10 + 0.8 * 80 = 74.
  fly.Start();
  b.scene.TheClock().Advance(800);  // x 74: window 84..104
  EXPECT_TRUE(Near(At(Render(b.scene), 95, 50), kRed));
  fly.Stop();
  EXPECT_TRUE(Near(At(Render(b.scene), 110, 50), kGreen)) << "a stopped flight lands in its place";
}

class Pictures : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT in SetUp keeps gtest from running the test body, so the tests can rely on
    // both paths. The folder belongs to the fixture and is removed with it after each test.
    ASSERT_TRUE(dir_.isValid());
    // A strip of two 4 x 4 frames: red, then blue.
    stripPath_ = testing::SaveStrip(dir_.path(), "strip.png", QSize(4, 4), {kRed, QColor(0, 0, 255)});
    ASSERT_FALSE(stripPath_.empty());
    junkPath_ = testing::SaveJunk(dir_.path(), "junk.png");
    ASSERT_FALSE(junkPath_.empty());
  }
  QTemporaryDir dir_;
  std::string stripPath_, junkPath_;
};

// No frame count is set, so the whole 8 x 4 strip fills the 80 x 40 bounds: red up to x 60, blue
// from there to 100. The sampled points keep away from the seam, where smoothing may mix the
// colours.
TEST_F(Pictures, PictureIsStretchedOverTheWholeImage) {
  Board b;
  auto& img = b.scene.Make<scene::Image>(b.scene.Root(), "img");
  img.SetBounds(20, 20, 80, 40);
  img.SetPicture(stripPath_);
  QImage out = Render(b.scene);
  EXPECT_TRUE(Near(At(out, 25, 40), kRed));
  EXPECT_TRUE(Near(At(out, 95, 40), QColor(0, 0, 255)));
  EXPECT_TRUE(Near(At(out, 101, 40), kBlack));
}

// The frames touch in the strip, and each is enlarged from 4 x 4 to 60 x 60. Smoothing that
// sampled past the frame's edge would bring in the other colour there, which is why the whole
// rectangle is counted and not just its middle.
TEST_F(Pictures, PictureStripShowsOnlyTheSelectedFrame) {
  for (int frame : {0, 1}) {
    Board b;
    auto& r = b.Rect(b.scene.Root(), 20, 20, 60, 60, 0);
    r.SetPicture(stripPath_);
    r.SetFrameCount(2);
    r.SetFrameIndex(frame);
    QImage out = Render(b.scene);
    const QColor want = frame == 0 ? kRed : QColor(0, 0, 255);
    // Every pixel of the rectangle, edges included, shows only the chosen frame.
    EXPECT_EQ(Count(out, QRectF(20, 20, 60, 60), [&](const QColor& c) { return !Near(c, want, 4); }), 0) << frame;
  }
}

TEST_F(Pictures, MissingOrUnreadablePictureDrawsAPlaceholderInsideItsBounds) {
  // The first path names no file; the second names a file that exists but cannot be decoded. Both
  // must end in the same result.
  for (const std::string& path : {std::string("/no/such/folder/leaf.png"), junkPath_}) {
    Board b;
    auto& img = b.scene.Make<scene::Image>(b.scene.Root(), "img");
    img.SetBounds(20, 20, 80, 40);
    img.SetPicture(path);
    b.Rect(b.scene.Root(), 120, 20, 40, 40, 0).SetPicture(path);
    b.scene.Root().SetPicture(path);
    QImage out = Render(b.scene);
    // The area is inset by 2, so a thin outline along the bounds would not be enough: more than
    // 1000 of its 2736 pixels must be painted, and below more than 500 of 1296.
    EXPECT_GT(Count(out, QRectF(22, 22, 76, 36), [](const QColor& c) { return !IsBlack(c); }), 1000) << path;
    EXPECT_GT(Count(out, QRectF(122, 22, 36, 36), [](const QColor& c) { return !IsBlack(c); }), 500) << path;
    // This point lies between the two controls, on the root alone. The root's picture fails as
    // well, yet its black fill must show there and no placeholder.
    EXPECT_TRUE(IsBlack(At(out, 110, 40))) << path;
  }
}

// Unlike Board, this scene gives the root no fill. Render starts from magenta, so a single pixel
// the painter skipped would be found.
TEST(ScenePainter, WindowWithoutBackgroundPictureIsStillFullyPainted) {
  scene::Scene s(120, 80);
  s.Root().SetPicture("/no/such/background.png");
  QImage out = Render(s);
  EXPECT_EQ(Count(out, QRectF(0, 0, 120, 80), [](const QColor& c) { return Near(c, Qt::magenta, 4); }), 0);
}

// Red must be below half of green, which rules out white glyphs and their grey edges: (0, 120, 0)
// passes, (200, 255, 200) does not.
bool IsGreenGlow(const QColor& c) { return c.green() > 40 && c.red() < c.green() / 2; }

class Glow : public ::testing::TestWithParam<double> {};

TEST_P(Glow, HaloSurroundsTheGlyphsAndStaysCloseToThem) {
  const double dpr = GetParam();
  Board b;
  auto& t = b.Text(b.scene.Root(), u"あ", 60, 40, 60, 60);
  t.SetFontSize(36);
  t.SetGlowColor(0xFF00FF00);
  // InkBox answers in logical units, so the same limits apply at both ratios. A halo sized in
  // device pixels would shrink by half at ratio 2.
  QImage out = Render(b.scene, dpr);
  QRectF glyphs = InkBox(out, IsWhite);
  QRectF halo = InkBox(out, IsGreenGlow);
  ASSERT_FALSE(glyphs.isNull());
  ASSERT_FALSE(halo.isNull());
  // The halo reaches beyond the glyphs on every side, by a few pixels and no more.
  for (double d : {glyphs.left() - halo.left(), halo.right() - glyphs.right(), glyphs.top() - halo.top(),
                   halo.bottom() - glyphs.bottom()}) {
    // Each distance is checked on its own, so a halo shifted to one side fails even if its overall
    // size is right.
    EXPECT_GT(d, 1.0);
    EXPECT_LT(d, 12.0);
  }
}

INSTANTIATE_TEST_SUITE_P(PixelRatios, Glow, ::testing::Values(1.0, 2.0));

// The text itself is green, and its antialiased edges are dimmer than 200. They may reach 1.5 past
// the bright pixels; anything further out would be a halo.
TEST(ScenePainter, TextWithoutGlowHasNoHalo) {
  Board b;
  b.Text(b.scene.Root(), u"あ", 60, 40, 60, 60).SetColor(0xFF00FF00);
  QImage out = Render(b.scene);
  QRectF glyphs = InkBox(out, [](const QColor& c) { return c.green() > 200; });
  QRectF all = InkBox(out, [](const QColor& c) { return !IsBlack(c); });
  EXPECT_TRUE(glyphs.adjusted(-1.5, -1.5, 1.5, 1.5).contains(all));
}

TEST(ScenePainter, ColourChangeOfAGlowingTextShowsAtOnce) {
  // The halo is cached; the text colour must not be.
  Board b;
  auto& t = b.Text(b.scene.Root(), u"あ", 60, 40, 60, 60);
  t.SetGlowColor(0xFF0000FF);
  // One painter serves both renders, so what it cached in the first is still there in the second.
  // Without it Render would make a new painter each time and the test would prove nothing.
  ScenePainter painter;
  EXPECT_GT(Count(Render(b.scene, 1, &painter), QRectF(60, 40, 60, 60), IsWhite), 30);
  t.SetColor(0xFFFF0000);
  QImage out = Render(b.scene, 1, &painter);
  EXPECT_EQ(Count(out, QRectF(60, 40, 60, 60), IsWhite), 0);
  EXPECT_GT(Count(out, QRectF(60, 40, 60, 60), [](const QColor& c) { return Near(c, kRed, 10); }), 30);
}

TEST(ScenePainter, HoveredButtonIsHighlightedAndAPressedOneLooksDifferent) {
  Board b;
  auto& button = b.scene.Make<scene::Button>(b.scene.Root(), "btn");
  button.SetBounds(20, 20, 100, 60);
  // The hovered and pressed controls are state of the painter, not of the scene, so the same
  // painter must do all the renders.
  ScenePainter painter;
  const QColor idle = At(Render(b.scene, 1, &painter), 70, 50);
  painter.SetHovered(&button);
  const QColor hovered = At(Render(b.scene, 1, &painter), 70, 50);
  // The button stays hovered while pressed, so this compares hovered with hovered and pressed.
  painter.SetPressed(&button);
  const QColor pressed = At(Render(b.scene, 1, &painter), 70, 50);
  EXPECT_GT(hovered.lightness(), idle.lightness() + 20);
  EXPECT_NE(pressed.rgb(), hovered.rgb());
  // The painter still holds the button as hovered and pressed; once disabled it must show neither,
  // and its centre must match the idle colour exactly.
  button.SetEnabled(false);
  EXPECT_EQ(At(Render(b.scene, 1, &painter), 70, 50).rgb(), idle.rgb());
}

TEST(ScenePainter, CheckedTogglesShowTheirMarkAndEveryToggleItsCaption) {
  for (bool radio : {false, true}) {
    Board b(0xFFF0FFFF);
    scene::Toggle* toggle = nullptr;
    if (radio) {
      toggle = &b.scene.Make<scene::RadioButton>(b.scene.Root(), "radio");
    } else {
      toggle = &b.scene.Make<scene::CheckBox>(b.scene.Root(), "check");
    }
    toggle->SetBounds(10, 10, 150, 40);
    toggle->SetFontSize(16);
    toggle->SetCaption(u"サウンド");
    // The background is very light, so dark pixels in the caption area are glyphs.
    auto dark = [](const QColor& c) { return c.lightness() < 90; };
    QImage unchecked = Render(b.scene);
    toggle->SetChecked(true);
    QImage checked = Render(b.scene);
    // The two areas meet at x 40 without overlapping, so the mark and the caption are counted
    // apart.
    const QRectF box(10, 10, 30, 40), caption(40, 10, 120, 40);
    // The mark is recognised by green exceeding red by more than 40; in the background the
    // difference is only 15. The unchecked count is the baseline, as the empty box may have such
    // pixels of its own.
    EXPECT_GT(Count(checked, box, [](const QColor& c) { return c.green() > c.red() + 40; }),
              Count(unchecked, box, [](const QColor& c) { return c.green() > c.red() + 40; }) + 20)
        << (radio ? "radio" : "check");
    EXPECT_GT(Count(unchecked, caption, dark), 40);
    EXPECT_GT(Count(checked, caption, dark), 40);
  }
}

}  // namespace
}  // namespace numabe::qt
