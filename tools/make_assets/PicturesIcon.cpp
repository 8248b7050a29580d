// The program's icon: the snail on a leaf over the evening swamp, drawn afresh at every size.
#include <QDir>
#include <QLinearGradient>
#include <QRadialGradient>

#include <stdexcept>

#include "Art.h"
#include "Assets.h"
#include "Figures.h"

namespace assets {
namespace {

using namespace art;

// The icon is designed on a 256-unit square and scaled as a drawing, so every size is sharp.
constexpr double kDesign = 256;
constexpr double kHorizon = 118;

// A rounded tile: the dusk sky with its low sun above, the deep water below.
void PaintTile(QPainter& p, const QRectF& tile) {
  QPainterPath shape;
  shape.addRoundedRect(tile, 46, 46);
  p.save();
  p.setClipPath(shape);
  QLinearGradient sky(0, tile.top(), 0, kHorizon);
  sky.setColorAt(0.0, palette::DuskViolet);
  sky.setColorAt(0.55, palette::DuskMauve);
  sky.setColorAt(1.0, palette::SunsetPeach);
  p.fillRect(QRectF(tile.left(), tile.top(), tile.width(), kHorizon - tile.top()), sky);
  QRadialGradient sun(QPointF(206, kHorizon), 44);
  sun.setColorAt(0.0, QColor(255, 244, 200));
  sun.setColorAt(0.45, palette::HorizonGold);
  sun.setColorAt(1.0, QColor(252, 206, 132, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(sun);
  p.drawEllipse(QPointF(206, kHorizon), 44, 44);
  QLinearGradient water(0, kHorizon, 0, tile.bottom());
  water.setColorAt(0.0, palette::WaterDusk);
  water.setColorAt(1.0, palette::WaterDeep);
  p.fillRect(QRectF(tile.left(), kHorizon, tile.width(), tile.bottom() - kHorizon), water);
  p.setPen(QPen(QColor(255, 214, 150, 110), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(182, kHorizon + 10), QPointF(230, kHorizon + 10));
  p.drawLine(QPointF(192, kHorizon + 20), QPointF(220, kHorizon + 20));
  p.restore();
  p.setPen(QPen(QColor(20, 16, 44, 200), 3));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(tile.adjusted(1.5, 1.5, -1.5, -1.5), 44.5, 44.5);
}

QImage Icon(int size) {
  QImage image = NewCanvas(size, size);
  QPainter p(&image);
  Smooth(p);
  p.scale(size / kDesign, size / kDesign);
  PaintTile(p, QRectF(12, 12, 232, 232));
  // The leaf floats across the water, a little wider than the tile.
  p.save();
  p.translate(14, 90);
  p.scale(226.0 / kLeafWidth, 226.0 / kLeafWidth);
  PaintLeaf(p);
  p.restore();
  // The snail sits on the leaf in its most stretched pose, eyes up.
  p.save();
  p.translate(34, 62);
  p.scale(158.0 / kSnailWidth, 158.0 / kSnailWidth);
  PaintSnail(p, 2);
  p.restore();
  return image;
}

}  // namespace

void MakeIcons(const QString& themeFolder, const QString& name) {
  for (int size : kIconSizes) {
    const QString folder = QDir(themeFolder).filePath(QStringLiteral("hicolor/%1x%1/apps").arg(size));
    if (!QDir().mkpath(folder)) throw std::runtime_error("cannot create " + folder.toStdString());
    SavePng(Icon(size), folder, name + QStringLiteral(".png"), size, size);
  }
}

}  // namespace assets
