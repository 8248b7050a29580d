// Paints the comparison scene with the desktop's painter (Qt, offscreen) into a PNG at a pixel ratio of 1.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "ComparisonScene.h"
#include "qt/QtTextMetrics.h"
#include "qt/ScenePainter.h"

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s DATA_PARENT_FOLDER/ OUT.png\n", argv[0]);
    return 2;
  }
  numabe::qt::QtTextMetrics metrics;
  numabe::paint::ComparisonGame game(argv[1], metrics);
  QImage image(static_cast<int>(game.scene.Root().Width()), static_cast<int>(game.scene.Root().Height()),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::black);
  {
    numabe::qt::ScenePainter painter;
    QPainter p(&image);
    painter.Paint(p, game.scene);
  }
  return image.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
