// The furigana in the real window's font and painter: in their room at full size, and painted
// above the written form without touching it, at every pixel ratio.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <vector>

#include "QtTestSupport.h"
#include "host/GameFixture.h"
#include "qt/QtTextMetrics.h"

namespace numabe::qt {
namespace {

// metrics comes before host so that it exists when the scene is given its address and is destroyed
// only after the scene.
struct FuriganaGame {
  QtTextMetrics metrics;
  testhost::GameHost host;
  TForm1& form;
  // The comma expression sets the metrics before StartGame(), so the game is already laid out with
  // the window's font as it starts.
  FuriganaGame() : form((host.scene.SetTextMetrics(&metrics), host.StartGame())) {}
};

TEST(FuriganaInTheWindow, InTheWindowsFontEveryWrittenFormKeepsItsFullSizeAndStaysClearOfTheScoreAndTheBoard) {
  FuriganaGame game;
  TForm1& f = game.form;
  for (int n = 1; n <= kCatalogueSize; ++n) {
    SCOPED_TRACE("proverb " + std::to_string(n));
    testhost::Probe(f).ShowSeikai(n);
    // 18 is the full size; a smaller value would mean the text had been shrunk to fit.
    EXPECT_EQ(testhost::Looks(f).View<scene::Text>("TextSeikai").FontSize(), 18);
    EXPECT_LE(testhost::Looks(f).View("RectSeikai").AbsoluteX() + testhost::Looks(f).View("RectSeikai").Width(),
              testhost::Looks(f).View("Rectangle2").AbsoluteX());
    EXPECT_LE(testhost::Looks(f).View("RectSeikai").AbsoluteY() + testhost::Looks(f).View("RectSeikai").Height(),
              testhost::Looks(f).View("RectLeafs").AbsoluteY());
    // Right edge of the last visible reading. Each next one must start at or after it, so the
    // readings run left to right without overlapping; the 0.01 absorbs float rounding.
    float end = 0;
    for (const scene::Text* ruby : testhost::Looks(f).Furigana()) {
      if (!ruby->Visible()) continue;
      EXPECT_GE(ruby->X() + 0.01f, end);
      end = ruby->X() + ruby->Width();
    }
  }
}

// The limit on blue keeps white out, and the lower limits on red and green drop dark, blended
// glyph edges.
bool Gold(const QColor& c) { return c.red() > 200 && c.green() > 150 && c.blue() < 120; }

class FuriganaAtRatio : public ::testing::TestWithParam<double> {};

TEST_P(FuriganaAtRatio, TheReadingsArePaintedInGoldAboveTheKanjiWithAGapBetween) {
  FuriganaGame game;
  TForm1& f = game.form;
  testhost::Probe(f).ShowSeikai(40);  // 臥薪嘗胆: がしん しょうたん
  const QImage img = testing::Render(game.host.scene, GetParam());
  const double dpr = GetParam();

  // Gold in every reading's box.
  int readings = 0;
  for (const scene::Text* ruby : testhost::Looks(f).Furigana()) {
    if (!ruby->Visible()) continue;
    ++readings;
    const QRectF box(ruby->AbsoluteX(), ruby->AbsoluteY(), ruby->Width(), ruby->Height());
    // Ink grows with the square of the ratio: more than 20 pixels at 1.0, more than 80 at 2.0.
    EXPECT_GT(testing::Count(img, box, Gold), 20 * dpr * dpr) << "reading " << readings;
  }
  EXPECT_EQ(readings, 2);

  // Down the written form's columns: the readings' gold, then a row of none, then the kanji's.
  const QRectF frame(testhost::Looks(f).View("RectSeikai").AbsoluteX(),
                     testhost::Looks(f).View("RectSeikai").AbsoluteY(), testhost::Looks(f).View("RectSeikai").Width(),
                     testhost::Looks(f).View("RectSeikai").Height());
  // A QRect built from two corners includes both, hence the -1: a right edge at 100 with ratio 2
  // gives 199 as the last column.
  const QRect device(QPoint(int(frame.left() * dpr), int(frame.top() * dpr)), QPoint(int(frame.right() * dpr) - 1, int(frame.bottom() * dpr) - 1));
  // One entry for each device row of the frame, true if the row holds any gold.
  std::vector<bool> inked;
  for (int y = device.top(); y <= device.bottom(); ++y) {
    bool any = false;
    for (int x = device.left(); x <= device.right() && !any; ++x) any = Gold(QColor(img.pixel(x, y)));
    inked.push_back(any);
  }
  const auto first = std::find(inked.begin(), inked.end(), true);
  ASSERT_NE(first, inked.end());
  const auto gap = std::find(first, inked.end(), false);
  // If no empty row follows the readings, gap is already the end and so is kanji, and the
  // assertion below fails.
  const auto kanji = std::find(gap, inked.end(), true);
  ASSERT_NE(kanji, inked.end()) << "the readings and the kanji touch";
  // Row index back to scene units: row 30 at ratio 2 lies 15 below the frame's top.
  const double kanjiTop = frame.top() + (kanji - inked.begin()) / dpr;
  EXPECT_GE(kanjiTop, testhost::Looks(f).View("TextSeikai").AbsoluteY());
  // The readings' ink may reach a little into the written form's box, but by less than 6 units.
  EXPECT_LT(frame.top() + (gap - inked.begin()) / dpr, testhost::Looks(f).View("TextSeikai").AbsoluteY() + 6);
  // Nothing gold above the frame: the answer field's row stays clear.
  EXPECT_EQ(testing::Count(img, QRectF(0, 28, 340, frame.top() - 28), Gold), 0);
}

INSTANTIATE_TEST_SUITE_P(PixelRatios, FuriganaAtRatio, ::testing::Values(1.0, 2.0));

}  // namespace
}  // namespace numabe::qt
