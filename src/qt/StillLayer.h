// The still part of a painted scene kept as one image at device resolution: the background, fills
// and pictures that nothing painted earlier overlaps. A frame copies it and blends only the texts,
// animated and lifted controls on top; it is painted again only where one of its pictures or fills
// changed, and wholly when the device scale or the target's format changes.
#pragma once
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QRegion>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "scene/Controls.h"

namespace numabe::qt {

// One control painted into the layer and everything that decides its pixels.
struct StillItem {
  const scene::Control* control = nullptr;
  QRect device;  // the device pixels its painting may reach
  QRectF bounds;
  double opacity = 1;
  uint32_t fill = 0;
  float radius = 0;
  std::string picture;
  int frameCount = 1;
  int frameIndex = 0;
  bool root = false;

  bool SameLook(const StillItem& o) const {
    return device == o.device && bounds == o.bounds && opacity == o.opacity && fill == o.fill && radius == o.radius &&
           picture == o.picture && frameCount == o.frameCount && frameIndex == o.frameIndex && root == o.root;
  }
};

class StillLayer {
 public:
  // Takes the items of this frame (in painting order) for a layer of size device pixels in format,
  // and returns the device pixels to paint again: everything for a new size, format or order of
  // items, else where an item appeared, went or changed its look.
  QRegion Update(std::vector<StillItem> items, QSize size, QImage::Format format);

  // Whether c is painted into the layer this frame.
  bool Holds(const scene::Control* c) const { return held_.count(c) != 0; }
  QImage& Image() { return image_; }
  // Forgets the image, so the next frame paints it whole.
  void Clear();
  // Asked by each frame that would copy the layer: false for the first one since the layer was
  // cleared (the window's first frame, the first at a new scale), which is painted straight and so
  // reaches the screen sooner; the layer pays only from the second such frame on.
  bool WantedNow();
  // Device pixels painted into the layer so far.
  int64_t PixelsPainted() const { return pixelsPainted_; }
  void CountPainted(const QRegion& region);

 private:
  QImage image_;
  std::vector<StillItem> items_;
  std::unordered_set<const scene::Control*> held_;
  bool asked_ = false;
  int64_t pixelsPainted_ = 0;
};

}  // namespace numabe::qt
