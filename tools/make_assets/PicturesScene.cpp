// The swamp-side background of the window and the leaf every kana sits on.
#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <numbers>
#include <random>

#include "Art.h"
#include "Assets.h"
#include "Figures.h"

namespace assets {
namespace {

using namespace art;

// Paints the window's background and the kana leaf, each at single and double size. Background
// stacks opaque and translucent layers from the sky forward to a final shading, so the order of
// its calls decides what hides what. The layers work in window units on a painter that is already
// scaled, which makes the double picture the same drawing with more pixels. Sky, sun, hills and
// water meet at the shared horizon. The layers with scattered details each seed their own
// generator, so altering the draws in one leaves the others as they were.
constexpr int kWidth = 790;
constexpr int kHeight = 550;
constexpr double kHorizon = 232;
// The centre is 4 above the horizon, so the disc of radius 27 reaches 23 below it; the hills and
// water painted later cover that part and the sun appears to be setting.
constexpr QPointF kSun{300, kHorizon - 4};
constexpr double kPi = std::numbers::pi;

// A fixed seed: the same build always draws the same scenery.
using Scatter = std::mt19937;
// Each call advances the generator, so adding, removing or reordering calls changes everything
// drawn after them from the same seed.
double Between(Scatter& rng, double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(rng);
}

// Takes the colour by value, so the shared palette entry keeps its own alpha.
QColor WithAlpha(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

void PaintSky(QPainter& p) {
  QLinearGradient sky(0, 0, 0, kHorizon);
  sky.setColorAt(0.0, palette::NightIndigo);
  sky.setColorAt(0.32, palette::DuskViolet);
  sky.setColorAt(0.64, palette::DuskMauve);
  sky.setColorAt(0.88, palette::SunsetPeach);
  sky.setColorAt(1.0, palette::HorizonGold);
  // Runs one pixel past the horizon, under the water painted later, so no gap can open at the
  // seam.
  p.fillRect(QRectF(0, 0, kWidth, kHorizon + 1), sky);
}

void PaintStars(QPainter& p) {
  Scatter rng(7);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 46; ++i) {
    const QPointF at(Between(rng, 4, kWidth - 4), Between(rng, 4, 118));
    // Stars dim towards the bright horizon: the factor is about 0.97 at y = 4 and 0.16 at y = 118,
    // which turns an alpha of 210 into 33.
    const double fade = 1.0 - at.y() / 140.0;
    p.setBrush(QColor(255, 250, 230, static_cast<int>(Between(rng, 90, 210) * fade)));
    const double r = Between(rng, 0.5, 1.3);
    p.drawEllipse(at, r, r);
  }
  for (QPointF at : {QPointF(64, 30), QPointF(250, 18), QPointF(455, 74), QPointF(742, 112)}) {
    DrawSparkle(p, at, 5, QColor(255, 250, 225, 200));
  }
}

void PaintSun(QPainter& p) {
  QRadialGradient glow(kSun, 190);
  glow.setColorAt(0.0, QColor(255, 214, 150, 170));
  glow.setColorAt(0.35, QColor(250, 160, 120, 70));
  glow.setColorAt(1.0, QColor(240, 140, 120, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(kSun, 190, 190);
  // The gradient's centre is shifted 10 pixels up and to the left, so the far edge of the disc is
  // 37 from it, beyond the radius of 34, and keeps the last, deeper colour.
  QRadialGradient disc(kSun - QPointF(6, 8), 34);
  disc.setColorAt(0.0, QColor(255, 250, 220));
  disc.setColorAt(1.0, QColor(255, 196, 120));
  p.setBrush(disc);
  p.drawEllipse(kSun, 27, 27);
}

void PaintCloud(QPainter& p, QPointF at, double scale) {
  QPainterPath cloud;
  // Each row is an x offset, a y offset and a radius, all multiplied by the scale. The radius is
  // stretched to 1.3 across and squeezed to 0.6 down: the 26 of the middle puff becomes 33.8 by
  // 15.6.
  const double puffs[][3] = {{-46, 4, 18}, {-22, -6, 22}, {6, -10, 26}, {34, -2, 20}, {56, 6, 14}};
  for (const auto& puff : puffs) {
    cloud.addEllipse(at + QPointF(puff[0], puff[1]) * scale, puff[2] * scale * 1.3, puff[2] * scale * 0.6);
  }
  cloud.addRoundedRect(QRectF(at.x() - 60 * scale, at.y(), 126 * scale, 14 * scale), 7 * scale, 7 * scale);
  // The puffs overlap each other and the flat base. The default odd-even rule would leave holes
  // there; winding fill joins them, and simplified() uses the rule to reduce them to one outline.
  cloud.setFillRule(Qt::WindingFill);
  const QRectF box = cloud.boundingRect();
  QLinearGradient light(box.topLeft(), box.bottomLeft());
  light.setColorAt(0.0, QColor(150, 104, 160, 120));
  light.setColorAt(1.0, QColor(255, 176, 150, 150));
  p.fillPath(cloud.simplified(), light);
}

// Builds a closed shape standing on the horizon from a long wave, about 690 pixels from crest to
// crest, and a short one of about 195. The long wave's factor runs from 0.1 to 1, so with a height
// of 34 it lifts the crest between 3.4 and 34 pixels above the base before the wobble is added.
QPainterPath Ridge(double base, double height, double wobble, double phase) {
  QPainterPath ridge;
  ridge.moveTo(0, kHorizon + 1);
  // The step must divide kWidth for the last sample to land on the right edge: 790 / 5 = 158
  // steps.
  for (int x = 0; x <= kWidth; x += 5) {
    const double y = base - height * (0.55 + 0.45 * std::sin(x / 110.0 + phase)) -
                     wobble * std::sin(x / 31.0 + phase * 2.3);
    ridge.lineTo(x, y);
  }
  ridge.lineTo(kWidth, kHorizon + 1);
  ridge.closeSubpath();
  return ridge;
}

void PaintHills(QPainter& p) {
  p.fillPath(Ridge(kHorizon, 34, 4, 0.4), QColor(118, 84, 134, 200));
  // The nearer, lower ridge is painted over the far one. PaintWater repeats these Ridge arguments
  // for the reflection, so both calls have to change together.
  p.fillPath(Ridge(kHorizon, 16, 3, 2.1), QColor(64, 48, 92, 235));
}

void PaintWater(QPainter& p) {
  QLinearGradient water(0, kHorizon, 0, kHeight);
  water.setColorAt(0.0, QColor(206, 142, 138));
  water.setColorAt(0.06, QColor(120, 94, 134));
  water.setColorAt(0.36, palette::WaterDusk);
  water.setColorAt(1.0, palette::WaterDeep);
  p.fillRect(QRectF(0, kHorizon, kWidth, kHeight - kHorizon), water);

  // The hills mirrored and dimmed just under the horizon.
  QTransform mirror;
  // Points are flipped first and then moved, giving y' = 464 - y: a crest at 220, 12 above the
  // horizon, is reflected at 244, 12 below it.
  mirror.translate(0, 2 * kHorizon);
  mirror.scale(1, -1);
  p.fillPath(mirror.map(Ridge(kHorizon, 16, 3, 2.1)), QColor(40, 34, 70, 90));

  Scatter rng(11);
  p.setPen(Qt::NoPen);
  // The sun's glitter path: the gap between streaks grows with distance from the horizon, from
  // about 2.6 pixels at the top to about 8.4 at y = 400, which gives the water its perspective.
  for (double y = kHorizon + 3; y < 430; y += 2.5 + (y - kHorizon) * 0.035) {
    const double depth = (y - kHorizon) / (430 - kHorizon);
    // The half width shrinks from 30 at the horizon to 12 at y = 430 before the random factor,
    // while the alpha below falls from 150 to 0, so the path fades out without an end line.
    const double half = (30 - 18 * depth) * Between(rng, 0.5, 1.2);
    const double wander = Between(rng, -8, 8) * depth;
    p.setBrush(QColor(255, 214, 150, static_cast<int>(150 * (1 - depth))));
    p.drawRoundedRect(QRectF(kSun.x() - half + wander, y, half * 2, 1.6 + depth), 1, 1);
  }
  for (int i = 0; i < 70; ++i) {
    const double y = Between(rng, kHorizon + 10, kHeight - 10);
    // Depth runs from 0 at the horizon to 1 at the bottom edge. Nearer ripples are longer and
    // thicker but fainter, their alpha dropping from 48 towards 22.
    const double depth = (y - kHorizon) / (kHeight - kHorizon);
    const double len = Between(rng, 14, 40) * (0.5 + depth);
    const double x = Between(rng, -10, kWidth);
    p.setPen(QPen(QColor(220, 230, 255, static_cast<int>(22 + 26 * (1 - depth))), 1.0 + depth * 0.6, Qt::SolidLine,
                  Qt::RoundCap));
    p.drawLine(QPointF(x, y), QPointF(x + len, y));
  }
}

// The given point is where the petals meet, not the middle of the flower; the blossom rises from
// it by one size.
void PaintLotus(QPainter& p, QPointF at, double size) {
  p.save();
  p.translate(at);
  for (int layer = 0; layer < 2; ++layer) {
    const int petals = layer == 0 ? 6 : 4;
    const double spread = layer == 0 ? 62 : 34;
    for (int i = 0; i < petals; ++i) {
      // Spreads the petals evenly from -spread to +spread: the outer six stand at -62, -37.2,
      // -12.4, 12.4, 37.2 and 62 degrees. The division needs at least two petals in a layer.
      const double angle = -spread + 2 * spread * i / (petals - 1);
      p.save();
      p.rotate(angle);
      QPainterPath petal;
      const double h = size * (layer == 0 ? 1.0 : 0.8);
      petal.moveTo(0, 0);
      petal.cubicTo(size * 0.34, -h * 0.35, size * 0.2, -h * 0.85, 0, -h);
      petal.cubicTo(-size * 0.2, -h * 0.85, -size * 0.34, -h * 0.35, 0, 0);
      QLinearGradient shade(0, -h, 0, 0);
      shade.setColorAt(0.0, layer == 0 ? palette::LotusPink : QColor(255, 214, 228));
      shade.setColorAt(1.0, QColor(255, 246, 250));
      p.setPen(QPen(QColor(214, 100, 140), 0.8));
      p.setBrush(shade);
      p.drawPath(petal);
      p.restore();
    }
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 214, 90));
  p.drawEllipse(QPointF(0, -size * 0.18), size * 0.16, size * 0.1);
  p.restore();
}

void PaintLilyPad(QPainter& p, QPointF at, double width, double notchDegrees, bool flower) {
  const QRectF box(at.x() - width / 2, at.y() - width * 0.21, width, width * 0.42);
  QPainterPath pad;
  pad.moveTo(box.center());
  // The arc starts 14 degrees past the notch direction and sweeps 332, leaving a gap of 28 degrees
  // centred on it: a notch of 40 leaves 26 to 54 open. Angles run anticlockwise from the right.
  pad.arcTo(box, notchDegrees + 14, 332);
  pad.closeSubpath();

  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(8, 20, 30, 90));
  p.drawPath(pad.translated(2, 3));
  QRadialGradient green(box.center() - QPointF(width * 0.12, width * 0.06), width * 0.6);
  green.setColorAt(0.0, palette::LeafLight);
  green.setColorAt(0.55, palette::LeafMid);
  green.setColorAt(1.0, palette::LeafDark);
  p.setBrush(green);
  p.setPen(QPen(palette::LeafEdge, 1.2));
  p.drawPath(pad);
  p.setClipPath(pad);
  p.setPen(QPen(QColor(190, 230, 150, 70), 1));
  for (int i = 0; i < 9; ++i) {
    // Nine veins from 30 to 294 degrees past the notch stay clear of the gap. The sine is negated
    // because y grows downwards, and the two radii match those of the pad's ellipse.
    const double a = (notchDegrees + 30 + i * 33) * kPi / 180;
    p.drawLine(box.center(), box.center() + QPointF(std::cos(a) * width / 2, -std::sin(a) * width * 0.21));
  }
  p.restore();
  // Drawn after restore() has lifted the clip; inside it the petals would be cut off at the pad's
  // edge.
  if (flower) PaintLotus(p, box.center() + QPointF(width * 0.12, -width * 0.02), width * 0.38);
}

void PaintLilyPads(QPainter& p) {
  struct Pad {
    double x, y, width, notch;
    bool flower;
  };
  const Pad pads[] = {{612, 262, 44, 40, false}, {735, 300, 58, 200, true},  {640, 356, 70, 120, false},
                      {90, 296, 52, 60, false},  {470, 282, 40, 150, false}, {196, 468, 92, 300, true},
                      {430, 505, 84, 20, false}, {60, 520, 70, 250, false},  {330, 380, 56, 100, false}};
  for (const Pad& pad : pads) PaintLilyPad(p, {pad.x, pad.y}, pad.width, pad.notch, pad.flower);
}

void PaintReed(QPainter& p, double baseX, double topY, double lean, bool cattail) {
  // The foot lies 6 pixels below the picture, so the stem's rounded end is out of sight.
  const QPointF base(baseX, kHeight + 6);
  const QPointF tip(baseX + lean, topY);
  QPainterPath stem;
  stem.moveTo(base);
  // The control point takes only a fifth of the lean, so the stem rises nearly straight and bends
  // mainly towards its tip.
  stem.quadTo(QPointF(baseX + lean * 0.2, (kHeight + topY) / 2), tip);
  p.strokePath(stem, QPen(palette::ReedStem, 2.4, Qt::SolidLine, Qt::RoundCap));
  p.strokePath(stem, QPen(QColor(110, 140, 80, 120), 0.9, Qt::SolidLine, Qt::RoundCap));
  if (!cattail) return;
  const QPointF head = stem.pointAtPercent(0.9);
  const double angle = stem.angleAtPercent(0.9);
  p.save();
  p.translate(head);
  // The path's angle is anticlockwise while the painter turns clockwise. An upright stem has 90
  // and gives no turn; one leaning right at 80 turns the head by 10 degrees to the right.
  p.rotate(-angle + 90);
  QLinearGradient brown(-4, 0, 4, 0);
  brown.setColorAt(0.0, QColor(140, 92, 56));
  brown.setColorAt(1.0, palette::Cattail);
  p.setPen(QPen(QColor(60, 36, 22), 0.8));
  p.setBrush(brown);
  p.drawRoundedRect(QRectF(-3.6, -14, 7.2, 26), 3.6, 3.6);
  p.restore();
}

// Two curves enclose a blade 7 pixels wide at the foot that closes to a point at the tip. Their
// control points are 3 pixels apart, which keeps some width halfway up.
void PaintReedBlade(QPainter& p, double baseX, double topY, double lean) {
  QPainterPath blade;
  blade.moveTo(baseX - 3, kHeight + 4);
  blade.quadTo(baseX + lean * 0.3, (kHeight + topY) / 2, baseX + lean, topY);
  blade.quadTo(baseX + lean * 0.3 + 3, (kHeight + topY) / 2, baseX + 4, kHeight + 4);
  blade.closeSubpath();
  QLinearGradient green(baseX, topY, baseX, kHeight);
  green.setColorAt(0.0, QColor(92, 128, 70));
  green.setColorAt(1.0, QColor(24, 44, 32));
  p.fillPath(blade, green);
}

void PaintReeds(QPainter& p) {
  Scatter rng(23);
  // Mostly in the right column, where nothing is laid over the picture but the buttons.
  for (int i = 0; i < 16; ++i) {
    const double x = Between(rng, 585, 792);
    PaintReedBlade(p, x, Between(rng, 200, 330), Between(rng, -40, 30));
  }
  for (int i = 0; i < 11; ++i) {
    const double x = Between(rng, 590, 785);
    // Even numbers carry a cattail, which makes six of the eleven. These stems come after the
    // blades and so stand in front of them.
    PaintReed(p, x, Between(rng, 140, 260), Between(rng, -22, 18), i % 2 == 0);
  }
  // A low tuft at the left edge, mostly under the board's tint.
  for (int i = 0; i < 5; ++i) {
    PaintReedBlade(p, Between(rng, -6, 22), Between(rng, 390, 450), Between(rng, 4, 30));
  }
  PaintReed(p, 8, 350, 10, true);
}

void PaintFireflies(QPainter& p) {
  const QPointF flies[] = {{604, 190}, {700, 226}, {752, 160}, {660, 300}, {770, 370}, {530, 250}, {120, 250}};
  p.setPen(Qt::NoPen);
  for (QPointF at : flies) {
    QRadialGradient glow(at, 9);
    glow.setColorAt(0.0, WithAlpha(palette::Firefly, 200));
    // Fades to the same colour at alpha 0 exactly at the circle's radius, so the glow has no
    // visible rim.
    glow.setColorAt(1.0, WithAlpha(palette::Firefly, 0));
    p.setBrush(glow);
    p.drawEllipse(at, 9, 9);
    p.setBrush(QColor(255, 255, 220));
    p.drawEllipse(at, 1.4, 1.4);
  }
}

void PaintLabelShade(QPainter& p) {
  // Gold and azure labels with a dark glow sit on the top strip; keep it deep.
  QLinearGradient top(0, 0, 0, 110);
  top.setColorAt(0.0, QColor(10, 8, 30, 90));
  top.setColorAt(1.0, QColor(10, 8, 30, 0));
  p.fillRect(QRectF(0, 0, kWidth, 110), top);
  // Untouched up to 0.7 of the radius, about 343 pixels from the centre, then darkening outwards.
  // The side edges are only partly shaded, while the top corners, about 498 away, lie past the
  // radius of 490 and get the full tint.
  QRadialGradient vignette(QPointF(kWidth / 2.0, kHeight * 0.55), kWidth * 0.62);
  vignette.setColorAt(0.7, QColor(0, 0, 0, 0));
  vignette.setColorAt(1.0, QColor(0, 0, 20, 80));
  p.fillRect(QRectF(0, 0, kWidth, kHeight), vignette);
}

// scale: 1 for the window's own size, 2 for screens with twice its pixels.
QImage Background(int scale) {
  // A new QImage holds undefined pixels. Nothing clears it here, so the sky and the water must
  // between them cover the whole area with opaque colour.
  QImage image(kWidth * scale, kHeight * scale, QImage::Format_RGB32);
  QPainter p(&image);
  Smooth(p);
  p.scale(scale, scale);
  PaintSky(p);
  PaintStars(p);
  PaintSun(p);
  PaintCloud(p, {130, 150}, 1.0);
  PaintCloud(p, {480, 112}, 0.8);
  PaintCloud(p, {690, 182}, 0.9);
  PaintHills(p);
  PaintWater(p);
  PaintLilyPads(p);
  PaintReeds(p);
  PaintFireflies(p);
  PaintLabelShade(p);
  return image;
}

// A plump leaf pointing right; dark enough that a cornsilk kana on it stays easy to read.
QImage Leaf(int scale) {
  QImage image = NewCanvas(kLeafWidth * scale, kLeafHeight * scale);
  QPainter p(&image);
  Smooth(p);
  p.scale(scale, scale);
  PaintLeaf(p);
  return image;
}

}  // namespace

// Draws in the 70 by 50 box of Figures.h, and callers size the leaf by scaling the painter. The
// pen and brush are left changed; only the clip is undone at the end.
void PaintLeaf(QPainter& p) {
  const QPointF base(6, 27);
  const QPointF tip(67, 22);
  QPainterPath leaf;
  leaf.moveTo(base);
  leaf.cubicTo(QPointF(10, 2), QPointF(52, -1), tip);
  leaf.cubicTo(QPointF(56, 47), QPointF(14, 52), base);
  leaf.closeSubpath();

  p.setPen(QPen(QColor(88, 64, 30), 2.4, Qt::SolidLine, Qt::RoundCap));
  // The stalk comes first and ends 2 pixels inside the leaf, so the blade painted over it hides
  // the joint.
  p.drawLine(QPointF(1, 31), base + QPointF(2, 0));

  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 60));
  p.drawPath(leaf.translated(1, 1.5));
  QRadialGradient green(QPointF(30, 18), 42);
  green.setColorAt(0.0, QColor(78, 142, 58));
  green.setColorAt(0.5, palette::LeafMid);
  green.setColorAt(1.0, palette::LeafDark);
  p.setBrush(green);
  p.setPen(QPen(palette::LeafEdge, 1.4));
  p.drawPath(leaf);

  p.save();
  // The side veins are drawn with a fixed length and would stick out near the narrow ends; the
  // clip trims them to the outline.
  p.setClipPath(leaf);
  QPainterPath rib;
  rib.moveTo(base + QPointF(2, 0));
  rib.quadTo(QPointF(36, 27), tip);
  p.strokePath(rib, QPen(QColor(170, 220, 130, 80), 1.3, Qt::SolidLine, Qt::RoundCap));
  p.setPen(QPen(QColor(170, 220, 130, 45), 1.0, Qt::SolidLine, Qt::RoundCap));
  for (int i = 1; i <= 4; ++i) {
    // Side veins branch off at 20, 40, 60 and 80 percent of the rib, each pair slanting 9 pixels
    // towards the tip.
    const QPointF on = rib.pointAtPercent(i / 5.0);
    p.drawLine(on, on + QPointF(9, -13));
    p.drawLine(on, on + QPointF(9, 13));
  }
  QRadialGradient shine(QPointF(24, 13), 16);
  shine.setColorAt(0.0, QColor(255, 255, 255, 60));
  shine.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(shine);
  p.drawEllipse(QPointF(24, 13), 18, 9);
  p.restore();
}

void MakeScenePictures(const QString& folder) {
  for (int scale : {1, 2}) {
    const auto name = [scale](const char* file) { return scale == 1 ? DataName(file) : TwiceName(DataName(file)); };
    SavePng(Background(scale), folder, name(numabe::assets::Background), kWidth * scale, kHeight * scale);
    SavePng(Leaf(scale), folder, name(numabe::assets::Leaf), kLeafWidth * scale, kLeafHeight * scale);
  }
}

}  // namespace assets
