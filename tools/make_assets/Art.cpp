// Shared look of the game's pictures: palette, fonts, lettering, buttons and saving.
#include "Art.h"

#include "game/AssetFiles.h"

#include <QDir>
#include <QStringList>
#include <QFontDatabase>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace art {
namespace {

constexpr double kPi = std::numbers::pi;

QFont JapaneseFont(const QString& family, double pixelSize, QFont::Weight weight) {
  QFont font(family);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
  font.setWeight(weight);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

// Round joins keep thick strokes around glyphs from growing spikes at sharp corners. A stroke is
// centred on its path, so only half the width shows outside a shape that is filled afterwards.
QPen RoundPen(const QColor& colour, double width) {
  return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The characters of a label one by one (a surrogate pair stays whole).
std::vector<QString> Characters(const QString& text) {
  // Splits by code point, not by what a reader sees as one character: a combining mark would
  // become an entry of its own.
  std::vector<QString> out;
  for (char32_t c : text.toUcs4()) out.push_back(QString::fromUcs4(&c, 1));
  return out;
}

// All measures are fractions of the box's width, so the box should be square; its height only
// moves the centre. Pen and brush changes are undone at the end by restore().
void DrawIcon(QPainter& p, ButtonIcon icon, const QRectF& r, const QColor& c) {
  const QPointF m = r.center();
  const double s = r.width();
  p.save();
  switch (icon) {
    case ButtonIcon::Star:
      // The transparent outline makes DrawStar skip its outline stroke, leaving a star of one
      // colour.
      DrawStar(p, m, s * 0.42, c, Qt::transparent);
      break;
    case ButtonIcon::Bulb: {
      p.setPen(Qt::NoPen);
      p.setBrush(c);
      p.drawEllipse(QPointF(m.x(), m.y() - s * 0.08), s * 0.26, s * 0.26);
      p.drawRoundedRect(QRectF(m.x() - s * 0.13, m.y() + s * 0.1, s * 0.26, s * 0.22), 2, 2);
      p.setPen(RoundPen(c, s * 0.07));
      // Angles in degrees with y pointing down, so -90 is straight up and the other two rays lean
      // 60 degrees to either side. They start at 0.34 of the width, outside the bulb's radius of
      // 0.26, which leaves a gap.
      for (double a : {-150.0, -90.0, -30.0}) {
        const double rad = a * kPi / 180.0;
        const QPointF centre(m.x(), m.y() - s * 0.08);
        p.drawLine(centre + QPointF(std::cos(rad), std::sin(rad)) * s * 0.34,
                   centre + QPointF(std::cos(rad), std::sin(rad)) * s * 0.44);
      }
      break;
    }
    case ButtonIcon::Back: {
      p.setPen(RoundPen(c, s * 0.12));
      p.setBrush(Qt::NoBrush);
      const QRectF arc(m.x() - s * 0.26, m.y() - s * 0.24, s * 0.52, s * 0.5);
      // drawArc counts in sixteenths of a degree, anticlockwise when positive. The arc starts at
      // 150 degrees, upper left, and runs 260 degrees clockwise to just left of the bottom. Its
      // start lies inside the arrow head drawn next, which hides the round cap.
      p.drawArc(arc, 150 * 16, -260 * 16);
      QPainterPath head;
      const QPointF tip(m.x() - s * 0.38, m.y() - s * 0.02);
      head.moveTo(tip);
      head.lineTo(tip + QPointF(s * 0.08, -s * 0.26));
      head.lineTo(tip + QPointF(s * 0.28, -s * 0.04));
      head.closeSubpath();
      // A thin pen in the fill colour rounds the head's corners.
      p.setPen(RoundPen(c, s * 0.05));
      p.setBrush(c);
      p.drawPath(head);
      break;
    }
    case ButtonIcon::Play: {
      QPainterPath tri;
      // The triangle reaches further right (0.28) than left (0.18), because its weight sits on the
      // left edge; this puts its centroid close to the centre.
      tri.moveTo(m + QPointF(-s * 0.18, -s * 0.26));
      tri.lineTo(m + QPointF(s * 0.28, 0));
      tri.lineTo(m + QPointF(-s * 0.18, s * 0.26));
      tri.closeSubpath();
      p.setPen(RoundPen(c, s * 0.08));
      p.setBrush(c);
      p.drawPath(tri);
      break;
    }
    case ButtonIcon::Stop:
      p.setPen(Qt::NoPen);
      p.setBrush(c);
      p.drawRoundedRect(QRectF(m.x() - s * 0.22, m.y() - s * 0.22, s * 0.44, s * 0.44), s * 0.08, s * 0.08);
      break;
    case ButtonIcon::Plus:
      p.setPen(RoundPen(c, s * 0.16));
      p.drawLine(m + QPointF(-s * 0.25, 0), m + QPointF(s * 0.25, 0));
      p.drawLine(m + QPointF(0, -s * 0.25), m + QPointF(0, s * 0.25));
      break;
    case ButtonIcon::Book: {
      // An open book seen from the front: two pages bowing from the spine, a few lines of text.
      for (const double side : {-1.0, 1.0}) {
        // The factor side mirrors every x offset, so one set of points draws both the left and the
        // right page.
        QPainterPath page;
        page.moveTo(m + QPointF(0, -s * 0.2));
        page.quadTo(m + QPointF(side * s * 0.2, -s * 0.3), m + QPointF(side * s * 0.42, -s * 0.24));
        page.lineTo(m + QPointF(side * s * 0.42, s * 0.24));
        page.quadTo(m + QPointF(side * s * 0.2, s * 0.18), m + QPointF(0, s * 0.3));
        page.closeSubpath();
        p.setPen(RoundPen(c, s * 0.06));
        p.setBrush(c);
        p.drawPath(page);
        // The text lines go on after the page is filled, or the fill would cover them. They sit at
        // -0.1, 0.02 and 0.14 of the width from the centre.
        p.setPen(RoundPen(QColor(255, 255, 255, 220), s * 0.045));
        for (int row = 0; row < 3; ++row) {
          const double y = -s * 0.1 + row * s * 0.12;
          p.drawLine(m + QPointF(side * s * 0.1, y), m + QPointF(side * s * 0.32, y - s * 0.02));
        }
      }
      break;
    }
  }
  p.restore();
}

}  // namespace

// A new QImage has undefined pixels, so the fill is needed before anything is painted with partial
// alpha.
QImage NewCanvas(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// Render hints belong to a painter and not to its image, so each new QPainter needs this call.
void Smooth(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// The family name here and in SerifFont must match the ones RequireJapaneseFonts looks for, or the
// check would vouch for a font that isn't used.
QFont SansFont(double pixelSize, QFont::Weight weight) {
  return JapaneseFont(QStringLiteral("Noto Sans CJK JP"), pixelSize, weight);
}

QFont SerifFont(double pixelSize, QFont::Weight weight) {
  return JapaneseFont(QStringLiteral("Noto Serif CJK JP"), pixelSize, weight);
}

// Qt silently substitutes another family for a missing one, which would change the pictures
// without an error. This throws at the first missing font instead, so it belongs before any
// lettering is drawn.
void RequireJapaneseFonts() {
  const QStringList families = QFontDatabase::families();
  for (const char* wanted : {"Noto Sans CJK JP", "Noto Serif CJK JP"}) {
    if (!families.contains(QString::fromLatin1(wanted))) {
      throw std::runtime_error(std::string("font not installed: ") + wanted + " (package fonts-noto-cjk)");
    }
  }
}

QPainterPath CentredTextPath(const QString& text, const QFont& font, QPointF centre) {
  QPainterPath path;
  const QStringList lines = text.split(QLatin1Char('\n'));
  const double lineHeight = font.pixelSize() * 1.08;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QPainterPath line;
    line.addText(0, 0, font, lines[i]);
    path.addPath(line.translated(-line.boundingRect().center().x(), static_cast<double>(i) * lineHeight));
  }
  return path.translated(centre - path.boundingRect().center());
}

// Only shrinks, never enlarges, and keeps the proportions. Ink of 200 by 20 in a box of 100 by 30
// gives min(1, 0.5, 1.5), so half size.
QPainterPath FittedTextPath(const QString& text, const QFont& font, const QRectF& box) {
  QPainterPath path = CentredTextPath(text, font, box.center());
  const QRectF inked = path.boundingRect();
  const double scale = std::min({1.0, box.width() / inked.width(), box.height() / inked.height()});
  if (scale >= 1.0) return path;
  // QTransform applies the step added last first: points move so that the box centre is at the
  // origin, are scaled there, and move back. This keeps the text centred.
  QTransform t;
  t.translate(box.center().x(), box.center().y());
  t.scale(scale, scale);
  t.translate(-box.center().x(), -box.center().y());
  return t.map(path);
}

// Lays the letters out at the font's size from x = 0 and then scales the whole row to the box, up
// as well as down, unlike FittedTextPath. Spacing and wave height are scaled with it, so the font
// size matters only in proportion to them. Spaces yield no path, so the result can have fewer
// entries than the text has characters.
std::vector<QPainterPath> BouncyLetters(const QString& text, const QFont& font, const QRectF& box,
                                        const LetterLayout& layout) {
  std::vector<QPainterPath> letters;
  double cursor = 0;
  int index = 0;
  for (const QString& ch : Characters(text)) {
    QPainterPath glyph;
    glyph.addText(0, 0, font, ch);
    const QRectF inked = glyph.boundingRect();
    if (inked.isEmpty()) {  // a space: nothing to draw, only room
      cursor += font.pixelSize() * 0.3;
      continue;
    }
    // Baselines stay aligned so small kana and punctuation sit where a reader expects them.
    QTransform t;
    // The index counts drawn letters only, so a space breaks neither the wave nor the alternating
    // tilt. At 1.1 radians a letter, the wave repeats after about 5.7 letters.
    const double lift = layout.waveAmplitude * std::sin(index * 1.1);
    // Together with the two steps below, this turns the glyph around the middle of its ink. The
    // vertical centre taken out before the turn is put back here, so only the lift moves the
    // baseline.
    t.translate(cursor + inked.width() / 2, lift + inked.center().y());
    t.rotate(index % 2 == 0 ? -layout.tiltDegrees : layout.tiltDegrees);
    t.translate(-inked.width() / 2, -inked.center().y());
    letters.push_back(t.map(glyph.translated(-inked.left(), 0)));
    // Advances by the width of the ink and not the font's own advance, so narrow kana leave no
    // wide gaps; the spacing alone separates letters.
    cursor += inked.width() + layout.spacing;
    ++index;
  }
  // Uniting with a null rectangle returns the other one, so the origin isn't drawn into the
  // bounds.
  QRectF all;
  for (const QPainterPath& l : letters) all = all.united(l.boundingRect());
  const double scale = std::min(box.width() / all.width(), box.height() / all.height());
  QTransform fit;
  fit.translate(box.center().x(), box.center().y());
  fit.scale(scale, scale);
  fit.translate(-all.center().x(), -all.center().y());
  for (QPainterPath& l : letters) l = fit.map(l);
  return letters;
}

// Moves each channel the given share of its way to 255: 100 at 0.4 becomes 162. The share has to
// stay within 0 to 1 to keep channels in range; alpha is untouched.
QColor Lighter(const QColor& c, double towardWhite) {
  auto mix = [&](int v) { return static_cast<int>(std::lround(v + (255 - v) * towardWhite)); };
  return QColor(mix(c.red()), mix(c.green()), mix(c.blue()), c.alpha());
}

// The counterpart of Lighter, scaling towards 0: 200 at 0.32 becomes 136.
QColor Deeper(const QColor& c, double towardBlack) {
  auto mix = [&](int v) { return static_cast<int>(std::lround(v * (1.0 - towardBlack))); };
  return QColor(mix(c.red()), mix(c.green()), mix(c.blue()), c.alpha());
}

namespace {

// The glow is six strokes laid over each other, from widest to narrowest. Every ring covers the
// area near the letter but only the widest reaches the edge, so the alpha builds up inwards. The
// outline goes on last and covers the middle.
void DrawOutlinePass(QPainter& p, const QPainterPath& letters, const LetteringStyle& style) {
  if (style.glowWidth > 0 && style.glow.alpha() > 0) {
    constexpr int kRings = 6;
    QColor ring = style.glow;
    // Each ring gets a share of the glow's alpha, about 0.27 for an opaque glow, since the
    // overlaps add up.
    ring.setAlphaF(std::min(1.0, style.glow.alphaF() / kRings * 1.6));
    for (int k = kRings; k >= 1; --k) {
      p.strokePath(letters, RoundPen(ring, style.outlineWidth + style.glowWidth * k / kRings));
    }
  }
  p.strokePath(letters, RoundPen(style.outline, style.outlineWidth));
}

// The rim is stroked before the fill, which hides its inner half. The gradient spans the bounds of
// the path passed in, so every path runs through the full range from top to bottom colour.
void DrawFacePass(QPainter& p, const QPainterPath& letters, const LetteringStyle& style) {
  if (style.rimWidth > 0) p.strokePath(letters, RoundPen(style.rim, style.rimWidth));
  const QRectF box = letters.boundingRect();
  QLinearGradient fill(box.topLeft(), box.bottomLeft());
  fill.setColorAt(0.0, style.top);
  fill.setColorAt(1.0, style.bottom);
  p.fillPath(letters, fill);
  if (!style.gloss) return;
  p.save();
  // The clip keeps the shine inside the glyph. It has to end with restore(), or it would also cut
  // off the letters drawn after this one.
  p.setClipPath(letters);
  QLinearGradient shine(box.topLeft(), QPointF(box.left(), box.top() + box.height() * 0.5));
  shine.setColorAt(0.0, QColor(255, 255, 255, 150));
  // The shine drops to alpha 40 and fades out only over its last twentieth, which leaves a soft
  // but visible edge at half height.
  shine.setColorAt(0.95, QColor(255, 255, 255, 40));
  shine.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.fillRect(QRectF(box.left(), box.top(), box.width(), box.height() * 0.5), shine);
  p.restore();
}

}  // namespace

// Passes the text as a single path, so gradient and shine run across the whole text and not letter
// by letter.
void DrawLettering(QPainter& p, const QPainterPath& letters, const LetteringStyle& style) {
  DrawLetters(p, {letters}, {style});
}

void DrawLetters(QPainter& p, const std::vector<QPainterPath>& letters, const std::vector<LetteringStyle>& styles) {
  // Also guards the modulo below against division by zero.
  if (styles.empty()) return;
  p.save();
  // All outlines come before all faces, so the wide outline or glow of one letter can't cover its
  // neighbour's face. Styles repeat in turn: with three of them, letter index 4 takes style 1.
  for (std::size_t i = 0; i < letters.size(); ++i) DrawOutlinePass(p, letters[i], styles[i % styles.size()]);
  for (std::size_t i = 0; i < letters.size(); ++i) DrawFacePass(p, letters[i], styles[i % styles.size()]);
  p.restore();
}

void DrawSparkle(QPainter& p, QPointF centre, double radius, const QColor& colour) {
  p.save();
  QRadialGradient halo(centre, radius);
  QColor soft = colour;
  soft.setAlpha(colour.alpha() / 3);
  halo.setColorAt(0.0, soft);
  halo.setColorAt(1.0, QColor(colour.red(), colour.green(), colour.blue(), 0));
  p.setPen(Qt::NoPen);
  p.setBrush(halo);
  p.drawEllipse(centre, radius, radius);
  QPainterPath star;
  // The control points lie close to the centre, at 0.22 of the radius on each axis, which pulls
  // the four sides inwards and leaves thin points.
  const double w = radius * 0.22;
  star.moveTo(centre + QPointF(0, -radius));
  star.quadTo(centre + QPointF(w, -w), centre + QPointF(radius, 0));
  star.quadTo(centre + QPointF(w, w), centre + QPointF(0, radius));
  star.quadTo(centre + QPointF(-w, w), centre + QPointF(-radius, 0));
  star.quadTo(centre + QPointF(-w, -w), centre + QPointF(0, -radius));
  p.setBrush(colour);
  p.drawPath(star);
  p.restore();
}

// Ten corners 36 degrees apart, alternating between the full radius and 0.48 of it, starting with
// a point straight up.
void DrawStar(QPainter& p, QPointF centre, double radius, const QColor& fill, const QColor& outline) {
  QPainterPath star;
  for (int i = 0; i < 10; ++i) {
    const double r = (i % 2 == 0) ? radius : radius * 0.48;
    const double a = -kPi / 2 + i * kPi / 5;
    const QPointF pt = centre + QPointF(std::cos(a) * r, std::sin(a) * r);
    if (i == 0) star.moveTo(pt);
    else star.lineTo(pt);
  }
  star.closeSubpath();
  p.save();
  // Half of the outline, 0.14 of the radius, lies outside the star. The later stroke in the fill
  // colour takes 0.05 of that to round the points, so 0.09 stays visible.
  if (outline.alpha() > 0) p.strokePath(star, RoundPen(outline, radius * 0.28));
  p.fillPath(star, fill);
  p.strokePath(star, RoundPen(fill, radius * 0.1));
  p.restore();
}

void DrawHanamaru(QPainter& p, QPointF centre, double radius, const QColor& colour) {
  // The teacher's "flower circle" that Japanese children know from marked homework.
  constexpr int kPetals = 9;
  // Nine arcs between points 40 degrees apart at 0.8 of the radius. The loop includes i = 9, which
  // returns to the starting point and closes the ring. Control points at 1.22 make each petal peak
  // at about 0.99 of the radius.
  QPainterPath petals;
  for (int i = 0; i <= kPetals; ++i) {
    const double a = i * 2 * kPi / kPetals;
    const QPointF pt = centre + QPointF(std::cos(a), std::sin(a)) * radius * 0.8;
    if (i == 0) {
      petals.moveTo(pt);
      continue;
    }
    const double mid = a - kPi / kPetals;
    petals.quadTo(centre + QPointF(std::cos(mid), std::sin(mid)) * radius * 1.22, pt);
  }
  QPainterPath spiral;
  // 2.3 turns inwards, from 0.62 to 0.12 of the radius, in 120 short straight pieces.
  for (int i = 0; i <= 120; ++i) {
    const double t = i / 120.0;
    const double a = -kPi / 2 + t * 2.3 * 2 * kPi;
    const double r = radius * (0.62 - 0.5 * t);
    const QPointF pt = centre + QPointF(std::cos(a) * r, std::sin(a) * r);
    if (i == 0) spiral.moveTo(pt);
    else spiral.lineTo(pt);
  }
  p.save();
  // Both white strokes go before both coloured ones, so the white of one shape can't cut through
  // the colour of the other. The petals' white edge reaches about 1.12 times the radius, so
  // callers need that much room.
  p.strokePath(petals, RoundPen(Qt::white, radius * 0.26));
  p.strokePath(spiral, RoundPen(Qt::white, radius * 0.26));
  p.strokePath(petals, RoundPen(colour, radius * 0.12));
  p.strokePath(spiral, RoundPen(colour, radius * 0.12));
  p.restore();
}

void DrawLabel(QPainter& p, const QString& text, const QRectF& box, const QFont& font,
               const QColor& fill, const QColor& outline, double outlineWidth) {
  // The outline sticks out by half its width, so the text is fitted to a box smaller by that much
  // on every side: 2.25 for a width of 4.5.
  const QPainterPath path = FittedTextPath(text, font, box.adjusted(outlineWidth / 2, outlineWidth / 2,
                                                                   -outlineWidth / 2, -outlineWidth / 2));
  p.save();
  p.strokePath(path, RoundPen(outline, outlineWidth));
  p.fillPath(path, fill);
  p.restore();
}

// Paints from back to front, so the order of the blocks matters: shadow, lower edge, face, shine,
// badge with icon, label.
void DrawRoundedButton(QImage& canvas, const ButtonStyle& style, const QString& label) {
  QPainter p(&canvas);
  Smooth(p);
  // Leaves seven pixels free below the body for the parts drawn lower down. On a canvas of 200 by
  // 60 the body is 194 by 50 and ends at 53, and the shadow at 58.
  const QRectF body(3, 3, canvas.width() - 6, canvas.height() - 10);
  const double radius = body.height() * 0.36;

  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 70));
  p.drawRoundedRect(body.translated(0, 5), radius, radius);
  // Moved down by three where the shadow moves by five, so three pixels of edge show under the
  // face and two of shadow under that.
  p.setBrush(Deeper(style.base, 0.32));
  p.drawRoundedRect(body.translated(0, 3), radius, radius);

  QLinearGradient face(body.topLeft(), body.bottomLeft());
  face.setColorAt(0.0, Lighter(style.base, 0.4));
  face.setColorAt(0.55, style.base);
  face.setColorAt(1.0, Deeper(style.base, 0.12));
  p.setBrush(face);
  p.setPen(QPen(QColor(255, 255, 255, 235), 2.2));
  p.drawRoundedRect(body, radius, radius);

  const QRectF shine(body.left() + 7, body.top() + 3, body.width() - 14, body.height() * 0.4);
  QLinearGradient gloss(shine.topLeft(), shine.bottomLeft());
  gloss.setColorAt(0.0, QColor(255, 255, 255, 165));
  gloss.setColorAt(1.0, QColor(255, 255, 255, 25));
  p.setPen(Qt::NoPen);
  p.setBrush(gloss);
  p.drawRoundedRect(shine, shine.height() / 2, shine.height() / 2);

  const double badge = body.height() * 0.66;
  const QRectF iconBox(body.left() + 6, body.center().y() - badge / 2 + 1, badge, badge);
  p.setBrush(QColor(255, 255, 255, 235));
  p.setPen(QPen(Deeper(style.base, 0.25), 1.2));
  p.drawEllipse(iconBox);
  // The badge is square, as DrawIcon needs, and the inset of three keeps the icon off its rim.
  DrawIcon(p, style.icon, iconBox.adjusted(3, 3, -3, -3), Deeper(style.base, 0.2));

  // Starts three pixels after the badge and ends five before the body's right edge. Longer labels
  // are shrunk to this width by DrawLabel.
  const QRectF textBox(iconBox.right() + 3, body.top() + 4, body.right() - iconBox.right() - 8, body.height() - 7);
  DrawLabel(p, label, textBox, SansFont(22), Qt::white, Deeper(style.base, 0.5), 4.5);
}

// The expected size is checked before writing, so a picture of the wrong size never replaces a
// file. The folder is not created here; a failed save throws with the path.
void SavePng(const QImage& image, const QString& folder, const QString& name, int width, int height) {
  if (image.width() != width || image.height() != height) {
    throw std::runtime_error(name.toStdString() + " has the wrong size");
  }
  const QString path = QDir(folder).filePath(name);
  if (!image.save(path, "PNG")) throw std::runtime_error("cannot write " + path.toStdString());
}

}  // namespace art
