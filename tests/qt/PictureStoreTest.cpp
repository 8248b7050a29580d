// Pictures decoded on demand and ahead on a worker: the same pixels either way, frames cut from
// strips, unreadable files shown as missing, and nothing waits for ever.
#include "qt/PictureStore.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

#include "QtTestSupport.h"
#include "game/AssetFiles.h"
#include "qt/StoredPicture.h"

namespace numabe::qt {
namespace {

class PictureStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    strip_ = testing::SaveStrip(dir_.path(), "strip.png", QSize(2, 2), {Qt::red, Qt::green, Qt::blue});
    ASSERT_FALSE(strip_.empty());
    // Saved without an alpha channel: drawn as a copy, not a blend.
    QImage opaque(4, 4, QImage::Format_RGB32);
    opaque.fill(Qt::yellow);
    opaque_ = (dir_.path() + "/opaque.png").toStdString();
    ASSERT_TRUE(opaque.save(QString::fromStdString(opaque_)));
    junk_ = testing::SaveJunk(dir_.path(), "junk.png");
    ASSERT_FALSE(junk_.empty());
  }
  QTemporaryDir dir_;
  std::string strip_, opaque_, junk_;
};

TEST_F(PictureStoreTest, FramesAreCutFromTheStripAndUnreadableFilesAreMissing) {
  PictureStore store;
  for (int frame : {0, 1, 2}) {
    const QImage* img = store.Frame(strip_, 3, frame);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->size(), QSize(2, 2));
    const QColor want = frame == 0 ? Qt::red : frame == 1 ? Qt::green : Qt::blue;
    EXPECT_EQ(img->pixelColor(1, 1), want) << frame;
  }
  EXPECT_EQ(store.Frame(strip_, 3, 7)->pixelColor(0, 0), QColor(Qt::blue)) << "an index past the end shows the last";
  EXPECT_EQ(store.Frame(junk_, 1, 0), nullptr);
  EXPECT_EQ(store.Frame("/no/such/picture.png", 1, 0), nullptr);
  EXPECT_FALSE(store.Frame(opaque_, 1, 0)->hasAlphaChannel()) << "an opaque picture is copied, not blended";
}

// The background is read from its stored copy when one lies beside it, and from its PNG when the
// copy is missing or unreadable; scaled to the window, it comes from its copy of that size.
TEST_F(PictureStoreTest, TheBackgroundComesFromItsStoredCopiesAndFromItsPngWithoutThem) {
  const QSize window(2, 2);
  struct Case {
    const char* what;
    bool copies, junk;
    QSize scaledCopySize;  // what the copy named for the window's size holds
    bool pngChangedLater;  // the picture replaced after its copies were made
    QColor shown, scaled;
  };
  const Case cases[] = {
      {"copies beside it", true, false, window, false, Qt::cyan, Qt::magenta},
      {"no copies", false, false, QSize(), false, Qt::yellow, Qt::yellow},
      {"unreadable copies", false, true, QSize(), false, Qt::yellow, Qt::yellow},
      {"a scaled copy of another size", true, false, QSize(3, 3), false, Qt::cyan, Qt::cyan},
      {"a picture changed after its copies", true, false, window, true, Qt::yellow, Qt::yellow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString png = dir.path() + "/background.png";
    QImage yellow(4, 4, QImage::Format_RGB32);
    yellow.fill(Qt::yellow);
    ASSERT_TRUE(yellow.save(png));
    // Copies of other pixels than their PNG, so the test sees which file was read.
    const std::string whole = assets::StoredCopyOf(png.toStdString());
    const std::string scaled = assets::StoredScaledCopyOf(png.toStdString(), window.width(), window.height());
    if (c.copies) {
      QImage cyan(4, 4, QImage::Format_RGB32);
      cyan.fill(Qt::cyan);
      ASSERT_TRUE(WriteStoredPicture(cyan, QString::fromStdString(whole)));
      QImage magenta(c.scaledCopySize, QImage::Format_RGB32);
      magenta.fill(Qt::magenta);
      ASSERT_TRUE(WriteStoredPicture(magenta, QString::fromStdString(scaled)));
    }
    if (c.junk) {
      ASSERT_FALSE(testing::SaveJunk(dir.path(), "background.pixels").empty());
      ASSERT_FALSE(testing::SaveJunk(dir.path(), "background.2x2.pixels").empty());
    }
    if (c.pngChangedLater) {
      const timespec later[2] = {{0, UTIME_OMIT}, {time(nullptr) + 10, 0}};
      ASSERT_EQ(utimensat(AT_FDCWD, png.toUtf8().constData(), later, 0), 0);
    }
    PictureStore store;
    store.PrefetchScaled(png.toStdString(), 1, 0, window);
    // Made by the worker, or (not begun yet) handed over from the copy or left to the caller.
    const QImage taken = store.TakeScaled(png.toStdString(), 1, 0, window);
    if (c.scaled == Qt::magenta) {
      ASSERT_FALSE(taken.isNull()) << "the stored copy is there either way";
    }
    if (!taken.isNull()) {
      EXPECT_EQ(taken.size(), window);
      EXPECT_EQ(taken.pixelColor(1, 1), c.scaled);
    }
    const QImage* shown = store.Frame(png.toStdString(), 1, 0);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->size(), QSize(4, 4));
    EXPECT_EQ(shown->pixelColor(1, 1), c.shown);
  }
}

