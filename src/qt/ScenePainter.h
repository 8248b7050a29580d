// Paints a whole scene with QPainter: rectangles, pictures, stretched and glowing texts, buttons,
// check boxes, radio buttons and group boxes.
#pragma once
#include <QCache>
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QRegion>
#include <QString>
#include <QTextLayout>
#include <QTransform>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "qt/PictureStore.h"
#include "qt/SpriteCache.h"
#include "qt/StillLayer.h"
#include "scene/Scene.h"

class QPainter;

namespace numabe::qt {

// The window pixels to repaint for a changed area of a scene shown through fit: whole pixels, with
// one more around for antialiased edges.
QRect WindowArea(const scene::Scene::Area& area, const QTransform& fit);
// The window pixels to repaint for what changed in scene since the last call (it takes the scene's
// changes; areas is scratch): the changed areas, or for a change anywhere the scene's whole place in
// the window, never the swamp beside it in full screen, which no change of the scene can reach.
QRegion ChangedRegion(scene::Scene& scene, const QTransform& fit, const QRect& window,
                      std::vector<scene::Scene::Area>& areas);

class ScenePainter {
 public:
  ScenePainter();
  ~ScenePainter();
  ScenePainter(const ScenePainter&) = delete;
  ScenePainter& operator=(const ScenePainter&) = delete;

  // Paints the scene with the window's top-left corner at the painter's origin, controls lifted by
  // a running animation last (Scene::DrawOrder). Pictures, kana and glow halos are drawn from
  // images made at the device pixels they cover (the pixel ratio times the painter's scale, as in
  // full screen) and made again only when that scale changes; laid-out texts are drawn straight
  // at the device's resolution. A frame painting much of the scene copies the background, fills
  // and pictures under the texts from one still layer at the device's resolution, painted again
  // only where one of them changed, and blends only the rest over it.
  void Paint(QPainter& painter, const scene::Scene& scene);

  // Paints region (window pixels) of a window that shows scene through fit (see FitTransform): the
  // scene where it lies, backdrop in the bands beside it. Only controls that reach into region
  // are drawn.
  void PaintWindow(QPainter& painter, const scene::Scene& scene, const QTransform& fit, const QRegion& region,
                   const QColor& backdrop);

  // The control under the mouse and the one held down; buttons and toggles show them. Only
  // compared by address, never dereferenced.
  void SetHovered(const scene::Control* c) { hovered_ = c; }
  void SetPressed(const scene::Control* c) { pressed_ = c; }
  const scene::Control* Hovered() const { return hovered_; }
  const scene::Control* Pressed() const { return pressed_; }
  // The control the keyboard acts on gets a ring, unless it is disabled. Only compared by address.
  void SetFocused(const scene::Control* c) { focused_ = c; }
  const scene::Control* Focused() const { return focused_; }

  // Starts decoding, on a worker thread, the pictures the scene shows now (and scaling them to the
  // device pixels they cover at deviceScale, the window's pixel ratio) and, once the first frame
  // has been painted, all its other pictures, so neither the first frame nor a later one waits for
  // a file.
  void Prefetch(const scene::Scene& scene, double deviceScale = 1.0);
  // Starts decoding these pictures on the worker, ahead of the scene that will show them.
  void PrefetchPictures(const std::vector<std::string>& pictures) { pictures_.Prefetch(pictures, {}); }

  // Forgets every cached picture and text, so changed files are read again.
  void ClearCaches();

  // Off: every picture and text is drawn afresh at full quality from the decoded file and the
  // glyph outlines, the reference that the cached images must match. On by default.
  void SetCaching(bool on) { caching_ = on; }
  // How many images of pictures, kana and halos have been made for the device so far, and the
  // device scale they are made for (0 before the first paint).
  int64_t SpritesMade() const { return spritesMade_; }
  // Kana coloured afresh from their masks so far.
  int64_t TintsMade() const { return tintsMade_; }
  double CacheScale() const { return cacheScale_; }
  // Device pixels the images made for the device hold (a kana's counting the tints it may keep,
  // and the patches of small frames), and the most they may: a few windows' worth at the scale
  // painted at.
  size_t CachedPixels() const { return scaled_.Total() + glyphs_.Total() + halos_.Total() + patches_.Total(); }
  size_t CacheBudget() const { return scaled_.Budget() + glyphs_.Budget() + halos_.Budget() + patches_.Budget(); }
  // Device pixels of the still layer (background, fills and pictures under the texts) painted so
  // far; a frame that only changes texts or lifted controls paints none.
  int64_t StillPixelsPainted() const { return still_.PixelsPainted(); }
  // Patches of finished picture made so far for small frames, and how many areas of frames were
  // copied from one kept earlier.
  int64_t PatchesMade() const { return patchesMade_; }
  int64_t PatchesReused() const { return patchesReused_; }

