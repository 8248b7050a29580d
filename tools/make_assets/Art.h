// Shared look of the game's pictures: palette, fonts, lettering, buttons and saving.
#pragma once
#include <QColor>
#include <QFont>
#include <QGradientStops>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <vector>

namespace art {

// The evening-swamp palette every picture draws from.
namespace palette {
inline const QColor NightIndigo{27, 22, 64};
inline const QColor DuskViolet{70, 46, 110};
inline const QColor DuskMauve{150, 80, 125};
inline const QColor SunsetPeach{238, 146, 110};
inline const QColor HorizonGold{252, 206, 132};
inline const QColor WaterDeep{14, 36, 58};
inline const QColor WaterDusk{52, 70, 112};
inline const QColor LeafLight{104, 168, 72};
inline const QColor LeafMid{52, 118, 48};
inline const QColor LeafDark{24, 74, 32};
inline const QColor LeafEdge{16, 52, 22};
inline const QColor ReedStem{38, 58, 40};
inline const QColor Cattail{92, 58, 36};
inline const QColor LotusPink{255, 160, 190};
inline const QColor Firefly{236, 255, 150};
inline const QColor Cream{255, 244, 214};
inline const QColor Ink{40, 24, 60};
inline const QColor SnailBody{250, 222, 150};
inline const QColor SnailBodyShade{226, 178, 104};
inline const QColor SnailLine{110, 66, 34};
inline const QColor ShellLight{255, 178, 110};
inline const QColor ShellDark{214, 90, 62};
inline const QColor Blush{255, 128, 150};
}  // namespace palette

// A fully transparent canvas ready for painting.
QImage NewCanvas(int width, int height);
// Antialiasing for shapes, text and scaled pictures, which every picture wants.
void Smooth(QPainter& p);

// The installed Japanese fonts; throws when fontconfig does not know them, because a
// picture with missing glyphs would silently ship boxes.
QFont SansFont(double pixelSize, QFont::Weight weight = QFont::Bold);
QFont SerifFont(double pixelSize, QFont::Weight weight = QFont::Bold);
void RequireJapaneseFonts();

// The glyph outlines of a text, its inked area centred on the given point. A text of several
// lines (separated by '\n') is set line under line, each line centred.
QPainterPath CentredTextPath(const QString& text, const QFont& font, QPointF centre);
// The same, shrunk when needed so that the inked area fits the box (never enlarged).
QPainterPath FittedTextPath(const QString& text, const QFont& font, const QRectF& box);

// One glyph per character, laid side by side, bouncing along a wave and tilted a little,
// then scaled as a whole into the box. Returns one path per character.
struct LetterLayout {
  double waveAmplitude = 0;   // pixels up and down
  double tiltDegrees = 0;     // alternating tilt of neighbouring letters
  double spacing = 2;         // pixels between the inked areas of neighbours
};
std::vector<QPainterPath> BouncyLetters(const QString& text, const QFont& font, const QRectF& box,
                                        const LetterLayout& layout);

// Pop-art lettering: a soft dark glow, a thick dark outline, a light rim, a gradient fill
// running from top to bottom, and a glossy highlight on the upper half.
struct LetteringStyle {
  QColor top;                  // fill at the top of the letters
  QColor bottom;               // fill at the bottom
  QColor outline;              // the thick outer line
  double outlineWidth = 8;
  QColor rim = Qt::white;      // the band between outline and fill
  double rimWidth = 3.5;
  QColor glow = QColor(0, 0, 0, 0);
  double glowWidth = 0;        // extra width of the glow beyond the outline
  bool gloss = true;
};
void DrawLettering(QPainter& p, const QPainterPath& letters, const LetteringStyle& style);
// Separate letters, each with its own style (the styles are cycled). Every outline is drawn
// before any face so that close neighbours never cover each other's faces.
void DrawLetters(QPainter& p, const std::vector<QPainterPath>& letters, const std::vector<LetteringStyle>& styles);
// A light version of a colour for gradient tops, and a deep one for outlines.
QColor Lighter(const QColor& c, double towardWhite);
QColor Deeper(const QColor& c, double towardBlack);

// Small decorations that make the lettering feel like a children's game.
void DrawSparkle(QPainter& p, QPointF centre, double radius, const QColor& colour);
void DrawStar(QPainter& p, QPointF centre, double radius, const QColor& fill, const QColor& outline);
void DrawHanamaru(QPainter& p, QPointF centre, double radius, const QColor& colour);

// A short Japanese label for buttons and credits: outlined so it reads on any face.
void DrawLabel(QPainter& p, const QString& text, const QRectF& box, const QFont& font,
               const QColor& fill, const QColor& outline, double outlineWidth);

// The friendly button face used for every command: a candy-like rounded body with a
// gloss, a small icon and a label (a long label may be given as two lines).
enum class ButtonIcon { Star, Bulb, Back, Play, Stop, Plus, Book };
struct ButtonStyle {
  QColor base;
  ButtonIcon icon = ButtonIcon::Star;
};
void DrawRoundedButton(QImage& canvas, const ButtonStyle& style, const QString& label);

// Writes a PNG, refusing a picture whose size is not the one the game lays out for it.
void SavePng(const QImage& image, const QString& folder, const QString& name, int width, int height);

}  // namespace art
