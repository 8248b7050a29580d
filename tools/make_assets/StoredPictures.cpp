// The first frame's pictures stored as the painter draws them, made from the PNGs just written.
#include <QDir>
#include <QImageReader>
#include <QSize>
#include <stdexcept>
#include <string>

#include "Assets.h"
#include "app/Unit1.h"
#include "qt/StoredPicture.h"

namespace assets {

void MakeStoredPictures(const QString& folder) {
  QDir dir(folder);
  for (const char* picture : numabe::assets::kStoredPictures) {
    const QString png = dir.filePath(DataName(picture));
    // Read back from the file, as the game reads it, so the stored pixels are the PNG's exactly.
    QImageReader reader(png);
    const QImage decoded = numabe::qt::InDrawingFormat(reader.read());
    if (decoded.isNull()) throw std::runtime_error("cannot read " + png.toStdString() + " back");
    const std::string stored = numabe::assets::StoredCopyOf(png.toStdString());
    if (!numabe::qt::WriteStoredPicture(decoded, QString::fromStdString(stored)))
      throw std::runtime_error("cannot write " + stored);
    if (!numabe::assets::HasStoredScaledCopy(picture)) continue;
    // The window's client area at a pixel ratio of 1, scaled as the picture worker scales it.
    const QSize window(static_cast<int>(numabe::TForm1::kClientWidth), static_cast<int>(numabe::TForm1::kClientHeight));
    const QImage scaled = decoded.scaled(window, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const std::string name = numabe::assets::StoredScaledCopyOf(png.toStdString(), window.width(), window.height());
    if (!numabe::qt::WriteStoredPicture(scaled, QString::fromStdString(name))) throw std::runtime_error("cannot write " + name);
  }
  // Earlier builds kept the background's pixels as a BMP, which nothing reads any more: a Data
  // folder built over holds only what the game uses.
  dir.remove(QStringLiteral("background.bmp"));
}

}  // namespace assets
