// Paints a scene on the page's canvas, as the desktop's painter does: pictures (their @2x files on
// dense screens), stretched and glowing texts, fills, buttons, check boxes, radio buttons, group boxes.
#pragma once
#include <string>
#include <vector>

#include "scene/Scene.h"

namespace numabe::web {

class CanvasPainter {
 public:
  // Paints the parts of the scene in areas (scene coordinates), or all of it when areas is empty:
  // only controls whose painting reaches one of them are drawn, and nothing outside them changes.
  // Controls lifted by a running animation come last (Scene::DrawTops).
  void Paint(const scene::Scene& scene, const std::vector<scene::Scene::Area>& areas);

  // The control under the mouse, the one held down and the one the keyboard acts on. Only compared
  // by address, never dereferenced.
  void SetHovered(const scene::Control* c) { hovered_ = c; }
  void SetPressed(const scene::Control* c) { pressed_ = c; }
  void SetFocused(const scene::Control* c) { focused_ = c; }
  const scene::Control* Hovered() const { return hovered_; }
  const scene::Control* Pressed() const { return pressed_; }

  // The file to draw for the picture at path at deviceScale device pixels per scene unit: the same
  // picture at twice the size beside it (name@2x.png) on a denser device when the page has it.
  static std::string Source(const std::string& path, double deviceScale);

 private:
  void PaintTree(const scene::Control& c, float parentX, float parentY, double parentOpacity, bool parentDisabled,
                 bool isRoot);
  // Where c's parent puts its children; false when the chain is hidden or does not reach the root.
  bool ParentPlace(const scene::Scene& scene, const scene::Control& c, float& x, float& y, double& opacity,
                   bool& disabled) const;
  bool Reaches(const scene::Control& c, float x, float y) const;
  void PaintRectangle(const scene::Rectangle& r, float x, float y, bool isRoot, float alpha);
  void PaintImage(const scene::Image& image, float x, float y, float alpha);
  void PaintText(const scene::Text& t, float x, float y, float alpha);
  void PaintToggle(const scene::Toggle& t, float x, float y, bool disabled, float alpha);
  void PaintGroupBox(const scene::Control& c, float x, float y, float alpha);
  void PaintButtonOverlay(const scene::Control& button, float x, float y, bool disabled, float alpha);
  void PaintFocusRing(const scene::Control& c, float x, float y, float alpha);
  static void DrawMissingPicture(float x, float y, float w, float h, float radius, float alpha);

  std::vector<scene::Scene::Area> areas_;
  float sceneWidth_ = 0, sceneHeight_ = 0;
  double scale_ = 1;
  const scene::Control* hovered_ = nullptr;
  const scene::Control* pressed_ = nullptr;
  const scene::Control* focused_ = nullptr;
};

}  // namespace numabe::web
