// The snail piece: two eight-frame crawling strips, one facing each way.
#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

#include "Art.h"
#include "Assets.h"
#include "Figures.h"

namespace assets {
namespace {

using namespace art;

// Draws every frame from numbers alone: PoseAt turns a frame index into a Pose, and the drawing
// functions place their shapes relative to it. PaintSnail paints one snail facing right in
// unscaled units, Frame puts it on its own canvas at a given scale, and Strip lays the frames side
// by side, mirroring them for the left-facing strip. MakeSnailPictures saves both directions at
// both scales. Nothing is kept between frames, so any frame can be drawn alone.
constexpr int kFrames = 8;
constexpr int kFrameWidth = kSnailWidth;
constexpr int kFrameHeight = kSnailHeight;
constexpr double kPi = std::numbers::pi;

QPen Line(const QColor& c, double width) { return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// Where the parts of the snail are in one moment of the crawl.
struct Pose {
  double tailX;
  double headX;    // front of the head
  double headY;    // centre of the head
  double shellX;
  double shellY;
  double stalkSway;
};

// One sine cycle spans the frames, so frame 8 would equal frame 0 and the strip loops without a
// jump. At frame 2 stretch is 1: length 45, centre 27.9, tail 5.4, head 50.4. At frame 6 it is -1:
// length 37, tail 7.6, head 44.6. The values must stay in the order of Pose's fields.
Pose PoseAt(int frame) {
  const double phase = 2 * kPi * frame / kFrames;
  const double stretch = std::sin(phase);
  const double length = 41 + 4.0 * stretch;
  const double centre = 27 + 0.9 * stretch;
  return Pose{centre - length / 2,  centre + length / 2, 26.5 - 0.7 * stretch,
              22 + 0.5 * stretch,   20.5 + 0.8 * std::cos(phase), 1.4 * std::sin(phase + kPi / 2)};
}

QPainterPath BodyPath(const Pose& pose) {
  QPainterPath foot;
  foot.moveTo(pose.tailX, 38.5);
  foot.cubicTo(QPointF(pose.tailX + 6, 31), QPointF(pose.headX - 16, 30), QPointF(pose.headX - 8, 30.5));
  foot.lineTo(pose.headX - 3, 34);
  foot.quadTo(QPointF(pose.headX, 39.5), QPointF(pose.headX - 6, 39.5));
  foot.lineTo(pose.tailX + 4, 39.5);
  foot.quadTo(QPointF(pose.tailX, 39.5), QPointF(pose.tailX, 38.5));
  foot.closeSubpath();
  QPainterPath head;
  head.addEllipse(QPointF(pose.headX - 7.5, pose.headY), 7.5, 9);
  // Merging foot and head into one outline keeps the pen from drawing a line where they overlap.
  return foot.united(head);
}

void DrawEyeStalk(QPainter& p, QPointF root, QPointF eye) {
  // The dark 3.8 stroke under the 2.0 body-coloured one leaves a 0.9 outline along each side of
  // the stalk.
  p.setPen(Line(palette::SnailLine, 3.8));
  p.drawLine(root, eye);
  p.setPen(Line(palette::SnailBody, 2.0));
  p.drawLine(root, eye);
  p.setPen(QPen(palette::SnailLine, 1.1));
  p.setBrush(Qt::white);
  p.drawEllipse(eye, 3.4, 3.4);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(34, 24, 40));
  p.drawEllipse(eye + QPointF(0.9, 0.4), 1.9, 1.9);
  p.setBrush(Qt::white);
  p.drawEllipse(eye + QPointF(1.4, -0.5), 0.7, 0.7);
}

void DrawShell(QPainter& p, const Pose& pose) {
  const QPointF centre(pose.shellX, pose.shellY);
  constexpr double r = 13.5;
  QRadialGradient shell(centre - QPointF(4, 5), r * 1.5);
  shell.setColorAt(0.0, palette::ShellLight);
  shell.setColorAt(1.0, palette::ShellDark);
  p.setPen(Line(palette::SnailLine, 1.5));
  p.setBrush(shell);
  p.drawEllipse(centre, r, r);

  // A spiral that winds in toward a point a little behind the middle, as on a real shell.
  QPainterPath spiral;
  // The spiral's radius grows from 1.2 to 11.3. With this offset of about 1.44 and half the pen
  // width, it reaches about 13.49 from the shell's middle, just inside r. Raising any of these
  // pushes the line over the rim.
  const QPointF eyeOfSpiral = centre + QPointF(-1.2, 0.8);
  for (int i = 0; i <= 80; ++i) {
    const double t = i / 80.0;
    const double a = kPi * 0.15 + t * 2 * kPi * 1.9;
    const double rad = 1.2 + (r - 3.4) * t;
    const QPointF pt = eyeOfSpiral + QPointF(std::cos(a) * rad, std::sin(a) * rad);
    if (i == 0) spiral.moveTo(pt);
    else spiral.lineTo(pt);
  }
  p.strokePath(spiral, Line(QColor(150, 62, 40), 1.5));

  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 120));
  p.drawEllipse(centre + QPointF(-5.5, -6.5), 3.6, 2.2);
}

}  // namespace