 private:
  // How much of its opacity a disabled control keeps.
  static constexpr double kDisabledOpacity = 0.6;
  // How far past its control's bounds the bolder focus ring and its antialiased edge reach.
  static constexpr double kFocusRingReach = 6;

  // A text's outline at a reference size and the box that a stretched text scales to its bounds.
  struct GlyphRun {
    QPainterPath path;
    QRectF box;
  };
  // An image made for the device, drawn one to one at offset from the top-left device pixel of
  // the bounds it stands for; transparent borders are cut off.
  struct Sprite {
    QImage image;
    QPoint offset;
  };
  // A stretched text's coverage at its device size, and copies of it in the colours last drawn.
  struct Glyph {
    std::string key;  // its place in the glyph cache, charged for each tint made
    Sprite mask;
    std::vector<std::pair<QRgb, QImage>> tints;
  };
  // A text laid out once for its bounds' size, its lines placed from the bounds' corner as
  // QPainter::drawText(bounds, flags, text) places them: a frame only draws its glyphs.
  struct LaidText {
    QTextLayout layout;
    std::vector<QPointF> lines;
  };
  using BodyDrawer = std::function<void(QPainter&, const QRectF&, const QColor&)>;

  // What PaintTree draws: everything, only the controls of the still layer, or all but those;
  // all but the texts (a patch), or only the texts (over a patch).
  enum class Pass { All, Still, Over, Pictures, Texts };

  // Whether the areas being painted cover enough of the scene to be worth the still layer.
  bool Wide(const scene::Scene& scene) const;
  // Copies each area of a small frame where pictures and fills lie under any text from a patch of
  // those pictures and fills, made the second time that look is painted and kept by it; removes
  // the areas so painted from areas_, returns the device pixels they took and adds to overTexts the
  // areas whose texts are still to be drawn over them. The snail's crawl at rest comes back to the
  // same few frames over the same leaf, and a flashing kana changes only its text over its leaf.
  QRegion PaintPatches(QPainter& painter, const scene::Scene& scene, std::vector<QRectF>& overTexts);
  // What PatchLook found in an area: texts with ink there, and whether a picture or fill lies over
  // one of them (then the area has no patch).
  struct PatchWalk {
    bool texts = false;
    QRect ink;  // where the texts met so far may put ink, in device pixels
    bool pictureOverText = false;
  };
  // Appends to look what decides the pixels the pictures and fills of c and its children paint
  // into device (as PaintTree walks them); false when anything else but a text paints there (a
  // toggle, a light under the mouse, the focus ring) or a picture lies over a text.
  bool PatchLook(const scene::Control& c, QPointF parentOrigin, double parentOpacity, bool parentDisabled,
                 bool isRoot, const QRect& device, std::string& look, PatchWalk& walk);
  // The device pixels a text in bounds may put ink on, its halo included.
  QRect TextInk(const scene::Text& t, const QRectF& bounds);
  // Brings the still layer up to date and copies it into the painted areas; false when the scene
  // is painted without one.
  bool PaintStill(QPainter& painter, const scene::Scene& scene);
  // The controls of the still layer in painting order: pictures and fills that no earlier control
  // outside the layer reaches, so painting them first changes nothing. above collects the device
  // pixels the others reach.
  void CollectStill(const scene::Control& c, QPointF parentOrigin, double parentOpacity, bool parentDisabled,
                    bool isRoot, std::vector<StillItem>& items, std::vector<QRect>& above);
  // The device pixels c at origin paints: its whole cover, or for a stretched kana the ink of its
  // image within it, so a kana reaching over its leaf's edge by its margin keeps the next row of
  // leaves in the layer.
  QRect Reach(const scene::Control& c, QPointF origin);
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
  // Draws a laid-out text as drawText(bounds, flags, text) would, from its layout kept in laid_.
  void DrawLaidText(QPainter& p, const QString& text, const QFont& font, int flags, const QRectF& bounds);
  // Draws a stretched text from its coverage at its device size, tinted in its colour.
  void DrawStretchedText(QPainter& p, const scene::Text& t, const QRectF& bounds, const QColor& colour);
  const QImage& Tint(Glyph& glyph, const QColor& colour);
  // The coverage of a stretched text at device, made when not kept yet.
  Glyph& StretchedGlyph(const scene::Text& t, const QRect& device);
  // Draws a soft halo of glow around what DrawTextBody would draw, from a cached image.
  void DrawGlow(QPainter& p, const scene::Text& t, const QRectF& bounds, const QColor& glow);
  // A halo around one line of caption text (check boxes and radio buttons).
  void DrawCaption(QPainter& p, const QString& caption, const QFont& font, const QRectF& bounds);
  // Where the text laid out in bounds with flags puts its ink, united with bounds. Laying a text out
  // costs more than copying its halo, so each layout is kept, relative to the bounds' corner.
  QRectF InkRect(const QString& text, const QFont& font, int flags, const QRectF& bounds);
  // Draws a halo of what draw paints inside bounds (its ink within ink), blurred, in colour, at
  // opacity.
  void DrawHalo(QPainter& p, const QString& what, const QRectF& ink, const QRectF& bounds, const QColor& colour,
                double opacity, const BodyDrawer& draw);

