// Keeping the still layer's image in step with the scene: which device pixels to paint again.
#include "qt/StillLayer.h"

#include <unordered_map>
#include <utility>

namespace numabe::qt {

QRegion StillLayer::Update(std::vector<StillItem> items, QSize size, QImage::Format format) {
  QRegion damage;
  bool whole = image_.size() != size || image_.format() != format;
  if (whole) {
    image_ = QImage(size, format);
  } else {
    // Matched by control; a control painted in a new order among the others changes what covers
    // what, so the layer is painted again whole.
    std::unordered_map<const scene::Control*, size_t> before;
    before.reserve(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) before.emplace(items_[i].control, i);
    std::vector<bool> matched(items_.size(), false);
    size_t last = 0;
    bool first = true;
    for (const StillItem& item : items) {
      auto it = before.find(item.control);
      if (it == before.end() || matched[it->second]) {
        damage += item.device;
        continue;
      }
      const size_t i = it->second;
      if (!first && i < last) {
        whole = true;
        break;
      }
      first = false;
      last = i;
      matched[i] = true;
      if (!items_[i].SameLook(item)) {
        damage += items_[i].device;
        damage += item.device;
      }
    }
    for (size_t i = 0; i < items_.size() && !whole; ++i)
      if (!matched[i]) damage += items_[i].device;
  }
  if (whole) damage = QRegion(QRect(QPoint(0, 0), size));
  items_ = std::move(items);
  held_.clear();
  for (const StillItem& item : items_) held_.insert(item.control);
  return damage & QRect(QPoint(0, 0), size);
}

void StillLayer::Clear() {
  image_ = QImage();
  items_.clear();
  held_.clear();
  asked_ = false;
}

bool StillLayer::WantedNow() {
  if (asked_) return true;
  asked_ = true;
  return false;
}

void StillLayer::CountPainted(const QRegion& region) {
  for (const QRect& r : region) pixelsPainted_ += static_cast<int64_t>(r.width()) * r.height();
}

}  // namespace numabe::qt