void PaintSnail(QPainter& p, int frame) {
  const Pose pose = PoseAt(frame);

  // The stalks go first so that the body, painted next, hides their roots, which lie inside the
  // head's ellipse. The shell and face then go on top of the body.
  const QPointF leftRoot(pose.headX - 10, pose.headY - 6.5);
  const QPointF rightRoot(pose.headX - 5, pose.headY - 7);
  // The sway enters the two heights with opposite signs, so one eye rises as the other sinks: at
  // frame 0 the sway is 1.4, giving 5.94 and 8.06.
  DrawEyeStalk(p, leftRoot, QPointF(pose.headX - 13 + pose.stalkSway, 6.5 - 0.4 * pose.stalkSway));
  DrawEyeStalk(p, rightRoot, QPointF(pose.headX - 3 + pose.stalkSway, 7.5 + 0.4 * pose.stalkSway));

  const QPainterPath body = BodyPath(pose);
  // The gradient is fixed to the canvas, not the pose, so the shading stays put while the body
  // stretches.
  QLinearGradient skin(0, 17, 0, 40);
  skin.setColorAt(0.0, Lighter(palette::SnailBody, 0.3));
  skin.setColorAt(0.7, palette::SnailBody);
  skin.setColorAt(1.0, palette::SnailBodyShade);
  p.setPen(Line(palette::SnailLine, 1.5));
  p.setBrush(skin);
  p.drawPath(body);

  DrawShell(p, pose);

  // A happy face: a blush and a small smile under the eyes.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(palette::Blush.red(), palette::Blush.green(), palette::Blush.blue(), 150));
  p.drawEllipse(QPointF(pose.headX - 9.5, pose.headY + 2.5), 2.4, 1.5);
  QPainterPath mouth;
  mouth.moveTo(pose.headX - 6.2, pose.headY + 1.8);
  mouth.quadTo(QPointF(pose.headX - 3.8, pose.headY + 6.4), QPointF(pose.headX - 1.2, pose.headY + 1.4));
  mouth.closeSubpath();
  p.setPen(Line(palette::SnailLine, 1.0));
  p.setBrush(QColor(200, 70, 80));
  p.drawPath(mouth);
}

namespace {

QImage Frame(int frame, int scale) {
  QImage image = NewCanvas(kFrameWidth * scale, kFrameHeight * scale);
  QPainter p(&image);
  Smooth(p);
  // Scaling the painter, not a finished image, redraws the shapes at full detail for the larger
  // size.
  p.scale(scale, scale);
  PaintSnail(p, frame);
  return image;
}

// scale: 1 for the window's own size, 2 for screens with twice its pixels.
QImage Strip(bool facingLeft, int scale) {
  QImage strip = NewCanvas(kFrameWidth * kFrames * scale, kFrameHeight * scale);
  QPainter p(&strip);
  for (int i = 0; i < kFrames; ++i) {
    QImage frame = Frame(i, scale);
    // Each frame is turned on its own so the crawl keeps running forward in time.
    if (facingLeft) frame = frame.mirrored(true, false);
    p.drawImage(i * kFrameWidth * scale, 0, frame);
  }
  return strip;
}

}  // namespace

void MakeSnailPictures(const QString& folder) {
  for (int scale : {1, 2}) {
    const auto name = [scale](const char* file) { return scale == 1 ? DataName(file) : TwiceName(DataName(file)); };
    const int width = kFrameWidth * kFrames * scale, height = kFrameHeight * scale;
    SavePng(Strip(true, scale), folder, name(numabe::assets::SnailLeft), width, height);
    SavePng(Strip(false, scale), folder, name(numabe::assets::SnailRight), width, height);
  }
}

}  // namespace assets