  // Fills bounds (with rounded corners of radius) in colour.
  void DrawFill(QPainter& p, const QRectF& bounds, double radius, const QColor& colour);
  // The file to draw for the picture at path on a device of deviceScale pixels per scene unit:
  // the same picture at twice the size beside it (name@2x.png) when the device has more pixels than
  // the scene and that file can be read, else path itself.
  std::string Source(const std::string& path, double deviceScale);
  // The device scale of the painter being painted with; 1 when it rotates or shears.
  double PaintScale() const;
  bool DrawPicture(QPainter& p, const std::string& path, int frameCount, int frameIndex, const QRectF& bounds);
  // Draws img (frame frameIndex of frameCount in the picture file source) over bounds from a copy
  // scaled once to the device pixels it covers.
  void DrawScaled(QPainter& p, const std::string& source, int frameCount, int frameIndex, const QImage& img,
                  const QRectF& bounds);
  // Keeps img in scaled_ under key, as a sprite drawn one to one; returns it.
  const Sprite& KeepScaled(const std::string& key, const QImage& img);
  // Copies a cached image to the device pixels at `at`; in a partial frame only its parts the
  // frame's areas need.
  void DrawSprite(QPainter& p, QPoint at, const QImage& img) const;
  static void DrawMissingPicture(QPainter& p, const QRectF& bounds, float radius);
  const GlyphRun& Run(const std::string& family, const std::u16string& text);
  // Whether c's painting reaches the areas being painted.
  bool Reaches(const scene::Control& c, QPointF origin) const;
  // Whether a laid-out text in bounds (and its halo, when it has one) puts any ink where this
  // paint covers: the scene's cover of a text is wide enough for any layout, but laying a text
  // out and drawing it only for the clip to drop it costs more than the rest of a small paint.
  bool TextTouches(const QString& text, const QFont& font, int flags, const QRectF& bounds, bool halo);
  // Drops every image made for the device when the scale differs from the one they were made for.
  void UseScale(double scale);

  PictureStore pictures_;
  StillLayer still_;
  Pass pass_ = Pass::All;
  SpriteCache<Sprite> scaled_;  // pictures at the device size they are drawn at
  SpriteCache<Glyph> glyphs_;   // stretched texts at their device size
  SpriteCache<Sprite> halos_;
  SpriteCache<QImage> patches_;  // finished areas of small frames, by the look of what they show
  SpriteCache<bool> seen_;       // the looks of areas painted straight, the last few hundred
  QCache<QString, GlyphRun> runs_;
  // Laid-out texts by text, font, flags and size of the bounds; each costs its characters.
  QCache<QString, LaidText> laid_;
  QCache<QString, QRectF> inks_;  // InkRect's layouts, by text, font, flags and size of the bounds
  const scene::Control* hovered_ = nullptr;
  const scene::Control* pressed_ = nullptr;
  const scene::Control* focused_ = nullptr;
  // While PaintWindow paints: the parts of the scene (in scene coordinates) it must cover; controls
  // whose painting reaches none of them are not drawn. Empty: the whole scene.
  std::vector<QRectF> areas_;
  QRectF window_;          // the root's bounds while painting
  QTransform toDevice_;    // logical coordinates to device pixels while painting
  bool onGrid_ = false;    // the painter only scales and moves: images can be drawn one to one
  bool caching_ = true;
  double cacheScale_ = 0;
  double cacheWindowPixels_ = 0;  // the device pixels of the scene the caches are bounded by
  int64_t spritesMade_ = 0;
  int64_t tintsMade_ = 0;
  int64_t patchesMade_ = 0;
  int64_t patchesReused_ = 0;
};

}  // namespace numabe::qt
