// Decoding the game's pictures, on demand or ahead on a worker thread.
#include "qt/PictureStore.h"

#include <QImageReader>
#include <QString>
#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <utility>

namespace numabe::qt {

QImage DecodePicture(const std::string& path) {
  QImageReader reader(QString::fromUtf8(path));
  QImage img = reader.read();  // stays null when missing or unreadable
  if (img.isNull()) return img;
  // A file named name@2x.png comes with a pixel ratio of 2; the scene gives every picture its size,
  // so its pixels are taken as they are.
  img.setDevicePixelRatio(1);
  // Converted once here, on whichever thread decodes, instead of at every scaling.
  return img.convertToFormat(img.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

PictureStore::~PictureStore() {
  FirstFrameShown();
  Wait();
}

void PictureStore::Wait() {
  if (worker_.valid()) worker_.wait();
}

void PictureStore::Prefetch(const std::vector<std::string>& first, const std::vector<std::string>& later) {
  // The previous work goes on to its end first; this work's later pictures wait for the next frame.
  FirstFrameShown();
  Wait();
  std::vector<std::string> now, after;
  auto promises = std::make_shared<std::unordered_map<std::string, std::promise<QImage>>>();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    firstFrameShown_ = false;
    // Each path not known yet is promised to a paint that may ask for it before the worker is there.
    const auto claim = [&](const std::vector<std::string>& paths, std::vector<std::string>& claimed) {
      for (const std::string& path : paths) {
        if (path.empty() || whole_.count(path)) continue;
        claimed.push_back(path);
        whole_.emplace(path, (*promises)[path].get_future().share());
      }
    };
    claim(first, now);
    claim(later, after);
  }
  if (now.empty() && after.empty()) return;
  worker_ = std::async(std::launch::async, [this, now, after, promises] {
    const auto decode = [&](const std::string& path) {
      std::promise<QImage>& promise = (*promises)[path];
      try {
        promise.set_value(DecodePicture(path));
      } catch (...) {
        promise.set_exception(std::current_exception());  // a paint waiting for it shows it as missing
      }
    };
    for (const std::string& path : now) decode(path);
    {
      std::unique_lock<std::mutex> lock(mutex_);
      shown_.wait(lock, [this] { return firstFrameShown_; });
    }
    for (const std::string& path : after) decode(path);
  });
}

void PictureStore::FirstFrameShown() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (firstFrameShown_) return;
    firstFrameShown_ = true;
  }
  shown_.notify_all();
}

void PictureStore::Clear() {
  FirstFrameShown();
  Wait();
  std::lock_guard<std::mutex> lock(mutex_);
  whole_.clear();
  frames_.clear();
}

bool PictureStore::Decoded(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = whole_.find(path);
  return it != whole_.end() && it->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const QImage* PictureStore::Frame(const std::string& path, int frameCount, int frameIndex) {
  std::shared_future<QImage> pending;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = whole_.find(path);
    if (it == whole_.end()) {
      std::promise<QImage> decoded;
      decoded.set_value(DecodePicture(path));
      it = whole_.emplace(path, decoded.get_future().share()).first;
    }
    pending = it->second;
  }
  // A picture the worker keeps for after the first frame is wanted now: let it go on at once.
  if (pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) FirstFrameShown();
  // The future's value lives as long as the store keeps the future.
  const QImage* decoded = nullptr;
  try {
    decoded = &pending.get();
  } catch (const std::exception&) {
    return nullptr;  // the worker failed on it (out of memory): shown as missing
  }
  const QImage& whole = *decoded;
  if (whole.isNull()) return nullptr;
  if (frameCount <= 1) return &whole;
  const int frameWidth = whole.width() / frameCount;
  if (frameWidth <= 0) return &whole;  // narrower than its frame count: show it as it is
  frameIndex = std::clamp(frameIndex, 0, frameCount - 1);
  // Separate frames so smooth scaling never samples the neighbouring frame.
  const std::string key = path + '\n' + std::to_string(frameCount) + '\n' + std::to_string(frameIndex);
  std::lock_guard<std::mutex> lock(mutex_);
  auto f = frames_.find(key);
  if (f == frames_.end()) f = frames_.emplace(key, whole.copy(frameIndex * frameWidth, 0, frameWidth, whole.height())).first;
  return &f->second;
}

}  // namespace numabe::qt