TEST_F(PictureStoreTest, PicturesDecodedAheadAreTheSameAndOnesKeptForLaterDoNotHoldUpAPaint) {
  PictureStore ahead;
  ahead.Prefetch({opaque_}, {strip_, junk_});
  // The strip waits for the first frame, but a paint that needs it now gets it now.
  const QImage* strip = ahead.Frame(strip_, 3, 1);
  ASSERT_NE(strip, nullptr);
  PictureStore onDemand;
  EXPECT_EQ(*strip, *onDemand.Frame(strip_, 3, 1));
  EXPECT_EQ(*ahead.Frame(opaque_, 1, 0), *onDemand.Frame(opaque_, 1, 0));
  EXPECT_EQ(ahead.Frame(junk_, 1, 0), nullptr);
}

TEST_F(PictureStoreTest, TheRestIsDecodedOnceTheFirstFrameIsShownAndClearingReadsFilesAgain) {
  PictureStore store;
  store.Prefetch({opaque_}, {strip_});
  // The worker decodes what the first frame shows, then waits for that frame.
  ASSERT_TRUE(testing::WaitFor([&] { return store.Decoded(opaque_); }, 60000));
  EXPECT_FALSE(store.Decoded(strip_)) << "the rest waits for the first frame";
  store.FirstFrameShown();
  EXPECT_TRUE(testing::WaitFor([&] { return store.Decoded(strip_); }, 60000)) << "then comes without being asked for";
  ASSERT_NE(store.Frame(strip_, 1, 0), nullptr);
  EXPECT_TRUE(store.Decoded(strip_));
  // The file changes: cleared, the store reads it again.
  QImage blue(6, 2, QImage::Format_ARGB32);
  blue.fill(Qt::blue);
  ASSERT_TRUE(blue.save(QString::fromStdString(strip_)));
  EXPECT_EQ(store.Frame(strip_, 1, 0)->pixelColor(0, 0), QColor(Qt::red));
  store.Clear();
  EXPECT_FALSE(store.Decoded(strip_));
  EXPECT_EQ(store.Frame(strip_, 1, 0)->pixelColor(0, 0), QColor(Qt::blue));
}

TEST_F(PictureStoreTest, AnotherPrefetchBeforeTheFirstFrameDoesNotWaitForIt) {
  PictureStore store;
  store.Prefetch({opaque_}, {strip_});
  store.Prefetch({}, {junk_});  // the window got its scene again before painting
  store.FirstFrameShown();
  EXPECT_NE(store.Frame(strip_, 1, 0), nullptr);
  EXPECT_EQ(store.Frame(junk_, 1, 0), nullptr);
}

TEST_F(PictureStoreTest, APictureWantedNowIsNotHeldUpByOneTheWorkerIsStillReading) {
  // A pipe in a picture's place: the worker's read of it waits until the test writes the file.
  const std::string slow = (dir_.path() + "/slow.png").toStdString();
  ASSERT_EQ(mkfifo(slow.c_str(), 0600), 0);
  PictureStore store;
  store.Prefetch({slow}, {});
  // The scene's own pictures come while the worker is still reading: handing them over returns at
  // once, and a paint that needs them decodes them itself.
  store.Prefetch({opaque_}, {strip_});
  const QImage* opaque = store.Frame(opaque_, 1, 0);
  ASSERT_NE(opaque, nullptr);
  EXPECT_EQ(opaque->pixelColor(0, 0), QColor(Qt::yellow));
  ASSERT_NE(store.Frame(strip_, 3, 2), nullptr);
  EXPECT_EQ(store.Frame(strip_, 3, 2)->pixelColor(0, 0), QColor(Qt::blue));
  // The file arrives; the worker's picture is then there too.
  QFile source(QString::fromStdString(opaque_));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  QFile pipe(QString::fromStdString(slow));
  ASSERT_TRUE(pipe.open(QIODevice::WriteOnly));
  pipe.write(source.readAll());
  pipe.close();
  const QImage* arrived = store.Frame(slow, 1, 0);
  ASSERT_NE(arrived, nullptr);
  EXPECT_EQ(*arrived, *opaque);
}

TEST_F(PictureStoreTest, PicturesScaledAheadMatchScalingOnTheSpotAndAreHandedOverOnce) {
  PictureStore store;
  // The strip first kept for after the first frame: asked for scaled, it is wanted now.
  store.Prefetch({}, {strip_});
  store.PrefetchScaled(strip_, 3, 1, QSize(5, 7));
  store.PrefetchScaled(junk_, 1, 0, QSize(3, 3));
  // The worker takes its work in order: once this is decoded, the scaling before it is done.
  store.Prefetch({opaque_}, {});
  ASSERT_TRUE(testing::WaitFor([&] { return store.Decoded(opaque_); }, 60000));

  const QImage ahead = store.TakeScaled(strip_, 3, 1, QSize(5, 7));
  ASSERT_FALSE(ahead.isNull());
  EXPECT_EQ(ahead, store.Frame(strip_, 3, 1)->scaled(QSize(5, 7), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  EXPECT_TRUE(store.TakeScaled(strip_, 3, 1, QSize(5, 7)).isNull()) << "handed over twice";
  EXPECT_TRUE(store.TakeScaled(strip_, 3, 1, QSize(6, 7)).isNull()) << "a size never asked for";
  EXPECT_TRUE(store.TakeScaled(junk_, 1, 0, QSize(3, 3)).isNull()) << "an unreadable picture";
}

TEST_F(PictureStoreTest, APictureDecodedByAPaintCanStillBeScaledAheadAndCleared) {
  PictureStore store;
  ASSERT_NE(store.Frame(opaque_, 1, 0), nullptr);  // decoded here: no worker yet
  store.PrefetchScaled(opaque_, 1, 0, QSize(20, 20));
  store.Clear();  // waits for the scaling, so a worker must be there to do it
  EXPECT_FALSE(store.Decoded(opaque_));
  EXPECT_TRUE(store.TakeScaled(opaque_, 1, 0, QSize(20, 20)).isNull()) << "cleared";
}

}  // namespace
}  // namespace numabe::qt
