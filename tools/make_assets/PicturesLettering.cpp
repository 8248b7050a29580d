// Decorative lettering: the game's title, the credit line and the result pictures.
#include <QLinearGradient>

#include <functional>

#include "Art.h"
#include "Assets.h"

namespace assets {
namespace {

using namespace art;

// Renders words as lettering and saves each picture as a PNG. MakeLetteringPictures goes through
// the title, the credit line and the table from Results. Title and results share Lettering, which
// lays out the glyphs, measures their combined ink, hands that rectangle to an optional decoration
// and paints the letters last, so they lie on top where the two meet. Decorations are placed from
// the measured ink rather than the box, so they stay close to short and long words alike. The
// credit line has a smaller canvas and a quieter style of its own.
constexpr int kWidth = 523;
constexpr int kHeight = 81;

// A style whose fill runs from a light tint of the colour down to the colour itself.
LetteringStyle Candy(const QColor& colour, const QColor& outline) {
  LetteringStyle s;
  s.top = Lighter(colour, 0.55);
  s.bottom = colour;
  s.outline = outline;
  s.outlineWidth = 8;
  s.rimWidth = 3.6;
  s.glow = QColor(20, 10, 40, 150);
  s.glowWidth = 6;
  return s;
}

// Nine hues, one for each of the nine characters of the title. DrawLetters cycles through the
// styles, so a shorter text simply uses the first ones and a longer one would start again at pink.
std::vector<LetteringStyle> Rainbow(const QColor& outline) {
  const QColor hues[] = {{255, 96, 150}, {255, 150, 60}, {250, 206, 40}, {110, 200, 70}, {40, 196, 180},
                         {70, 160, 255}, {130, 120, 250}, {200, 100, 240}, {255, 110, 190}};
  std::vector<LetteringStyle> styles;
  for (const QColor& h : hues) styles.push_back(Candy(h, outline));
  return styles;
}

// The size is the crown's width and its height is 0.7 of that: at size 40 the middle point rises
// 14 above the centre, the side points 7, and the base lies 14 below.
void DrawCrown(QPainter& p, QPointF centre, double size) {
  QPainterPath crown;
  const double w = size, h = size * 0.7;
  crown.moveTo(centre + QPointF(-w / 2, h / 2));
  crown.lineTo(centre + QPointF(-w / 2, -h / 4));
  crown.lineTo(centre + QPointF(-w / 4, h / 8));
  crown.lineTo(centre + QPointF(0, -h / 2));
  crown.lineTo(centre + QPointF(w / 4, h / 8));
  crown.lineTo(centre + QPointF(w / 2, -h / 4));
  crown.lineTo(centre + QPointF(w / 2, h / 2));
  crown.closeSubpath();
  p.save();
  // A stroke is centred on its path and the gold fill then covers the inner half, so about half
  // the pen width shows: 2.8 of 5.6 pixels at size 40. Filling first would let the line eat into
  // the gold.
  p.strokePath(crown, QPen(QColor(110, 60, 10), size * 0.14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QLinearGradient gold(centre - QPointF(0, h / 2), centre + QPointF(0, h / 2));
  gold.setColorAt(0.0, QColor(255, 244, 150));
  gold.setColorAt(1.0, QColor(240, 170, 20));
  p.fillPath(crown, gold);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(240, 60, 110));
  p.drawEllipse(centre + QPointF(0, h * 0.2), size * 0.08, size * 0.08);
  p.restore();
}

// The tip lies one size above the given point and the round bottom 0.9 of a size below it. The
// second curve mirrors the first, so any change to one side's control points must be repeated with
// the opposite sign.
void DrawDrop(QPainter& p, QPointF at, double size) {
  QPainterPath drop;
  drop.moveTo(at + QPointF(0, -size));
  drop.cubicTo(at + QPointF(size * 0.9, 0), at + QPointF(size * 0.7, size * 0.9), at + QPointF(0, size * 0.9));
  drop.cubicTo(at + QPointF(-size * 0.7, size * 0.9), at + QPointF(-size * 0.9, 0), at + QPointF(0, -size));
  p.save();
  p.strokePath(drop, QPen(QColor(30, 60, 130), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QLinearGradient water(at - QPointF(0, size), at + QPointF(0, size));
  water.setColorAt(0.0, QColor(210, 236, 255));
  water.setColorAt(1.0, QColor(110, 170, 240));
  p.fillPath(drop, water);
  p.restore();
}

// One result picture: lettering in the middle, a decoration on either side.
struct Result {
  const char* file;
  QString text;
  std::vector<LetteringStyle> styles;
  // Receives the united ink of the letters and runs before they are painted. It may be empty, in
  // which case the word stands alone.
  std::function<void(QPainter&, const QRectF& letters)> decorate;
};

QImage Lettering(const QString& text, const std::vector<LetteringStyle>& styles, const QRectF& box,
                 const std::function<void(QPainter&, const QRectF&)>& decorate) {
  QImage image = NewCanvas(kWidth, kHeight);
  QPainter p(&image);
  Smooth(p);
  // The layout values are a wave of 3 pixels, a tilt of 4 degrees and gaps of 3 pixels.
  const std::vector<QPainterPath> letters = BouncyLetters(text, SansFont(64), box, {3, 4, 3});
  QRectF inked;
  // The union starts from a null rectangle, which united() ignores, so the canvas origin is not
  // drawn into the bounds.
  for (const QPainterPath& l : letters) inked = inked.united(l.boundingRect());
  if (decorate) decorate(p, inked);
  DrawLetters(p, letters, styles);
  return image;
}

// Keeps 8 pixels free above and below and sideRoom on both sides: 100 gives a box 323 wide and 65
// high, 40 gives one 443 wide.
QRectF LetterBox(double sideRoom) { return QRectF(sideRoom, 8, kWidth - 2 * sideRoom, kHeight - 16); }

void SideSparkles(QPainter& p, const QRectF& letters, const QColor& colour) {
  DrawSparkle(p, QPointF(letters.left() - 20, letters.top() + 14), 11, colour);
  DrawSparkle(p, QPointF(letters.right() + 20, letters.bottom() - 14), 11, colour);
  DrawSparkle(p, QPointF(letters.right() + 34, letters.top() + 8), 6, colour);
}

QImage Title() {
  return Lettering(QStringLiteral("ぬまべのとかげさん"), Rainbow(palette::Ink), LetterBox(10), nullptr);
}

QImage Logo() {
  // This size must agree with the one passed to SavePng in MakeLetteringPictures, which refuses a
  // mismatch.
  QImage image = NewCanvas(300, 37);
  QPainter p(&image);
  Smooth(p);
  // Letters spaced by their ink, so the kana and kanji of the name sit evenly.
  const std::vector<QPainterPath> letters =
      BouncyLetters(QStringLiteral("© ゆうぐれ木箱堂"), SerifFont(26), QRectF(6, 4, 288, 29), {0, 0, 3});
  LetteringStyle quiet;
  quiet.top = palette::Cream;
  quiet.bottom = QColor(255, 222, 160);
  quiet.outline = QColor(50, 30, 40, 230);
  quiet.outlineWidth = 4.5;
  quiet.rimWidth = 0;
  quiet.gloss = false;
  DrawLetters(p, letters, {quiet});
  return image;
}

// The lambdas outlive this call inside the returned table, so they capture gold by value; a
// reference would dangle.
std::vector<Result> Results() {
  const QColor gold(255, 196, 30);
  return {
      {numabe::assets::PicSeikai, QStringLiteral("正解！"), {Candy(QColor(255, 76, 70), QColor(120, 10, 30))},
       [](QPainter& p, const QRectF& l) {
         DrawHanamaru(p, QPointF(l.left() - 44, l.center().y()), 27, QColor(236, 40, 60));
         DrawHanamaru(p, QPointF(l.right() + 44, l.center().y()), 27, QColor(236, 40, 60));
       }},
      {numabe::assets::PicKanzen, QStringLiteral("完全正解！"), {Candy(QColor(255, 186, 0), QColor(150, 60, 0))},
       [gold](QPainter& p, const QRectF& l) {
         DrawStar(p, QPointF(l.left() - 34, l.center().y() + 4), 22, gold, QColor(150, 60, 0));
         DrawStar(p, QPointF(l.right() + 34, l.center().y() + 4), 22, gold, QColor(150, 60, 0));
         // Widening the rectangle by 50 moves the big sparkles to 70 pixels from the ink, clear of
         // the stars, which end at 34 + 22 = 56.
         SideSparkles(p, l.adjusted(-50, 0, 50, 0), QColor(255, 250, 200));
       }},
      {numabe::assets::PicFuseikai, QStringLiteral("不正解…"), {Candy(QColor(70, 130, 230), QColor(20, 36, 100))},
       [](QPainter& p, const QRectF& l) {
         DrawDrop(p, QPointF(l.left() - 30, l.center().y() - 4), 14);
         DrawDrop(p, QPointF(l.right() + 26, l.center().y() + 8), 10);
       }},
      {numabe::assets::PicGameOver, QStringLiteral("ゲームオーバー"), {Candy(QColor(120, 132, 160), QColor(30, 30, 50))},
       nullptr},
      {numabe::assets::PicGameClear, QStringLiteral("ゲームクリア！"), Rainbow(QColor(90, 30, 20)),
       [gold](QPainter& p, const QRectF& l) {
         DrawStar(p, QPointF(l.left() - 26, l.center().y()), 18, gold, QColor(120, 50, 0));
         DrawStar(p, QPointF(l.right() + 26, l.center().y()), 18, gold, QColor(120, 50, 0));
       }},
      {numabe::assets::PicNewRecord, QStringLiteral("新記録！"), {Candy(QColor(255, 70, 170), QColor(110, 10, 70))},
       [](QPainter& p, const QRectF& l) {
         DrawCrown(p, QPointF(l.left() - 36, l.center().y() + 2), 40);
         SideSparkles(p, l, QColor(255, 236, 120));
       }},
      {numabe::assets::PicTensai, QStringLiteral("天才！"), {Candy(QColor(150, 80, 250), QColor(40, 10, 90))},
       [gold](QPainter& p, const QRectF& l) {
         DrawCrown(p, QPointF(l.left() - 46, l.center().y() + 2), 46);
         DrawStar(p, QPointF(l.right() + 40, l.center().y()), 22, gold, QColor(120, 50, 0));
         DrawSparkle(p, QPointF(l.right() + 70, l.top() + 6), 8, QColor(255, 250, 210));
       }},
  };
}

}  // namespace

void MakeLetteringPictures(const QString& folder) {
  SavePng(Title(), folder, DataName(numabe::assets::Title), kWidth, kHeight);
  SavePng(Logo(), folder, DataName(numabe::assets::Logo), 300, 37);
  // The limit counts characters: a word of seven gets 40 pixels at each side, one of five gets
  // 100. The widest decoration needs that: the small sparkle of the five-character word ends 50 +
  // 34 + 6 = 90 pixels right of the ink.
  for (const Result& r : Results()) {
    // Long words fill the width; short ones keep the height and leave room for decoration.
    SavePng(Lettering(r.text, r.styles, LetterBox(r.text.size() > 5 ? 40 : 100), r.decorate), folder,
            DataName(r.file), kWidth, kHeight);
  }
}

}  // namespace assets
