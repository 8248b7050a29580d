// Pictures stored as the painter draws them: read back pixel for pixel, refused when damaged, never
// written through, and the Data folder's copies the same pixels as its PNGs for every picture the
// title board shows.
#include "qt/StoredPicture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <set>
#include <string>

#include "QtTestSupport.h"
#include "game/AssetFiles.h"
#include "qt/GameSetup.h"
#include "qt/PictureStore.h"

namespace numabe::qt {
namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A picture whose pixels all differ, with an alpha channel or without.
QImage Gradient(QSize size, bool alpha) {
  QImage img(size, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x)
      img.setPixel(x, y, qRgba(x * 7 % 256, y * 13 % 256, (x + y) % 256, alpha ? (x * 31 + y) % 256 : 255));
  return img;
}

TEST(StoredPicture, ReadsBackTheDrawingFormsPixelsAndAWriteToThemLeavesTheFileAlone) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (bool alpha : {false, true}) {
    SCOPED_TRACE(alpha ? "with alpha" : "opaque");
    // An odd width: no padding at the end of a line.
    const QImage picture = Gradient(QSize(13, 5), alpha);
    const QString path = dir.path() + "/p.pixels";
    ASSERT_TRUE(WriteStoredPicture(picture, path));
    const QByteArray bytes = ReadAll(path);
    QImage read = ReadStoredPicture(path.toStdString());
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.format(), alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    EXPECT_EQ(read, InDrawingFormat(picture));
    // The file may go while the picture is shown: its pages stay mapped.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(read.pixel(12, 4), InDrawingFormat(picture).pixel(12, 4));
    ASSERT_TRUE(WriteAll(path, bytes));
    QImage again = ReadStoredPicture(path.toStdString());
    ASSERT_FALSE(again.isNull());
    again.setPixel(0, 0, qRgb(1, 2, 3));  // the mapping is read-only: this must copy first
    EXPECT_EQ(again.pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(ReadAll(path), bytes) << "the file changed under a write to its picture";
    EXPECT_EQ(ReadStoredPicture(path.toStdString()), InDrawingFormat(picture));
  }
}

TEST(StoredPicture, ADamagedOrForeignFileIsRefused) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString good = dir.path() + "/good.pixels";
  ASSERT_TRUE(WriteStoredPicture(Gradient(QSize(4, 3), true), good));
  const QByteArray bytes = ReadAll(good);
  ASSERT_EQ(bytes.size(), 32 + 4 * 4 * 3);
  // The header's fields: magic (8 bytes), byte order, width, height, format, bytes per line.
  const auto withField = [&](int offset, uint32_t value) {
    QByteArray b = bytes;
    std::memcpy(b.data() + offset, &value, sizeof value);
    return b;
  };
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"empty", QByteArray()},
      {"the header only", bytes.left(32)},
      {"one line short", bytes.left(bytes.size() - 16)},
      {"one byte more", bytes + QByteArray(1, '\0')},
      {"another kind of file", QByteArray("\x89PNG\r\n\x1a\n") + bytes.mid(8)},
      {"the other byte order", withField(8, 0x04030201)},
      {"no width", withField(12, 0)},
      {"a height past any screen", withField(16, 1u << 20)},
      {"a format the painter does not draw", withField(20, QImage::Format_ARGB32)},
      {"lines shorter than their pixels", withField(24, 12)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = dir.path() + "/bad.pixels";
    ASSERT_TRUE(WriteAll(path, c.bytes));
    EXPECT_TRUE(ReadStoredPicture(path.toStdString()).isNull());
  }
  EXPECT_TRUE(ReadStoredPicture((dir.path() + "/missing.pixels").toStdString()).isNull());
  EXPECT_TRUE(ReadStoredPicture(dir.path().toStdString()).isNull()) << "a folder in its place";
  EXPECT_FALSE(ReadStoredPicture(good.toStdString()).isNull()) << "the good file still reads";
}

// The Data folder's stored copies show exactly what the game decodes from the PNGs, and the
// background's window-sized copy exactly what the painter would scale it to.
TEST(StoredPicture, TheDataFoldersCopiesHoldThePixelsOfTheirPngs) {
  const std::string data = NUMABE_DATA_DIR;
  for (const char* picture : assets::kStoredPictures) {
    SCOPED_TRACE(picture);
    const std::string png = data + std::string(assets::FileName(picture));
    QImageReader reader(QString::fromStdString(png));
    const QImage decoded = InDrawingFormat(reader.read());
    ASSERT_FALSE(decoded.isNull());
    const QImage stored = ReadStoredPicture(assets::StoredCopyOf(png));
    ASSERT_FALSE(stored.isNull()) << "no stored copy beside " << png;
    EXPECT_EQ(stored, decoded);
    if (!assets::HasStoredScaledCopy(picture)) continue;
    const QSize window(static_cast<int>(TForm1::kClientWidth), static_cast<int>(TForm1::kClientHeight));
    const QImage scaled = ReadStoredPicture(assets::StoredScaledCopyOf(png, window.width(), window.height()));
    ASSERT_FALSE(scaled.isNull());
    EXPECT_EQ(scaled, decoded.scaled(window, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  }
}

// Every picture the title board shows in its first frame lies stored: one that did not would
// bring the image readers, an inflate and a conversion back before that frame.
TEST(StoredPicture, EveryPictureOfTheFirstFrameIsStored) {
  QTemporaryDir docs;
  ASSERT_TRUE(docs.isValid());
  testing::BuildFolders folders(docs.path().toStdString());
  GameSetup game(&folders);
  ASSERT_TRUE(game.Start());
  std::set<std::string> shown;
  std::function<void(const scene::Control&)> walk = [&](const scene::Control& c) {
    if (!c.Visible()) return;
    if (c.Kind() == scene::ControlKind::Rectangle) shown.insert(static_cast<const scene::Rectangle&>(c).Picture());
    if (c.Kind() == scene::ControlKind::Image) shown.insert(static_cast<const scene::Image&>(c).Picture());
    for (const scene::Control* child : c.Children()) walk(*child);
  };
  walk(game.TheScene().Root());
  shown.erase("");
  EXPECT_GE(shown.size(), 5u) << "the background, a leaf, the snail and the buttons";
  for (const std::string& picture : shown) {
    EXPECT_TRUE(assets::HasStoredCopy(picture)) << picture << " is shown first but not stored";
    EXPECT_FALSE(ReadStoredPicture(assets::StoredCopyOf(picture)).isNull()) << picture;
  }
  EXPECT_TRUE(game.Window().close());
}

}  // namespace
}  // namespace numabe::qt
