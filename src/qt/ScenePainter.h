// Paints a whole scene with QPainter: rectangles, pictures, stretched and glowing texts, buttons,
// check boxes, radio buttons and group boxes.
#pragma once
#include <QCache>
#include <QColor>
#include <QPainterPath>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <string>
#include <unordered_map>

#include "scene/Scene.h"

class QPainter;

namespace numabe::qt {

class ScenePainter {
 public:
  ScenePainter();
  ~ScenePainter();
  ScenePainter(const ScenePainter&) = delete;
  ScenePainter& operator=(const ScenePainter&) = delete;

  // Paints the scene with the window's top-left corner at the painter's origin, controls lifted by
  // a running animation last (Scene::DrawOrder). Pictures and texts are rendered at the painter's
  // device pixel ratio.
  void Paint(QPainter& painter, const scene::Scene& scene);

  // The control under the mouse and the one held down; buttons and toggles show them. Only
  // compared by address, never dereferenced.
  void SetHovered(const scene::Control* c) { hovered_ = c; }
  void SetPressed(const scene::Control* c) { pressed_ = c; }
  const scene::Control* Hovered() const { return hovered_; }
  const scene::Control* Pressed() const { return pressed_; }
  // The control the keyboard acts on gets a ring, unless it is disabled. Only compared by address.
  // The part of the scene (in scene coordinates) that the next Paint must cover; controls that
  // lie wholly outside it are not drawn. Empty means the whole scene.
  void SetPaintArea(const QRectF& area) { paintArea_ = area; }
  void SetFocused(const scene::Control* c) { focused_ = c; }
  const scene::Control* Focused() const { return focused_; }

  // Forgets every cached picture and text, so changed files are read again.
  void ClearCaches();

 private:
  // A text's outline at a reference size and the box that a stretched text scales to its bounds.
  struct GlyphRun {
    QPainterPath path;
    QRectF box;
  };

  void PaintTree(QPainter& p, const scene::Control& c, QPointF parentOrigin, double parentOpacity,
                 bool parentDisabled, bool isRoot);
  // Where c's parent puts its children: origin, opacity and disabled state as PaintTree would pass
  // them down. False when the parent chain is hidden or does not reach the scene's root.
  bool ParentPlace(const scene::Scene& scene, const scene::Control& c, QPointF& origin, double& opacity,
                   bool& disabled) const;
  void PaintRectangle(QPainter& p, const scene::Rectangle& r, const QRectF& bounds, bool isRoot);
  void PaintImage(QPainter& p, const scene::Image& image, const QRectF& bounds);
  void PaintText(QPainter& p, const scene::Text& t, const QRectF& bounds);
  void PaintToggle(QPainter& p, const scene::Toggle& t, const QRectF& bounds, bool disabled);
  void PaintGroupBox(QPainter& p, const QRectF& bounds);
  void PaintButtonOverlay(QPainter& p, const scene::Control& button, const QRectF& bounds, bool disabled);
  void PaintFocusRing(QPainter& p, const scene::Control& c, const QRectF& bounds);

  // Draws the text body (stretched or laid out) in colour inside bounds.
  void DrawTextBody(QPainter& p, const scene::Text& t, const QRectF& bounds, const QColor& colour);
  // Draws a stretched text from a cached pixmap of its device size and colour.
  void DrawStretchedText(QPainter& p, const scene::Text& t, const QRectF& bounds, const QColor& colour);
  // Draws a soft halo of glow around what DrawTextBody would draw, from a cached pixmap.
  void DrawGlow(QPainter& p, const scene::Text& t, const QRectF& bounds, const QColor& glow);
  // A halo around one line of caption text (check boxes and radio buttons).
  void DrawCaption(QPainter& p, const QString& caption, const QFont& font, const QRectF& bounds);

  // The picture at a UTF-8 path, frame index of frameCount side by side; null when unreadable.
  const QPixmap* Picture(const std::string& path, int frameCount, int frameIndex);
  static QString PictureKey(const std::string& path, int frameCount, int frameIndex);
  bool DrawPicture(QPainter& p, const std::string& path, int frameCount, int frameIndex, const QRectF& bounds);
  // Draws pm over bounds from a copy scaled once to the device pixels it covers.
  void DrawScaled(QPainter& p, const QString& key, const QPixmap& pm, const QRectF& bounds);
  static void DrawMissingPicture(QPainter& p, const QRectF& bounds, float radius);
  const GlyphRun& Run(const std::string& family, const std::u16string& text);

  std::unordered_map<std::string, QPixmap> pictures_;  // whole files; a null pixmap: unreadable
  std::unordered_map<std::string, QPixmap> frames_;    // single frames of picture strips
  QCache<QString, QPixmap> scaled_;  // pictures at the device size they are drawn at
  QCache<QString, QPixmap> glyphs_;  // stretched texts at their device size and colour
  QCache<QString, QPixmap> halos_;
  QCache<QString, GlyphRun> runs_;
  const scene::Control* hovered_ = nullptr;
  const scene::Control* pressed_ = nullptr;
  const scene::Control* focused_ = nullptr;
  QRectF paintArea_;
  QRectF window_;  // the root's bounds while painting
};

}  // namespace numabe::qt
